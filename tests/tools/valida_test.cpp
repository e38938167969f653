// valida on clean folders and on folders with one kind of problem each.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Ferramenta.h"

namespace {

using namespace zavo::teste;

// The small table without its food of an unknown group.
std::vector<std::string> Limpos() {
    // Copies the first four lines of Alimentos() into a new vector, so each test can change its
    // own lines before the folder is written.
    return {Alimentos().begin(), Alimentos().begin() + 4};
}

// The four clean lines plus the two added here give the 6 alimentos the OK line counts. The 2
// grupos are the lines Grupos() supplies.
TEST(Valida, PastaLimpaSaiComZero) {
    PastaTemp d;
    std::vector<std::string> a = Limpos();
    // Numbers as the tables write them, "n.d.", and nothing where the share and the count may
    // be empty; a number of 15 characters, the widest the sheet shows.
    a.push_back("Caf\xE9 torrado|419|5,0|0,1|10|3|0,15|2|3|4|5|6|7|8|9|12345678901,234||n.d.|Coffea arabica|A");
    // The texts the tables print for a value: trace, not applicable, under review, none.
    a.push_back("Sal grosso|Tr|NA|*|-|Tr|NA|*|-|n.d.|Tr|NA|*|-|n.d.|Tr|NA|*|n.d.|A");
    // The folder holds exactly these lines, so any problem valida reported would come from the two
    // added lines.
    MontaPasta(d.Caminho(), a, Grupos());
    const TSaida r = Roda({"valida", d.Caminho()});
    // The captured output and errors are printed only when the exit code differs, to show what
    // valida complained about.
    EXPECT_EQ(r.Codigo, 0) << r.Saida << r.Erros;
    EXPECT_EQ(r.Saida, "OK: 6 alimentos, 2 grupos\n");
    EXPECT_EQ(r.Erros, "");
}

// One broken folder: Estraga changes the clean line lists before they are written. The test then
// needs one output line that starts with Inicio and also contains Trecho.
struct TCasoProblema {
    const char* Nome;
    std::function<void(std::vector<std::string>& alimentos, std::vector<std::string>& grupos)> Estraga;
    const char* Inicio;  // how the problem's line starts
    const char* Trecho;  // and a part of its text
};

// gtest calls this to name a failing parameter. Only Nome is printed, since the std::function
// member has nothing readable to show.
void PrintTo(const TCasoProblema& c, std::ostream* os) {
    *os << c.Nome;
}

class Problema : public ::testing::TestWithParam<TCasoProblema> {};

// Every case must exit 1 with nothing on the error stream, and the problem must be named in the
// output. This separates data problems from the exit-2 errors tested further down.
TEST_P(Problema, SaiComUmENomeiaALinha) {
    const TCasoProblema& c = GetParam();
    PastaTemp d;
    std::vector<std::string> a = Limpos();
    std::vector<std::string> g = Grupos();
    // Estraga runs on the test's own copies before MontaPasta, so the written file already holds
    // the broken line.
    c.Estraga(a, g);
    MontaPasta(d.Caminho(), a, g);
    const TSaida r = Roda({"valida", d.Caminho()});
    EXPECT_EQ(r.Codigo, 1) << r.Saida << r.Erros;
    // Problems in the data go to standard output. The error stream stays empty, unlike the
    // unreadable-file case, which writes only there.
    EXPECT_EQ(r.Erros, "");
    bool achou = false;
    // rfind(Inicio, 0) == 0 is a starts-with test. Both parts must hold on the same line, so a
    // line number and a text found on different lines do not count.
    for (const std::string& l : Linhas(r.Saida))
        achou = achou || (l.rfind(c.Inicio, 0) == 0 && l.find(c.Trecho) != std::string::npos);
    EXPECT_TRUE(achou) << r.Saida;
}

// The two lines differ in the second byte of the name and in the second field (1 against 2). The
// ordering case below appends them in this order.
const std::string kPao = "P\xE3o|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|0|1||A";
const std::string kPaoSemAcento = "Pao|2|2|3|4|5|6|7|8|9|10|11|12|13|14|15|0|1||A";

INSTANTIATE_TEST_SUITE_P(
    Tabela, Problema,
    ::testing::Values(
        TCasoProblema{"DezenoveCampos",
                      [](auto& a, auto&) { a[1] = "ARROZ|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|0|1|A"; },
                      "ArqIng.dad:2: ", "19 campos"},
        TCasoProblema{"ValorQueNaoENumero",
                      [](auto& a, auto&) { a[2] = "Uva|1|2|3|4|1,2x|6|7|8|9|10|11|12|13|14|15|0|1||B"; },
                      "ArqIng.dad:3: ", "campo 6"},
        // The sheet would read these as numbers, but no table writes them so: an export would
        // not know what they are.
        TCasoProblema{"BrancoAntes", [](auto& a, auto&) { a[0] = "Uva|1| 2|3|4|5|6|7|8|9|10|11|12|13|14|15|0|1||B"; },
                      "ArqIng.dad:1: ", "campo 3 não é número nem \"n.d.\": \" 2\""},
        TCasoProblema{"Expoente", [](auto& a, auto&) { a[0] = "Uva|1|2|1E1|4|5|6|7|8|9|10|11|12|13|14|15|0|1||B"; },
                      "ArqIng.dad:1: ", "campo 4 não é número"},
        TCasoProblema{"ComMais", [](auto& a, auto&) { a[0] = "Uva|1|2|3|+4|5|6|7|8|9|10|11|12|13|14|15|0|1||B"; },
                      "ArqIng.dad:1: ", "campo 5 não é número"},
        TCasoProblema{"VirgulaNoFim", [](auto& a, auto&) { a[0] = "Uva|1|2|3|4|5,|6|7|8|9|10|11|12|13|14|15|0|1||B"; },
                      "ArqIng.dad:1: ", "campo 6 não é número"},
        TCasoProblema{"SemInteiro", [](auto& a, auto&) { a[0] = "Uva|1|2|3|4|5|,6|7|8|9|10|11|12|13|14|15|0|1||B"; },
                      "ArqIng.dad:1: ", "campo 7 não é número"},
        TCasoProblema{"Negativo", [](auto& a, auto&) { a[0] = "Uva|1|2|3|4|5|6|-0,1|8|9|10|11|12|13|14|15|0|1||B"; },
                      "ArqIng.dad:1: ", "campo 8 quantidade negativa: \"-0,1\""},
        TCasoProblema{"ParteNegativa", [](auto& a, auto&) { a[0] = "Uva|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|-5|1||B"; },
                      "ArqIng.dad:1: ", "campo 17 quantidade negativa"},
        TCasoProblema{"LargoDemaisParaAFicha",
                      [](auto& a, auto&) { a[0] = "Uva|1|2|3|4|5|6|7|8|9|1234567890123456|11|12|13|14|15|0|1||B"; },
                      "ArqIng.dad:1: ", "campo 11 número com mais de 15 caracteres"},
        TCasoProblema{"ObservacoesQueNaoSaoNumero",
                      [](auto& a, auto&) { a[0] = "Uva|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|0|muitas||B"; },
                      "ArqIng.dad:1: ", "campo 18 não é número"},
        TCasoProblema{"ValorVazio", [](auto& a, auto&) { a[0] = "Uva|1|2|3|4|5|6|7|8|9|10|11|12|13|14||0|1||B"; },
                      "ArqIng.dad:1: ", "campo 16"},
        TCasoProblema{"NomesIguaisNaComparacao",
                      [](auto& a, auto&) { a.push_back("arroz polido|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|0|1||A"); },
                      "ArqIng.dad:5: ", "linha 2"},
        TCasoProblema{"CodigosDeGrupoIguais", [](auto&, auto& g) { g.push_back("a|OUTRO"); },
                      "ArqGruIng.dad:3: ", "linha 2"},
        TCasoProblema{"GrupoDesconhecido",
                      [](auto& a, auto&) { a[3] = "Uva|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|0|1||Z"; },
                      "ArqIng.dad:4: ", "\"Z\""},
        TCasoProblema{"GrupoSoPorMaiusculas",
                      [](auto& a, auto&) { a[3] = "Uva|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|0|1||b"; },
                      "ArqIng.dad:4: ", "\"b\""},
        // The whole lines sort Pão before Pao (1 < 2) but the keys Pao| before Pão|.
        TCasoProblema{"LinhasForaDaOrdemDasChaves",
                      [](auto& a, auto&) {
                          a.push_back(kPao);
                          a.push_back(kPaoSemAcento);
                      },
                      "ArqIng.dad:5: ", "ordem"},
        TCasoProblema{"ByteZero", [](auto& a, auto&) { a[2] = "Uva|1" + std::string(1, '\0') + "|x"; },
                      "ArqIng.dad:3: ", "byte zero"},
        TCasoProblema{"GrupoSemBarra", [](auto&, auto& g) { g.push_back("C FRUTAS"); },
                      "ArqGruIng.dad:3: ", "sem \"|\""},
        TCasoProblema{"TabelaVazia", [](auto& a, auto&) { a.clear(); }, "ArqIng.dad: ", "nenhum"}),
    PeloNome());

// A file that cannot be read is no problem of the data but an error: exit 2, one line.
TEST(Valida, ArquivoOuPastaQueFaltaEErro) {
    PastaTemp d;
    MontaPasta(d.Caminho(), Limpos(), Grupos());
    // Only the groups file is missing, so the error must name its full path, on a single line of
    // the error stream.
    fs::remove(d / "ArqGruIng.dad");
    const TSaida r = Roda({"valida", d.Caminho()});
    EXPECT_EQ(r.Codigo, 2);
    EXPECT_EQ(r.Saida, "");
    EXPECT_EQ(r.Erros, "zavo-dados: arquivo não encontrado: " + (d / "ArqGruIng.dad") + "\n");

    // For a folder that does not exist, only the exit code, the empty output and a single error
    // line are checked, not the exact text.
    const TSaida semPasta = Roda({"valida", d / "nao-existe"});
    EXPECT_EQ(semPasta.Codigo, 2);
    EXPECT_EQ(semPasta.Saida, "");
    EXPECT_TRUE(UmaLinha(semPasta.Erros)) << semPasta.Erros;
    // Checking a missing folder must not create it.
    EXPECT_FALSE(fs::exists(d / "nao-existe"));
}

// ArqIng.dad is removed and the result of the run is ignored: the only check is that valida did
// not write the file back.
TEST(Valida, NaoEscreveNaPasta) {
    PastaTemp d;
    MontaPasta(d.Caminho(), Limpos(), Grupos());
    fs::remove(d / "ArqIng.dad");
    Roda({"valida", d.Caminho()});
    EXPECT_FALSE(fs::exists(d / "ArqIng.dad"));
}

}  // namespace
