// The CSV import's analysis, as a window would show it before writing: what each column became,
// the fields left "n.d.", the problems (at most 50 kept, all counted), the rows ready to write; and
// the extra nutrients file and the source text, written and read back.
#include "Importa.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Apoio.h"
#include "ArqExt.h"
#include "Extras.h"
#include "Fonte.h"
#include "Registro.h"

namespace {

using zavo::TDestinoColuna;

// One header and one data row of eight columns pin the destination, power and divisor chosen for
// each column. Energy in kJ gets power 3 and divisor 4184, so 517 kJ gives 517000/4184 ≈ 123.57,
// stored as 124. Iron in µg gets power -3, so 300 becomes 0,300.
TEST(AnalisaCsv, CadaColunaComSeuDestinoEConversao) {
    const zavo::TAnaliseCsv a = zavo::AnalisaCsv(
        "N\u00FAmero;Grupo;Alimento;Energia (kJ);Ferro (\u00B5g);RE (\u00B5g);Retinol (\u00B5g);Colesterol (mg)\r\n"
        "1;Cereais;Arroz;517;300;Tr;NA;\r\n",
        {});
    EXPECT_EQ(a.TotalProblemas, 0u);
    EXPECT_EQ(a.Codificacao, "UTF-8");
    EXPECT_EQ(a.Separador, ';');
    EXPECT_EQ(a.Cabecalho, 1);
    EXPECT_FALSE(a.Exportacao);
    struct Esperado {
        TDestinoColuna destino;
        int campo, potencia;
        long long divisor;
    };
    const std::vector<Esperado> esperados = {
        {TDestinoColuna::Fora, 0, 0, 1},
        {TDestinoColuna::Campo, zavo::kCampoGrupoNome, 0, 1},
        {TDestinoColuna::Campo, zavo::kCampoNome, 0, 1},
        {TDestinoColuna::Campo, zavo::kCampoEnergia, 3, 4184},
        {TDestinoColuna::Campo, zavo::kCampoFerro, -3, 1},
        {TDestinoColuna::Campo, zavo::kCampoRetinol, 0, 1},
        {TDestinoColuna::Extra, 0, 0, 1},
        {TDestinoColuna::Extra, 0, 0, 1},
    };
    ASSERT_EQ(a.Colunas.size(), esperados.size());
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        SCOPED_TRACE(a.Colunas[i].Titulo);
        // Column numbers are 1-based: entry i of the vector is column i+1.
        EXPECT_EQ(a.Colunas[i].Coluna, static_cast<int>(i) + 1);
        EXPECT_EQ(a.Colunas[i].Destino, esperados[i].destino);
        // The field index is compared only for columns sent to a field; for Fora and Extra its
        // value is left unchecked.
        if (esperados[i].destino == TDestinoColuna::Campo) {
            EXPECT_EQ(a.Colunas[i].Campo, esperados[i].campo);
        }
        EXPECT_EQ(a.Colunas[i].Potencia, esperados[i].potencia);
        EXPECT_EQ(a.Colunas[i].Divisor, esperados[i].divisor);
    }
    // "RE (µg)" fills kCampoRetinol, so the separate "Retinol (µg)" column and "Colesterol (mg)"
    // become the two extras. The unit is held as the single byte 0xB5, not the two UTF-8 bytes of
    // the header.
    ASSERT_EQ(a.Extras.size(), 2u);
    EXPECT_EQ(a.Extras[0].Nome, "Retinol");
    EXPECT_EQ(a.Extras[0].Unidade, "\xB5g");
    EXPECT_EQ(a.Extras[1].Nome, "Colesterol");
    ASSERT_EQ(a.Linhas.size(), 1u);
    // Twenty fields: the name, 124 from kJ, "0,300" from µg, "Tr" kept as written, then the group
    // code "01". Each field with no column is "n.d.", which accounts for the 15 entries in
    // SemColuna.
    EXPECT_EQ(a.Linhas[0],
              "Arroz|124|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|0,300|Tr|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|01");
    EXPECT_EQ(a.Numeros, std::vector<int>{2});
    // With no group-code column, the group named "Cereais" is given code 01.
    EXPECT_EQ(a.Grupos, std::vector<std::string>{"01|Cereais"});
    // The extras of each row: "NA" is kept as text, and the empty Colesterol cell becomes "n.d.".
    EXPECT_EQ(a.ValoresExtras, (std::vector<std::vector<std::string>>{{"NA", "n.d."}}));
    EXPECT_EQ(a.SemColuna.size(), 15u);
}

TEST(AnalisaCsv, CinquentaProblemasGuardadosTodosContados) {
    std::string csv = "Alimento;Grupo;Energia (kcal)\n";
    for (int i = 0; i < 120; ++i) csv += "A" + std::to_string(i) + ";G;-" + std::to_string(i + 1) + "\n";
    const zavo::TAnaliseCsv a = zavo::AnalisaCsv(csv, {});
    EXPECT_EQ(a.TotalProblemas, 120u);
    ASSERT_EQ(a.Problemas.size(), zavo::kMaxProblemas);
    EXPECT_EQ(a.Problemas[0].Linha, 2);
    EXPECT_EQ(a.Problemas[0].Texto, "coluna 3 (Energia (kcal)): quantidade negativa: \"-1\"");
    EXPECT_EQ(a.Problemas[49].Linha, 51);
    // A row with a problem is not among the rows ready to write.
    EXPECT_TRUE(a.Linhas.empty());
}

// A spreadsheet of `n` foods under `cabecalho`: row i as `linha` makes it, each ended by `fim`.
std::string Planilha(const std::string& cabecalho, int n, const std::function<std::string(int)>& linha,
                     const std::string& fim = "\r\n") {
    // The header also ends with `fim`, so an empty header leaves the text starting with a bare
    // line end.
    std::string t = cabecalho + fim;
    for (int i = 0; i < n; ++i) t += linha(i) + fim;
    return t;
}
const std::string kCabecalho =
    "Alimento;Energia (kcal);Prote\u00EDnas (g);Ferro (mg);Colesterol (mg);C\u00F3digo do grupo;Grupo";
// A row that is right (but for what is given): name, three values, an extra nutrient, the group's
// code and name.
std::string Linha(int i, const std::string& nome = "", const std::string& extra = "", const std::string& energia = "") {
    // For example, i = 8 gives "Alimento 8;101,5;8;2,8;8;04;Grupo 4". The group code and name both
    // come from i % 5, so they agree unless a case alters them.
    return (nome.empty() ? "Alimento " + std::to_string(i) : nome) + ";" +
           (energia.empty() ? std::to_string(100 + i % 7) + ",5" : energia) + ";" + std::to_string(i % 13) + ";" +
           std::to_string(i % 3) + "," + std::to_string(i % 10) + ";" +
           (extra.empty() ? std::to_string(i % 11) : extra) + ";0" + std::to_string(1 + i % 5) + ";Grupo " +
           std::to_string(1 + i % 5);
}

// Sizes are checked first, then line and text pair by pair.
void EsperaIguais(const std::vector<zavo::TProblemaImportacao>& x, const std::vector<zavo::TProblemaImportacao>& y) {
    ASSERT_EQ(x.size(), y.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_EQ(x[i].Linha, y[i].Linha) << i;
        EXPECT_EQ(x[i].Texto, y[i].Texto) << i;
    }
}

// The two analyses are compared field by field. The columns and extras themselves are not compared
// here.
void EsperaIguais(const zavo::TAnaliseCsv& x, const zavo::TAnaliseCsv& y) {
    EXPECT_EQ(x.Codificacao, y.Codificacao);
    EXPECT_EQ(x.Separador, y.Separador);
    EXPECT_EQ(x.Decimal, y.Decimal);
    EXPECT_EQ(x.Cabecalho, y.Cabecalho);
    EXPECT_EQ(x.Exportacao, y.Exportacao);
    EXPECT_EQ(x.SemColuna, y.SemColuna);
    EXPECT_EQ(x.TotalProblemas, y.TotalProblemas);
    EsperaIguais(x.Problemas, y.Problemas);
    EXPECT_EQ(x.Notas, y.Notas);
    EXPECT_EQ(x.Linhas, y.Linhas);
    EXPECT_EQ(x.Numeros, y.Numeros);
    EXPECT_EQ(x.Grupos, y.Grupos);
    EXPECT_EQ(x.NumerosGrupos, y.NumerosGrupos);
    EXPECT_EQ(x.ValoresExtras, y.ValoresExtras);
    // And what valida would say of the folder, by the CSV's lines.
    std::vector<zavo::TProblemaImportacao> px, py;
    // The check run over each analysis must also report the same problems, so splitting cannot
    // change what that later check finds.
    zavo::ConfereImportacao(x, true, px, nullptr);
    zavo::ConfereImportacao(y, true, py, nullptr);
    EsperaIguais(px, py);
}

// A big CSV is read in parts at once, each part on its own, then put together: whatever the
// file holds (quotes across the split points, a quote the split cannot see, a malformed one late
// in the file, problems in every part, groups named again further on), the analysis is the one
// made of the whole text at once.
TEST(AnalisaCsvEmPartes, OMesmoQueDeUmaVez) {
    // With 300 rows the text runs to many kB, so parts of 700 and 3000 bytes split it several
    // times; a part size of 1 asks for the smallest parts.
    const int n = 300;
    const std::string semCodigo = "Alimento;Energia (kcal);Prote\u00EDnas (g);Ferro (mg);Colesterol (mg);Grupo";
    struct Caso {
        const char* nome;
        std::string csv;
    };
    const std::vector<Caso> casos = {
        {"certo", Planilha(kCabecalho, n, [](int i) { return Linha(i); })},
        {"LF", Planilha(
                   kCabecalho, n, [](int i) { return Linha(i); }, "\n")},
        {"CR", Planilha(
                   kCabecalho, n, [](int i) { return Linha(i); }, "\r")},
        {"sep= e linhas vazias", "sep=;\n" + Planilha(kCabecalho, n,
                                                      [](int i) {
                                                          // Every 17th row is preceded by blank lines (CR LF,
                                                          // then LF), and every 23rd by a row made only of
                                                          // separators.
                                                          return i % 17 == 0   ? "\r\n\n" + Linha(i)
                                                                 : i % 23 == 0 ? ";;;;;;\n" + Linha(i)
                                                                               : Linha(i);
                                                      })},
        {"aspas com quebras de linha", Planilha(kCabecalho, n,
                                                [](int i) {
                                                    // Every 5th name is quoted and holds a CR LF,
                                                    // doubled quotes and a separator, so one row spans
                                                    // several lines. Every 7th name quotes a separator.
                                                    return i % 5 == 0   ? Linha(i, "\"Nome " + std::to_string(i) +
                                                                                       "\r\n\"\"dividido\"\";\n\"")
                                                           : i % 7 == 0 ? Linha(i, "\"Nome;" + std::to_string(i) + "\"")
                                                                        : Linha(i);
                                                })},
        {"aspas que o corte n\u00E3o v\u00EA",
         Planilha(kCabecalho, n,
                  [](int i) {
                      // Row 2 has a bare quote inside an unquoted field, and every 3rd name holds
                      // an LF inside quotes. The bytes around a split point cannot tell whether it
                      // falls inside quotes.
                      return i == 2       ? Linha(i, "Nome \"solto")
                             : i % 3 == 0 ? Linha(i, "\"Nome " + std::to_string(i) + "\nquebrado\"")
                                          : Linha(i);
                  })},
        {"aspas sem fim perto do fim",
         Planilha(kCabecalho, n,
                  [](int i) { return i % 9 == 0   ? Linha(i) + ";"
                                     : i == n - 4 ? Linha(i, "\"sem fim")
                                                  : Linha(i); })},
        {"texto depois das aspas", Planilha(kCabecalho, n,
                                            [](int i) {
                                                // A closing quote followed by more text in the same
                                                // field, with trailing separators on every 11th row.
                                                return i == n / 2    ? Linha(i, "\"Nome\" depois")
                                                       : i % 11 == 0 ? Linha(i) + ";"
                                                                     : Linha(i);
                                            })},
        {"colunas e valores errados", Planilha(kCabecalho, n,
                                               [](int i) {
                                                   // Every 3rd row has one column too many. Every 4th
                                                   // row that is not a 3rd has a negative energy and
                                                   // short values.
                                                   return i % 3 == 0 ? Linha(i) + ";x"
                                                          : i % 4 == 0
                                                              ? "N" + std::to_string(i) + ";-1;2;3;4;01;Grupo 1"
                                                              : Linha(i);
                                               })},
        {"grupo chamado de outro nome",
         Planilha(kCabecalho, n, [](int i) { return i % 50 == 49 ? Linha(i) + " bis" : Linha(i); })},
        {"s\u00F3 nomes de grupo", Planilha(semCodigo, n,
                                            [](int i) {
                                                // The last two fields (the code and the group name)
                                                // are dropped and a name from i % 13 is appended.
                                                // For i = 8, ";04;Grupo 4" becomes ";Grupo 8",
                                                // matching the header that has no code column.
                                                const std::string l = Linha(i);
                                                const auto ultimo = l.rfind(';');
                                                return l.substr(0, l.rfind(';', ultimo - 1)) + ";Grupo " +
                                                       std::to_string(i % 13);
                                            })},
        {"Windows-1252",
         Planilha("Alimento;Energia (kcal);Proteinas (g);Ferro (mg);Colesterol (mg);Codigo do grupo;Grupo", n,
                  [](int i) { return Linha(i, "Ma\xE7\xE3 " + std::to_string(i)); })},
        {"extras ileg\u00EDveis, nomes com brancos, prote\u00E7\u00E3o",
         Planilha(kCabecalho, n,
                  [](int i) {
                      // Blanks around and inside the name on every 6th row, a leading "'=" on
                      // every 8th row that is not a 6th, and the unreadable extra "abc" on every
                      // 4th row.
                      return Linha(i,
                                   i % 6 == 0   ? "  Nome   " + std::to_string(i) + " "
                                   : i % 8 == 0 ? "'=Nome" + std::to_string(i)
                                                : "",
                                   i % 4 == 0 ? "abc" : "");
                  })},
        {"decimais completados", Planilha(kCabecalho, n,
                                          [](int i) {
                                              // Odd rows give "100,25" and even rows not divisible
                                              // by 3 give "7"; multiples of 6 keep the default
                                              // "1xx,5".
                                              return Linha(i, "", "", i % 2 ? "100,25" : i % 3 ? "7" : "");
                                          })},
        {"ponto decimal", Planilha(kCabecalho, n, [](int i) { return Linha(i, "", "", i % 60 == 59 ? "1.5" : ""); })},
        {"nomes iguais", Planilha(kCabecalho, n, [](int i) { return Linha(i % 40 == 39 ? 1 : i); })},
        {"sem cabe\u00E7alho", Planilha("", n,
                                        [](int i) {
                                            // Twenty-one fields per row: the name, 18 values for c
                                            // = 2..19, the code and the group. The empty header
                                            // leaves the text starting with a line end.
                                            std::string l = "Alimento " + std::to_string(i);
                                            for (int c = 2; c <= 19; ++c) l += ";" + std::to_string(i % (c + 3));
                                            return l + ";0" + std::to_string(1 + i % 4) + ";Grupo " +
                                                   std::to_string(1 + i % 4);
                                        })},
    };
    // Each case is analysed whole once, then at three part sizes, and each result must equal the
    // whole one.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const zavo::TAnaliseCsv deUmaVez = zavo::AnalisaCsv(c.csv, {});
        for (const std::size_t porParte : {std::size_t{1}, std::size_t{700}, std::size_t{3000}}) {
            SCOPED_TRACE(porParte);
            zavo::TOpcoesImportacao opcoes;
            opcoes.BytesPorParte = porParte;
            EsperaIguais(zavo::AnalisaCsv(c.csv, opcoes), deUmaVez);
        }
    }
}

TEST(LeRegrasColunas, CadaDestinoEOsProblemasPorLinha) {
    std::vector<zavo::TProblemaImportacao> problemas;
    const auto regras = zavo::LeRegrasColunas(
        "# coment\u00E1rio\r\n\r\nDesc = nome\nKcal = Energia (kcal)\nFe=ferro_mg\nX = extra\nY = ignorar\nZ\n"
        "W = vitamina q\n",
        problemas);
    ASSERT_EQ(regras.size(), 5u);
    EXPECT_EQ(regras[0].Titulo, "Desc");
    EXPECT_EQ(regras[0].Campo, zavo::kCampoNome);
    EXPECT_EQ(regras[0].Linha, 3);
    EXPECT_EQ(regras[1].Campo, zavo::kCampoEnergia);
    EXPECT_EQ(regras[2].Campo, zavo::kCampoFerro);
    EXPECT_EQ(regras[3].Destino, TDestinoColuna::Extra);
    EXPECT_EQ(regras[4].Destino, TDestinoColuna::Fora);
    ASSERT_EQ(problemas.size(), 2u);
    EXPECT_EQ(problemas[0].Linha, 8);
    EXPECT_EQ(problemas[1].Linha, 9);
}

// Titles follow "Alimento", each with its unit in parentheses; an empty unit leaves the title
// alone. Values are joined by '|', lines end in CR LF, and an empty value stays empty.
TEST(ArqExt, FormatadoELidoDeVolta) {
    const std::string bytes = zavo::FormataArqExt({{"S\xF3"
                                                    "dio",
                                                    "mg"},
                                                   {"Mg total", ""}},
                                                  {{"Arroz", "1", "Tr"}, {"Feij\xE3o", "", "2,5"}});
    EXPECT_EQ(bytes,
              "Alimento|S\xF3"
              "dio (mg)|Mg total\r\nArroz|1|Tr\r\nFeij\xE3o||2,5\r\n");
    // Read back by the program's reader: any line end; a blank or missing value is "n.d."; of two
    // lines of one name, the first.
    zavo::teste::PastaTemp d;
    // The file mixes LF, CR and CR LF line ends, gives Feijão a single empty value, and repeats
    // Arroz.
    zavo::teste::Grava(d / "ArqNutExt.dad",
                       "Alimento|S\xF3"
                       "dio (mg)|Mg total\nArroz|1|Tr\rFeij\xE3o|\r\nArroz|9|9\n");
    // The keys are sorted "name|" entries, and Valor(row, column) is indexed by a key's position
    // in this list.
    zavo::TLisLin ChaIng;
    ChaIng.SetSorted(true);
    ChaIng.Add("Arroz|");
    ChaIng.Add("Feij\xE3o|");
    zavo::TExtras e;
    zavo::CarExt(d / "ArqNutExt.dad", ChaIng, e);
    ASSERT_EQ(e.Colunas().size(), 2u);
    EXPECT_EQ(e.Colunas()[0].Nome,
              "S\xF3"
              "dio");
    EXPECT_EQ(e.Colunas()[0].Unidade, "mg");
    EXPECT_EQ(e.Colunas()[1].Titulo, "Mg total");
    EXPECT_EQ(zavo::TituloExtra({"Mg total", ""}), "Mg total");
    EXPECT_EQ(e.Valor(0, 0), "1");
    EXPECT_EQ(e.Valor(0, 1), "Tr");
    EXPECT_EQ(e.Valor(1, 0), "n.d.");
    EXPECT_EQ(e.Valor(1, 1), "n.d.");
}

// The leading UTF-8 BOM is dropped, the first line becomes the name, and TextoFonte turns CR LF
// into LF. A file that does not exist reads as an empty string.
TEST(Fonte, NomeNaPrimeiraLinhaETextoInteiro) {
    const std::string texto = "\xEF\xBB\xBFTACO 4\u00AA edi\u00E7\u00E3o\r\nCita\u00E7\u00E3o.\r\n";
    EXPECT_EQ(zavo::SeparaFonte(texto, "/x/").Nome, "TACO 4\u00AA edi\u00E7\u00E3o");
    EXPECT_EQ(zavo::TextoFonte(texto), "TACO 4\u00AA edi\u00E7\u00E3o\nCita\u00E7\u00E3o.\n");
    EXPECT_EQ(zavo::LeFonte("/nao-existe"), "");
}

}  // namespace
