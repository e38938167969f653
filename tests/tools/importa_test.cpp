// importa-ifct: the sample data folder from the IFCT 2017 CSV.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "Ferramenta.h"

namespace {

using namespace zavo::teste;

// ZAVO_FONTE_DIR is joined by string-literal concatenation, so this is the CSV's path in the
// source tree.
const std::string kCsvReal = ZAVO_FONTE_DIR "/data/compositions.csv";

// Columns in another order than the real file's, with labels, plus one the import ignores.
const std::string kCabecalho =
    "\"Energy; enerc\",\"Food Code; code\",\"Food Name; name\",\"Scientific Name; scie\",\"Food Group; grup\","
    "\"No. of Regions; regn\",\"Moisture; water\",\"Protein; protcnt\",\"Total Fat; fatce\","
    "\"Carbohydrate; choavldf\",\"Dietary Fiber; fibtg\",\"Ash; ash\",\"Calcium (Ca); ca\","
    "\"Phosphorus (P); p\",\"Iron (Fe); fe\",\"Retinol; retol\",\"\xCE\xB2-Carotene; cartb\","
    "\"Thiamine (B1); thia\",\"Riboflavin (B2); ribf\",\"Niacin (B3); nia\",\"Ascorbic acids (C); vitc\","
    "\"Tags; tags\"\n";

TEST(ImportaIfct, LinhasExatasDeUmCsvPequeno) {
    PastaTemp d;
    Grava(d / "c.csv",
          kCabecalho +
              "1491,A001,\"Rice, raw\",Oryza sativa,Cereals and Millets,6,9.93,7.94,0.52,78.24,2.81,0.56,0.0075,"
              "0.096,0.00065,,,0.00005,0.000045,0.00165,,\"a,b\"\n"
              "1201,B001,Caf\xC3\xA9 bean,Cicer arietinum,Grain Legumes,,,,,,,,,,,0.000001,0.000003,,,,0.00125,\n"
              "0,A002,\"RICE, RAW\",,Cereals and Millets,1,0,0,0,0,0,0,0,0,0,0.0000005,,0,0,0,0,\n"
              ",B002,Lentil,,Grain Legumes,2,,,,,,,,,,,0.000009,,,,,\n");
    // The destination's parent "novo" does not exist beforehand, so the import creates both
    // levels.
    const TSaida r = Roda({"importa-ifct", d / "c.csv", d / "novo/Dados"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(r.Erros, "");

    const TSaida plano = Roda({"decifra", d / "novo/Dados/ArqIng.dad"});
    ASSERT_EQ(plano.Codigo, 0) << plano.Erros;
    // Calcium 0.0075 becomes 8 and phosphorus 0.096 becomes 96, so these values are scaled by 1000
    // and rounded. Retinol is n.d. only when retol and cartb are both empty. Row 2's 0.000001 and
    // 0.000003 give 1 + 0.5 = 1.5, written as 2. Row 3's retol 0.0000005 alone gives 1, and row
    // 4's cartb 0.000009 alone gives 1.5, written as 2. "Rice, raw" and "RICE, RAW" compare equal,
    // so both take their code in parentheses; the other two names stay plain.
    EXPECT_EQ(
        plano.Saida,
        "Rice, raw (A001)|356|9,9|7,9|0,5|78,2|2,8|0,6|8|96|0,65|n.d.|0,05|0,05|1,7|n.d.|n.d.|6|Oryza sativa|A\r\n"
        "Caf\xE9 bean|287|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|2|n.d.|n.d.|n.d.|1,3|n.d.|n.d.|Cicer "
        "arietinum|B\r\n"
        "RICE, RAW (A002)|0|0,0|0,0|0,0|0,0|0,0|0,0|0|0|0,00|1|0,00|0,00|0,0|0,0|n.d.|1||A\r\n"
        "Lentil|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|2|n.d.|n.d.|n.d.|n.d.|n.d.|2||B\r\n");
    // In every row here the group code is the first letter of the food code, and the grup column
    // gives the group's name.
    EXPECT_EQ(Le(d / "novo/Dados/ArqGruIng.dad"), "A|Cereals and Millets\r\nB|Grain Legumes\r\n");
}

// Nome becomes the instantiated test's name through PeloNome and PrintTo.
struct TCasoErro {
    const char* Nome;
    std::string Csv;
    std::vector<std::string> Problemas;  // after "zavo-dados: " and the CSV's path
};

// gtest prints the parameter through this overload in failure messages, so only the case's name
// appears, not the whole CSV.
void PrintTo(const TCasoErro& c, std::ostream* os) {
    *os << c.Nome;
}

class ImportaErro : public ::testing::TestWithParam<TCasoErro> {};

// Problems of the CSV's data: one line each, with its line in the CSV; exit 1, nothing written.
TEST_P(ImportaErro, SaiComUmNomeandoCadaLinhaSemCriarAPasta) {
    PastaTemp d;
    Grava(d / "c.csv", GetParam().Csv);
    const TSaida r = Roda({"importa-ifct", d / "c.csv", d / "Dados"});
    EXPECT_EQ(r.Codigo, 1);
    std::string esperado;
    // The expected stderr has one line per problem, each with the prefix and the CSV's path, which
    // changes with every PastaTemp.
    for (const std::string& p : GetParam().Problemas) esperado += "zavo-dados: " + (d / "c.csv") + p + "\n";
    EXPECT_EQ(r.Erros, esperado);
    EXPECT_EQ(r.Saida, "");
    // When any problem is found, the destination folder is not created at all.
    EXPECT_FALSE(fs::exists(d / "Dados"));
}

// There are 22 fields, one per header column, all valid.
const std::string kLinhaBoa = "1,A001,Arroz,,G,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,x\n";
// This is the same row with "abc" in the seventh field, the water column.
const std::string kNaoENumero = "1,A001,Arroz,,G,1,abc,1,1,1,1,1,1,1,1,1,1,1,1,1,1,x\n";
// This is the same row with the food code empty.
const std::string kCodigoVazio = "1,,Arroz,,G,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,x\n";

INSTANTIATE_TEST_SUITE_P(
    Tabela, ImportaErro,
    ::testing::Values(
        TCasoErro{"SemColunaCartb",
                  [] {
                      std::string c = kCabecalho;
                      c.replace(c.find("; cartb"), 7, "; carotb");
                      return c + kLinhaBoa;
                  }(),
                  {":1: falta a coluna \"cartb\""}},
        TCasoErro{"CamposAMenos", kCabecalho + kLinhaBoa + "1,A002,Feijao\n", {":3: 3 campos, o cabeçalho tem 22"}},
        TCasoErro{"NaoENumero", kCabecalho + kNaoENumero, {":2: coluna water: não é número: \"abc\""}},
        TCasoErro{"AspasSemFim",
                  kCabecalho + "1,A001,\"Arroz,,G,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,x\n",
                  {":2: aspas sem fim no campo que começa nesta linha"}},
        TCasoErro{"BarraNoNome",
                  kCabecalho + "1,A001,Arroz|Feijao,,G,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,x\n",
                  {":2: coluna name: texto com \"|\", quebra de linha ou byte zero"}},
        TCasoErro{"QuebraNoNome",
                  kCabecalho + "1,A001,\"Arroz\nFeijao\",,G,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,x\n",
                  {":2: coluna name: texto com \"|\", quebra de linha ou byte zero"}},
        TCasoErro{"CodigoVazio", kCabecalho + kCodigoVazio, {":2: código vazio"}},
        TCasoErro{"GrupoComDoisNomes",
                  kCabecalho + kLinhaBoa + "1,A002,Feijao,,H,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,x\n",
                  {":3: o grupo A já se chama \"G\""}},
        TCasoErro{"MesmoNomeEMesmoCodigo",
                  kCabecalho + kLinhaBoa + kLinhaBoa,
                  {":3: mesmo nome e mesmo código que o alimento da linha 2: Arroz (A001)"}},
        TCasoErro{"CadaLinhaComProblema",
                  kCabecalho + kNaoENumero + "\n" + kLinhaBoa + kCodigoVazio,
                  {":2: coluna water: não é número: \"abc\"", ":5: código vazio"}},
        TCasoErro{"Vazio", "", {": vazio: falta o cabeçalho"}}),
    PeloNome());

// A missing input is refused before any folder is made.
TEST(ImportaIfct, CsvQueFaltaEErro) {
    PastaTemp d;
    const TSaida r = Roda({"importa-ifct", d / "nao-existe.csv", d / "Dados"});
    EXPECT_TRUE(Recusado(r));
    EXPECT_FALSE(fs::exists(d / "Dados"));
}

class ImportaReal : public ::testing::Test {
protected:
    // The real CSV is imported only once for the whole suite. Each test reads the same folder
    // through Pasta(), and the heap objects live until TearDownTestSuite.
    static void SetUpTestSuite() {
        d_ = new PastaTemp;
        importacao_ = new TSaida(Roda({"importa-ifct", kCsvReal, *d_ / "Dados"}));
    }
    static void TearDownTestSuite() {
        delete importacao_;
        delete d_;
    }
    static std::string Pasta() { return *d_ / "Dados"; }
    static PastaTemp* d_;
    static TSaida* importacao_;
};
PastaTemp* ImportaReal::d_ = nullptr;
TSaida* ImportaReal::importacao_ = nullptr;

TEST_F(ImportaReal, QuinhentosEQuarentaEDoisAlimentosEmVinteGruposSemProblemas) {
    ASSERT_EQ(importacao_->Codigo, 0) << importacao_->Erros;
    // rfind with position 0 can match only at the start, so this tests stdout's prefix.
    EXPECT_EQ(importacao_->Saida.rfind("542 alimentos e 20 grupos", 0), 0u) << importacao_->Saida;
    const TSaida v = Roda({"valida", Pasta()});
    EXPECT_EQ(v.Codigo, 0) << v.Saida;
    EXPECT_EQ(v.Saida, "OK: 542 alimentos, 20 grupos\n");
    const TSaida l = Roda({"lista", Pasta()});
    EXPECT_EQ(Linhas(l.Saida).size(), 542u);
    // After the split, the first group line keeps the \r of its CRLF ending.
    EXPECT_EQ(Linhas(Le(Pasta() + "/ArqGruIng.dad")).front(), "A|Cereals and Millets\r");
}

TEST_F(ImportaReal, Walnut) {
    // The lowercase "walnut" still finds the food named "Walnut".
    const TSaida r = Roda({"ficha", Pasta(), "--nome", "walnut"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    const auto l = Linhas(r.Saida);
    // The sheet has 24 lines. Each label is padded with dots to a fixed width and each value with
    // trailing spaces.
    ASSERT_EQ(l.size(), 24u);
    EXPECT_EQ(l[1], "Alimento : Walnut");
    EXPECT_EQ(l[2], "Nome cient\u00EDfico : Juglans regia");
    EXPECT_EQ(l[5], "Energia (Kcal)............: 671            ");
    EXPECT_EQ(l[12], "C\u00E1lcio (mg)...............: 105            ");
    EXPECT_EQ(l[15], "Retinol Equivalente (mmg).: 2              ");
}

TEST_F(ImportaReal, NomesIguaisNaComparacaoLevamOCodigo) {
    const TSaida r = Roda({"lista", Pasta(), "--palavras", "fish"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    const auto l = Linhas(r.Saida);
    // Names that compare equal both carry their code in parentheses, and no bare "Cat fish" line
    // remains.
    for (const char* nome : {"Cat fish (P009)", "Cat fish (S001)"})
        EXPECT_NE(std::find(l.begin(), l.end(), nome), l.end()) << nome;
    EXPECT_EQ(std::find(l.begin(), l.end(), "Cat fish"), l.end());
    for (const char* nome : {"Crab (Q001)", "Crab (S007)"})
        EXPECT_EQ(Roda({"ficha", Pasta(), "--nome", nome}).Codigo, 0) << nome;
    // With both crabs suffixed, the bare name matches no food and the lookup exits with 2.
    EXPECT_EQ(Roda({"ficha", Pasta(), "--nome", "Crab"}).Codigo, 2);
}

TEST_F(ImportaReal, AAmostraDoBuildEIgual) {
    const std::string amostra = ZAVO_BIN_DIR "/app/Tabelas/IFCT2017";
    EXPECT_EQ(Le(amostra + "/ArqIng.dad"), Le(Pasta() + "/ArqIng.dad"));
    EXPECT_EQ(Le(amostra + "/ArqGruIng.dad"), Le(Pasta() + "/ArqGruIng.dad"));
    // This guards the comparison above, which two empty reads would also pass.
    EXPECT_FALSE(Le(amostra + "/ArqIng.dad").empty());
}

}  // namespace
