/*
 * Drives DesFic, which draws a food's data sheet onto a TCanvasTexto, and checks the recorded
 * rows, their positions and the horizontal rules, both on screen and at printer resolutions. The
 * FichaTest fixture owns a TTabela whose three lists start empty. SetUp loads three groups into
 * LisGru and their one-letter codes into ChaGru. Each test then adds food lines to LisIng and
 * calls DesFic through a TFicha built by Ficha. Further suites cover how long food names wrap, how
 * the portion heading is written, how values are scaled, and the helpers Arredonda and MilPix,
 * which turn measures into whole pixels.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "Apoio.h"
#include "CodPag.h"
#include "Colacao.h"
#include "Erros.h"
#include "FicUnit.h"
#include "LisLin.h"

namespace {

using namespace zavo;

// Sheet texts are written here in UTF-8 and drawn in code page 1252.
std::string W(const char* utf8) {
    return Utf8ParaCp1252(utf8);
}

std::string Pad15(std::string s) {
    // resize both pads a short value with blanks and cuts a longer one, giving the 15-column value
    // field that the expected rows use.
    s.resize(15, ' ');
    return s;
}

const Colacao& Raiz() {
    // One static collation, built on the first call, is handed to every list; being static, it
    // outlives each fixture's lists.
    static const Colacao c("");
    return c;
}

// Field n (2..16) holds "n,5", so every value row shows which field it took.
std::string LinhaAlimento(const std::string& nome, const std::string& grupo) {
    std::string l = nome;
    // At portion 100 the values appear as stored, which is what lets DoNomeCientificoEmDiante list
    // them as n,5.
    for (int n = 2; n <= 16; ++n) l += "|" + std::to_string(n) + ",5";
    // After the values, field 17 is 12,0 and field 18 is 7, shown as the inedible-part and
    // observation-count rows. Field 19 is the scientific name and field 20 the group code that
    // selects the Grupo row.
    return l + "|12,0|7|Oryza sativa|" + grupo;
}

class FichaTest : public testing::Test {
protected:
    // Each list gets the shared collation, and the TTabela owns them through unique_ptr, so the
    // references below stay valid as long as tabela lives.
    static TTabela NovaTabela() {
        TTabela t;
        t.LisIng = std::make_unique<TLisLin>(Raiz());
        t.LisGru = std::make_unique<TLisLin>(Raiz());
        t.ChaGru = std::make_unique<TLisLin>(Raiz());
        return t;
    }
    // tabela must stay declared before the three references: members initialise in declaration
    // order, and each reference dereferences a list that NovaTabela has already made.
    TTabela tabela = NovaTabela();
    TLisLin& LisIng = *tabela.LisIng;
    TLisLin& LisGru = *tabela.LisGru;
    TLisLin& ChaGru = *tabela.ChaGru;

    void SetUp() override {
        LisIng.SetSorted(true);
        LisGru.SetSorted(true);
        // LisGru is sorted, so codes A, B and C sit at indices 0, 1 and 2. ChaGru then takes the
        // first character of each line in that order, keeping index i of both lists on the same
        // group.
        for (const char* g : {"A|Cereais", "B|Frutas", "C|Leguminosas"}) LisGru.Add(g);
        for (int i = 0; i < LisGru.Count(); ++i) ChaGru.Add(LisGru[i].substr(0, 1));
    }

    TFicha Ficha(int pos = 0, char sep = ',') const {
        TFicha f;
        f.Tabela = &tabela;
        f.PosIng = pos;
        f.SeparadorDecimal = sep;
        f.Site = "www.exemplo.com.br";
        // A fixed 600 gives printer-path tests a known resolution unless they replace it; screen
        // drawing never calls it (see ResImpSoForaDaTela).
        f.ResImp = [] { return 600.0; };
        return f;
    }

    static std::string Cabecalho(const std::string& porcao) {
        // The heading keeps nine trailing blanks after its text, so comparisons go through this
        // helper rather than a bare string.
        return W("Composição do alimento por ") + porcao + W(" gramas de parte comestível.") + "         ";
    }

    // Rows of the sheet of `nome` from the scientific name on, group found, portion 100.
    std::vector<std::string> DoNomeCientificoEmDiante() const {
        // Value rows do not follow field order. Carbohydrates come from field 6 and sit before
        // proteins (4) and lipids (5); ash from field 8 comes before fiber from field 7; fields 9
        // to 16 follow in order.
        std::vector<std::string> r = {
            W("Nome científico : Oryza sativa"),
            "Grupo : Frutas",
            Cabecalho("100"),
            "Energia (Kcal)............: " + Pad15("2,5"),
            "Umidade (g)...............: " + Pad15("3,5"),
            "Carboidratos (g)..........: " + Pad15("6,5"),
            W("Proteínas (g).............: ") + Pad15("4,5"),
            W("Lipídios (g)..............: ") + Pad15("5,5"),
            "Cinzas (g)................: " + Pad15("8,5"),
            "Fibra alimentar (g).......: " + Pad15("7,5"),
            W("Cálcio (mg)...............: ") + Pad15("9,5"),
            W("Fósforo (mg)..............: ") + Pad15("10,5"),
            "Ferro (mg)................: " + Pad15("11,5"),
            "Retinol Equivalente (mmg).: " + Pad15("12,5"),
            "Vitamina B1 (mg)..........: " + Pad15("13,5"),
            "Vitamina B2 (mg)..........: " + Pad15("14,5"),
            "Niacina (mg)..............: " + Pad15("15,5"),
            "Vitamina C (mg)...........: " + Pad15("16,5"),
            W("Parte não comestível (%)..: 12,0"),
            W("Número de observações.....: 7"),
            W("MERALDA - SOFTWARE PARA ESTUDANTES E PROFISSIONAIS DA ÁREA DE NUTRIÇÃO."),
            "VISITE NOSSO SITE : www.exemplo.com.br",
        };
        return r;
    }
};

TEST_F(FichaTest, FichaNaTelaComGrupo) {
    LisIng.Add(LinhaAlimento("Arroz cozido", "B"));
    TCanvasTexto c;
    // Code B is found at LisGru index 1, and DesFic returns that index.
    const int PosGru = DesFic(Ficha(), true, c, 100);
    EXPECT_EQ(PosGru, 1);

    std::vector<std::string> esperado = {
        W("ZAVO - Estudo Nacional de Despesa Familiar - Tabela de Composição de Alimentos"), "Alimento : Arroz cozido"};
    for (auto& s : DoNomeCientificoEmDiante()) esperado.push_back(s);
    EXPECT_EQ(c.Linhas(), esperado);

    ASSERT_EQ(c.Textos().size(), 24u);
    // Row r's top is 18r − 17, so row 1 is at 1 and row 24 at 415. The pitch 18 and the rule end
    // 703 are the values MilPix gives at 94 ppi for 4.8 mm and 190 mm.
    for (int r = 1; r <= 24; ++r) {
        const auto& t = c.Textos()[static_cast<std::size_t>(r - 1)];
        SCOPED_TRACE(r);
        EXPECT_EQ(t.x, 4);
        EXPECT_EQ(t.y, 18 * r - 17);
        EXPECT_EQ(t.altura, 16);
        // Only the title and the two footer rows are bold.
        EXPECT_EQ(t.negrito, r == 1 || r == 23 || r == 24);
    }
    std::vector<int> ys;
    for (const auto& g : c.Regras()) {
        EXPECT_EQ(g.x1, 0);
        EXPECT_EQ(g.x2, 703);
        EXPECT_EQ(g.y1, g.y2);
        ys.push_back(g.y1);
    }
    // Row r spans y 18r − 17 to 18r, so the rules at 18, 90, 396 and 432 fall under rows 1
    // (title), 5 (portion heading), 22 (observation count) and 24 (site).
    EXPECT_EQ(ys, (std::vector<int>{18, 90, 396, 432}));
    // After the bold footer, the canvas is left on the normal 16-pixel Courier New font.
    EXPECT_EQ(c.NomeFonte(), "Courier New");
    EXPECT_FALSE(c.Negrito());
    EXPECT_EQ(c.Altura(), 16);
}

TEST_F(FichaTest, GrupoAusenteSobeAsLinhas) {
    LisIng.Add(LinhaAlimento("Arroz cozido", "Z"));
    TCanvasTexto c;
    // The search's insertion point: after the three codes.
    EXPECT_EQ(DesFic(Ficha(), true, c, 100), 3);
    const auto linhas = c.Linhas();
    // Without a Grupo row the sheet has 23 rows, and every later text and rule moves up by 18. The
    // heading is row index 3 at y 55, and the lower rules land at 72, 378 and 414.
    ASSERT_EQ(linhas.size(), 23u);
    EXPECT_EQ(linhas[3], Cabecalho("100"));
    EXPECT_EQ(c.Textos()[3].y, 18 * 4 - 17);
    // rfind from position 0 only matches at the start, so this checks that no row begins with
    // Grupo.
    for (const auto& s : linhas) EXPECT_EQ(s.rfind("Grupo", 0), std::string::npos);
    std::vector<int> ys;
    for (const auto& g : c.Regras()) ys.push_back(g.y1);
    EXPECT_EQ(ys, (std::vector<int>{18, 72, 378, 23 * 18}));
}

TEST_F(FichaTest, TabelaVaziaFalhaAntesDeDesenhar) {
    TCanvasTexto c;
    try {
        // Index 0 of an empty LisIng fails before anything reaches the canvas: no text, no rule,
        // and a font height still 0, so no font was ever set.
        DesFic(Ficha(), true, c, 100);
        FAIL() << "no failure";
    } catch (const EZavo& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (0)");
    }
    EXPECT_TRUE(c.Textos().empty());
    EXPECT_TRUE(c.Regras().empty());
    EXPECT_EQ(c.Altura(), 0);
}

TEST_F(FichaTest, IndiceForaDaTabelaFalha) {
    LisIng.Add(LinhaAlimento("Arroz cozido", "B"));
    TCanvasTexto c;
    // PosIng 1 is one past the single food, and the error again leaves the canvas untouched.
    EXPECT_THROW(DesFic(Ficha(1), true, c, 100), EZavo);
    EXPECT_TRUE(c.Textos().empty());
}

struct CasoImpressora {
    double resImp;
    // L is the row pitch, F the font height, X the left margin and W the rule's right end, all in
    // printer pixels.
    int L, F, X, W;
    int y1, y2;  // tops of rows 1 and 2: Round(0.05 L), Round(1.05 L)
};

void PrintTo(const CasoImpressora& c, std::ostream* os) {
    *os << c.resImp << " ppi";
}

class FichaImpressaTest : public FichaTest, public testing::WithParamInterface<CasoImpressora> {};

TEST_P(FichaImpressaTest, GeometriaNaResolucaoDaImpressora) {
    const auto& caso = GetParam();
    LisIng.Add(LinhaAlimento("Arroz cozido", "B"));
    TFicha f = Ficha();
    int chamadas = 0;
    // The counter proves that the printer path asks for the resolution exactly once per sheet.
    f.ResImp = [&] {
        ++chamadas;
        return caso.resImp;
    };
    TCanvasTexto c;
    DesFic(f, false, c, 100);
    EXPECT_EQ(chamadas, 1);
    ASSERT_EQ(c.Textos().size(), 24u);
    for (const auto& t : c.Textos()) {
        EXPECT_EQ(t.x, caso.X);
        EXPECT_EQ(t.altura, caso.F);
    }
    EXPECT_EQ(c.Textos()[0].y, caso.y1);
    EXPECT_EQ(c.Textos()[1].y, caso.y2);
    std::vector<int> ys;
    for (const auto& g : c.Regras()) {
        EXPECT_EQ(g.x2, caso.W);
        ys.push_back(g.y1);
    }
    // Rules fall under the same rows as on screen, now at multiples of the pitch L instead of 18.
    EXPECT_EQ(ys, (std::vector<int>{caso.L, 5 * caso.L, 22 * caso.L, 24 * caso.L}));
}

// The second case is 4800 × 25.4 / 203 ≈ 600.55 ppi, which lround names ppi601. Its L of 114 and W
// of 4496 equal MilPix(601, 4.8) and MilPix(601, 190). Then y1 = Round(0.05 × 114) = Round(5.7) =
// 6 and y2 = Round(119.7) = 120. At 600 ppi, 5.65 gives 6 and 118.65 gives 119.
INSTANTIATE_TEST_SUITE_P(Casos, FichaImpressaTest,
                         testing::Values(CasoImpressora{600.0, 113, 102, 23, 4488, 6, 119},
                                         // 4800 px over 203 mm, used as 601.
                                         CasoImpressora{4800 * 25.4 / 203, 114, 103, 23, 4496, 6, 120},
                                         CasoImpressora{300.0, 57, 51, 11, 2244, 3, 60}),
                         [](const auto& info) { return "ppi" + std::to_string(std::lround(info.param.resImp)); });

TEST_F(FichaTest, ResImpSoForaDaTela) {
    LisIng.Add(LinhaAlimento("Arroz cozido", "B"));
    TFicha f = Ficha();
    int chamadas = 0;
    f.ResImp = [&] {
        ++chamadas;
        return 600.0;
    };
    TCanvasTexto c;
    DesFic(f, true, c, 100);
    // Drawing for the screen never consults the printer resolution.
    EXPECT_EQ(chamadas, 0);
}

TEST_F(FichaTest, LarguraFisicaZeroFalhaSemDesenhar) {
    LisIng.Add(LinhaAlimento("Arroz cozido", "B"));
    TFicha f = Ficha();
    // Dividing by 0.0 gives positive infinity, and DesFic must throw with nothing drawn.
    f.ResImp = [] { return 4800 * 25.4 / 0.0; };
    TCanvasTexto c;
    EXPECT_THROW(DesFic(f, false, c, 100), EZavo);
    EXPECT_TRUE(c.Textos().empty());
    EXPECT_TRUE(c.Regras().empty());
}

struct CasoNome {
    const char* nome;
    std::string alimento;
    std::vector<std::string> linhas;  // the rows that the food's name takes
};

void PrintTo(const CasoNome& c, std::ostream* os) {
    *os << c.alimento.size() << " chars";
}

class NomeTest : public FichaTest, public testing::WithParamInterface<CasoNome> {};

TEST_P(NomeTest, QuebraONomeLongo) {
    const auto& caso = GetParam();
    LisIng.Add(LinhaAlimento(caso.alimento, "B"));
    TCanvasTexto c;
    DesFic(Ficha(), true, c, 100);
    const auto linhas = c.Linhas();
    const std::size_t n = caso.linhas.size();
    // A wrapped name adds rows, so the sheet has 23 + n rows, where n is the number of rows the
    // name takes.
    ASSERT_EQ(linhas.size(), 23 + n);
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(linhas[1 + i], caso.linhas[i]);
    // Every later row moves down with the name.
    EXPECT_EQ(linhas[1 + n], W("Nome científico : Oryza sativa"));
    // The last text and the last rule both move down 18 for each extra name row.
    EXPECT_EQ(c.Textos().back().y, 18 * static_cast<int>(23 + n) - 17);
    EXPECT_EQ(c.Regras().back().y1, 18 * static_cast<int>(23 + n));
}

std::string Repete(char c, std::size_t n) {
    return std::string(n, c);
}

// The food row is "Alimento : " plus the name, broken at the last blank at or before column 100,
// and that blank is dropped; the remainder is one further row however long it is. In
// ultimoBrancoNoRotulo the row is 11 + 91 = 102 characters and its name blank is at 101, so the
// break falls on column 11, the blank ending the label.
INSTANTIATE_TEST_SUITE_P(
    Casos, NomeTest,
    testing::Values(
        // "Alimento : " is 11 characters: a name of 89 makes a line of exactly 100.
        CasoNome{"cemCaracteres",
                 Repete('a', 44) + " " + Repete('b', 44),
                 {"Alimento : " + Repete('a', 44) + " " + Repete('b', 44)}},
        CasoNome{"cemEUm", Repete('a', 44) + " " + Repete('b', 45), {"Alimento : " + Repete('a', 44), Repete('b', 45)}},
        // A blank at position 100 itself.
        CasoNome{"brancoNaPosicaoCem",
                 Repete('a', 88) + " " + Repete('b', 5),
                 {"Alimento : " + Repete('a', 88), Repete('b', 5)}},
        // A blank at 101 does not count: the last one at or before 100 does.
        CasoNome{"brancoNaCentoEUmNaoConta",
                 Repete('a', 10) + " " + Repete('a', 78) + " b",
                 {"Alimento : " + Repete('a', 10), Repete('a', 78) + " b"}},
        CasoNome{"ultimoBrancoNoRotulo", Repete('x', 89) + " y", {"Alimento :", Repete('x', 89) + " y"}},
        // The second line is not wrapped again.
        CasoNome{"segundaLinhaNaoQuebra",
                 Repete('x', 95) + " " + Repete('y', 150) + " z",
                 {"Alimento :", Repete('x', 95) + " " + Repete('y', 150) + " z"}}),
    teste::PeloNome());

struct CasoCabecalho {
    const char* nome;
    double porcao;
    char separador;
    std::string texto;
};

void PrintTo(const CasoCabecalho& c, std::ostream* os) {
    *os << c.porcao << " '" << c.separador << "'";
}

class CabecalhoTest : public FichaTest, public testing::WithParamInterface<CasoCabecalho> {};

TEST_P(CabecalhoTest, PorcaoNaFormaGeral) {
    const auto& caso = GetParam();
    LisIng.Add(LinhaAlimento("Arroz cozido", "B"));
    TCanvasTexto c;
    DesFic(Ficha(0, caso.separador), true, c, caso.porcao);
    // Index 4 is the heading, after the title, food, scientific-name and group rows.
    EXPECT_EQ(c.Linhas()[4], Cabecalho(caso.texto));
}

// The portion is written in its shortest form with the chosen separator: 100 has no separator and
// no trailing zeros, and 2.5 becomes 2,5 or 2.5.
INSTANTIATE_TEST_SUITE_P(Casos, CabecalhoTest,
                         testing::Values(CasoCabecalho{"zero", 0, ',', "0"}, CasoCabecalho{"virgula", 2.5, ',', "2,5"},
                                         CasoCabecalho{"ponto", 2.5, '.', "2.5"},
                                         CasoCabecalho{"inteiraSemSeparador", 100, '.', "100"},
                                         CasoCabecalho{"maiorPorcao", 999999.9, ',', "999999,9"}),
                         teste::PeloNome());

TEST_F(FichaTest, ValoresEscaladosComLarguraFixa) {
    // Field 2 is 312, field 3 the text n.d. and fields 4 to 16 are 0,25. Field 17 is empty and
    // field 18 is 10, followed by the scientific name and group C.
    std::string l = "Feijao|312|n.d.|";
    for (int n = 4; n <= 16; ++n) l += "0,25|";
    l += "|10|Phaseolus vulgaris|C";
    LisIng.Add(l);
    for (const double porcao : {0.0, 50.0, 1000.0, 999999.9}) {
        SCOPED_TRACE(porcao);
        TCanvasTexto c;
        DesFic(Ficha(), true, c, porcao);
        const auto linhas = c.Linhas();
        // Group C exists, so the sheet keeps its 24 rows.
        ASSERT_EQ(linhas.size(), 24u);
        // A value that is no number is shown as stored, unpadded.
        EXPECT_EQ(linhas[6], "Umidade (g)...............: n.d.");
        // Fields 17 and 18 as stored: empty and "10".
        EXPECT_EQ(linhas[20], W("Parte não comestível (%)..: "));
        EXPECT_EQ(linhas[21], W("Número de observações.....: 10"));
        // Every numeric value row stays 28 + 15 = 43 characters for any portion from 0 to
        // 999999.9, so the value column never widens.
        for (int i : {5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
            EXPECT_EQ(linhas[static_cast<std::size_t>(i)].size(), 28u + 15u) << i;
    }
    TCanvasTexto c;
    DesFic(Ficha(), true, c, 50);
    // At portion 50, 312 becomes 156, and the carbohydrate value from field 6, 0,25, becomes
    // 0,125, shown as 0,13.
    EXPECT_EQ(c.Linhas()[5], "Energia (Kcal)............: " + Pad15("156"));
    EXPECT_EQ(c.Linhas()[7], "Carboidratos (g)..........: " + Pad15("0,13"));
}

TEST_F(FichaTest, ValorLongoECortado) {
    // Field 2 holds 123456789012,5 and fields 3 to 20 hold 1, so the group code 1 is not found and
    // Energia is row index 4.
    std::string l = "Sal|123456789012,5";
    for (int n = 3; n <= 20; ++n) l += "|1";
    LisIng.Add(l);
    TCanvasTexto c;
    // Portion 10000 gives 123456789012,5 × 100 = 12345678901250, and the shown value is cut to 15
    // characters, ending in the separator.
    DesFic(Ficha(), true, c, 10000);
    EXPECT_EQ(c.Linhas()[4], "Energia (Kcal)............: 12345678901250,");
}

struct CasoArredonda {
    const char* nome;
    double valor;
    int esperado;
};

class ArredondaTest : public testing::TestWithParam<CasoArredonda> {};

TEST_P(ArredondaTest, MetadesParaOPar) {
    EXPECT_EQ(Arredonda(GetParam().valor), GetParam().esperado);
}

// Exact halves go to the even neighbour on both signs; other values go to the nearest integer, so
// 93.98 gives 94 and 0.9 gives 1.
INSTANTIATE_TEST_SUITE_P(Casos, ArredondaTest,
                         testing::Values(CasoArredonda{"meio", 0.5, 0}, CasoArredonda{"umEMeio", 1.5, 2},
                                         CasoArredonda{"doisEMeio", 2.5, 2}, CasoArredonda{"menosMeio", -0.5, 0},
                                         CasoArredonda{"menosUmEMeio", -1.5, -2},
                                         CasoArredonda{"abaixoDoMeio", 16.2, 16},
                                         CasoArredonda{"acimaDoMeio", 101.7, 102},
                                         CasoArredonda{"centesimos", 93.98, 94}, CasoArredonda{"menorQueUm", 0.9, 1}),
                         teste::PeloNome());

TEST(Arredonda, NaoDependeDoModoCorrente) {
    const int antes = std::fegetround();
    // Under upward rounding std::rint(16.2) would be 17. The result 16 shows that Arredonda
    // ignores the current mode, and the mode read back shows it is left as set.
    std::fesetround(FE_UPWARD);
    const int r = Arredonda(16.2);
    const int modo = std::fegetround();
    // The earlier mode is restored before any expectation runs, so other tests never inherit
    // upward rounding.
    std::fesetround(antes);
    EXPECT_EQ(r, 16);
    EXPECT_EQ(modo, FE_UPWARD);
}

TEST(Arredonda, ForaDoAlcanceFalha) {
    EXPECT_THROW(Arredonda(std::numeric_limits<double>::infinity()), EZavo);
    EXPECT_THROW(Arredonda(std::numeric_limits<double>::quiet_NaN()), EZavo);
    // 1e12 lies outside the range of int, so it fails like infinity and NaN.
    EXPECT_THROW(Arredonda(1e12), EZavo);
}

struct CasoMilPix {
    int ppi;
    double mm;
    int esperado;
};

class MilPixTest : public testing::TestWithParam<CasoMilPix> {};

TEST_P(MilPixTest, MilimetrosEmPixels) {
    EXPECT_EQ(MilPix(GetParam().ppi, GetParam().mm), GetParam().esperado);
}

// Each expected value is mm / 25.4 × ppi, rounded. For example, 190 mm at 94 ppi is 703.1, giving
// 703; 4.8 mm is 17.8 at 94 (18), 113.4 at 600 (113) and 113.6 at 601 (114); zero ppi gives 0.
INSTANTIATE_TEST_SUITE_P(Casos, MilPixTest,
                         testing::Values(CasoMilPix{94, 190, 703}, CasoMilPix{94, 120, 444},
                                         CasoMilPix{94, 120.0 / 25, 18}, CasoMilPix{600, 120.0 / 25, 113},
                                         CasoMilPix{600, 190, 4488}, CasoMilPix{601, 120.0 / 25, 114},
                                         CasoMilPix{601, 190, 4496}, CasoMilPix{300, 190, 2244}, CasoMilPix{0, 190, 0}),
                         [](const auto& info) {
                             return "ppi" + std::to_string(info.param.ppi) + "_" + std::to_string(info.param.esperado) +
                                    "px";
                         });

TEST(TCanvasTexto, GuardaOsTextosComAFonteCorrente) {
    TCanvasTexto c;
    c.Fonte(16, "Courier New", true);
    // TextOut keeps the text exactly, trailing blanks included, and stamps it with the font from
    // the last Fonte call. Linha adds a rule and leaves Textos alone.
    c.TextOut(4, 1, "Titulo  ");
    c.Fonte(12, "Courier New", false);
    c.TextOut(4, 19, "abc");
    c.Linha(0, 18, 703, 18);
    ASSERT_EQ(c.Textos().size(), 2u);
    EXPECT_TRUE(c.Textos()[0].negrito);
    EXPECT_EQ(c.Textos()[0].altura, 16);
    EXPECT_FALSE(c.Textos()[1].negrito);
    EXPECT_EQ(c.Textos()[1].altura, 12);
    EXPECT_EQ(c.Textos()[1].y, 19);
    EXPECT_EQ(c.Linhas(), (std::vector<std::string>{"Titulo  ", "abc"}));
    ASSERT_EQ(c.Regras().size(), 1u);
    EXPECT_EQ(c.Regras()[0].x2, 703);
}

}  // namespace
