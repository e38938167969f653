// The command line as a user meets it: help, usage errors, exit codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ferramenta.h"

namespace {

using namespace zavo_teste;
using Args = std::vector<std::string>;

class Ajuda : public ::testing::TestWithParam<Args> {};

TEST_P(Ajuda, NaSaidaComExemploESaiComZero) {
    const TSaida r = Roda(GetParam());
    EXPECT_EQ(r.Codigo, 0);
    EXPECT_EQ(r.Erros, "");
    EXPECT_EQ(r.Saida.rfind("uso: zavo-dados ", 0), 0u) << r.Saida;
    EXPECT_NE(r.Saida.find("\nexemplo:\n  zavo-dados "), std::string::npos) << r.Saida;
    if (GetParam()[0] != "--help" && GetParam()[0] != "-h") {
        EXPECT_EQ(r.Saida.rfind("uso: zavo-dados " + GetParam()[0] + " ", 0), 0u) << r.Saida;
    }
}

INSTANTIATE_TEST_SUITE_P(Tabela, Ajuda,
                         ::testing::Values(Args{"--help"}, Args{"-h"}, Args{"cifra", "--help"},
                                           Args{"decifra", "-h"}, Args{"valida", "--help"},
                                           Args{"ficha", "--help"}, Args{"imagem", "--help"},
                                           Args{"importa-ifct", "--help"}, Args{"lista", "x", "--help"}));

TEST(Ajuda, GeralListaOsComandosEmUtf8) {
    const TSaida r = Roda({"--help"});
    for (const char* c : {"cifra", "decifra", "valida", "lista", "ficha", "imagem", "importa-ifct"})
        EXPECT_NE(r.Saida.find(std::string("\n  ") + c + " "), std::string::npos) << c;
    EXPECT_NE(r.Saida.find("PASTA \u00E9 uma pasta"), std::string::npos);
}

class ErroDeUso : public ::testing::TestWithParam<Args> {};

TEST_P(ErroDeUso, UmaLinhaNosErrosESaiComDois) {
    const TSaida r = Roda(GetParam());
    EXPECT_EQ(r.Codigo, 2);
    EXPECT_EQ(r.Saida, "");
    EXPECT_TRUE(UmaLinha(r.Erros)) << r.Erros;
    EXPECT_EQ(r.Erros.rfind("zavo-dados: ", 0), 0u) << r.Erros;
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, ErroDeUso,
    ::testing::Values(Args{}, Args{"xyz"}, Args{"gera"}, Args{"cifra"}, Args{"cifra", "a"},
                      Args{"cifra", "a", "b", "c"}, Args{"decifra"}, Args{"valida"}, Args{"ficha", "/tmp"},
                      Args{"ficha", "/tmp", "--indice", "1", "--nome", "x"},
                      Args{"ficha", "/tmp", "--indice", "um"}, Args{"ficha", "/tmp", "--indice"},
                      Args{"ficha", "/tmp", "--nome", "x", "--porcao", "abc"},
                      Args{"lista", "/tmp", "--porcao", "1"}, Args{"lista", "/tmp", "--grupo"},
                      Args{"imagem", "/tmp", "--indice", "0"}, Args{"importa-ifct", "a"},
                      // a line break in a value stays on the one line of the message
                      Args{"ficha", "/tmp", "--indice", "1\n2"},
                      // missing folders
                      Args{"valida", "/nao/existe"}, Args{"ficha", "/nao/existe", "--indice", "0"},
                      Args{"lista", "/nao/existe"}, Args{"imagem", "/nao/existe", "--indice", "0", "a.png"}));

TEST(Saida, FalhaAoEscreverNaoPassaPorSucesso) {
    TPastaTemp d;
    Grava(d / "ArqIng.dad", "a\r\n");
    const int fd = ::open("/dev/full", O_WRONLY);
    if (fd < 0) GTEST_SKIP() << "no /dev/full";
    ::close(fd);
    // decifra to a full device, through the shell's redirection
    const TSaida r = Roda({"decifra", d / "ArqIng.dad"});
    ASSERT_EQ(r.Codigo, 0);
    const std::string cmd = "'" + kPrograma + "' decifra '" + (d / "ArqIng.dad") + "' > /dev/full 2>/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
