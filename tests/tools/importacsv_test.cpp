// importa-csv and exporta: a spreadsheet's CSV into a data folder, the table out as CSV or JSON,
// and the round trip between them.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../casos/Csv.h"
#include "CodPag.h"
#include "Ferramenta.h"

namespace {

using namespace zavo::teste;

// ---- the CSVs of the cases ----

// Two foods as a spreadsheet holds them (UTF-8, decimal commas), with the group's name last.
const std::vector<std::string> kCabecalho = {"Alimento",
                                             "Energia (kcal)",
                                             "Umidade (g)",
                                             "Prote\u00EDnas (g)",
                                             "Lip\u00EDdios (g)",
                                             "Carboidratos (g)",
                                             "Fibra (g)",
                                             "Cinzas (g)",
                                             "C\u00E1lcio (mg)",
                                             "F\u00F3sforo (mg)",
                                             "Ferro (mg)",
                                             "Retinol (\u00B5g)",
                                             "B1 (mg)",
                                             "B2 (mg)",
                                             "Niacina (mg)",
                                             "C (mg)",
                                             "Parte n\u00E3o comest\u00EDvel (%)",
                                             "Observa\u00E7\u00F5es",
                                             "Nome cient\u00EDfico",
                                             "Grupo"};
using TLinha = std::vector<std::string>;
// These are 20 cells in kCabecalho's order. Numbers use decimal commas and keep trailing zeros
// such as "1,00", which the expected table shows unchanged.
const TLinha kPao = {"P\u00E3o de trigo",
                     "269",
                     "28,5",
                     "8,4",
                     "1,5",
                     "56,9",
                     "2,3",
                     "1,9",
                     "22",
                     "96",
                     "1,00",
                     "n.d.",
                     "0,25",
                     "0,10",
                     "2,6",
                     "0,0",
                     "0",
                     "2",
                     "Triticum aestivum",
                     "Cereais"};
// Unlike kPao, this row has a number for retinol instead of n.d., and a nonzero inedible part.
const TLinha kMaca = {"Ma\u00E7\u00E3 fuji",
                      "56",
                      "84,3",
                      "0,3",
                      "0,3",
                      "15,2",
                      "1,3",
                      "0,2",
                      "2",
                      "9",
                      "0,10",
                      "2",
                      "0,01",
                      "0,02",
                      "0,1",
                      "2,4",
                      "8",
                      "1",
                      "Malus domestica",
                      "Frutas"};

// What the import of those two foods writes (plain, CP1252, as decifra gives it).
const std::string kIngEsperado =
    "P\xE3o de trigo|269|28,5|8,4|1,5|56,9|2,3|1,9|22|96|1,00|n.d.|0,25|0,10|2,6|0,0|0|2|Triticum aestivum|01\r\n"
    "Ma\xE7\xE3 fuji|56|84,3|0,3|0,3|15,2|1,3|0,2|2|9|0,10|2|0,01|0,02|0,1|2,4|8|1|Malus domestica|02\r\n";
// With only group names in the CSV, the import gives Cereais the code 01 and Frutas 02, and each
// food's last field holds that code.
const std::string kGruEsperado = "01|Cereais\r\n02|Frutas\r\n";

// The defaults describe the baseline spreadsheet: semicolons, decimal commas, a header row, no
// byte order mark, UTF-8 and LF line ends. Each case changes one or two fields through Formato.
struct TFormato {
    char Separador = ';';
    // When set, data rows get points instead of commas in their numeric columns.
    bool PontoDecimal = false;
    bool Cabecalho = true;
    bool Bom = false;
    // When set, the finished text is converted to CP1252 as a whole.
    bool Cp1252 = false;
    // The line end is appended after every row, the last one included.
    std::string Quebra = "\n";
};

// The rows as a spreadsheet saves them in that format.
std::string Csv(const std::vector<TLinha>& linhas, const TFormato& f = {}) {
    // The header, when wanted, is row 0, ahead of the data rows in their given order.
    std::vector<TLinha> todas;
    if (f.Cabecalho) todas.push_back(kCabecalho);
    todas.insert(todas.end(), linhas.begin(), linhas.end());
    std::string r = f.Bom ? "\xEF\xBB\xBF" : "";
    for (std::size_t k = 0; k < todas.size(); ++k) {
        for (std::size_t c = 0; c < todas[k].size(); ++c) {
            std::string v = todas[k][c];
            // The header row is never altered, whatever the decimal setting.
            const bool dado = !(f.Cabecalho && k == 0);
            // Indexes 1 to 17 are columns 2 to 18, energy through the number of observations. The
            // name, scientific name and group keep any commas they have.
            if (dado && f.PontoDecimal && c >= 1 && c <= 17)
                for (char& ch : v)
                    if (ch == ',') ch = '.';
            // Only a value containing the separator is quoted: with separator ',' and decimal
            // commas, 28,5 is written as "28,5". A newline in a value does not trigger quoting, so
            // QuebraDeLinhaNoNome supplies its own quotes.
            if (v.find(f.Separador) != std::string::npos) v = "\"" + v + "\"";
            if (c) r += f.Separador;
            r += v;
        }
        r += f.Quebra;
    }
    // The conversion comes after assembly, so quoting and separators are identical in both
    // encodings.
    return f.Cp1252 ? zavo::Utf8ParaCp1252(r) : r;
}

// coluna counts from 1, as in the tool's messages: Com(kPao, 3, x) replaces the "Umidade (g)"
// cell.
TLinha Com(TLinha l, std::size_t coluna, const std::string& valor) {
    l[coluna - 1] = valor;
    return l;
}

// The line with its group's code in column 20 and the group's name in a column 21 of its own.
TLinha ComGrupo(TLinha l, const std::string& codigo, const std::string& nome) {
    l = Com(std::move(l), 20, codigo);
    l.push_back(nome);
    return l;
}

// ---- the cases ----

struct TCaso {
    // This is shown as the instantiated test's name through PrintTo and PeloNome.
    const char* Nome;
    std::string Csv;
    std::optional<std::string> Grupos;  // the group file, given with --grupos
    // This is the expected exit status. Any value other than 0 makes the test check that stdout is
    // empty and that nothing was written.
    int Codigo;
    // stderr, with {csv} and {grupos} standing for the files' paths
    std::string Erros;
    std::string Ing = kIngEsperado;  // on success: the food table, deciphered
    std::string Gru = kGruEsperado;  // on success: the group table
    std::string Saida = "";          // on success: the first line of stdout
};

// gtest prints a TCaso through this overload, so failure output shows the case's name instead of
// its whole CSV.
void PrintTo(const TCaso& c, std::ostream* os) {
    *os << c.Nome;
}

class ImportaCsv : public ::testing::TestWithParam<TCaso> {};

TEST_P(ImportaCsv, ResultadoExato) {
    const TCaso& c = GetParam();
    // Every case starts from its own PastaTemp, so no destination carries over from another case.
    PastaTemp d;
    Grava(d / "planilha.csv", c.Csv);
    std::vector<std::string> args = {"importa-csv", d / "planilha.csv", d / "Dados"};
    // --grupos is passed only for cases that give a group file.
    if (c.Grupos) {
        Grava(d / "grupos.txt", *c.Grupos);
        args.insert(args.end(), {"--grupos", d / "grupos.txt"});
    }
    const TSaida r = Roda(args);
    EXPECT_EQ(r.Codigo, c.Codigo) << r.Erros;
    // The placeholders are replaced with this run's paths, which differ for every PastaTemp.
    EXPECT_EQ(r.Erros, Troca(Troca(c.Erros, "{csv}", d / "planilha.csv"), "{grupos}", d / "grupos.txt"));
    if (c.Codigo != 0) {
        EXPECT_EQ(r.Saida, "");
        // On failure the destination must not exist at all, not even partly written.
        EXPECT_FALSE(fs::exists(d / "Dados")) << "nothing is written on error";
        return;
    }
    // The first line of stdout reports what was detected: the encoding, the separator, the decimal
    // mark and where the header is.
    EXPECT_EQ(Linhas(r.Saida).at(0), c.Saida);
    // The second line counts the foods and the expected group lines, then names the destination.
    EXPECT_EQ(Linhas(r.Saida).at(1),
              "2 alimentos e " + std::to_string(Linhas(c.Gru).size()) + " grupos gravados em " + (d / "Dados"));
    // ArqIng.dad is compared through decifra, whose output is the plain CP1252 text given in Ing.
    EXPECT_EQ(Roda({"decifra", d / "Dados/ArqIng.dad"}).Saida, c.Ing);
    EXPECT_EQ(Le(d / "Dados/ArqGruIng.dad"), c.Gru);
    // Every successful import must also pass valida.
    const TSaida v = Roda({"valida", d / "Dados"});
    EXPECT_EQ(v.Codigo, 0) << v.Saida;
}

// Applies muda to a default TFormato, so a case states only what differs.
TFormato Formato(std::function<void(TFormato&)> muda) {
    TFormato f;
    muda(f);
    return f;
}

// This is the summary line for the default format.
const std::string kLido = "lido: UTF-8, separador \";\", v\u00EDrgula decimal, cabe\u00E7alho na linha 1";

// Each TCaso gives its fields in declaration order. Failure cases stop after Erros, leaving the
// unused tables at their defaults. All success cases but three expect kIngEsperado, so format
// detection must not change any value. Messages name columns by the tool's own labels, not the
// CSV's: column 16 is "Vitamina C (mg)". A 400-digit value is cut in its message to its first 60
// characters plus an ellipsis. The UTF-16 text is built with an explicit length of 6 because its
// bytes contain zeros.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ImportaCsv,
    ::testing::Values(
        // the separators, the encodings, the header, the decimal separator
        TCaso{"PontoEVirgula", Csv({kPao, kMaca}), {}, 0, "", kIngEsperado, kGruEsperado, kLido},
        TCaso{"Virgula",
              Csv({kPao, kMaca}, Formato([](TFormato& f) { f.Separador = ','; })),
              {},
              0,
              "",
              kIngEsperado,
              kGruEsperado,
              "lido: UTF-8, separador \",\", v\u00EDrgula decimal, cabe\u00E7alho na linha 1"},
        TCaso{"Tab",
              Csv({kPao, kMaca}, Formato([](TFormato& f) { f.Separador = '\t'; })),
              {},
              0,
              "",
              kIngEsperado,
              kGruEsperado,
              "lido: UTF-8, separador TAB, v\u00EDrgula decimal, cabe\u00E7alho na linha 1"},
        TCaso{"Utf8ComBom",
              Csv({kPao, kMaca}, Formato([](TFormato& f) { f.Bom = true; })),
              {},
              0,
              "",
              kIngEsperado,
              kGruEsperado,
              "lido: UTF-8 com BOM, separador \";\", v\u00EDrgula decimal, cabe\u00E7alho na linha 1"},
        TCaso{"Cp1252",
              Csv({kPao, kMaca}, Formato([](TFormato& f) { f.Cp1252 = true; })),
              {},
              0,
              "",
              kIngEsperado,
              kGruEsperado,
              "lido: Windows-1252, separador \";\", v\u00EDrgula decimal, cabe\u00E7alho na linha 1"},
        TCaso{"SemCabecalho",
              Csv({kPao, kMaca}, Formato([](TFormato& f) { f.Cabecalho = false; })),
              {},
              0,
              "",
              kIngEsperado,
              kGruEsperado,
              "lido: UTF-8, separador \";\", v\u00EDrgula decimal, sem cabe\u00E7alho"},
        TCaso{"PontoDecimalComVirgula",
              Csv({kPao, kMaca}, Formato([](TFormato& f) {
                      // With ',' separating and points in the numbers, no cell contains the
                      // separator, so nothing is quoted.
                      f.Separador = ',';
                      f.PontoDecimal = true;
                  })),
              {},
              0,
              "",
              kIngEsperado,
              kGruEsperado,
              "lido: UTF-8, separador \",\", ponto decimal, cabe\u00E7alho na linha 1"},
        TCaso{"PontoDecimalComPontoEVirgulaECrLf",
              Csv({kPao, kMaca}, Formato([](TFormato& f) {
                      // Points with ';' separating show that the decimal mark is detected apart
                      // from the separator.
                      f.PontoDecimal = true;
                      f.Quebra = "\r\n";
                  })),
              {},
              0,
              "",
              kIngEsperado,
              kGruEsperado,
              "lido: UTF-8, separador \";\", ponto decimal, cabe\u00E7alho na linha 1"},
        TCaso{"SepDoExcel",
              "sep=,\r\n" + Csv({kPao, Com(kMaca, 2, "")}, Formato([](TFormato& f) {
                                    f.Separador = ',';
                                    f.Quebra = "\r\n";
                                })),
              {},
              0,
              "",
              Troca(kIngEsperado, "fuji|56|", "fuji|n.d.|"),
              kGruEsperado,
              "lido: UTF-8, separador \",\", v\u00EDrgula decimal, cabe\u00E7alho na linha 2"},
        TCaso{"CelulaVaziaENd", Csv({Com(kPao, 12, ""), kMaca}), {}, 0, "", kIngEsperado, kGruEsperado, kLido},
        TCaso{"LinhasVaziasPuladas",
              Csv({kPao}) + "\n;;;;;;;;;;;;;;;;;;;\n" + Csv({kMaca}, Formato([](TFormato& f) { f.Cabecalho = false; })),
              {},
              0,
              "",
              kIngEsperado,
              kGruEsperado,
              kLido},
        // the groups
        TCaso{"CodigosEArquivoDeGrupos", Csv({Com(kPao, 20, "C"), Com(kMaca, 20, "F")}),
              "F|Frutas\nC|Cereais\n\nV|Verduras\n", 0, "",
              Troca(Troca(kIngEsperado, "aestivum|01", "aestivum|C"), "domestica|02", "domestica|F"),
              "F|Frutas\r\nC|Cereais\r\nV|Verduras\r\n", kLido},
        TCaso{"ArquivoDeGruposEmCp1252", Csv({Com(kPao, 20, "C"), Com(kMaca, 20, "F")}),
              "C|Cereais e p\xE3"
              "es\r\nF|Frutas\r\n",
              0, "", Troca(Troca(kIngEsperado, "aestivum|01", "aestivum|C"), "domestica|02", "domestica|F"),
              "C|Cereais e p\xE3"
              "es\r\nF|Frutas\r\n",
              kLido},
        TCaso{"CodigoENomeNasColunas20E21",
              Csv({ComGrupo(kPao, "C", "Cereais"), ComGrupo(kMaca, "F", "Frutas")}),
              {},
              0,
              "",
              Troca(Troca(kIngEsperado, "aestivum|01", "aestivum|C"), "domestica|02", "domestica|F"),
              "C|Cereais\r\nF|Frutas\r\n",
              kLido},
        // the data problems: every one named by its line and column, exit 1, nothing written
        TCaso{"NumeroRuim",
              Csv({Com(kPao, 3, "28,x"), kMaca}),
              {},
              1,
              "zavo-dados: {csv}:2: coluna 3 (Umidade (g)): n\u00E3o \u00E9 n\u00FAmero nem \"n.d.\": \"28,x\"\n"},
        TCaso{"Negativo",
              Csv({Com(kPao, 4, "-8"), kMaca}),
              {},
              1,
              "zavo-dados: {csv}:2: coluna 4 (Prote\u00EDnas (g)): quantidade negativa: \"-8\"\n"},
        TCaso{"QuatrocentosNoves",
              Csv({kPao, Com(kMaca, 2, "-" + std::string(400, '9'))}),
              {},
              1,
              "zavo-dados: {csv}:3: coluna 2 (Energia (kcal)): quantidade negativa: \"-" + std::string(59, '9') +
                  "\u2026\"\n"},
        TCaso{"LargoDemaisParaAFicha",
              Csv({kPao, Com(kMaca, 11, "0,1234567890123456")}),
              {},
              1,
              "zavo-dados: {csv}:3: coluna 11 (Ferro (mg)): n\u00FAmero com mais de 15 caracteres, mais do que a "
              "ficha mostra: \"0,1234567890123456\"\n"},
        TCaso{"PontoNumArquivoDeVirgulas",
              Csv({kPao, Com(kMaca, 5, "0.3")}),
              {},
              1,
              "zavo-dados: {csv}:3: coluna 5 (Lip\u00EDdios (g)): ponto decimal em \"0.3\", mas o arquivo usa "
              "v\u00EDrgula decimal (linha 2, coluna 3)\n"},
        TCaso{"ForaDoCp1252",
              Csv({kPao, Com(kMaca, 1, "Ma\u00E7\u00E3 \u2603")}),
              {},
              1,
              "zavo-dados: {csv}:3: coluna 1 (Alimento): caractere fora da p\u00E1gina de c\u00F3digo 1252: "
              "\"\u2603\" (U+2603)\n"},
        // A byte order mark says UTF-8: bytes that are not are a problem of their cell.
        TCaso{"NaoUtf8ComBom",
              Csv({kPao, Com(kMaca, 1, "Ma\xE7\xE3")}, Formato([](TFormato& f) { f.Bom = true; })),
              {},
              1,
              "zavo-dados: {csv}:3: coluna 1 (Alimento): texto que n\u00E3o \u00E9 UTF-8 v\u00E1lido\n"},
        // Without one, valid multi-byte characters make it UTF-8: a later byte that is no UTF-8 is
        // the file's one problem, named by its line and its character in the line.
        TCaso{"ForaDoCp1252EDepoisNaoUtf8",
              Csv({kPao, Com(kMaca, 1, "\u2603 \x81")}),
              {},
              1,
              "zavo-dados: {csv}:3: o byte 0x81, no caractere 3 da linha, n\u00E3o \u00E9 UTF-8, mas o arquivo tem "
              "caracteres em UTF-8: salve-o todo em UTF-8\n"},
        TCaso{"ColunasAMenos",
              Csv({TLinha(kPao.begin(), kPao.end() - 1), kMaca}),
              {},
              1,
              "zavo-dados: {csv}:2: 19 colunas em vez de 20\n"},
        TCaso{"CodigoSemGrupo", Csv({Com(kPao, 20, "C"), Com(kMaca, 20, "X")}), "C|Cereais\n", 1,
              "zavo-dados: {csv}:3: coluna 20 (C\u00F3digo do grupo): c\u00F3digo de grupo sem grupo em {grupos}: "
              "\"X\"\n"},
        TCaso{"BarraNoNome",
              Csv({Com(kPao, 1, "P\u00E3o|doce"), kMaca}),
              {},
              1,
              "zavo-dados: {csv}:2: coluna 1 (Alimento): \"|\" separa os campos da tabela e n\u00E3o pode estar num "
              "valor: \"P\u00E3o|doce\"\n"},
        TCaso{"QuebraDeLinhaNoNome",
              Csv({Com(kPao, 1, "\"P\u00E3o\ndoce\""), kMaca}),
              {},
              1,
              "zavo-dados: {csv}:2: coluna 1 (Alimento): caractere de controle (quebra de linha, TAB...): "
              "\"P\u00E3o\\x0adoce\"\n"},
        TCaso{"NomeVazio",
              Csv({Com(kPao, 1, ""), kMaca}),
              {},
              1,
              "zavo-dados: {csv}:2: coluna 1 (Alimento): nome vazio\n"},
        TCaso{"NomesIguaisNaComparacao",
              Csv({kPao, Com(kMaca, 1, "P\u00C3O DE TRIGO")}),
              {},
              1,
              "zavo-dados: {csv}:3: nome igual ao da linha 2: \"P\u00C3O DE TRIGO\"\n"},
        TCaso{"CadaProblemaNumaLinha",
              Csv({Com(Com(kPao, 2, "abc"), 16, "1,2,3"), kMaca, TLinha(3, "x")}),
              {},
              1,
              "zavo-dados: {csv}:2: coluna 2 (Energia (kcal)): n\u00E3o \u00E9 n\u00FAmero nem \"n.d.\": \"abc\"\n"
              "zavo-dados: {csv}:2: coluna 16 (Vitamina C (mg)): n\u00E3o \u00E9 n\u00FAmero nem \"n.d.\": "
              "\"1,2,3\"\n"
              "zavo-dados: {csv}:4: 3 colunas em vez de 20\n"},
        TCaso{"SoCabecalho", Csv({}), {}, 1, "zavo-dados: {csv}: nenhum alimento\n"},
        TCaso{"Vazio", "", {}, 1, "zavo-dados: {csv}: nenhum alimento\n"},
        TCaso{"Utf16",
              std::string("\xFF\xFE"
                          "A\0;\0",
                          6),
              {},
              1,
              "zavo-dados: {csv}: arquivo em UTF-16 (\"Texto Unicode\"): salve a planilha como CSV em UTF-8 ou "
              "Windows-1252\n"},
        TCaso{"ArquivoDeGruposRuim", Csv({Com(kPao, 20, "C"), Com(kMaca, 20, "F")}), "C|Cereais\nF Frutas\nC|Outro\n",
              1,
              "zavo-dados: {grupos}:2: sem \"|\": uma linha de grupo \u00E9 c\u00F3digo|nome\n"
              "zavo-dados: {grupos}:3: c\u00F3digo de grupo igual ao da linha 1: \"C\"\n"},
        TCaso{"GrupoComDoisNomes",
              Csv({ComGrupo(kPao, "C", "Cereais"), ComGrupo(kMaca, "C", "Frutas")}),
              {},
              1,
              "zavo-dados: {csv}:3: coluna 21 (Grupo): o grupo \"C\" j\u00E1 se chama \"Cereais\" (linha 2)\n"}),
    PeloNome());

// A table imported again into its folder: without --fonte its Fonte.txt stays, and the summary
// says so; with it the file is replaced. A folder with no Fonte.txt gets no such line.
TEST(ImportaCsv, FonteDaPastaMantidaOuTrocada) {
    PastaTemp d;
    // The CSV holds only kPao, which is enough for a valid table.
    Grava(d / "c.csv", Csv({kPao}));
    Grava(d / "f.txt", "Nova\n");
    // This notice is printed only when an existing Fonte.txt is kept.
    const std::string aviso = "Fonte.txt: mantido o que a pasta j\u00E1 tinha (--fonte ARQUIVO o troca)\n";
    // The first import goes into a new folder: no Fonte.txt exists there, so there is no notice
    // and none is written.
    TSaida r = Roda({"importa-csv", d / "c.csv", d / "Dados"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(r.Saida.find(aviso), std::string::npos) << r.Saida;
    EXPECT_FALSE(fs::exists(d / "Dados/Fonte.txt"));
    // A Fonte.txt now in the folder must survive a plain re-import.
    Grava(d / "Dados/Fonte.txt", "Antiga\n");
    r = Roda({"importa-csv", d / "c.csv", d / "Dados"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_NE(r.Saida.find(aviso), std::string::npos) << r.Saida;
    EXPECT_EQ(Le(d / "Dados/Fonte.txt"), "Antiga\n");
    // --fonte copies f.txt over it, and no notice is printed.
    r = Roda({"importa-csv", d / "c.csv", d / "Dados", "--fonte", d / "f.txt"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(r.Saida.find(aviso), std::string::npos) << r.Saida;
    EXPECT_EQ(Le(d / "Dados/Fonte.txt"), "Nova\n");
}

// ---- what is not written, and usage ----

TEST(ImportaCsvErro, PastaExistenteFicaComoEstava) {
    PastaTemp d;
    // The folder starts valid, with one food and one group.
    MontaPasta(d / "Dados", {Alimento("ARROZ")}, {"01|CEREAIS"});
    const std::string antes = Le(d / "Dados/ArqIng.dad");
    // Column 3 of the second food holds "x", a data problem that makes the import exit 1.
    Grava(d / "c.csv", Csv({kPao, Com(kMaca, 3, "x")}));
    const TSaida r = Roda({"importa-csv", d / "c.csv", d / "Dados"});
    EXPECT_EQ(r.Codigo, 1);
    EXPECT_EQ(Le(d / "Dados/ArqIng.dad"), antes);
    EXPECT_EQ(Le(d / "Dados/ArqGruIng.dad"), "01|CEREAIS\r\n");
    int arquivos = 0;  // no temporary file left beside them
    // A regular file counts 1 and anything else 100, so a total of exactly 2 means the two tables
    // and nothing else: no temporary file, subdirectory or link.
    for (const auto& e : fs::directory_iterator(d / "Dados")) arquivos += e.is_regular_file() ? 1 : 100;
    EXPECT_EQ(arquivos, 2);
}

// A table's name in the destination folder that is a symbolic link (planted by another user) is
// refused by each command that writes a folder, and its target is never written: the import, the
// sample's import and the generator alike. A link to /dev/null is no way to import into nothing.
TEST(ImportaCsvErro, LinkNaPastaDeDestinoRecusadoNuncaSeguido) {
#if defined(_WIN32)
    // The skip returns from the test body, so the code below still has to compile on Windows.
    GTEST_SKIP() << "a symbolic link needs a privilege a standard Windows user lacks, and /dev/null is POSIX's";
#endif
    PastaTemp d;
    Grava(d / "c.csv", Csv({kPao}));
    Grava(d / "alheio", "de outro usuario");
    struct Caso {
        const char* alvo;
        const char* nome;
    };
    // Three planted links: ArqIng.dad to a sibling file, ArqIng.dad to /dev/null, and
    // ArqGruIng.dad to the sibling file.
    for (const Caso& c :
         {Caso{"alheio", "ArqIng.dad"}, Caso{"/dev/null", "ArqIng.dad"}, Caso{"alheio", "ArqGruIng.dad"}}) {
        // Each writer meets every link: importa-csv, gera with 3, and importa-ifct of the real
        // CSV, with the folder appended as the last argument.
        for (const std::vector<std::string>& comando :
             {std::vector<std::string>{"importa-csv", d / "c.csv"}, std::vector<std::string>{"gera", "3"},
              std::vector<std::string>{"importa-ifct", ZAVO_FONTE_DIR "/data/compositions.csv"}}) {
            SCOPED_TRACE(comando[0] + " " + c.alvo + " " + c.nome);
            // Recreating an empty Dados for each run keeps one iteration's link or output from
            // affecting the next.
            fs::remove_all(d / "Dados");
            fs::create_directory(d / "Dados");
            const std::string tabela = d / ("Dados/" + std::string(c.nome));
            // An absolute target is used as it is; a relative name is placed beside Dados.
            const std::string alvo = c.alvo[0] == '/' ? std::string(c.alvo) : d / c.alvo;
            fs::create_symlink(alvo, tabela);
            std::vector<std::string> args = comando;
            args.push_back(d / "Dados");
            const TSaida r = Roda(args);
            // The run is refused with exit 2 and a single message naming the link's path.
            EXPECT_EQ(r.Codigo, 2) << r.Erros;
            EXPECT_EQ(r.Erros, "zavo-dados: n\u00E3o foi poss\u00EDvel gravar " + tabela +
                                   ": \u00E9 um link simb\u00F3lico (na pasta de destino, as tabelas s\u00F3 podem "
                                   "ser arquivos comuns)\n");
            EXPECT_EQ(Le(d / "alheio"), "de outro usuario");
            // The link itself is neither replaced nor removed.
            EXPECT_TRUE(fs::is_symlink(tabela));
            // The folder still holds only the link, so the other table was not written either.
            EXPECT_EQ(std::distance(fs::directory_iterator(d / "Dados"), fs::directory_iterator()), 1);
        }
    }
}

TEST(ImportaCsvErro, ArquivosQueFaltamSaoErroDois) {
    PastaTemp d;
    Grava(d / "c.csv", Csv({kPao}));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"importa-csv", d / "nao-existe.csv", d / "Dados"},
          std::vector<std::string>{"importa-csv", d / "c.csv", d / "Dados", "--grupos", d / "nao-existe.txt"},
          std::vector<std::string>{"importa-csv", d.Caminho(), d / "Dados"}}) {
        const TSaida r = Roda(args);
        EXPECT_EQ(r.Codigo, 2) << r.Erros;
        EXPECT_TRUE(UmaLinha(r.Erros)) << r.Erros;
        EXPECT_FALSE(fs::exists(d / "Dados"));
    }
    // The wording of the not-found message is checked once.
    const TSaida r = Roda({"importa-csv", d / "nao-existe.csv", d / "Dados"});
    EXPECT_EQ(r.Erros, "zavo-dados: arquivo n\u00E3o encontrado: " + (d / "nao-existe.csv") + "\n");
}

TEST(ImportaCsvErro, UsoErradoEErroDois) {
    // Wrong usage: too few arguments, an extra positional one, --grupos without a value, --formato
    // which importa-csv does not take, exporta without a folder, an unknown format, and --grupos
    // which exporta does not take.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"importa-csv", "a.csv"}, std::vector<std::string>{"importa-csv", "a.csv", "b", "c"},
          std::vector<std::string>{"importa-csv", "a.csv", "b", "--grupos"},
          std::vector<std::string>{"importa-csv", "a.csv", "b", "--formato", "csv"},
          std::vector<std::string>{"exporta"}, std::vector<std::string>{"exporta", "a", "--formato", "xml"},
          std::vector<std::string>{"exporta", "a", "--grupos", "g"}}) {
        const TSaida r = Roda(args);
        EXPECT_EQ(r.Codigo, 2) << args.back();
        EXPECT_TRUE(UmaLinha(r.Erros)) << r.Erros;
        // Usage errors print nothing to stdout.
        EXPECT_EQ(r.Saida, "");
    }
    // The message names the subcommand, the bad value and where help is found.
    EXPECT_EQ(Roda({"exporta", "a", "--formato", "xml"}).Erros,
              "zavo-dados: exporta: --formato precisa de csv ou json: xml (veja zavo-dados exporta --help)\n");
}

// ---- exporta ----

// The small table of Ferramenta.h: accents, two groups, a food of a group that is not there.
class Exporta : public ::testing::Test {
protected:
    // Each test starts from the small table in a Dados subfolder.
    void SetUp() override { MontaPasta(d_ / "Dados", Alimentos(), Grupos()); }
    PastaTemp d_;
};

TEST_F(Exporta, CsvEmUtf8ComCabecalhoEGrupos) {
    // With no output path, the CSV goes to stdout.
    const TSaida r = Roda({"exporta", d_ / "Dados"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(r.Erros, "");
    // The export starts with a UTF-8 byte order mark, uses ';' and CRLF, labels columns by their
    // full names, and ends each row with the group's code and name. Pao de queijo's group Z has no
    // line in the group table, so its name cell is empty.
    EXPECT_EQ(r.Saida,
              "\xEF\xBB\xBF"
              "Alimento;Energia (kcal);Umidade (g);Prote\u00EDnas (g);Lip\u00EDdios (g);Carboidratos (g);"
              "Fibra alimentar (g);Cinzas (g);C\u00E1lcio (mg);F\u00F3sforo (mg);Ferro (mg);"
              "Retinol equivalente (\u00B5g);Vitamina B1 (mg);Vitamina B2 (mg);Niacina (mg);Vitamina C (mg);"
              "Parte n\u00E3o comest\u00EDvel (%);N\u00FAmero de observa\u00E7\u00F5es;Nome cient\u00EDfico;"
              "C\u00F3digo do grupo;Grupo\r\n"
              "P\u00C3O DE TRIGO;269;28,5;8,4;1,5;56,9;2,3;1,9;22;96;1,00;n.d.;0,25;0,10;2,6;0,0;0;2;"
              "Triticum aestivum;A;CEREAIS E DERIVADOS\r\n"
              "ARROZ POLIDO;364;13,2;7,2;0,3;78,8;1,6;0,5;4;104;1,30;n.d.;0,12;0,04;1,6;0,0;0;3;Oryza sativa;A;"
              "CEREAIS E DERIVADOS\r\n"
              "Ma\u00E7\u00E3 fuji;56;84,3;0,3;0,3;15,2;1,3;0,2;2;9;0,10;2;0,01;0,02;0,1;2,4;8;1;Malus domestica;B;"
              "FRUTAS\r\n"
              "Banana prata;98;71,9;1,3;0,1;26,0;2,0;0,8;8;22;0,40;7;0,05;0,06;0,7;21,6;33;4;Musa paradisiaca;B;"
              "FRUTAS\r\n"
              "Pao de queijo;363;34,3;5,1;24,6;34,2;0,6;1,8;102;158;0,30;n.d.;0,04;0,14;0,5;0,0;0;1;;Z;\r\n");
}

TEST_F(Exporta, JsonComNumerosENull) {
    const TSaida r = Roda({"exporta", d_ / "Dados", "--formato", "json", d_ / "t.json"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    // With an output path given, stdout stays empty.
    EXPECT_EQ(r.Saida, "");
    const std::string j = Le(d_ / "t.json");
    const auto l = Linhas(j);
    // The lines are "[", one line for each of the five foods, and "]".
    ASSERT_EQ(l.size(), 7u) << j;
    EXPECT_EQ(l[0], "[");
    // Values are JSON numbers with points and their trailing zeros kept, such as 1.00 and 0.10;
    // n.d. becomes null.
    EXPECT_EQ(l[1],
              "  {\"nome\": \"P\u00C3O DE TRIGO\", \"energia_kcal\": 269, \"umidade_g\": 28.5, \"proteinas_g\": 8.4, "
              "\"lipidios_g\": 1.5, \"carboidratos_g\": 56.9, \"fibra_alimentar_g\": 2.3, \"cinzas_g\": 1.9, "
              "\"calcio_mg\": 22, \"fosforo_mg\": 96, \"ferro_mg\": 1.00, \"retinol_equivalente_ug\": null, "
              "\"vitamina_b1_mg\": 0.25, \"vitamina_b2_mg\": 0.10, \"niacina_mg\": 2.6, \"vitamina_c_mg\": 0.0, "
              "\"parte_nao_comestivel_pct\": 0, \"numero_observacoes\": 2, \"nome_cientifico\": \"Triticum "
              "aestivum\", \"codigo_grupo\": \"A\", \"grupo\": \"CEREAIS E DERIVADOS\"},");
    // An empty scientific name stays an empty string, while the group with no name becomes null.
    EXPECT_NE(l[5].find("\"nome_cientifico\": \"\", \"codigo_grupo\": \"Z\", \"grupo\": null}"), std::string::npos)
        << l[5];
    EXPECT_EQ(l[6], "]");
}

TEST_F(Exporta, LinhaSemVinteCamposEErroUm) {
    MontaPasta(d_ / "Ruim", {Alimento("ARROZ"), Campos("FEIJAO", 19)}, {"01|CEREAIS"});
    const TSaida r = Roda({"exporta", d_ / "Ruim", d_ / "t.csv"});
    // A malformed table line is a data problem, so the exit is 1, as for a bad CSV cell.
    EXPECT_EQ(r.Codigo, 1);
    EXPECT_EQ(r.Erros, "zavo-dados: " + (d_ / "Ruim/ArqIng.dad") + ":2: 19 campos; uma linha de alimento tem 20\n");
    // The error leaves no output file.
    EXPECT_FALSE(fs::exists(d_ / "t.csv"));
}

TEST_F(Exporta, PastaQueFaltaEErroDois) {
    const TSaida r = Roda({"exporta", d_ / "nao-existe"});
    EXPECT_TRUE(Recusado(r));
}

// The writer's cases as scientific names: each written as the store's writer writes the cell,
// and importa-csv takes the guard off again.
TEST(ExportaCelulas, ComoOEscritorEVolta) {
    PastaTemp d;
    std::vector<std::string> alimentos;
    std::vector<const TCasoCsv*> casos;
    for (const TCasoCsv& c : CasosCsv()) {
        // Only cases marked NaFerramenta apply to this tool.
        if (!c.NaFerramenta) continue;
        char nome[32];
        // Numbered names (ALIMENTO 00, ALIMENTO 01, ...) keep each row unique and tie it to its
        // case; %02zu formats the size_t count.
        std::snprintf(nome, sizeof nome, "ALIMENTO %02zu", casos.size());
        // The name, 17 ones for fields 2 to 18, the case's cell converted to CP1252 as field 19
        // (the scientific name), and group A make 20 fields.
        alimentos.push_back(std::string(nome) + "|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|" + zavo::Utf8ParaCp1252(c.Celula) +
                            "|A");
        casos.push_back(&c);
    }
    MontaPasta(d / "Dados", alimentos, {"A|GRUPO"});
    const TSaida e = Roda({"exporta", d / "Dados", d / "t.csv"});
    ASSERT_EQ(e.Codigo, 0) << e.Erros;
    const auto linhas = Linhas(Le(d / "t.csv"));
    // The header plus one line per case.
    ASSERT_EQ(linhas.size(), casos.size() + 1);
    for (std::size_t k = 0; k < casos.size(); ++k) {
        char nome[32];
        std::snprintf(nome, sizeof nome, "ALIMENTO %02zu", k);
        // The cell must appear exactly as the case's expected CSV text. The row ends in \r because
        // lines are split at \n.
        EXPECT_EQ(linhas[k + 1],
                  std::string(nome) + ";1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;" + casos[k]->Csv + ";A;GRUPO\r")
            << casos[k]->Nome;
    }
    const TSaida i = Roda({"importa-csv", d / "t.csv", d / "Volta"});
    ASSERT_EQ(i.Codigo, 0) << i.Erros;
    // EXPECT_TRUE on == prints only the note on failure, not both tables.
    EXPECT_TRUE(Le(d / "Dados/ArqIng.dad") == Le(d / "Volta/ArqIng.dad")) << "ArqIng.dad differs";
}

// ---- the round trip: importa-csv of an export gives the same ArqIng.dad, byte for byte ----

void IdaEVolta(const std::string& pasta, bool gruposIguais) {
    PastaTemp d;
    const TSaida e = Roda({"exporta", pasta, d / "t.csv"});
    // A fatal ASSERT here returns only from this helper, not from the calling test, which then
    // goes on.
    ASSERT_EQ(e.Codigo, 0) << e.Erros;
    const TSaida i = Roda({"importa-csv", d / "t.csv", d / "Volta"});
    ASSERT_EQ(i.Codigo, 0) << i.Erros;
    const std::string ida = Le(pasta + "/ArqIng.dad");
    // An empty source would let the comparison below pass trivially.
    EXPECT_FALSE(ida.empty());
    EXPECT_TRUE(ida == Le(d / "Volta/ArqIng.dad")) << "ArqIng.dad differs";
    // This is skipped when the export cannot carry the whole group table, for example when a
    // one-food gera table uses one of its 20 groups.
    if (gruposIguais) {
        EXPECT_EQ(Le(d / "Volta/ArqGruIng.dad"), Le(pasta + "/ArqGruIng.dad"));
    }
    const TSaida v = Roda({"valida", d / "Volta"});
    EXPECT_EQ(v.Codigo, 0) << v.Saida;
    // With the table's own group file, the group table comes back whole too.
    const TSaida g = Roda({"importa-csv", d / "t.csv", d / "Volta2", "--grupos", pasta + "/ArqGruIng.dad"});
    ASSERT_EQ(g.Codigo, 0) << g.Erros;
    EXPECT_TRUE(ida == Le(d / "Volta2/ArqIng.dad"));
    EXPECT_EQ(Le(d / "Volta2/ArqGruIng.dad"), Le(pasta + "/ArqGruIng.dad"));
    // The extra nutrients come back too, where the table has them.
    const std::string ext = pasta + "/ArqNutExt.dad";
    for (const std::string& volta : {d / "Volta", d / "Volta2"}) {
        // A folder without the extra-nutrient file must not gain one through the round trip.
        if (fs::exists(ext))
            EXPECT_TRUE(Le(ext) == Le(volta + "/ArqNutExt.dad")) << "ArqNutExt.dad differs";
        else
            EXPECT_FALSE(fs::exists(volta + "/ArqNutExt.dad"));
    }
}

TEST(IdaEVolta, TabelaDeExemplo) {
    IdaEVolta(ZAVO_BIN_DIR "/app/Dados", true);
}

TEST(IdaEVolta, SegundaTabela) {
    IdaEVolta(ZAVO_BIN_DIR "/app/Tabelas/IFCT2017", true);
}

// A group with an empty name ("07|") is a group valida accepts: it comes back as it was.
TEST(IdaEVolta, GrupoDeNomeVazio) {
    PastaTemp d;
    MontaPasta(d / "Dados", {Alimento("ARROZ", "07"), Alimento("FEIJAO", "08")}, {"07|", "08|LEGUMINOSAS"});
    ASSERT_EQ(Roda({"valida", d / "Dados"}).Codigo, 0);
    IdaEVolta(d / "Dados", true);
}

// Extra nutrients the folder's file has are exported after the record's columns and come back.
TEST(IdaEVolta, NutrientesExtras) {
    PastaTemp d;
    MontaPasta(d / "Dados", {Alimento("ARROZ", "01"), Alimento("FEIJAO", "01")}, {"01|GR\xC3OS"});
    // A header line, then one line per food, with fields split by '|'. "NA" and "Tr" are not
    // numbers and must survive as they are.
    Grava(d / "Dados/ArqNutExt.dad",
          "Alimento|S\xF3"
          "dio (mg)|Colesterol (mg)\r\nARROZ|1|NA\r\nFEIJAO|2,5|Tr\r\n");
    const TSaida e = Roda({"exporta", d / "Dados"});
    ASSERT_EQ(e.Codigo, 0) << e.Erros;
    const auto l = Linhas(e.Saida);
    ASSERT_EQ(l.size(), 3u);
    // The extra columns follow "Grupo", with their header written in UTF-8.
    EXPECT_NE(l[0].find(";Grupo;S\u00F3dio (mg);Colesterol (mg)\r"), std::string::npos) << l[0];
    // ARROZ's extra values follow its group name.
    EXPECT_NE(l[1].find(";GR\u00C3OS;1;NA\r"), std::string::npos) << l[1];
    // The round trip must also restore ArqNutExt.dad.
    IdaEVolta(d / "Dados", true);
}

// A folder's source goes into the JSON, which is then an object beside the list of foods.
TEST(IdaEVolta, FonteNoJson) {
    PastaTemp d;
    MontaPasta(d / "Dados", {Alimento("ARROZ", "01")}, {"01|GRAOS"});
    Grava(d / "Dados/Fonte.txt", "Minha tabela\nCitada assim.\n");
    const TSaida r = Roda({"exporta", d / "Dados", "--formato", "json"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    const auto l = Linhas(r.Saida);
    // The JSON is one object: an opening line with the source and the start of the list, one food
    // line, and the closing "]}".
    ASSERT_EQ(l.size(), 3u) << r.Saida;
    EXPECT_EQ(l[0], "{\"fonte\": \"Minha tabela\\u000aCitada assim.\\u000a\", \"alimentos\": [");
    EXPECT_EQ(l[2], "]}");
}

TEST(IdaEVolta, TabelasDeGera) {
    for (const char* n : {"1", "200", "5000"}) {
        // Each size runs in its own PastaTemp, and SCOPED_TRACE tags any failure with it.
        SCOPED_TRACE(n);
        PastaTemp d;
        ASSERT_EQ(Roda({"gera", n, d / "g"}).Codigo, 0);
        IdaEVolta(d / "g", std::string(n) != "1");  // one food uses one group of the 20
    }
}

TEST(IdaEVolta, JsonDaTabelaDeExemploTemUmObjetoPorAlimento) {
    const TSaida r = Roda({"exporta", ZAVO_BIN_DIR "/app/Tabelas/IFCT2017", "--formato", "json"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    // 542 food lines plus the "[" and "]" lines.
    EXPECT_EQ(Linhas(r.Saida).size(), 542u + 2u);
    // Walnut's energy, 671, matches the ficha of the imported CSV.
    EXPECT_NE(r.Saida.find("{\"nome\": \"Walnut\", \"energia_kcal\": 671,"), std::string::npos);
}

}  // namespace
