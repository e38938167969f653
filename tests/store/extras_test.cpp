// The extra nutrients file: its columns, each food's values found through the keys, and the
// extras as columns like the sheet's (rankings, comparisons, sums).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../casos/Extras.h"
#include "Apoio.h"
#include "Carrega.h"
#include "CodPag.h"
#include "EstDadUnit.h"
#include "Extras.h"
#include "Nutrientes.h"
#include "Ranqueia.h"
#include "Tabela.h"

namespace zavo {
namespace {

using namespace teste;

class CarExtOrdem : public ::testing::TestWithParam<bool> {};

// The food file in the list's order, or reversed (its lines then lie in memory out of the
// keys' order): each food finds its values either way.
TEST_P(CarExtOrdem, ColunasEValoresDeCadaAlimento) {
    PastaTemp d;
    std::vector<std::string> alimentos = AlimentosRanking();
    if (GetParam()) std::reverse(alimentos.begin(), alimentos.end());
    const TTabela t = Carrega(d, ArquivoExtras(), alimentos);
    ASSERT_TRUE(t.Extras);
    const TExtras& e = *t.Extras;
    ASSERT_EQ(e.Colunas().size(), 3u);
    EXPECT_EQ(e.Colunas()[0].Nome,
              "S\xF3"
              "dio");
    EXPECT_EQ(e.Colunas()[0].Unidade, "mg");
    EXPECT_EQ(e.Colunas()[0].Titulo, Utf8ParaCp1252(TitulosExtras()[0]));
    for (int i = 0; i < t.LisIng->Count(); ++i) {
        std::vector<std::string> vistos;
        for (int j = 0; j < 3; ++j) vistos.emplace_back(e.Valor(i, j));
        EXPECT_EQ(vistos, ValoresExtras()[static_cast<std::size_t>(i)]) << (*t.LisIng)[i];
        // A food line of the table, or a copy of it, finds its own position.
        EXPECT_EQ(e.Alimento((*t.LisIng)[i]), i);
        EXPECT_EQ(e.Alimento(std::string((*t.LisIng)[i])), i);
    }
    EXPECT_EQ(e.Alimento(AlimentoComFerro("CHUCHU", "V", "1")), -1);
    EXPECT_EQ(e.Valor(-1, 0), "n.d.");
}

INSTANTIATE_TEST_SUITE_P(Arquivo, CarExtOrdem, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Invertido" : "NaOrdem"; });

TEST(CarExt, SemArquivoNadaMudaENadaECriado) {
    PastaTemp d;
    const TTabela t = Carrega(d, "");
    EXPECT_FALSE(t.Extras);
    EXPECT_FALSE(std::filesystem::exists(d.Caminho() + "/ArqNutExt.dad"));
    EXPECT_EQ(NutrientesDe(t.Extras.get()).size(), Nutrientes().size());
}

// Any line end, the first of two lines with one name, a heading alone meaning no extras.
TEST(CarExt, QuebrasRepetidosECabecalhoSozinho) {
    {
        PastaTemp d;
        const TTabela t = Carrega(d, "Alimento|Zinco (mg)\rCOUVE|1,5\nCOUVE|9\r\nagriao|4\n");
        ASSERT_TRUE(t.Extras);
        EXPECT_EQ(t.Extras->Valor(2, 0), "1,5");
        // The name exactly as the food's: another case is no food of the table.
        EXPECT_EQ(t.Extras->Valor(0, 0), "n.d.");
    }
    {
        PastaTemp d;
        const TTabela t = Carrega(d, "Alimento\r\n");
        ASSERT_TRUE(t.Extras);
        EXPECT_TRUE(t.Extras->Vazia());
        EXPECT_EQ(NutrientesDe(t.Extras.get()).size(), Nutrientes().size());
    }
}

TEST(ColunaExt, NomeEUnidade) {
    EXPECT_EQ(TExtras::ColunaDe(" Vitamina D (\xB5g) ").Nome, "Vitamina D");
    EXPECT_EQ(TExtras::ColunaDe(" Vitamina D (\xB5g) ").Unidade, "\xB5g");
    EXPECT_EQ(TExtras::ColunaDe("Saturados").Nome, "Saturados");
    EXPECT_EQ(TExtras::ColunaDe("Saturados").Unidade, "");
}

TEST(ProblemaDoValorExt, NumerosETextosDaTabela) {
    for (const char* bom : {"12,5", "0", "", "n.d.", "Tr", "NA", "*", "-"})
        EXPECT_EQ(ProblemaDoValorExt(bom), "") << bom;
    EXPECT_EQ(ProblemaDoValorExt("-3"), "quantidade negativa");
    EXPECT_NE(ProblemaDoValorExt("tr"), "");
    EXPECT_NE(ProblemaDoValorExt("12.5.1"), "");
}

// The extras by name, as the sheet's nutrients are named; a sheet's name still means the sheet's.
TEST(NutrientesDe, ExtrasPeloNomeDepoisDosDaFicha) {
    PastaTemp d;
    const TTabela t = Carrega(d, ArquivoExtras());
    const std::vector<TNutriente> colunas = NutrientesDe(t.Extras.get());
    ASSERT_EQ(colunas.size(), Nutrientes().size() + 3);
    for (const char* nome : {"sodio",
                             "S\xF3"
                             "dio (mg)",
                             "SODIO"}) {
        const TNutriente* n = AchaNutriente(nome, colunas);
        ASSERT_NE(n, nullptr) << nome;
        EXPECT_EQ(n, &colunas[Nutrientes().size()]);
        EXPECT_EQ(NomeNutriente(*n),
                  "S\xF3"
                  "dio (mg)");
    }
    EXPECT_EQ(AchaNutriente("ferro", colunas)->Campo, 11);
    EXPECT_EQ(AchaNutriente("sodio (g)", colunas), nullptr);
    EXPECT_EQ(AchaNutriente("sodio"), nullptr);
}

class RankingExtras : public ::testing::TestWithParam<CasoRanking> {};

TEST_P(RankingExtras, OrdemLugaresEValores) {
    PastaTemp d;
    const TTabela t = Carrega(d, ArquivoExtras());
    EXPECT_EQ(Ranqueia(GetParam(), *t.LisIng, NutrientesDe(t.Extras.get())), GetParam().linhas);
}

INSTANTIATE_TEST_SUITE_P(Tabela, RankingExtras, ::testing::ValuesIn(CasosRankingExtras()), PeloNome());

// Compared and summed as the sheet's amounts: scaled, the stored decimals, a lower bound past "n.d.".
TEST(NutrientesDe, ComparacaoESoma) {
    PastaTemp d;
    const TTabela t = Carrega(d, ArquivoExtras());
    const std::vector<TNutriente> colunas = NutrientesDe(t.Extras.get());
    const std::vector<std::string_view> linhas = {(*t.LisIng)[0], (*t.LisIng)[2], (*t.LisIng)[6]};
    const auto tabela = TabelaComparacao(linhas, 200, colunas);
    const auto daFicha = TabelaComparacao(linhas, 200);
    ASSERT_EQ(tabela.size(), daFicha.size() + 3);
    EXPECT_TRUE(std::equal(daFicha.begin(), daFicha.end(), tabela.begin()));
    EXPECT_EQ(tabela[daFicha.size()], (std::vector<std::string>{"S\xF3"
                                                                "dio (mg)",
                                                                "74", "25,0", "n.d."}));
    EXPECT_EQ(tabela.back(), (std::vector<std::string>{"Zinco (mg)", "0,8", "0,6", "n.d."}));

    const TNutriente& sodio = *AchaNutriente("sodio", colunas);
    TSoma soma;
    Acrescenta(soma, sodio, (*t.LisIng)[0], 50);   // 18,5
    Acrescenta(soma, sodio, (*t.LisIng)[2], 200);  // 25,0
    EXPECT_EQ(TextoSoma(soma), "43,5");
    EXPECT_FALSE(soma.Incompleta);
    Acrescenta(soma, sodio, (*t.LisIng)[6], 100);  // REPOLHO: no line
    EXPECT_TRUE(soma.Incompleta);
}

}  // namespace
}  // namespace zavo
