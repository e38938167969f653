// Tables large enough to be worked in two halves give the same results as the one-by-one rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Apoio.h"
#include "CriUnit.h"
#include "DBUnit.h"
#include "EstDadUnit.h"
#include "FilUnit.h"
#include "Refeicao.h"
#include "Tabela.h"
#include "base/Paralelo.h"

namespace zavo {
namespace {

// Plain food lines with varied names (accents, case, blanks, hyphens) and group codes.
std::vector<std::string> Linhas(int n) {
    const char* palavras[] = {"arroz",
                              "FEIJ\xC3O",
                              "caf\xE9",
                              "p\xE3o",
                              "Ma\xE7\xE3",
                              "leite",
                              "couve-flor",
                              "COZIDO",
                              "cru",
                              "Integral",
                              "a\xE7\xFA"
                              "car"};
    std::mt19937 g(7);
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) {
        std::string nome;
        for (int k = 0; k < 3; ++k) nome += std::string(palavras[g() % 11]) + " ";
        nome += std::to_string(i);
        v.push_back(nome + "|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|sp|" + std::to_string(g() % 5));
    }
    return v;
}

class Grande : public ::testing::Test {
protected:
    static constexpr int kN = static_cast<int>(kMinimoParalelo) + 1234;
    teste::PastaTemp pasta;
    std::vector<std::string> planas = Linhas(kN);
    std::unique_ptr<TLisLin> LisIng, ChaIng;

    void SetUp() override {
        teste::Grava(pasta / "ArqIng.dad", teste::Cifrada(planas));
        CarIng(pasta / "ArqIng.dad", LisIng, ChaIng, nullptr);
    }
};

TEST_F(Grande, CarregaDecifraEOrdenaTudo) {
    ASSERT_EQ(LisIng->Count(), kN);
    std::vector<std::string> lidas(LisIng->Linhas().begin(), LisIng->Linhas().end());
    std::vector<std::string> esperadas = planas;
    std::sort(lidas.begin(), lidas.end());
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(lidas, esperadas);  // every line deciphered with its own index
    for (int i = 0; i + 1 < kN; ++i) ASSERT_LE(LisIng->Col().ComparaIcu((*LisIng)[i], (*LisIng)[i + 1]), 0) << i;
    ASSERT_EQ(ChaIng->Count(), kN);
    for (int i = 0; i < kN; ++i) ASSERT_EQ((*ChaIng)[i], ChaveIng((*LisIng)[i])) << i;
}

TEST_F(Grande, PassagemDeFiltroIgualAoTesteUmAUm) {
    struct Caso {
        int grupo;
        std::string palavras;
    };
    for (const Caso& caso :
         {Caso{-1, "ARROZ CRU"}, Caso{2, ""}, Caso{3, "CAFE COUVE-FLOR"}, Caso{-1, "ACUCAR 1"}, Caso{1, "  "}}) {
        TFiltro f;
        f.IndGru = caso.grupo;
        f.CodGru = caso.grupo >= 0 ? std::to_string(caso.grupo) : "";
        f.FilPal = true;
        f.TextoPal = caso.palavras;
        f.LisPal = SepPal(true, caso.palavras);
        TLisLin LisFil;
        MontaLisFil(*LisIng, f, LisFil, nullptr);
        std::vector<std::string_view> esperadas;
        for (std::string_view l : LisIng->Linhas())
            if ((f.IndGru < 0 || CamTex(20, l) == f.CodGru) && ConPal(CamTex(1, l), f.LisPal)) esperadas.push_back(l);
        ASSERT_EQ(std::vector<std::string_view>(LisFil.Linhas().begin(), LisFil.Linhas().end()), esperadas)
            << caso.palavras;
        EXPECT_TRUE(LisFil.Sorted());
    }
}

// The meal finder prepares its two halves on two threads: every search gives the lines the
// one-by-one rule gives, in order, names of the second half found as those of the first.
TEST_F(Grande, BuscaDeAlimentoIgualAoTesteUmAUm) {
    TTabela t;
    t.LisIng = std::move(LisIng);
    t.ChaIng = std::move(ChaIng);
    const TBuscaAlimento busca(t);
    for (const std::string texto : {"arroz cru", "caf\xE9 couve-flor 1", "ACUCAR 6", "FEIJAO 6000", "xyz"}) {
        std::vector<int> esperadas;
        for (int i = 0; i < kN; ++i)
            if (ConPal(CamTex(1, (*t.LisIng)[i]), PalavrasDigitadas(texto))) esperadas.push_back(i);
        std::size_t total = 0;
        EXPECT_EQ(busca.PorPalavras(texto, static_cast<std::size_t>(kN), &total), esperadas) << texto;
        EXPECT_EQ(total, esperadas.size());
    }
    for (const int i : {0, kN / 2 - 1, kN / 2, kN - 1}) {
        const std::string nome(CamTex(1, (*t.LisIng)[i]));
        EXPECT_EQ(busca.Exato(nome), i);
        EXPECT_EQ(busca.Unico(nome), i);
        const std::vector<std::string> perto = busca.Proximos(nome + "x");
        EXPECT_NE(std::find(perto.begin(), perto.end(), nome), perto.end()) << nome;
    }
}

// Each position the progress window is given, in order.
class PosicoesGravadas : public Progresso {
public:
    std::vector<int> posicoes;
    void Maximo(int) override {}
    void Mostra() override {}
    void Posicao(int p) override { posicoes.push_back(p); }
    void Fecha() override {}
};

// Two threads work, one reports: still a position for every line, in order, within the
// deciphering's share; then the sort takes the bar on, step by step, to 100.
TEST_F(Grande, ProgressoChegaAoFimComDuasMetades) {
    PosicoesGravadas carga;
    CarIng(pasta / "ArqIng.dad", LisIng, ChaIng, &carga);
    std::vector<int> esperadas;
    for (int i = 0; i < kN; ++i) esperadas.push_back(PosicaoProgresso(i, kN, kParteDecifra));
    ASSERT_GT(carga.posicoes.size(), esperadas.size());
    EXPECT_EQ(std::vector<int>(carga.posicoes.begin(), carga.posicoes.begin() + kN), esperadas);
    // The sort starts with the bar below 100 and moves it on.
    const std::vector<int> ordem(carga.posicoes.begin() + kN, carga.posicoes.end());
    EXPECT_LE(esperadas.back(), kParteDecifra);
    EXPECT_GT(ordem.front(), kParteDecifra);
    EXPECT_TRUE(std::is_sorted(ordem.begin(), ordem.end(), std::less_equal<int>())) << "never twice, never back";
    EXPECT_GE(ordem.size(), 10u);
    EXPECT_EQ(ordem.back(), 100);

    PosicoesGravadas passagem;
    TFiltro f;
    f.FilPal = true;
    f.LisPal = SepPal(true, "ARROZ");
    TLisLin LisFil;
    MontaLisFil(*LisIng, f, LisFil, &passagem);
    esperadas = {0};  // set before the window shows
    for (int k = 0; k < kN; ++k) esperadas.push_back(k);
    EXPECT_EQ(passagem.posicoes, esperadas);
}

// A sort on two threads reports from the calling one: thousandths that only grow, up to 1000.
TEST_F(Grande, OrdenacaoRelataOAvanco) {
    TLisLin l;
    for (const std::string& p : planas) l.Add(p);
    std::vector<int> milesimos;
    std::vector<std::string_view> chaves;
    ASSERT_TRUE(l.SetSortedComChaves(TamanhoChaveIng, chaves, [&](int m) { milesimos.push_back(m); }));
    ASSERT_GE(milesimos.size(), 10u);
    EXPECT_GT(milesimos.front(), 0);
    EXPECT_TRUE(std::is_sorted(milesimos.begin(), milesimos.end(), std::less_equal<int>()));
    EXPECT_EQ(milesimos.back(), 1000);
    ASSERT_EQ(chaves.size(), planas.size());
}

// Parts of any sizes (lines split by bytes are seldom split in halves): each position of the
// whole range once, in order, reported as the calling thread's part goes.
TEST(ProgressoDaMetade, CadaPosicaoUmaVezEmOrdem) {
    struct Caso {
        std::size_t aqui, n;
    };
    for (const Caso c : {Caso{1, 1}, Caso{5, 5}, Caso{5, 10}, Caso{5, 11}, Caso{3, 10}, Caso{7, 10}, Caso{1, 9},
                         Caso{9, 10}, Caso{1000, 1001}}) {
        std::vector<std::size_t> posicoes;
        for (std::size_t i = 0; i < c.aqui; ++i) {
            ProgressoDaMetade(i, c.aqui, c.n, [&](std::size_t p) { posicoes.push_back(p); });
            // Never ahead of the share of the range this part has reached.
            ASSERT_LE(posicoes.size() * c.aqui, (i + 1) * c.n) << c.aqui << " of " << c.n;
        }
        std::vector<std::size_t> esperadas(c.n);
        for (std::size_t k = 0; k < c.n; ++k) esperadas[k] = k;
        EXPECT_EQ(posicoes, esperadas) << c.aqui << " of " << c.n;
    }
}

}  // namespace
}  // namespace zavo
