// cifra and decifra, run as commands.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CriUnit.h"
#include "Ferramenta.h"

namespace {

using namespace zavo::teste;

// One round trip: Plano is written as the plain file, passed through cifra and then decifra, and
// each of decifra's two outputs must equal Decifrado.
struct TCasoIda {
    const char* Nome;
    std::string Plano;
    std::string Decifrado;  // what decifra gives back: the same lines, each ending in CR LF
};

// Every byte from 1 to 255 except LF and CR, 253 in all; zero is left out because a zero byte
// makes the commands refuse the file (see ByteZero).
std::string TodosOsBytes() {
    std::string s;
    for (int b = 1; b < 256; ++b)
        if (b != '\n' && b != '\r') s += static_cast<char>(b);
    return s;
}

std::string MuitasLinhas() {
    std::string s;
    for (int i = 0; i < 130; ++i)
        s += "Alimento " + std::to_string(i) + "|" + TodosOsBytes().substr(static_cast<std::size_t>(i)) + "\r\n";
    return s;
}

void PrintTo(const TCasoIda& c, std::ostream* os) {
    *os << c.Nome;
}

class IdaEVolta : public ::testing::TestWithParam<TCasoIda> {};

TEST_P(IdaEVolta, DecifraDevolveAsLinhasByteABytePorArquivoEPelaSaida) {
    const TCasoIda& c = GetParam();
    PastaTemp d;
    Grava(d / "plano.txt", c.Plano);

    const TSaida cifra = Roda({"cifra", d / "plano.txt", d / "ArqIng.dad"});
    ASSERT_EQ(cifra.Codigo, 0) << cifra.Erros;
    EXPECT_EQ(cifra.Erros, "");
    const std::string gravado = Le(d / "ArqIng.dad");
    // cifra keeps each line's length and writes CR LF breaks, so the stored file is as long as
    // Decifrado: for "Lf", 8 plain bytes become 10 stored ones.
    EXPECT_EQ(gravado.size(), c.Decifrado.size());
    // Only plain texts over 4 bytes must come out changed; "Vazio" and the 3-byte "abc" are
    // exempt.
    if (c.Plano.size() > 4) {
        EXPECT_NE(gravado, c.Decifrado);
    }

    // With a destination decifra writes a file; with none, below, it writes to the standard
    // output, and both must match byte for byte.
    const TSaida arquivo = Roda({"decifra", d / "ArqIng.dad", d / "volta.txt"});
    ASSERT_EQ(arquivo.Codigo, 0) << arquivo.Erros;
    EXPECT_EQ(Le(d / "volta.txt"), c.Decifrado);

    const TSaida saida = Roda({"decifra", d / "ArqIng.dad"});
    ASSERT_EQ(saida.Codigo, 0) << saida.Erros;
    EXPECT_EQ(saida.Saida, c.Decifrado);
    EXPECT_EQ(saida.Erros, "");
}

// "LfCrSaoDuasQuebras" shows that LF then CR counts as two breaks, giving an empty line, while CR
// LF is one; a last line without a break gains CR LF.
INSTANTIATE_TEST_SUITE_P(
    Tabela, IdaEVolta,
    ::testing::Values(TCasoIda{"CrLf", "ARROZ|364\r\nFEIJ\xC3O|1,5\r\n", "ARROZ|364\r\nFEIJ\xC3O|1,5\r\n"},
                      TCasoIda{"Lf", "a|1\nb|2\n", "a|1\r\nb|2\r\n"}, TCasoIda{"Cr", "a|1\rb|2", "a|1\r\nb|2\r\n"},
                      TCasoIda{"LfCrSaoDuasQuebras", "a\n\rb\r\n", "a\r\n\r\nb\r\n"},
                      TCasoIda{"LinhasVazias", "\r\n\r\nx\r\n\r\n", "\r\n\r\nx\r\n\r\n"},
                      TCasoIda{"SemQuebraFinal", "abc", "abc\r\n"}, TCasoIda{"Vazio", "", ""},
                      TCasoIda{"TodosOsBytes", TodosOsBytes() + "\r\n" + TodosOsBytes() + "\r\n",
                               TodosOsBytes() + "\r\n" + TodosOsBytes() + "\r\n"},
                      TCasoIda{"MaisDeSessentaLinhas", MuitasLinhas(), MuitasLinhas()}),
    PeloNome());

// Stored bytes worked out by hand from the tables: line 0 takes tables 1, 2, 3, 4 at positions
// 1 to 4; line 1 takes 2, 3, 4.
std::string Manual() {
    // Takes b as unsigned so bytes above 0x7F index the table returned by zavo::TabCif at 128 to
    // 255 rather than at negative positions.
    auto t = [](int n, unsigned char b) { return static_cast<char>(zavo::TabCif(n)[b]); };
    std::string s;
    s += t(1, 'A');
    s += t(2, 'B');
    s += t(3, '|');
    s += t(4, '1');
    s += "\r\n";
    s += t(2, 'P');
    s += t(3, 0xE3);
    s += t(4, 'o');
    s += "\r\n";
    return s;
}

TEST(Cifra, BateComUmArquivoFeitoAMao) {
    PastaTemp d;
    Grava(d / "manual.dad", Manual());
    const TSaida r = Roda({"decifra", d / "manual.dad"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(r.Saida, "AB|1\r\nP\xE3o\r\n");

    // The plain text uses LF and has no final break, so it yields Manual's bytes only because
    // cifra writes CR LF for both.
    Grava(d / "plano.txt", "AB|1\nP\xE3o");
    ASSERT_EQ(Roda({"cifra", d / "plano.txt", d / "cifrado.dad"}).Codigo, 0);
    EXPECT_EQ(Le(d / "cifrado.dad"), Manual());
}

TEST(Cifra, RecusaGravarSobreAEntrada) {
    PastaTemp d;
    Grava(d / "plano.txt", "a|1\r\n");
    // The second spelling names the same file through "/./", so the refusal cannot rest on
    // comparing path strings alone.
    for (const std::string& outro : {d / "plano.txt", d.Caminho() + "/./plano.txt"}) {
        const TSaida r = Roda({"cifra", d / "plano.txt", outro});
        EXPECT_TRUE(Recusado(r));
        EXPECT_EQ(Le(d / "plano.txt"), "a|1\r\n");
    }
    const TSaida r = Roda({"decifra", d / "plano.txt", d / "plano.txt"});
    EXPECT_EQ(r.Codigo, 2);
    EXPECT_EQ(Le(d / "plano.txt"), "a|1\r\n");
}

TEST(Cifra, FalhaDeArquivoNaoDeixaNadaParaTras) {
    PastaTemp d;
    const TSaida semEntrada = Roda({"cifra", d / "nao-existe.txt", d / "saida.dad"});
    EXPECT_TRUE(Recusado(semEntrada));
    EXPECT_FALSE(fs::exists(d / "saida.dad"));

    Grava(d / "plano.txt", "a|1\r\n");
    const TSaida semPasta = Roda({"cifra", d / "plano.txt", d / "nao/existe.dad"});
    EXPECT_TRUE(Recusado(semPasta));

    const TSaida decifra = Roda({"decifra", d / "nao-existe.dad"});
    EXPECT_EQ(decifra.Codigo, 2);
    EXPECT_EQ(decifra.Saida, "");
    EXPECT_TRUE(UmaLinha(decifra.Erros)) << decifra.Erros;
}

TEST(Cifra, SubstituiUmArquivoExistente) {
    PastaTemp d;
    Grava(d / "plano.txt", "novo|1\r\n");
    Grava(d / "ArqIng.dad", "velho e mais comprido que o novo\r\n");
    ASSERT_EQ(Roda({"cifra", d / "plano.txt", d / "ArqIng.dad"}).Codigo, 0);
    // The old file was longer than the new content; decifra returns only the new line, so no tail
    // of the old bytes remains.
    EXPECT_EQ(Roda({"decifra", d / "ArqIng.dad"}).Saida, "novo|1\r\n");
    std::size_t arquivos = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(d.Caminho())) ++arquivos;
    EXPECT_EQ(arquivos, 2u);  // no temporary file left
}

struct TCasoZero {
    const char* Nome;
    const char* Comando;
    std::string Entrada;
    std::vector<int> Linhas;  // the line of the first zero byte (reading stops there)
};

void PrintTo(const TCasoZero& c, std::ostream* os) {
    *os << c.Nome;
}

class ByteZero : public ::testing::TestWithParam<TCasoZero> {};

// The program's reading would stop at a zero byte and silently drop what follows: the file is
// refused, the line of the first one is named (reading stops there), nothing is written and the exit code is 1.
TEST_P(ByteZero, RecusadoComALinhaSemGravarNada) {
    const TCasoZero& c = GetParam();
    PastaTemp d;
    Grava(d / "entrada", c.Entrada);
    Grava(d / "antigo", "antes\r\n");
    std::string esperado;
    // One message per entry of Linhas, naming the input path and the line of the first zero.
    for (int l : c.Linhas)
        esperado += "zavo-dados: " + (d / "entrada") + ":" + std::to_string(l) +
                    ": byte zero: o programa não lê nada depois dele\n";
    // Each command runs toward a new and toward an existing destination; both runs must exit with
    // 1 and print only the expected error.
    for (const std::string& destino : {d / "novo", d / "antigo"}) {
        const TSaida r = Roda({c.Comando, d / "entrada", destino});
        EXPECT_EQ(r.Codigo, 1);
        EXPECT_EQ(r.Erros, esperado);
        EXPECT_EQ(r.Saida, "");
    }
    EXPECT_FALSE(fs::exists(d / "novo"));
    EXPECT_EQ(Le(d / "antigo"), "antes\r\n");
    if (std::string(c.Comando) == "decifra") {
        const TSaida r = Roda({c.Comando, d / "entrada"});
        EXPECT_EQ(r.Codigo, 1);
        EXPECT_EQ(r.Saida, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, ByteZero,
    ::testing::Values(TCasoZero{"CifraNoMeioDaLinha", "cifra", std::string("A|1\nB\0C|2\nD|3\n", 14), {2}},
                      TCasoZero{"CifraVariasLinhas", "cifra", std::string("\0A|1\r\nB|2\r\r\n\0\0\rC\0", 17), {1}},
                      TCasoZero{"CifraSoUmZero", "cifra", std::string(1, '\0'), {1}},
                      TCasoZero{
                          "Decifra",
                          "decifra",
                          zavo::CifLin(0, "A|1") + "\r\n" + zavo::CifLin(1, "B|2") + std::string(1, '\0') + "\r\n",
                          {2}}),
    [](const auto& info) { return std::string(info.param.Nome); });

}  // namespace
