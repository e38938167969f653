// The shipped table: TACO's CSV as it is, taken by importa-csv with no problem, and its values on
// the sheet and in the extra nutrients against the CSV.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "CodPag.h"
#include "Ferramenta.h"

namespace {

using namespace zavo::teste;

// Both paths are made by joining string literals at compile time, so ZAVO_FONTE_DIR and
// ZAVO_BIN_DIR must expand to string literals. The CSV and its source text come from the source
// tree, and the folder shipped beside the program comes from the build tree.
const std::string kCsvTaco = ZAVO_FONTE_DIR "/data/taco/alimentos.csv";
const std::string kFonteTaco = ZAVO_FONTE_DIR "/data/taco/Fonte.txt";
const std::string kPastaTaco = ZAVO_BIN_DIR "/app/Dados";

// Splits at every separator and keeps empty fields, so "a;;b" gives {"a", "", "b"} and a trailing
// separator gives a trailing "". Blank CSV cells therefore keep their column position. An empty
// line still yields one empty field.
std::vector<std::string> Separa(const std::string& linha, char sep) {
    std::vector<std::string> r;
    std::size_t ini = 0;
    for (;;) {
        const auto fim = linha.find(sep, ini);
        r.push_back(linha.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini));
        if (fim == std::string::npos) return r;
        ini = fim + 1;
    }
}

// TACO's CSV (no quoted fields in it): the heading and the rows, CR LF taken off.
struct TCsv {
    std::vector<std::string> Titulos;
    std::vector<std::vector<std::string>> Linhas;
    // Returns the first column whose heading matches exactly. When none matches it records a
    // non-fatal failure and returns 0, so the test goes on comparing against column 0 rather than
    // stopping.
    std::size_t Coluna(const std::string& titulo) const {
        for (std::size_t i = 0; i < Titulos.size(); ++i)
            if (Titulos[i] == titulo) return i;
        ADD_FAILURE() << "no column " << titulo;
        return 0;
    }
    // Finds a row by its third cell, the food's name, in a linear scan. On a miss it records a
    // failure and returns the first row, which needs at least one row to exist.
    const std::vector<std::string>& Alimento(const std::string& nome) const {
        for (const auto& l : Linhas)
            if (l[2] == nome) return l;
        ADD_FAILURE() << "no food " << nome;
        return Linhas.front();
    }
};
// The function-local static reads and splits the CSV once per test process. Both ValoresTaco and
// NutrientesExtrasComoNoCsv share that parse.
const TCsv& Taco() {
    static const TCsv csv = [] {
        TCsv c;
        for (std::string l : Linhas(Le(kCsvTaco))) {
            // Drops a trailing CR so that CR LF endings don't leave '\r' in each row's last cell.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            // The first line becomes the heading. Separa always returns at least one field, so
            // Titulos is no longer empty after it.
            if (c.Titulos.empty())
                c.Titulos = Separa(l, ';');
            else
                c.Linhas.push_back(Separa(l, ';'));
        }
        return c;
    }();
    return csv;
}

TEST(Taco, ImportaCsvTomaOCsvComoEstaSemProblema) {
    PastaTemp d;
    const TSaida r = Roda({"importa-csv", kCsvTaco, d / "Dados", "--fonte", kFonteTaco});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(r.Erros, "");
    const auto l = Linhas(r.Saida);
    ASSERT_GE(l.size(), 2u);
    // The first summary line reports what the import detected: encoding, separator, decimal comma
    // and heading line.
    EXPECT_EQ(l[0], "lido: UTF-8, separador \";\", v\u00EDrgula decimal, cabe\u00E7alho na linha 1");
    EXPECT_EQ(l[1], "597 alimentos e 15 grupos gravados em " + (d / "Dados"));
    // The folder shipped beside the program is that import, byte for byte.
    for (const char* f : {"ArqIng.dad", "ArqGruIng.dad", "ArqNutExt.dad", "Fonte.txt"})
        EXPECT_TRUE(Le(d / ("Dados/" + std::string(f))) == Le(kPastaTaco + "/" + f)) << f;
    // With the loop above, this shows the import wrote the --fonte file unchanged.
    EXPECT_EQ(Le(kPastaTaco + "/Fonte.txt"), Le(kFonteTaco));
    // valida on the shipped folder must agree with the import's counts of foods and groups.
    const TSaida v = Roda({"valida", kPastaTaco});
    EXPECT_EQ(v.Codigo, 0);
    EXPECT_EQ(v.Saida, "OK: 597 alimentos, 15 grupos, 16 nutrientes extras\n");
    // The groups file is CP-1252 with one "code|name" line per group, each ending in CR LF. It is
    // compared with the UTF-8 text after conversion.
    EXPECT_EQ(
        Le(kPastaTaco + "/ArqGruIng.dad"),
        zavo::Utf8ParaCp1252("01|Cereais e derivados\r\n02|Verduras, hortali\u00E7as e derivados\r\n"
                             "03|Frutas e derivados\r\n04|Gorduras e \u00F3leos\r\n05|Pescados e frutos do "
                             "mar\r\n06|Carnes e derivados\r\n07|Leite e derivados\r\n08|Bebidas (alco\u00F3licas "
                             "e n\u00E3o alco\u00F3licas)\r\n09|Ovos e derivados\r\n10|Produtos a\u00E7ucarados\r\n"
                             "11|Miscel\u00E2neas\r\n12|Outros alimentos industrializados\r\n13|Alimentos "
                             "preparados\r\n14|Leguminosas e derivados\r\n15|Nozes e sementes\r\n"));
}

// One value of the sheet, as `zavo-dados ficha` prints it.
struct TValorFicha {
    // Printed by PrintTo as the case's name in failure messages.
    const char* nome;
    const char* alimento;  // UTF-8
    // Grams passed to --porcao; the CSV check runs only when this is exactly "100".
    const char* porcao;
    const char* rotulo;    // the sheet's label, up to its dots
    const char* coluna;    // at 100 g, the CSV column whose cell it is (blank is "n.d."); "" for none
    const char* esperado;  // what the sheet shows
};

// gtest finds this overload by argument-dependent lookup and prints a failing case by its name
// instead of its raw bytes.
void PrintTo(const TValorFicha& c, std::ostream* os) {
    *os << c.nome;
}

class ValoresTaco : public ::testing::TestWithParam<TValorFicha> {};

TEST_P(ValoresTaco, NaFichaComoNoCsv) {
    const TValorFicha& c = GetParam();
    const TSaida r = Roda({"ficha", kPastaTaco, "--nome", c.alimento, "--porcao", c.porcao});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    std::string valor;
    for (const std::string& l : Linhas(r.Saida))
        if (l.rfind(c.rotulo, 0) == 0) {
            // Keeps the text after the first ": " and trims trailing spaces, since the sheet pads
            // its values.
            valor = l.substr(l.find(": ") + 2);
            valor.erase(valor.find_last_not_of(' ') + 1);
        }
    EXPECT_EQ(valor, c.esperado) << r.Saida;
    // CSV cells are per 100 g, so only 100 g cases with a named column are checked against the
    // CSV. Other portions are checked against esperado alone, e.g. 124 kcal × 2.5 = 310 and 70,1 ×
    // 2.5 = 175,25, shown as 175,3.
    if (std::string(c.porcao) == "100" && *c.coluna) {
        const TCsv& csv = Taco();
        const std::string celula = csv.Alimento(c.alimento)[csv.Coluna(c.coluna)];
        // A blank CSV cell must appear on the sheet as "n.d.".
        EXPECT_EQ(celula.empty() ? "n.d." : celula, c.esperado);
    }
}

// The cases cover scaled portions, "Tr" kept at any portion, "NA", a blank cell, and fields with
// no CSV column.
INSTANTIATE_TEST_SUITE_P(
    Taco, ValoresTaco,
    ::testing::Values(
        TValorFicha{"Energia100", "Arroz, integral, cozido", "100", "Energia (Kcal)", "Energia (kcal)", "124"},
        TValorFicha{"Energia250", "Arroz, integral, cozido", "250", "Energia (Kcal)", "", "310"},
        TValorFicha{"Umidade100", "Arroz, integral, cozido", "100", "Umidade (g)", "Umidade (%)", "70,1"},
        TValorFicha{"Umidade250", "Arroz, integral, cozido", "250", "Umidade (g)", "", "175,3"},
        TValorFicha{"Tiamina250", "Arroz, integral, cozido", "250", "Vitamina B1 (mg)", "", "0,20"},
        TValorFicha{"TracoFicaTr", "Arroz, integral, cozido", "100", "Vitamina B2 (mg)", "Riboflavina (mg)", "Tr"},
        TValorFicha{"TracoEm250", "Arroz, integral, cozido", "250", "Niacina (mg)", "", "Tr"},
        TValorFicha{"CelulaVaziaEND", "Arroz, integral, cozido", "100", "Vitamina C (mg)", "Vitamina C (mg)", "n.d."},
        TValorFicha{"NaoAplicavel", "Azeite, de dend\u00EA", "100", "Umidade (g)", "Umidade (%)", "NA"},
        TValorFicha{"Lipidios250", "Azeite, de dend\u00EA", "250", "Lip\u00EDdios (g)", "", "250,0"},
        TValorFicha{"RetinolEquivalenteEORE", "Curau, milho verde", "100", "Retinol Equivalente", "RE (\u00B5g)", "20"},
        TValorFicha{"Carboidrato100", "Feij\u00E3o, carioca, cozido", "100", "Carboidratos (g)", "Carboidrato (g)",
                    "13,6"},
        TValorFicha{"Ferro250", "Feij\u00E3o, carioca, cozido", "250", "Ferro (mg)", "", "3,3"},
        TValorFicha{"SemParteNaoComestivel", "Feij\u00E3o, carioca, cozido", "100", "Parte n\u00E3o comest\u00EDvel",
                    "", "n.d."},
        TValorFicha{"SemObservacoes", "Feij\u00E3o, carioca, cozido", "250", "N\u00FAmero de observa\u00E7\u00F5es", "",
                    "n.d."}),
    PeloNome());

// Every food's extra nutrients, in ArqNutExt.dad, are its CSV cells of those columns (a blank cell
// "n.d."; the one cell that is no number, ",0,02", "n.d." too, and said in the summary).
TEST(Taco, NutrientesExtrasComoNoCsv) {
    const TCsv& csv = Taco();
    // The file is CP-1252 and is converted so that names and headings compare with the UTF-8 CSV.
    const auto linhas = Linhas(zavo::Cp1252ParaUtf8(Le(kPastaTaco + "/ArqNutExt.dad")));
    // One heading line plus one line per food, the 597 the import reports.
    ASSERT_EQ(linhas.size(), 598u);
    // Drops each line's final character before splitting on '|', so the last field compares
    // without it.
    std::vector<std::string> titulos = Separa(linhas[0].substr(0, linhas[0].size() - 1), '|');
    // "Alimento" plus the 16 extra nutrients that valida reports.
    ASSERT_EQ(titulos.size(), 17u);
    EXPECT_EQ(titulos[0], "Alimento");
    EXPECT_EQ(titulos[1], "Energia (kJ)");
    EXPECT_EQ(titulos[9], "Retinol (\u00B5g)");
    EXPECT_EQ(titulos[10], "RAE (\u00B5g)");
    EXPECT_EQ(titulos[16], "18:2t (g)");
    int conferidos = 0, ilegiveis = 0;
    for (std::size_t k = 1; k < linhas.size(); ++k) {
        const std::vector<std::string> l = Separa(linhas[k].substr(0, linhas[k].size() - 1), '|');
        ASSERT_EQ(l.size(), titulos.size());
        // The first field is the food's name as in the CSV's third column.
        const std::vector<std::string>& doCsv = csv.Alimento(l[0]);
        for (std::size_t c = 1; c < titulos.size(); ++c) {
            // The column is looked up by the same heading, so ArqNutExt.dad headings must match
            // the CSV headings verbatim.
            std::string esperado = doCsv[csv.Coluna(titulos[c])];
            // The one cell that is not a number is expected as if blank, which gives "n.d.".
            if (esperado == ",0,02") {
                ++ilegiveis;
                esperado = "";
            }
            EXPECT_EQ(l[c], esperado.empty() ? "n.d." : esperado) << l[0] << " " << titulos[c];
            ++conferidos;
        }
    }
    // 597 foods × 16 columns = 9552 cells, which proves no row or column was skipped.
    EXPECT_EQ(conferidos, 597 * 16);
    EXPECT_EQ(ilegiveis, 1);
}

// The sheet's fields that TACO has no column for, and what the summary says of the columns.
TEST(Taco, OResumoDizOQueFoiEntendido) {
    PastaTemp d;
    // Run without --fonte; the summary still has 7 lines.
    const TSaida r = Roda({"importa-csv", kCsvTaco, d / "Dados"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    const auto l = Linhas(r.Saida);
    ASSERT_EQ(l.size(), 7u) << r.Saida;
    EXPECT_EQ(l[2], "Retinol equivalente (\u00B5g): \"RE (\u00B5g)\"");
    // Only the start of this line is fixed; the rest of the list is not compared.
    EXPECT_EQ(l[3].rfind("16 nutrientes extras, em ArqNutExt.dad: \"Energia (kJ)\" (outra coluna j\u00E1 preenche "
                         "Energia (kcal)); \"Colesterol (mg)\";",
                         0),
              0u)
        << l[3];
    EXPECT_EQ(l[4], "colunas deixadas de fora: \"N\u00FAmero\"");
    EXPECT_EQ(l[5],
              "sem coluna, \"n.d.\" em todos os alimentos: Parte n\u00E3o comest\u00EDvel (%); N\u00FAmero de "
              "observa\u00E7\u00F5es; Nome cient\u00EDfico");
    // The summary locates the unreadable cell by CSV line and column, with the column's heading.
    EXPECT_EQ(l[6],
              "1 valor(es) de nutriente extra que n\u00E3o s\u00E3o n\u00FAmero nem texto da tabela, gravados "
              "\"n.d.\": linha 374, coluna 27 (Piridoxina (mg)): \",0,02\"");
}

}  // namespace
