/*
 * Tests how stored table lines are enciphered and deciphered. There are five 256-entry byte tables
 * from TabCif, and EscolheTabela picks one of them for each byte from the line index plus the
 * byte's position. CifLin, DecLin and DecLinNoLugar map a line's bytes, and CifLinhas and
 * CifLinhasEmBlocos encipher whole tables. The rule tests whether the sum is divisible by 5, 4, 3
 * or 2, so the choice of table repeats every 60 places. CifraSimples restates the rule plainly,
 * reading the tables from a text file kept beside the tests, and gives the expected bytes for
 * lines long enough to wrap that cycle.
 */
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Apoio.h"
#include "CriUnit.h"

namespace zavo {
namespace {

// Each pair of the five tables must differ somewhere.
TEST(TabCif, TablesDiffer) {
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b) EXPECT_NE(TabCif(a), TabCif(b)) << a << " " << b;
}

TEST(TabCif, EntriesOfTheFormatsTables) {
    // Read off the format's table file: row 4 (entries 64..79) of each table.
    EXPECT_EQ(TabCif(1)[64], 203);
    EXPECT_EQ(TabCif(1)[65], 236);
    EXPECT_EQ(TabCif(2)[66], 41);
    EXPECT_EQ(TabCif(3)[67], 26);
    EXPECT_EQ(TabCif(4)[68], 192);
    EXPECT_EQ(TabCif(5)[69], 126);
    // Entry 1 of tables 1 and 2 gives the stored bytes of the byte1 case of the Fixo suite.
    EXPECT_EQ(TabCif(1)[1], 12);
    EXPECT_EQ(TabCif(2)[1], 148);
    EXPECT_EQ(TabCif(1)[255], 67);
}

// Tables are numbered 1 to 5, and any other number throws out_of_range.
TEST(TabCif, NoOtherTable) {
    EXPECT_THROW(TabCif(0), std::out_of_range);
    EXPECT_THROW(TabCif(6), std::out_of_range);
}

struct CasoSequencia {
    int linha;
    std::vector<int> tabelas;  // positions 1, 2, ...
};

class Sequencia : public ::testing::TestWithParam<CasoSequencia> {};

// Positions count from 1, and each entry is EscolheTabela(line, p).
TEST_P(Sequencia, TablesByPosition) {
    const CasoSequencia c = GetParam();
    std::vector<int> obtido;
    for (int p = 1; p <= static_cast<int>(c.tabelas.size()); ++p) obtido.push_back(EscolheTabela(c.linha, p));
    EXPECT_EQ(obtido, c.tabelas);
}

INSTANTIATE_TEST_SUITE_P(
    Linhas, Sequencia,
    ::testing::Values(CasoSequencia{0, {1, 2, 3, 4, 5, 3, 1, 4, 3, 5, 1, 4, 1, 2, 5, 4, 1, 3, 1, 5}},
                      CasoSequencia{1, {2, 3, 4, 5, 3, 1, 4, 3, 5, 1, 4, 1, 2, 5, 4, 1, 3, 1, 5, 3}},
                      CasoSequencia{60, {1, 2, 3, 4, 5, 3, 1, 4, 3, 5, 1, 4, 1, 2, 5, 4, 1, 3, 1, 5}}),
    [](const auto& info) { return "linha" + std::to_string(info.param.linha); });

// The rules are tried from 5 down. 20 and 60 are also divisible by 4, but they get table 5. 12,
// 24, 36 and 48 are also divisible by 3 or 2, but they get table 4. 10+4 = 14 is even, so it gets
// 2. 10+3 = 13 fits no rule, so it gets 1.
TEST(EscolheTabela, FirstRuleThatHolds) {
    for (int k : {20, 40, 60, 15, 45}) EXPECT_EQ(EscolheTabela(0, k), 5) << k;
    for (int k : {12, 24, 36, 48}) EXPECT_EQ(EscolheTabela(0, k), 4) << k;
    for (int k : {6, 18, 42}) EXPECT_EQ(EscolheTabela(0, k), 3) << k;
    EXPECT_EQ(EscolheTabela(10, 4), 2);
    EXPECT_EQ(EscolheTabela(10, 3), 1);
}

// Among 60 consecutive sums there are 12 multiples of 5, and 12 multiples of 4 that are not
// multiples of 5 (15 minus 3). There are 12 multiples of 3 that are multiples of neither 4 nor 5,
// and 8 even sums are left for table 2. The 16 remaining odd sums go to table 1.
TEST(EscolheTabela, ShareOfEachTableInSixtyPlaces) {
    int conta[6] = {};
    for (int k = 100; k < 160; ++k) ++conta[EscolheTabela(k, 0)];
    EXPECT_EQ(conta[1], 16);
    EXPECT_EQ(conta[2], 8);
    EXPECT_EQ(conta[3], 12);
    EXPECT_EQ(conta[4], 12);
    EXPECT_EQ(conta[5], 12);
}

struct CasoFixo {
    const char* nome;
    int linha;
    std::string plana;
    std::string armazenada;
};

class Fixo : public ::testing::TestWithParam<CasoFixo> {};

TEST_P(Fixo, KnownStoredLine) {
    const CasoFixo c = GetParam();
    EXPECT_EQ(CifLin(c.linha, c.plana), c.armazenada);
    EXPECT_EQ(DecLin(c.linha, c.armazenada), c.plana);
}

// Values read from the format's table file by hand.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Fixo,
    ::testing::Values(CasoFixo{"linha0", 0, "ABCDE", {'\xEC', '\x29', '\x1A', '\xC0', '\x7E'}},  // 236 41 26 192 126
                      CasoFixo{"linha1", 1, "ABCDE", {'\x45', '\xD8', '\x41', '\xBE', '\xEA'}},  // 69 216 65 190 234
                      CasoFixo{"linha60", 60, "ABCDE", {'\xEC', '\x29', '\x1A', '\xC0', '\x7E'}},
                      CasoFixo{"byte1", 0, "\x01\x01", {'\x0C', '\x94'}}),  // 12 148
    teste::PeloNome());

// Every byte value at every place of the cycle, for many line indexes.
std::string TodosOsBytes(int deslocamento) {
    // The text has 316 bytes stepping by 7 modulo 256. Since 7 and 256 share no factor, the first
    // 256 bytes are every byte value once, and the extra 60 bytes carry the pattern across one
    // more full cycle of places.
    std::string s;
    for (int i = 0; i < 256 + 60; ++i) s.push_back(static_cast<char>((i * 7 + deslocamento) & 0xFF));
    return s;
}

class Indices : public ::testing::TestWithParam<int> {};

TEST_P(Indices, EncipherThenDecipherGivesTheLineBack) {
    const int L = GetParam();
    // Each shift puts every byte value at different places of the cycle.
    for (int desl = 0; desl < 60; desl += 7) {
        const std::string plana = TodosOsBytes(desl);
        const std::string arm = CifLin(L, plana);
        ASSERT_EQ(arm.size(), plana.size());
        EXPECT_EQ(DecLin(L, arm), plana) << "line " << L;
        // Enciphering what DecLin gave returns the input, so the two directions undo each other
        // whichever comes first.
        EXPECT_EQ(CifLin(L, DecLin(L, plana)), plana) << "line " << L;

        std::string noLugar = arm;
        // The in-place form must produce the same bytes as DecLin.
        DecLinNoLugar(L, noLugar.data(), noLugar.size());
        EXPECT_EQ(noLugar, plana);
    }
}

// Zero, line feed and carriage return decipher to themselves at each of 130 places, which is more
// than two cycles. An empty line stays empty.
TEST_P(Indices, ZeroLfCrStayAtEveryPlace) {
    const std::string s(130, '\n');
    const std::string r(130, '\r');
    const std::string z(130, '\0');
    EXPECT_EQ(DecLin(GetParam(), s), s);
    EXPECT_EQ(DecLin(GetParam(), r), r);
    EXPECT_EQ(DecLin(GetParam(), z), z);
    EXPECT_EQ(DecLin(GetParam(), ""), "");
}

TEST_P(Indices, SixtyLinesApartEncipherAlike) {
    // Indexes within 60 of INT_MAX are moved back so that L + 60 stays within int.
    const int L = GetParam() > INT_MAX - 60 ? GetParam() - 60 : GetParam();
    const std::string plana = TodosOsBytes(3);
    EXPECT_EQ(CifLin(L, plana), CifLin(L + 60, plana));
    // Neighbouring indexes must give different bytes, which shows that the index really enters the
    // choice of table.
    EXPECT_NE(CifLin(L, plana), CifLin(L + 1, plana));
    EXPECT_NE(DecLin(L, plana), DecLin(L + 1, plana));
}

// The indexes cover small values, both sides of the 60-place wrap, large values and the int limit.
INSTANTIATE_TEST_SUITE_P(Linhas, Indices,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 59, 60, 61, 119, 120, 180, 599, 1000, 123457, INT_MAX - 60,
                                           INT_MAX),
                         [](const auto& info) { return "linha" + std::to_string(info.param); });

// --- Known stored bytes, worked out apart from the product's code -------------------------------

// The format's table file, kept beside the tests.
const std::string kArquivoTabelas = ZAVO_FONTE_DIR "/tests/store/TabCif.txt";

std::string LeTexto(const std::string& caminho) {
    // Binary mode keeps every byte of the file unchanged.
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// "table N" and then 256 decimal values; "#" starts a comment line.
std::vector<std::vector<int>> LeTabelas(const std::string& texto) {
    std::vector<std::vector<int>> tabelas;
    std::istringstream linhas(texto);
    // Blank lines and lines starting with "#" are skipped, and a line starting with "table " opens
    // a new table. Any other line appends its whitespace-separated integers to the table opened
    // last.
    for (std::string linha; std::getline(linhas, linha);) {
        if (linha.empty() || linha[0] == '#') continue;
        if (linha.rfind("table ", 0) == 0) {
            tabelas.emplace_back();
            continue;
        }
        std::istringstream valores(linha);
        for (int v; valores >> v;) tabelas.back().push_back(v);
    }
    return tabelas;
}

const std::vector<std::vector<int>>& TabelasDoArquivo() {
    // The file is read on first use and kept for the rest of the run.
    static const std::vector<std::vector<int>> t = LeTabelas(LeTexto(kArquivoTabelas));
    return t;
}

// The rule written out plainly: byte p (from 1) of line L uses table 5, 4, 3 or 2 when L + p is
// divisible by 5, 4, 3 or 2 (the first that holds), else table 1.
std::string CifraSimples(long long L, const std::string& plana) {
    std::string r;
    for (std::size_t i = 0; i < plana.size(); ++i) {
        // long long keeps L plus the position from overflowing when L is INT_MAX. For example, L =
        // 0 and byte index 5 give k = 6, which is divisible by neither 5 nor 4 but is divisible by
        // 3, so table 3 is used.
        const long long k = L + static_cast<long long>(i) + 1;
        const int n = k % 5 == 0 ? 5 : k % 4 == 0 ? 4 : k % 3 == 0 ? 3 : k % 2 == 0 ? 2 : 1;
        const auto b = static_cast<unsigned char>(plana[i]);
        r.push_back(static_cast<char>(TabelasDoArquivo()[static_cast<std::size_t>(n - 1)][b]));
    }
    return r;
}

// A table written in blocks as it is enciphered is the table enciphered whole: each line by its
// own index, blocks cut after whole lines; the writer's errno stops the walk.
TEST(CifLinhas, EmBlocosOsMesmosBytes) {
    std::vector<std::string> linhas;
    for (int i = 0; i < 150; ++i) linhas.push_back("Alimento " + std::to_string(i) + "|1,5|n.d.|Tr|07");
    // The whole table enciphered at once is the reference that the blocks must add up to.
    const std::string inteira = CifLinhas(linhas);
    for (const std::size_t bloco : {std::size_t{1}, std::size_t{100}, std::size_t{1} << 20}) {
        std::string juntos;
        int blocos = 0;
        EXPECT_EQ(CifLinhasEmBlocos(linhas, bloco,
                                    [&](std::string_view b) {
                                        // Every block ends with a CRLF, so no block splits a line.
                                        EXPECT_EQ(b.substr(b.size() - 2), "\r\n");
                                        juntos += b;
                                        ++blocos;
                                        return 0;
                                    }),
                  0);
        EXPECT_EQ(juntos, inteira) << bloco;
        // Each line is 27 to 29 bytes with its break. The expected 38 blocks for size 100 is what
        // a block closing once it holds at least 100 bytes gives: four lines (108 to 116 bytes)
        // per block makes 37 full blocks plus one block with the last two lines. With size 1,
        // every line is its own block.
        EXPECT_EQ(blocos, bloco == 1 ? 150 : bloco == 100 ? 38 : 1) << bloco;
    }
    int chamadas = 0;
    // The writer returns ENOSPC on its third call, and the walk stops there and returns that code,
    // so no fourth call is made.
    EXPECT_EQ(CifLinhasEmBlocos(linhas, 1, [&](std::string_view) { return ++chamadas == 3 ? ENOSPC : 0; }), ENOSPC);
    EXPECT_EQ(chamadas, 3);
}

TEST(ArquivoDeTabelas, FiveTablesOf256) {
    const auto& t = TabelasDoArquivo();
    ASSERT_EQ(t.size(), 5u) << kArquivoTabelas;
    for (const auto& tabela : t) EXPECT_EQ(tabela.size(), 256u);
}

// The copy beside the tests is the format's own file, where that is at hand.
TEST(ArquivoDeTabelas, CopyMatchesTheSharedFile) {
    // The test is skipped when the shared file is absent. Otherwise the two copies must match byte
    // for byte.
    const std::string compartilhado = ZAVO_FONTE_DIR "/../shared/cipher/TabCif.txt";
    if (!std::filesystem::exists(compartilhado)) GTEST_SKIP() << "no " << compartilhado;
    EXPECT_EQ(LeTexto(kArquivoTabelas), LeTexto(compartilhado));
}

struct CasoConhecido {
    int linha;
    std::size_t tamanho;
};

// gtest prints a parameter through this in failure messages.
void PrintTo(const CasoConhecido& c, std::ostream* os) {
    *os << "line " << c.linha << ", " << c.tamanho << " bytes";
}

class Conhecida : public ::testing::TestWithParam<CasoConhecido> {};

// Long lines pass the table cycle's wrap several times.
TEST_P(Conhecida, StoredBytesAsTheTableFileGivesThem) {
    const CasoConhecido c = GetParam();
    ASSERT_EQ(TabelasDoArquivo().size(), 5u);
    std::string plana;
    // Bytes step by 37 from the line index, so each case carries a different mix of values.
    for (std::size_t i = 0; i < c.tamanho; ++i)
        plana.push_back(static_cast<char>((i * 37 + static_cast<std::size_t>(c.linha)) & 0xFF));
    const std::string esperada = CifraSimples(c.linha, plana);

    const std::string cifrada = CifLin(c.linha, plana);
    ASSERT_EQ(cifrada.size(), esperada.size());
    // Checking byte by byte reports the first differing position, counted from 1.
    for (std::size_t i = 0; i < esperada.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(cifrada[i]), static_cast<unsigned char>(esperada[i]))
            << "position " << i + 1;
    EXPECT_EQ(DecLin(c.linha, esperada), plana);
    std::string noLugar = esperada;
    DecLinNoLugar(c.linha, noLugar.data(), noLugar.size());
    EXPECT_EQ(noLugar, plana);
}

// Lengths from 200 to 1021 bytes pass the 60-place wrap several times. INT_MAX with 240 bytes
// relies on the long long sums in CifraSimples.
INSTANTIATE_TEST_SUITE_P(Linhas, Conhecida,
                         ::testing::Values(CasoConhecido{0, 200}, CasoConhecido{1, 200}, CasoConhecido{59, 200},
                                           CasoConhecido{60, 256}, CasoConhecido{61, 333}, CasoConhecido{1000003, 200},
                                           CasoConhecido{1000003, 1021}, CasoConhecido{INT_MAX, 240}));

}  // namespace
}  // namespace zavo
