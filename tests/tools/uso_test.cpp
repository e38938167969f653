// The command line as a user meets it: help, usage errors, exit codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "Ferramenta.h"

namespace {

using namespace zavo::teste;
using Args = std::vector<std::string>;

// Nome names the case through PrintTo. Argumentos are what follows the program's name.
struct TCasoUso {
    const char* Nome;
    std::vector<std::string> Argumentos;
};

void PrintTo(const TCasoUso& c, std::ostream* os) {
    *os << c.Nome;
}

class Ajuda : public ::testing::TestWithParam<TCasoUso> {};

// Help goes to standard output with exit 0 and nothing on standard error. It starts with the usage
// line and has an example section.
TEST_P(Ajuda, NaSaidaComExemploESaiComZero) {
    const Args& args = GetParam().Argumentos;
    const TSaida r = Roda(args);
    EXPECT_EQ(r.Codigo, 0);
    EXPECT_EQ(r.Erros, "");
    EXPECT_EQ(r.Saida.rfind("uso: zavo-dados ", 0), 0u) << r.Saida;
    EXPECT_NE(r.Saida.find("\nexemplo:\n  zavo-dados "), std::string::npos) << r.Saida;
    // A command's help names that command in its usage line. DepoisDeOutrosArgumentos shows that
    // --help after other arguments still gives lista's usage.
    if (args[0] != "--help" && args[0] != "-h") {
        EXPECT_EQ(r.Saida.rfind("uso: zavo-dados " + args[0] + " ", 0), 0u) << r.Saida;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, Ajuda,
    ::testing::Values(TCasoUso{"Geral", {"--help"}}, TCasoUso{"GeralCurta", {"-h"}},
                      TCasoUso{"Cifra", {"cifra", "--help"}}, TCasoUso{"DecifraCurta", {"decifra", "-h"}},
                      TCasoUso{"Valida", {"valida", "--help"}}, TCasoUso{"Ficha", {"ficha", "--help"}},
                      TCasoUso{"Imagem", {"imagem", "--help"}}, TCasoUso{"ImportaIfct", {"importa-ifct", "--help"}},
                      TCasoUso{"ImportaCsv", {"importa-csv", "--help"}}, TCasoUso{"Exporta", {"exporta", "-h"}},
                      TCasoUso{"DepoisDeOutrosArgumentos", {"lista", "x", "--help"}}),
    PeloNome());

// Each command is listed on its own line after two spaces. The accented word checks that the
// output is UTF-8.
TEST(Ajuda, GeralListaOsComandosEmUtf8) {
    const TSaida r = Roda({"--help"});
    for (const char* c :
         {"cifra", "decifra", "valida", "lista", "ficha", "imagem", "importa-ifct", "importa-csv", "exporta"})
        EXPECT_NE(r.Saida.find(std::string("\n  ") + c + " "), std::string::npos) << c;
    EXPECT_NE(r.Saida.find("PASTA \u00E9 uma pasta"), std::string::npos);
}

// Exit code 2, nothing on standard output, one line on standard error naming the tool.
void EsperaErroDeUso(int codigo, const std::string& saida, const std::string& erros) {
    EXPECT_EQ(codigo, 2);
    EXPECT_EQ(saida, "");
    EXPECT_TRUE(UmaLinha(erros)) << erros;
    EXPECT_EQ(erros.rfind("zavo-dados: ", 0), 0u) << erros;
}

// The whole tool in this process, as main runs it.
class ErroDeUso : public ::testing::TestWithParam<TCasoUso> {};

// argv[0] is added because Executa takes argc and argv as main does. The c_str pointers stay valid
// while GetParam's strings live, which covers the whole call.
TEST_P(ErroDeUso, UmaLinhaNosErrosESaiComDois) {
    std::vector<const char*> argv = {"zavo-dados"};
    for (const std::string& a : GetParam().Argumentos) argv.push_back(a.c_str());
    std::ostringstream saida, erros;
    // Both streams are captured in memory, so output and errors are checked without a child
    // process.
    const int codigo = zavo::Executa(static_cast<int>(argv.size()), argv.data(), saida, erros);
    EsperaErroDeUso(codigo, saida.str(), erros.str());
}

// Missing or extra arguments, unknown commands, conflicting options, values that are not numbers,
// and folders that do not exist all count as usage errors with exit 2.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ErroDeUso,
    ::testing::Values(TCasoUso{"SemComando", {}}, TCasoUso{"ComandoDesconhecido", {"xyz"}},
                      TCasoUso{"GeraSemArgumentos", {"gera"}}, TCasoUso{"CifraSemArquivos", {"cifra"}},
                      TCasoUso{"CifraComUmArquivo", {"cifra", "a"}}, TCasoUso{"CifraComTres", {"cifra", "a", "b", "c"}},
                      TCasoUso{"DecifraSemArquivo", {"decifra"}}, TCasoUso{"ValidaSemPasta", {"valida"}},
                      TCasoUso{"FichaSemSelecao", {"ficha", "/tmp"}},
                      TCasoUso{"FichaComIndiceENome", {"ficha", "/tmp", "--indice", "1", "--nome", "x"}},
                      TCasoUso{"IndiceQueNaoENumero", {"ficha", "/tmp", "--indice", "um"}},
                      TCasoUso{"IndiceSemValor", {"ficha", "/tmp", "--indice"}},
                      TCasoUso{"PorcaoQueNaoENumero", {"ficha", "/tmp", "--nome", "x", "--porcao", "abc"}},
                      TCasoUso{"ListaComPorcao", {"lista", "/tmp", "--porcao", "1"}},
                      TCasoUso{"GrupoSemValor", {"lista", "/tmp", "--grupo"}},
                      TCasoUso{"ImagemSemSaida", {"imagem", "/tmp", "--indice", "0"}},
                      TCasoUso{"ImportaSemPasta", {"importa-ifct", "a"}},
                      TCasoUso{"ImportaCsvSemPasta", {"importa-csv", "a"}},
                      TCasoUso{"ImportaCsvSemOCsv", {"importa-csv", "/nao/existe.csv", "/tmp/x"}},
                      TCasoUso{"ExportaFormatoDesconhecido", {"exporta", "/tmp", "--formato", "xls"}},
                      TCasoUso{"ExportaSemAPasta", {"exporta", "/nao/existe"}},
                      // a line break in a value stays on the one line of the message
                      TCasoUso{"QuebraDeLinhaNoValor", {"ficha", "/tmp", "--indice", "1\n2"}},
                      // missing folders
                      TCasoUso{"ValidaSemAPasta", {"valida", "/nao/existe"}},
                      TCasoUso{"FichaSemAPasta", {"ficha", "/nao/existe", "--indice", "0"}},
                      TCasoUso{"ListaSemAPasta", {"lista", "/nao/existe"}},
                      TCasoUso{"ImagemSemAPasta", {"imagem", "/nao/existe", "--indice", "0", "a.png"}}),
    PeloNome());

// The same through the built program: its exit code and its standard streams.
class ErroDeUsoNoPrograma : public ::testing::TestWithParam<TCasoUso> {};

// Roda runs the built program as its own process, showing that main passes Executa's code and
// streams through unchanged.
TEST_P(ErroDeUsoNoPrograma, UmaLinhaNosErrosESaiComDois) {
    const TSaida r = Roda(GetParam().Argumentos);
    EsperaErroDeUso(r.Codigo, r.Saida, r.Erros);
}

INSTANTIATE_TEST_SUITE_P(Tabela, ErroDeUsoNoPrograma,
                         ::testing::Values(TCasoUso{"SemComando", {}},
                                           TCasoUso{"QuebraDeLinhaNoValor", {"ficha", "/tmp", "--indice", "1\n2"}},
                                           TCasoUso{"ValidaSemAPasta", {"valida", "/nao/existe"}}),
                         PeloNome());

TEST(Saida, FalhaAoEscreverNaoPassaPorSucesso) {
    PastaTemp d;
    Grava(d / "ArqIng.dad", "a\r\n");
    // Probes /dev/full and skips the test where it is absent.
    const int fd = ::open("/dev/full", O_WRONLY);
    if (fd < 0) GTEST_SKIP() << "no /dev/full";
    ::close(fd);
    // decifra to a full device, through the shell's redirection
    const TSaida r = Roda({"decifra", d / "ArqIng.dad"});
    // Decifra succeeds on this input, so a nonzero exit below comes from the failing write alone.
    ASSERT_EQ(r.Codigo, 0);
    // Paths are quoted for the shell. Writes to /dev/full fail with "no space left", and standard
    // error is discarded.
    const std::string cmd = "'" + kPrograma + "' decifra '" + (d / "ArqIng.dad") + "' > /dev/full 2>/dev/null";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, so this checks for a normal exit before reading the code,
    // which must be 2, as for usage errors.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
