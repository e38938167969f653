// The extra nutrients in the tool: ranking's heading and names, compara's and refeicao's rows after
// the sheet's, exporta's columns and keys, valida's report; each output is that of the folder
// without the file plus the extras.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../casos/Extras.h"
#include "Ferramenta.h"

namespace {

using namespace zavo::teste;

// The command's output on the small table without the extras file and with it.
struct TAntesDepois {
    TSaida Sem, Com;
};
// Roda2 builds one temporary folder with the ranking table and a meal file of three foods, then
// runs the same arguments twice, so the two outputs differ only by ArqNutExt.dad. `args` puts the
// folder right after the command name, turns "REFEICAO" into the meal file's path, and appends
// `depois` at the end.
TAntesDepois Roda2(const std::vector<std::string>& antes, const std::vector<std::string>& depois = {}) {
    PastaTemp d;
    MontaPasta(d.Caminho(), AlimentosRanking(), GruposRanking());
    Grava(d / "refeicao.txt", "agriao ; 50\nrepolho ; 100\ncouve ; 200\n");
    const auto args = [&](std::vector<std::string> a) {
        // The folder goes second: {"ranking", "--top", "1"} becomes {"ranking", <folder>, "--top",
        // "1"}.
        a.insert(a.begin() + 1, d.Caminho());
        for (std::string& x : a)
            if (x == "REFEICAO") x = d / "refeicao.txt";
        a.insert(a.end(), depois.begin(), depois.end());
        return a;
    };
    TAntesDepois r;
    r.Sem = Roda(args(antes));
    // The extras file is written only between the two runs, which is what makes Sem the output
    // without extras and Com the output with them.
    Grava(d / "ArqNutExt.dad", ArquivoExtras());
    r.Com = Roda(args(antes));
    return r;
}

TEST(Extras, RankingCabecalhoENomesValidos) {
    const TAntesDepois r = Roda2({"ranking", "--nutriente", "zinco", "--top", "1"});
    // Without the extras file "zinco" is not a nutrient the command knows, so it exits 2. With the
    // file, the heading takes the extra's own title, "Zinco (mg)".
    EXPECT_EQ(r.Sem.Codigo, 2);
    ASSERT_EQ(r.Com.Codigo, 0) << r.Com.Erros;
    EXPECT_EQ(r.Com.Saida,
              "posição  alimento      grupo        Zinco (mg)\n"
              "      1  FEIJAO PRETO  LEGUMINOSAS         2,8\n");
    const TAntesDepois desconhecido = Roda2({"ranking", "--nutriente", "potassio"});
    EXPECT_EQ(desconhecido.Com.Codigo, 2);
    // Only the tail of the message is compared: the list of accepted names ends with the extras'
    // names after the sheet's names, followed by the pointer to the help.
    const std::string fim =
        "vitamina-c, parte-nao-comestivel, sodio, colesterol, zinco) (veja zavo-dados ranking --help)\n";
    // This check keeps the substr below in range, since a message shorter than `fim` would make
    // size() - fim.size() wrap around.
    ASSERT_GE(desconhecido.Com.Erros.size(), fim.size());
    EXPECT_EQ(desconhecido.Com.Erros.substr(desconhecido.Com.Erros.size() - fim.size()), fim);
}

// compara and refeicao: the sheet's 16 rows as before, then one row per extra.
TEST(Extras, ComparaLinhasDepoisDasDaFicha) {
    const TAntesDepois r = Roda2({"compara", "AGRIAO", "COUVE", "REPOLHO", "--porcao", "200", "--formato", "tsv"});
    ASSERT_EQ(r.Com.Codigo, 0) << r.Com.Erros;
    // The sheet's rows must come out byte for byte as they did without the file, with the extra
    // rows only appended after them. The values follow the order of the arguments, and REPOLHO,
    // the third food, gets "n.d." in every extra row.
    EXPECT_EQ(r.Com.Saida, r.Sem.Saida +
                               "Sódio (mg)\t74\t25,0\tn.d.\n"
                               "Colesterol (mg)\t0\tTr\tn.d.\n"
                               "Zinco (mg)\t0,8\t0,6\tn.d.\n");
}

TEST(Extras, RefeicaoTotaisComoOsDaFicha) {
    const TAntesDepois r = Roda2({"refeicao", "REFEICAO", "--formato", "tsv"});
    ASSERT_EQ(r.Com.Codigo, 0) << r.Com.Erros;
    // As with compara, the run with the file must equal the run without it plus three rows, one
    // for each extra.
    EXPECT_EQ(r.Com.Saida, r.Sem.Saida +
                               "Sódio (mg)\t19\tn.d.\t25,0\t≥ 43,5\n"
                               "Colesterol (mg)\t0\tn.d.\tTr\t≥ 0\n"
                               "Zinco (mg)\t0,2\tn.d.\t0,6\t≥ 0,8\n");
}

// Each line of `sem` with `mais[i]` put before its end (`fim`: "\r" or "}").
std::string Acrescenta(const std::string& sem, const std::vector<std::string>& mais, const std::string& fim) {
    std::string r;
    const std::vector<std::string> linhas = Linhas(sem);
    // A mismatch in counts is reported, but the loop still goes on over the shorter of the two
    // lists.
    EXPECT_EQ(linhas.size(), mais.size()) << sem;
    for (std::size_t i = 0; i < linhas.size() && i < mais.size(); ++i) {
        // rfind takes the last `fim` on the line, so the text goes before the final "\r" or the
        // closing "}". For example, "A;1\r" with ";x" becomes "A;1;x\r".
        const std::size_t onde = linhas[i].rfind(fim);
        // An empty entry, or a line without `fim`, is kept unchanged. The JSON test uses this for
        // its opening and closing lines.
        r += mais[i].empty() || onde == std::string::npos
                 ? linhas[i]
                 : linhas[i].substr(0, onde) + mais[i] + linhas[i].substr(onde);
        r += '\n';
    }
    return r;
}

TEST(Extras, ExportaCsvColunasDepoisDoRegistro) {
    const TAntesDepois r = Roda2({"exporta"});
    ASSERT_EQ(r.Com.Codigo, 0) << r.Com.Erros;
    // The first CSV line is the header, so it gets the three extra titles. Each food row that
    // follows gets its three values, all joined with ";".
    std::vector<std::string> mais = {";" + TitulosExtras()[0] + ";" + TitulosExtras()[1] + ";" + TitulosExtras()[2]};
    for (const auto& v : ValoresExtras()) mais.push_back(";" + v[0] + ";" + v[1] + ";" + v[2]);
    EXPECT_EQ(r.Com.Saida, Acrescenta(r.Sem.Saida, mais, "\r"));
}

TEST(Extras, ExportaJsonPeloTitulo) {
    const TAntesDepois r = Roda2({"exporta", "--formato", "json"});
    ASSERT_EQ(r.Com.Codigo, 0) << r.Com.Erros;
    const auto objeto = [](const std::string& sodio, const std::string& colesterol, const std::string& zinco) {
        return ", \"extras\": {\"Sódio (mg)\": " + sodio + ", \"Colesterol (mg)\": " + colesterol +
               ", \"Zinco (mg)\": " + zinco + "}";
    };
    // The list holds "" for the opening line, one object per food, and "" for the closing line.
    // The expected values show the JSON forms: "." as the decimal point, null for a missing value,
    // and "Tr" kept as a quoted string.
    EXPECT_EQ(r.Com.Saida,
              Acrescenta(r.Sem.Saida,
                         {"", objeto("37", "0", "0.4"), objeto("null", "0", "0.20"), objeto("12.5", "\"Tr\"", "0.3"),
                          objeto("70", "0", "null"), objeto("null", "0", "2.6"), objeto("2", "0", "2.8"),
                          objeto("null", "null", "null"), objeto("94", "0", "0.47"), ""},
                         "}"));
}

TEST(Extras, ValidaInformaCadaProblema) {
    PastaTemp d;
    MontaPasta(d.Caminho(), AlimentosRanking(), GruposRanking());
    Grava(d / "ArqNutExt.dad", ArquivoExtras());
    // The food table's own problem (RUCULA's iron) first, as without the file.
    const std::string daTabela = "ArqIng.dad:8: campo 11 não é número nem \"n.d.\": \"tr\"\n";
    const TSaida r = Roda({"valida", d.Caminho()});
    EXPECT_EQ(r.Codigo, 1);
    EXPECT_EQ(r.Saida, daTabela + "ArqNutExt.dad:5: nenhum alimento tem o nome \"CHUCHU\"\n");

    Grava(d / "ArqNutExt.dad",
          "Alimento|S\xF3"
          "dio (mg)|Saturados\r\n"
          "COUVE|1,5|x\r\n"
          "AGRIAO|-2|Tr\r\n"
          "COUVE|3|NA\r\n");
    const TSaida ruim = Roda({"valida", d.Caminho()});
    EXPECT_EQ(ruim.Codigo, 1);
    // Each bad line gives one message, in file order: a header column without a unit, a field
    // outside the accepted tokens, a negative amount, and a repeated name that points back to its
    // first line. "Tr" and "NA" pass without any message.
    EXPECT_EQ(ruim.Saida,
              daTabela +
                  "ArqNutExt.dad:1: coluna 3 sem unidade entre parênteses: \"Saturados\"\n"
                  "ArqNutExt.dad:2: campo 3 não é número nem \"n.d.\", \"Tr\", \"NA\", \"*\" ou \"-\": \"x\"\n"
                  "ArqNutExt.dad:3: campo 2 quantidade negativa: \"-2\"\n"
                  "ArqNutExt.dad:4: nome igual ao da linha 2: \"COUVE\"\n");

    PastaTemp boa;
    std::vector<std::string> semTr = AlimentosRanking();
    // Dropping the last entry removes RUCULA, whose iron field is the table's own problem, so the
    // whole folder is valid and the run exits 0.
    semTr.pop_back();  // RUCULA
    MontaPasta(boa.Caminho(), semTr, GruposRanking());
    Grava(boa / "ArqNutExt.dad", "Alimento|Zinco (mg)\r\nCOUVE|0,3\r\n");
    const TSaida bom = Roda({"valida", boa.Caminho()});
    EXPECT_EQ(bom.Codigo, 0) << bom.Saida;
    EXPECT_EQ(bom.Saida, "OK: 7 alimentos, 2 grupos, 1 nutrientes extras\n");
}

}  // namespace
