// Meals: the meal file read and written, foods found by name and by words, and the totals of the
// shared cases (tests/casos/Refeicao.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../casos/Refeicao.h"
#include "Apoio.h"
#include "Carrega.h"
#include "CodPag.h"
#include "EstDadUnit.h"
#include "FilUnit.h"
#include "NumUnit.h"
#include "Nutrientes.h"
#include "Refeicao.h"
#include "Registro.h"

namespace zavo {

// Equality compares only name and grams, not the line numbers, so expected cases can leave lines
// out. LeDiaCasos checks the lines separately.
bool operator==(const TItemRefeicao& a, const TItemRefeicao& b) {
    return a.Nome == b.Nome && a.Gramas == b.Gramas;
}
bool operator==(const TRefeicao& a, const TRefeicao& b) {
    return a.Nome == b.Nome && a.Itens == b.Itens;
}
// PrintTo lets gtest show items and meals readably in failure messages.
void PrintTo(const TItemRefeicao& i, std::ostream* os) {
    *os << "{\"" << i.Nome << "\", " << i.Gramas << ", linha " << i.LinhaArquivo << "}";
}
void PrintTo(const TRefeicao& r, std::ostream* os) {
    *os << "[" << r.Nome << "] " << ::testing::PrintToString(r.Itens);
}

namespace {

using namespace teste;

// Each meal's total of a column as shown, then the day's when there are several meals.
std::vector<std::string> Totais(const TTabela& t, const TDia& dia, const TNutriente& n,
                                std::span<const TNutriente> colunas) {
    // k is the index of n inside colunas, found by pointer difference, so n must point into that
    // same vector, as AchaNutriente's result does.
    const std::size_t k = static_cast<std::size_t>(&n - colunas.data());
    std::vector<std::string> r;
    for (const TRefeicao& refeicao : dia.Refeicoes) r.push_back(TextoTotal(TotaisRefeicao(t, refeicao, colunas)[k], n));
    // The day's total is added only when there are several meals, so a one-meal case expects a
    // single string per nutrient.
    if (dia.Refeicoes.size() > 1) r.push_back(TextoTotal(TotaisDia(t, dia, colunas)[k], n));
    return r;
}

class CasosDeRefeicao : public ::testing::TestWithParam<CasoRefeicao> {};

// The shared cases: the meals as read, each food found, each total as worked out by hand.
TEST_P(CasosDeRefeicao, RefeicoesETotais) {
    const CasoRefeicao& c = GetParam();
    PastaTemp d;
    // Loads a table in the temporary folder with the extras file, whose extra nutrients then
    // appear in the columns NutrientesDe returns.
    const TTabela t = Carrega(d, ArquivoExtras());
    const std::vector<TNutriente> colunas = NutrientesDe(t.Extras.get());
    std::vector<TProblemaDados> problemas;
    TDia dia = LeDia(c.arquivo, problemas);
    EXPECT_TRUE(problemas.empty());
    ASSERT_EQ(dia.Refeicoes.size(), c.refeicoes.size());
    for (std::size_t m = 0; m < c.refeicoes.size(); ++m) {
        EXPECT_EQ(dia.Refeicoes[m].Nome, c.refeicoes[m]);
        EXPECT_EQ(dia.Refeicoes[m].Itens.size(), c.itens[m]);
    }
    const TBuscaAlimento busca(t);
    ResolveDia(dia, busca);
    for (const TRefeicao& r : dia.Refeicoes)
        for (const TItemRefeicao& item : r.Itens) EXPECT_GE(item.Linha, 0) << item.Nome;
    for (const auto& [nome, esperados] : c.totais) {
        // The case names nutrients in UTF-8, and they are converted with Utf8ParaCp1252 before the
        // lookup.
        const TNutriente* n = AchaNutriente(Utf8ParaCp1252(nome), colunas);
        ASSERT_NE(n, nullptr) << nome;
        EXPECT_EQ(Totais(t, dia, *n, colunas), esperados) << nome;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, CasosDeRefeicao, ::testing::ValuesIn(CasosRefeicao()), PeloNome());

// ---- the file ----

struct CasoLeDia {
    const char* nome;
    std::string texto;
    std::vector<TRefeicao> refeicoes;
    std::vector<int> linhas;  // each food's line in the file, in order
};

void PrintTo(const CasoLeDia& c, std::ostream* os) {
    *os << c.nome;
}

class LeDiaCasos : public ::testing::TestWithParam<CasoLeDia> {};

// What each kind of line reads as, and that the text written for it reads back the same.
TEST_P(LeDiaCasos, LeEVoltaIgual) {
    const CasoLeDia& c = GetParam();
    std::vector<TProblemaDados> problemas;
    const TDia dia = LeDia(c.texto, problemas);
    EXPECT_TRUE(problemas.empty());
    EXPECT_EQ(dia.Refeicoes, c.refeicoes);
    std::vector<int> linhas;
    for (const TRefeicao& r : dia.Refeicoes)
        for (const TItemRefeicao& item : r.Itens) linhas.push_back(item.LinhaArquivo);
    EXPECT_EQ(linhas, c.linhas);
    std::vector<TProblemaDados> denovo;
    // Round trip: the text TextoDia writes must read back to the same meals with no problems.
    EXPECT_EQ(LeDia(TextoDia(dia), denovo).Refeicoes, c.refeicoes);
    EXPECT_TRUE(denovo.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Arquivos, LeDiaCasos,
    ::testing::Values(
        CasoLeDia{"SemNomes", "couve ; 100\nespinafre;50,5\n", {{"", {{"couve", 100}, {"espinafre", 50.5}}}}, {1, 2}},
        CasoLeDia{"BomCrLfComentariosEBrancos",
                  "\xEF\xBB\xBF# almo\xC3\xA7o\r\n\r\n \t# outro\r\n\tcouve\t;\t100 \r\n  agriao ; 33.3",
                  {{"", {{"couve", 100}, {"agriao", 33.3}}}},
                  {4, 5}},
        CasoLeDia{"CrSozinhoELfCrSaoDuasQuebras",
                  "couve ; 1\rrucula ; 2\n\ragriao ; 3",
                  {{"", {{"couve", 1}, {"rucula", 2}, {"agriao", 3}}}},
                  {1, 2, 4}},
        CasoLeDia{"DuasRefeicoesComNome",
                  "[Caf\xC3\xA9 da manh\xC3\xA3]\ncouve ; 100\n[  Almo\xC3\xA7o\t]\nfeij\xC3\xA3o ; 80\n",
                  {{"Caf\xC3\xA9 da manh\xC3\xA3", {{"couve", 100}}}, {"Almo\xC3\xA7o", {{"feij\xC3\xA3o", 80}}}},
                  {2, 4}},
        CasoLeDia{"AlimentosAntesDoPrimeiroNome",
                  "couve ; 1\n[Jantar]\nagriao ; 2\n",
                  {{"", {{"couve", 1}}}, {"Jantar", {{"agriao", 2}}}},
                  {1, 3}},
        CasoLeDia{"RefeicoesVaziasENomeVazio",
                  "[]\n[Lanche]\n[ ]\ncouve ; 1\n",
                  {{"", {}}, {"Lanche", {}}, {"", {{"couve", 1}}}},
                  {4}},
        // The last ';' ends the name; a line that ends in ']' is a name even with a ';' inside.
        CasoLeDia{"PontoEVirgulaNoNome",
                  "PAO \"FRANCES\"; CASEIRO ; 75\n[x ; 5]\n[y] ; 2\n",
                  {{"", {{"PAO \"FRANCES\"; CASEIRO", 75}}}, {"x ; 5", {{"[y]", 2}}}},
                  {1, 3}},
        CasoLeDia{"ByteZeroTerminaOTexto",
                  std::string("couve ; 1\nagriao ; 2\0rucula ; 3\n", 32),
                  {{"", {{"couve", 1}, {"agriao", 2}}}},
                  {1, 2}},
        CasoLeDia{"NadaAlemDeComentarios", "# nada\n\n", {}, {}}),
    PeloNome());

// The text written: LF ends, a name line only where it is needed, grams with a decimal comma and
// never an exponent, line breaks in a name made blanks.
TEST(TextoDia, FormaEscrita) {
    TDia dia;
    // The first meal is unnamed, so it is written with no name line. 1e15 must be written without
    // an exponent, the LF in a name becomes a blank, and the empty third meal is written as "[]".
    dia.Refeicoes = {{"", {{"couve", 100}, {"agriao", 33.3}}},
                     {"Almo\xC3\xA7o", {{"feij\xC3\xA3o\npreto", 1e15}, {"sal", 0.000001}}},
                     {"", {}}};
    EXPECT_EQ(TextoDia(dia),
              "couve ; 100\nagriao ; 33,3\n[Almo\xC3\xA7o]\nfeij\xC3\xA3o preto ; 1000000000000000\n"
              "sal ; 0,000001\n[]\n");
    std::vector<TProblemaDados> problemas;
    // Gives the name the same blank form the writer produced, so the round-trip comparison below
    // can match.
    dia.Refeicoes[1].Itens[0].Nome = "feij\xC3\xA3o preto";
    // An empty first meal, or a first name that starts as a byte order mark, keep a name line.
    for (const TItemRefeicao& primeiro : {TItemRefeicao{"\xEF\xBB\xBFx", 1}, TItemRefeicao{}}) {
        dia.Refeicoes[0].Itens = {primeiro};
        // The empty TItemRefeicao stands for the empty-first-meal case, so its item list is
        // cleared rather than holding an unnamed food.
        if (primeiro.Nome.empty()) dia.Refeicoes[0].Itens.clear();
        EXPECT_EQ(TextoDia(dia).substr(0, 3), "[]\n");
        EXPECT_EQ(LeDia(TextoDia(dia), problemas).Refeicoes, dia.Refeicoes);
    }
    EXPECT_TRUE(problemas.empty());
}

// Lines that cannot be read are reported with their numbers and left out; the rest is read.
TEST(LeDia, ProblemasComALinha) {
    std::vector<TProblemaDados> problemas;
    const TDia dia = LeDia(
        "couve ; 100\nagriao 20\r\n[Almo\xC3\xA7o]\nfeijao ; muito\nrucula ; -5\nalface ; 1e3\n"
        "repolho ; \ncouve ; 2\n",
        problemas);
    ASSERT_EQ(problemas.size(), 5u);
    const std::vector<int> linhas = {problemas[0].Linha, problemas[1].Linha, problemas[2].Linha, problemas[3].Linha,
                                     problemas[4].Linha};
    EXPECT_EQ(linhas, (std::vector<int>{2, 4, 5, 6, 7}));
    EXPECT_EQ(problemas[0].Texto, "falta \"; gramas\" depois do nome");
    EXPECT_EQ(problemas[1].Texto, "gramas precisam de um número (vírgula ou ponto decimal): \"muito\"");
    EXPECT_EQ(problemas[3].Texto, "gramas precisam de um número (vírgula ou ponto decimal): \"1e3\"");
    EXPECT_EQ(dia.Refeicoes, (std::vector<TRefeicao>{{"", {{"couve", 100}}}, {"Almo\xC3\xA7o", {{"couve", 2}}}}));
}

// ---- finding foods ----

// The greens and beans with a second COUVE and twelve ARROZ (the list puts "COUVE MANTEIGA" before
// "COUVE": a blank comes before the field separator).
std::vector<std::string> AlimentosBusca() {
    // The ARROZ rows get two-digit numbers ("ARROZ 01" to "ARROZ 12"), so table order matches
    // numeric order in the expectations below.
    std::vector<std::string> a;
    for (int k = 1; k <= 12; ++k)
        a.push_back(AlimentoComFerro("ARROZ " + std::string(k < 10 ? "0" : "") + std::to_string(k), "L", "1"));
    for (const std::string& l : AlimentosRanking()) {
        a.push_back(l);
        // rfind at position 0 is a prefix test, which matches only the row whose name field is
        // exactly COUVE.
        if (l.rfind("COUVE|", 0) == 0) a.push_back(AlimentoComFerro("COUVE MANTEIGA", "V", "0,5"));
    }
    return a;
}

class BuscaAlimento : public ::testing::Test {
protected:
    // Members start in declaration order: d must exist before t is loaded into it, and busca is
    // built from t, so the order must not change.
    PastaTemp d;
    const TTabela t = Carrega(d, "", AlimentosBusca());
    const TBuscaAlimento busca{t};
    std::vector<std::string> Nomes(const std::vector<int>& linhas) const {
        std::vector<std::string> r;
        // Turns table row indices into their name fields, so expectations can be written as names.
        for (const int i : linhas) r.emplace_back(CamTex(kCampoNome, (*t.LisIng)[i]));
        return r;
    }
    // Row of the exact table name, used as the expected value; -1 would mean a missing name.
    int Linha(const std::string& nome) const { return AchaPorNome(t, nome); }
};

TEST_F(BuscaAlimento, ExatoPelaChave) {
    ASSERT_GE(Linha("COUVE"), 0);
    // Exato ignores case: "couve" and "Couve Manteiga" find their rows.
    EXPECT_EQ(busca.Exato("couve"), Linha("COUVE"));
    EXPECT_EQ(busca.Exato("Couve Manteiga"), Linha("COUVE MANTEIGA"));
    // The key counts accents and takes no part of a name.
    EXPECT_EQ(busca.Exato("FEIJ\xC3O PRETO"), -1);
    EXPECT_EQ(busca.Exato("FEIJAO"), -1);
    EXPECT_EQ(busca.Exato(""), -1);
}

struct CasoPalavras {
    const char* nome;
    std::string texto;  // CP1252
    std::size_t maximo;
    std::vector<std::string> achados;
    // The matches counted. As the cases show, counting stops one past maximo: 12 ARROZ rows with
    // maximo 3 give 4. So a total above maximo means there are more matches.
    std::size_t total;
};

void PrintTo(const CasoPalavras& c, std::ostream* os) {
    *os << c.nome;
}

class PorPalavras : public BuscaAlimento, public ::testing::WithParamInterface<CasoPalavras> {};

TEST_P(PorPalavras, NaOrdemDaTabelaAteOMaximo) {
    const CasoPalavras& c = GetParam();
    // Starts at 99 so the test sees the total overwritten even when nothing is found.
    std::size_t total = 99;
    EXPECT_EQ(Nomes(busca.PorPalavras(c.texto, c.maximo, &total)), c.achados);
    EXPECT_EQ(total, c.total);
    // Called again without the total pointer, which must give the same rows.
    EXPECT_EQ(Nomes(busca.PorPalavras(c.texto, c.maximo)), c.achados);
}

INSTANTIATE_TEST_SUITE_P(
    Palavras, PorPalavras,
    ::testing::Values(CasoPalavras{"AcentoEMinusculas", "feij\xE3o", 10, {"FEIJAO BRANCO", "FEIJAO PRETO"}, 2},
                      CasoPalavras{"TodasAsPalavrasEmQualquerOrdem", "pre  fei\t", 10, {"FEIJAO PRETO"}, 1},
                      CasoPalavras{"ParteDoNome", "ouv", 10, {"COUVE MANTEIGA", "COUVE"}, 2},
                      CasoPalavras{"HifenEBrancoDoNome", "couve-m", 10, {"COUVE MANTEIGA"}, 1},
                      CasoPalavras{"ParaNoMaximo", "arroz", 3, {"ARROZ 01", "ARROZ 02", "ARROZ 03"}, 4},
                      CasoPalavras{"MaximoExato", "couve", 2, {"COUVE MANTEIGA", "COUVE"}, 2},
                      CasoPalavras{"MaximoZero", "couve", 0, {}, 1}, CasoPalavras{"Nenhum", "abacaxi", 10, {}, 0},
                      CasoPalavras{"UmaPalavraFalta", "couve abacaxi", 10, {}, 0},
                      CasoPalavras{"SemPalavras", " \t ", 10, {}, 0},
                      // No word spans two names: "E\nA" would join COUVE and AGRIAO's lines.
                      CasoPalavras{"QuebraDeLinha", "E\nCOUVE", 10, {}, 0}),
    PeloNome());

TEST_F(BuscaAlimento, CandidatosEUnico) {
    // The exact name wins over the words, which find two.
    EXPECT_EQ(Nomes(busca.Candidatos("couve", 10)), (std::vector<std::string>{"COUVE"}));
    EXPECT_EQ(busca.Unico("couve"), Linha("COUVE"));
    EXPECT_EQ(busca.Unico("manteiga"), Linha("COUVE MANTEIGA"));
    EXPECT_EQ(busca.Unico("feij\xE3o preto"), Linha("FEIJAO PRETO"));
    // "feijao" finds two rows, so Unico gives -1, the same as finding none.
    EXPECT_EQ(busca.Unico("feijao"), -1);
    EXPECT_EQ(busca.Unico("abacaxi"), -1);
    std::size_t total = 0;
    // With maximo 0, "arroz" (twelve matches) and "couve" both report a total of 1, which is just
    // enough to tell "some" from "none".
    EXPECT_EQ(busca.Candidatos("arroz", 0, &total).size(), 0u);
    EXPECT_EQ(total, 1u);
    EXPECT_EQ(busca.Candidatos("couve", 0, &total).size(), 0u);
    EXPECT_EQ(total, 1u);
}

TEST_F(BuscaAlimento, ProximosPrimeiroOMaisPerto) {
    EXPECT_EQ(busca.Proximos("espinafe"), (std::vector<std::string>{"ESPINAFRE"}));
    EXPECT_EQ(busca.Proximos("RUCOLA"), (std::vector<std::string>{"RUCULA"}));
    EXPECT_EQ(busca.Proximos("abacaxi"), (std::vector<std::string>{}));
    // Three at most, nearest first: ARROZ 1 is one edit from ARROZ 01 and ARROZ 10 to 12.
    EXPECT_EQ(busca.Proximos("ARROZ 1"), (std::vector<std::string>{"ARROZ 01", "ARROZ 10", "ARROZ 11"}));
    // "arroz 13" is one edit from ARROZ 03, 10, 11 and 12; the three first in table order win.
    EXPECT_EQ(busca.Proximos("arroz 13"), (std::vector<std::string>{"ARROZ 03", "ARROZ 10", "ARROZ 11"}));
}

TEST_F(BuscaAlimento, ProblemaDoNome) {
    // An empty string means a single food was found; UTF-8 input such as "feijão preto" is
    // accepted.
    EXPECT_EQ(ProblemaDoNome("couve", busca), "");
    EXPECT_EQ(ProblemaDoNome("feij\xC3\xA3o preto", busca), "");
    // When nothing is found, the nearest names, if any, are added to the message.
    EXPECT_EQ(ProblemaDoNome("couvi", busca), "alimento não encontrado: \"couvi\"; os mais próximos: \"COUVE\"");
    EXPECT_EQ(ProblemaDoNome("abacaxi", busca), "alimento não encontrado: \"abacaxi\"");
    EXPECT_EQ(ProblemaDoNome("feij\xC3\xA3o", busca),
              "mais de um alimento para \"feij\xC3\xA3o\": \"FEIJAO BRANCO\", \"FEIJAO PRETO\"");
    std::string dez;
    for (int k = 1; k <= 10; ++k)
        dez += std::string(k > 1 ? ", " : "") + "\"ARROZ " + (k < 10 ? "0" : "") + std::to_string(k) + "\"";
    // Past ten candidates the list stops at ten and ends with " e outros".
    EXPECT_EQ(ProblemaDoNome("arroz", busca), "mais de um alimento para \"arroz\": " + dez + " e outros");
    // Exactly ten: no "e outros".
    EXPECT_EQ(ProblemaDoNome("arroz 0", busca), "mais de um alimento para \"arroz 0\": " + dez);
}

// Items the table does not hold, or whose words find several foods, stay with Linha -1, their
// names kept, and count in no total.
TEST_F(BuscaAlimento, ResolveEFaltantesForaDosTotais) {
    std::vector<TProblemaDados> problemas;
    // "arroz" matches twelve rows, so that item stays unresolved with Linha -1 like abacaxi.
    TDia dia = LeDia("couve ; 100\nabacaxi ; 50\narroz ; 10\n[Jantar]\nespinafre ; 50\n", problemas);
    ResolveDia(dia, busca);
    ASSERT_EQ(dia.Refeicoes.size(), 2u);
    const auto& itens = dia.Refeicoes[0].Itens;
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].Linha, Linha("COUVE"));
    EXPECT_EQ(itens[1].Linha, -1);
    EXPECT_EQ(itens[1].Nome, "abacaxi");
    EXPECT_EQ(itens[2].Linha, -1);
    EXPECT_EQ(dia.Refeicoes[1].Itens[0].Linha, Linha("ESPINAFRE"));
    EXPECT_EQ(ItensForaDaTabela(dia), 2);
    // Columns with no extras table, where the ferro column is looked up by name.
    const std::vector<TNutriente> colunas = NutrientesDe(nullptr);
    const std::size_t ferro = static_cast<std::size_t>(AchaNutriente("ferro", colunas) - colunas.data());
    EXPECT_EQ(TextoSoma(TotaisRefeicao(t, dia.Refeicoes[0], colunas)[ferro]), "2,50");
    EXPECT_EQ(TextoSoma(TotaisDia(t, dia, colunas)[ferro]), "3,75");
}

TEST(TextoTotal, LimiteInferiorNdZeroESemTotal) {
    const std::vector<TNutriente> colunas = NutrientesDe(nullptr);
    const TNutriente& ferro = *AchaNutriente("ferro", colunas);
    // Column 15 has Escala false; this test relies on that column showing no total text.
    const TNutriente& parte = colunas[15];
    ASSERT_FALSE(parte.Escala);
    const std::string couve = AlimentoComFerro("COUVE", "V", "2,50"), alface = AlimentoComFerro("ALFACE", "V", "n.d.");
    TSoma soma;
    // An empty sum shows "0" for ferro, and nothing for a column without Escala.
    EXPECT_EQ(TextoTotal(soma, ferro), "0");
    EXPECT_EQ(TextoTotal(soma, parte), "");
    Acrescenta(soma, ferro, alface, 100);
    // One food whose value is "n.d." makes the whole total "n.d.".
    EXPECT_EQ(TextoTotal(soma, ferro), "n.d.");
    Acrescenta(soma, ferro, couve, 50);
    // Adding 50 g of a food with 2,50 per 100 g adds 2.50 × 50 / 100 = 1.25. With one value
    // unknown, the total is shown as a lower bound.
    EXPECT_EQ(TextoTotal(soma, ferro), "\u2265 1,25");
    Acrescenta(soma, parte, couve, 50);
    EXPECT_EQ(TextoTotal(soma, parte), "");
}

TEST(PalavrasDigitadas, DobradasEmMaiusculasSemVazias) {
    // Splits on blanks and tabs, drops empty words, uppercases and removes accents.
    EXPECT_EQ(PalavrasDigitadas("  feij\xE3o\t\tpreto  cru "), (std::vector<std::string>{"FEIJAO", "PRETO", "CRU"}));
    // The hyphen is kept inside the word.
    EXPECT_EQ(PalavrasDigitadas("Ma\xE7\xE3-verde"), (std::vector<std::string>{"MACA-VERDE"}));
    EXPECT_TRUE(PalavrasDigitadas(" \t").empty());
}

TEST(FormataExato, ComoDigitadoSemExpoenteEIgualAoLer) {
    EXPECT_EQ(FormataExato(150.5, ','), "150,5");
    EXPECT_EQ(FormataExato(33.3, ','), "33,3");
    EXPECT_EQ(FormataExato(1e15, ','), "1000000000000000");
    // FormataGeral may use an exponent where FormataExato writes every digit.
    EXPECT_EQ(FormataGeral(1e15, ','), "1E15");
    EXPECT_EQ(FormataExato(0.000001, ','), "0,000001");
    EXPECT_EQ(FormataExato(1.5e-7, '.'), "0.00000015");
    EXPECT_EQ(FormataExato(0, ','), "0");
    // Numbers no one types, read back exactly all the same.
    for (const double g : {0.1 + 0.2, 1.7976931348623157e308, 4.9406564584124654e-324, 123456789.123456789}) {
        double lido = -1;
        ASSERT_TRUE(LePorcao(FormataExato(g, ','), lido)) << g;
        EXPECT_EQ(lido, g);
    }
}

}  // namespace
}  // namespace zavo
