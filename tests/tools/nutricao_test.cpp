// ranking, compara and refeicao on a small table with known answers.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "../casos/Extras.h"
#include "../casos/Ranking.h"
#include "Ferramenta.h"

namespace {

using namespace zavo::teste;

// The case's ranking of the small table, with that extra nutrients file (none when empty).
void ConfereRanking(const CasoRanking& c, const std::string& extras) {
    PastaTemp d;
    MontaPasta(d.Caminho(), AlimentosRanking(), GruposRanking());
    if (!extras.empty()) Grava(d / "ArqNutExt.dad", extras);
    std::vector<std::string> args = {"ranking", d.Caminho(), "--nutriente", c.nutriente, "--formato", "tsv"};
    if (!c.grupo.empty()) args.insert(args.end(), {"--grupo", c.grupo});
    if (!c.palavras.empty()) args.insert(args.end(), {"--palavras", c.palavras});
    if (c.crescente) args.push_back("--crescente");
    if (!c.porcao.empty()) args.insert(args.end(), {"--porcao", c.porcao});
    const TSaida r = Roda(args);
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    // The group column: the name of the food's group.
    std::map<std::string, std::string> grupoDe, nomeDoGrupo;
    for (const std::string& g : GruposRanking()) nomeDoGrupo[g.substr(0, g.find('|'))] = g.substr(g.find('|') + 1);
    for (const std::string& a : AlimentosRanking())
        grupoDe[a.substr(0, a.find('|'))] = nomeDoGrupo.at(a.substr(a.rfind('|') + 1));
    std::vector<std::string> esperadas;
    for (const auto& l : c.linhas) esperadas.push_back(l[0] + "\t" + l[1] + "\t" + grupoDe.at(l[1]) + "\t" + l[2]);
    std::vector<std::string> vistas = Linhas(r.Saida);
    ASSERT_FALSE(vistas.empty());
    vistas.erase(vistas.begin());  // the heading
    EXPECT_EQ(vistas, esperadas);
}

class Ranking : public ::testing::TestWithParam<CasoRanking> {};

TEST_P(Ranking, LugaresNomesEValoresComoAFichaMostra) {
    ConfereRanking(GetParam(), "");
}

INSTANTIATE_TEST_SUITE_P(Tabela, Ranking, ::testing::ValuesIn(CasosRanking()), PeloNome());

class RankingExtras : public ::testing::TestWithParam<CasoRanking> {};

TEST_P(RankingExtras, PeloNomeDoNutrienteExtra) {
    ConfereRanking(GetParam(), ArquivoExtras());
}

INSTANTIATE_TEST_SUITE_P(Tabela, RankingExtras, ::testing::ValuesIn(CasosRankingExtras()), PeloNome());

TEST(Ranking, TopCorta) {
    PastaTemp d;
    MontaPasta(d.Caminho(), AlimentosRanking(), GruposRanking());
    const TSaida r = Roda({"ranking", d.Caminho(), "--nutriente", "ferro", "--top", "2"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(r.Saida,
              "posição  alimento      grupo        Ferro (mg)\n"
              "      1  FEIJAO PRETO  LEGUMINOSAS         6,5\n"
              "      2  AGRIAO        VERDURAS           3,10\n");
}

// --grupo takes a group's code or its name, accents, letter case and blanks around set aside; a
// name that two groups share asks for the code.
TEST(Ranking, GrupoPeloCodigoOuPeloNome) {
    PastaTemp d;
    MontaPasta(d.Caminho(), AlimentosRanking(), {"L|LEGUMINOSAS", "V|VERDURAS", "X|Leguminosas "});
    const auto ranking = [&](const std::string& grupo) {
        return Roda({"ranking", d.Caminho(), "--nutriente", "ferro", "--grupo", grupo, "--formato", "tsv"});
    };
    const TSaida porCodigo = ranking("V");
    ASSERT_EQ(porCodigo.Codigo, 0) << porCodigo.Erros;
    EXPECT_EQ(Linhas(porCodigo.Saida).size(), 7u) << porCodigo.Saida;
    for (const char* nome : {"VERDURAS", "verduras", "  Verduras ", "VÉRDURAS"}) {
        const TSaida r = ranking(nome);
        EXPECT_EQ(r.Codigo, 0) << nome << ": " << r.Erros;
        EXPECT_EQ(r.Saida, porCodigo.Saida) << nome;
    }
    const TSaida ambiguo = ranking("leguminosas");
    EXPECT_EQ(ambiguo.Codigo, 2);
    EXPECT_EQ(ambiguo.Erros, "zavo-dados: mais de um grupo tem o nome leguminosas (códigos L, X): dê o código\n");
    const TSaida lista = Roda({"lista", d.Caminho(), "--grupo", "verduras"});
    EXPECT_EQ(lista.Codigo, 0) << lista.Erros;
    EXPECT_EQ(Linhas(lista.Saida).size(), 6u) << lista.Saida;
}

struct CasoUso {
    const char* nome;
    std::vector<std::string> args;  // after the folder
    std::string erro;               // the start of the message
};

void PrintTo(const CasoUso& c, std::ostream* os) {
    *os << c.nome;
}

class UsoRuim : public ::testing::TestWithParam<CasoUso> {};

// A usage error: exit 2, one line, nothing on standard output.
TEST_P(UsoRuim, SaiComDois) {
    PastaTemp d;
    MontaPasta(d.Caminho(), AlimentosRanking(), GruposRanking());
    std::vector<std::string> args = {GetParam().args[0], d.Caminho()};
    args.insert(args.end(), GetParam().args.begin() + 1, GetParam().args.end());
    const TSaida r = Roda(args);
    EXPECT_EQ(r.Codigo, 2);
    EXPECT_EQ(r.Saida, "");
    EXPECT_TRUE(UmaLinha(r.Erros)) << r.Erros;
    EXPECT_EQ(r.Erros.rfind("zavo-dados: " + GetParam().erro, 0), 0u) << r.Erros;
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, UsoRuim,
    ::testing::Values(
        CasoUso{"NutrienteDesconhecido",
                {"ranking", "--nutriente", "zinco"},
                "ranking: nutriente desconhecido: zinco (os nomes: energia, umidade, carboidratos, proteinas, "
                "lipidios, cinzas, fibra-alimentar, calcio, fosforo, ferro, retinol-equivalente, vitamina-b1, "
                "vitamina-b2, niacina, vitamina-c, parte-nao-comestivel)"},
        CasoUso{"SemNutriente", {"ranking"}, "ranking: falta --nutriente NOME"},
        CasoUso{"TopZero", {"ranking", "--nutriente", "ferro", "--top", "0"}, "ranking: --top precisa"},
        CasoUso{"FormatoDesconhecido",
                {"ranking", "--nutriente", "ferro", "--formato", "xml"},
                "ranking: --formato precisa de texto, csv ou tsv: xml"},
        CasoUso{"GrupoDesconhecido", {"ranking", "--nutriente", "ferro", "--grupo", "X"}, "grupo desconhecido: X"},
        CasoUso{"ComparaSemNomes", {"compara"}, "compara: faltam argumentos"},
        CasoUso{"ComparaNomeDesconhecido", {"compara", "COUVE", "COUVI"}, "alimento não encontrado: COUVI"}),
    PeloNome());

TEST(Compara, LadoALadoNaPorcao) {
    PastaTemp d;
    MontaPasta(d.Caminho(), AlimentosRanking(), GruposRanking());
    const TSaida r = Roda({"compara", d.Caminho(), "couve", "ALFACE", "--porcao", "200", "--formato", "csv"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    const auto l = Linhas(r.Saida);
    ASSERT_EQ(l.size(), 17u) << r.Saida;
    EXPECT_EQ(l[0], "\xEF\xBB\xBFnutriente;COUVE;ALFACE\r");
    EXPECT_EQ(l[1], "Energia (Kcal);50;50\r");
    EXPECT_EQ(l[10], "Ferro (mg);5,00;n.d.\r");
    EXPECT_EQ(l[15], "Vitamina C (mg);193,4;n.d.\r");
    EXPECT_EQ(l[16], "Parte não comestível (%);10;10\r");  // as stored, not scaled
}

struct CasoRefeicao {
    const char* nome;
    std::string arquivo;
    std::string ferro;  // the iron row, tab-separated
    std::string energia;
};

void PrintTo(const CasoRefeicao& c, std::ostream* os) {
    *os << c.nome;
}

class Refeicao : public ::testing::TestWithParam<CasoRefeicao> {};

TEST_P(Refeicao, CadaLinhaEOTotal) {
    PastaTemp d;
    MontaPasta(d.Caminho(), AlimentosRanking(), GruposRanking());
    Grava(d / "refeicao.txt", GetParam().arquivo);
    const TSaida r = Roda({"refeicao", d.Caminho(), d / "refeicao.txt", "--formato", "tsv"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    const auto l = Linhas(r.Saida);
    ASSERT_EQ(l.size(), 17u) << r.Saida;
    EXPECT_EQ(l[1], GetParam().energia);
    EXPECT_EQ(l[10], GetParam().ferro);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, Refeicao,
    ::testing::Values(CasoRefeicao{"Numeros", "couve ; 100\nESPINAFRE;50\n", "Ferro (mg)\t2,50\t1,3\t3,75",
                                   "Energia (Kcal)\t25\t13\t38"},
                      CasoRefeicao{"ComentarioBrancoCrLfEVirgula",
                                   "\xEF\xBB\xBF# almo\xC3\xA7o\r\n\r\n  couve ; 12,5 \r\n", "Ferro (mg)\t0,31\t0,31",
                                   "Energia (Kcal)\t3\t3"},
                      CasoRefeicao{"UmaParteND", "alface ; 100\ncouve ; 100\n", "Ferro (mg)\tn.d.\t2,50\t\u2265 2,50",
                                   "Energia (Kcal)\t25\t25\t50"},
                      CasoRefeicao{"SoND", "alface ; 10\n", "Ferro (mg)\tn.d.\tn.d.", "Energia (Kcal)\t3\t3"},
                      CasoRefeicao{"SoCr", "couve ; 100\rESPINAFRE;50\r", "Ferro (mg)\t2,50\t1,3\t3,75",
                                   "Energia (Kcal)\t25\t13\t38"},
                      CasoRefeicao{"LfCrSaoDuasQuebras", "couve ; 100\n\rESPINAFRE;50", "Ferro (mg)\t2,50\t1,3\t3,75",
                                   "Energia (Kcal)\t25\t13\t38"},
                      CasoRefeicao{"TextoConta", "rucula ; 100\nagriao ; 100\n", "Ferro (mg)\ttr\t3,10\t\u2265 3,10",
                                   "Energia (Kcal)\t25\t25\t50"}),
    PeloNome());

// A name the table lacks, or a line without grams, is a problem of the file's data: each one
// with its line, the nearest names, exit 1, nothing on standard output.
TEST(Refeicao, ProblemasComALinha) {
    PastaTemp d;
    MontaPasta(d.Caminho(), AlimentosRanking(), GruposRanking());
    Grava(d / "r.txt", "couve ; 100\ncouvi ; 10\nagriao 20\nfeijao preto ; muito\n");
    const TSaida r = Roda({"refeicao", d.Caminho(), d / "r.txt"});
    EXPECT_EQ(r.Codigo, 1);
    EXPECT_EQ(r.Saida, "");
    const std::string a = "zavo-dados: " + (d / "r.txt");
    EXPECT_EQ(r.Erros, a + ":2: alimento não encontrado: \"couvi\"; os mais próximos: \"COUVE\"\n" + a +
                           ":3: falta \"; gramas\" depois do nome\n" + a +
                           ":4: gramas precisam de um número (vírgula ou ponto decimal): \"muito\"\n");
}

// Suggestions are near names only, and a long unknown name is echoed cut, with none.
TEST(Refeicao, SugestoesPertoENomesLongosCortados) {
    PastaTemp d;
    MontaPasta(d.Caminho(), AlimentosRanking(), GruposRanking());
    const std::string longo = "feij\xC3\xA3o" + std::string(8000, 'x');
    Grava(d / "r.txt", "espinafe ; 10\nfeijao pretu ; 10\nabacaxi ; 10\n" + longo + " ; 10\n");
    const TSaida r = Roda({"refeicao", d.Caminho(), d / "r.txt"});
    EXPECT_EQ(r.Codigo, 1);
    const std::string a = "zavo-dados: " + (d / "r.txt");
    EXPECT_EQ(r.Erros, a + ":1: alimento não encontrado: \"espinafe\"; os mais próximos: \"ESPINAFRE\"\n" + a +
                           ":2: alimento não encontrado: \"feijao pretu\"; os mais próximos: \"FEIJAO PRETO\"\n" + a +
                           ":3: alimento não encontrado: \"abacaxi\"\n" + a + ":4: alimento não encontrado: \"" +
                           longo.substr(0, 61) + "\u2026\"\n");
}

// The whole output of a meal, in each format, as the command wrote it before it wrote a row at a
// time: on the sample table, and on a small one with blanks, quotes, ";", a tab, an accent, a
// formula-like name, "tr", "n.d." and lower-bound totals, read through every kind of line end; and
// a day of named meals on the small one, an empty meal among them, with the day's total.
// The expected files sit beside the meal files in tests/tools/refeicao.
const std::string kRefeicoes = ZAVO_FONTE_DIR "/tests/tools/refeicao/";

// The small table's plain lines, one per line of pequena.tab, as a data folder.
void MontaPequena(const std::string& pasta) {
    std::vector<std::string> alimentos;
    for (const std::string& l : Linhas(Le(kRefeicoes + "pequena.tab"))) alimentos.push_back(l);
    MontaPasta(pasta, alimentos, {"B|BEBIDAS", "F|FRUTAS", "L|LEGUMINOSAS", "P|PAES", "V|VERDURAS"});
}

struct CasoSaidaRefeicao {
    const char* nome;
    std::string refeicao;  // the meal file and the expected output's name, without extension
    bool amostra;          // on the sample table, else the small one
};

void PrintTo(const CasoSaidaRefeicao& c, std::ostream* os) {
    *os << c.nome;
}

class SaidaRefeicao : public ::testing::TestWithParam<CasoSaidaRefeicao> {};

TEST_P(SaidaRefeicao, ByteAByteEmCadaFormato) {
    const CasoSaidaRefeicao& c = GetParam();
    PastaTemp d;
    const std::string pasta = c.amostra ? std::string(ZAVO_BIN_DIR "/app/Tabelas/IFCT2017") : d.Caminho();
    if (!c.amostra) MontaPequena(pasta);
    for (const std::string formato : {"texto", "csv", "tsv"}) {
        const TSaida r = Roda({"refeicao", pasta, kRefeicoes + c.refeicao + ".txt", "--formato", formato});
        ASSERT_EQ(r.Codigo, 0) << r.Erros;
        EXPECT_EQ(r.Erros, "");
        EXPECT_EQ(r.Saida, Le(kRefeicoes + c.refeicao + "." + formato)) << formato;
    }
}

INSTANTIATE_TEST_SUITE_P(Arquivos, SaidaRefeicao,
                         ::testing::Values(CasoSaidaRefeicao{"Amostra", "amostra", true},
                                           CasoSaidaRefeicao{"Pequena", "pequena", false},
                                           CasoSaidaRefeicao{"DiaComNomes", "dia", false}),
                         PeloNome());

class ErrosRefeicao : public ::testing::TestWithParam<std::string> {};

// A meal file with problems: every message in the file's order, and nothing on standard output.
TEST_P(ErrosRefeicao, MensagensComoAntes) {
    PastaTemp d;
    MontaPequena(d.Caminho());
    const std::string arquivo = kRefeicoes + GetParam() + ".txt";
    const TSaida r = Roda({"refeicao", d.Caminho(), arquivo});
    EXPECT_EQ(r.Codigo, 1);
    EXPECT_EQ(r.Saida, "");
    // The expected messages name the file as "NAME.txt"; the run names its whole path.
    std::string esperado = Le(kRefeicoes + GetParam() + ".erros");
    const std::string curto = "zavo-dados: " + GetParam() + ".txt:", longo = "zavo-dados: " + arquivo + ":";
    for (auto p = esperado.find(curto); p != std::string::npos; p = esperado.find(curto, p + longo.size()))
        esperado.replace(p, curto.size(), longo);
    EXPECT_EQ(r.Erros, esperado);
}

INSTANTIATE_TEST_SUITE_P(Arquivos, ErrosRefeicao, ::testing::Values("erros", "zero"));

}  // namespace
