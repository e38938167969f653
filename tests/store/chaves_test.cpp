// Keys of lines whose keys come in any order: the same list as adding them one by one to a
// sorted list, which keeps the first of equal keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CriUnit.h"
#include "DBUnit.h"
#include "EstDadUnit.h"
#include "base/Paralelo.h"
#include "Apoio.h"

namespace zavo {
namespace {

// The rule as stated: each key added in turn to a sorted list.
std::vector<std::string_view> UmAUm(const TLisLin& linhas) {
    TLisLin chaves;
    chaves.SetSorted(true);
    for (std::string_view l : linhas.Linhas()) chaves.AddDe(linhas, ChaveIng(l));
    return {chaves.Linhas().begin(), chaves.Linhas().end()};
}

// The same rule with an ordered set (an insert keeps the element already held), for tables too
// large for the one-by-one list under the sanitizers.
std::vector<std::string_view> UmAUmConjunto(const TLisLin& linhas) {
    const Colacao& col = linhas.Col();
    auto menor = [&col](std::string_view a, std::string_view b) { return col.Menor(a, b); };
    std::set<std::string_view, decltype(menor)> chaves(menor);
    for (std::string_view l : linhas.Linhas()) chaves.insert(ChaveIng(l));
    return {chaves.begin(), chaves.end()};
}

struct TCasoChaves {
    const char* Nome;
    std::vector<std::string> Chaves;
    std::vector<std::size_t> Ficam;  // positions of the keys that stay, in the result's order
};

class ChavesDistintasCaso : public ::testing::TestWithParam<TCasoChaves> {};

TEST_P(ChavesDistintasCaso, IgualAoUmAUm) {
    const TCasoChaves& c = GetParam();
    std::vector<std::string_view> k(c.Chaves.begin(), c.Chaves.end());
    ChavesDistintas(Colacao::Padrao(), k);
    ASSERT_EQ(k.size(), c.Ficam.size());
    for (std::size_t i = 0; i < k.size(); ++i) EXPECT_EQ(k[i].data(), c.Chaves[c.Ficam[i]].data()) << i << ": " << k[i];
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ChavesDistintasCaso,
    ::testing::Values(TCasoChaves{"Vazia", {}, {}}, TCasoChaves{"Crescente", {"a|", "b|", "c|"}, {0, 1, 2}},
                      TCasoChaves{"Decrescente", {"c|", "b|", "a|"}, {2, 1, 0}},
                      // Equal under the comparison: the first added stays, wherever the others stand.
                      TCasoChaves{"IguaisFicaAPrimeira", {"B|", "a|", "b|", "A|", "c|"}, {1, 0, 4}},
                      TCasoChaves{"SoAcentosDiferem", {"\xC1|", "A|", "a|", "\xE1|"}, {1, 0}},
                      TCasoChaves{"ChavesVazias", {"", "b|", "", "a|"}, {0, 3, 1}}),
    [](const auto& info) { return std::string(info.param.Nome); });

// Names that differ only in accents, field 2 numbered against the order of their keys: the
// sorted lines give their keys in falling order. Some names come twice, in capitals and small
// letters (equal keys).
std::vector<std::string> LinhasHostis(int n) {
    int letras = 1;
    while ((1 << letras) < n) ++letras;
    std::vector<std::string> nomes;
    std::mt19937 g(11);
    for (int i = 0; static_cast<int>(nomes.size()) < n; ++i) {
        std::string nome;
        for (int b = 0; b < letras; ++b) nome += (i >> b) & 1 ? "\xC1" : "A";
        nomes.push_back(nome);
        if (g() % 16 == 0 && static_cast<int>(nomes.size()) < n) {
            for (char& c : nome) c = c == 'A' ? 'a' : '\xE1';
            nomes.push_back(nome);
        }
    }
    const Colacao& col = Colacao::Padrao();
    std::vector<std::size_t> ordem(nomes.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](std::size_t a, std::size_t b) { return col.Menor(nomes[a] + "|", nomes[b] + "|"); });
    std::vector<std::string> linhas(nomes.size());
    for (std::size_t r = 0; r < ordem.size(); ++r) {
        std::string num = std::to_string(ordem.size() - r);
        num.insert(0, 8 - num.size(), '0');
        linhas[ordem[r]] = nomes[ordem[r]] + "|" + num + "|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|sp|1";
    }
    std::shuffle(linhas.begin(), linhas.end(), g);
    return linhas;
}

class ChavesHostis : public ::testing::TestWithParam<int> {};

TEST_P(ChavesHostis, CarIngDaAsChavesDoUmAUm) {
    const int n = GetParam();
    teste::PastaTemp pasta;
    const std::vector<std::string> planas = LinhasHostis(n);
    std::string bytes;
    for (std::size_t i = 0; i < planas.size(); ++i) bytes += CifLin(static_cast<int>(i), planas[i]) + "\r\n";
    teste::Grava(pasta / "ArqIng.dad", bytes);
    std::unique_ptr<TLisLin> LisIng, ChaIng;
    CarIng(pasta / "ArqIng.dad", LisIng, ChaIng, nullptr);
    ASSERT_EQ(LisIng->Count(), n);

    // The case this is about: keys falling along the sorted lines.
    int caem = 0;
    for (int i = 0; i + 1 < n; ++i)
        caem += LisIng->Col().Compara(ChaveIng((*LisIng)[i]), ChaveIng((*LisIng)[i + 1])) > 0;
    ASSERT_GT(caem, n * 9 / 10);

    const std::vector<std::string_view> esperadas = UmAUmConjunto(*LisIng);
    if (n <= 2000) {
        const std::vector<std::string_view> lista = UmAUm(*LisIng);
        ASSERT_EQ(lista.size(), esperadas.size());
        for (std::size_t i = 0; i < lista.size(); ++i) ASSERT_EQ(lista[i].data(), esperadas[i].data()) << i;
    }
    ASSERT_LT(esperadas.size(), static_cast<std::size_t>(n));  // some keys were equal
    ASSERT_EQ(ChaIng->Count(), static_cast<int>(esperadas.size()));
    for (std::size_t i = 0; i < esperadas.size(); ++i)
        ASSERT_EQ((*ChaIng)[static_cast<int>(i)].data(), esperadas[i].data()) << i << ": " << esperadas[i];
    EXPECT_TRUE(ChaIng->Sorted());
}

// The small one stays on one thread; the large one is worked in two halves.
INSTANTIATE_TEST_SUITE_P(Tamanhos, ChavesHostis, ::testing::Values(2000, static_cast<int>(kMinimoParalelo) + 4464));

// Keys in order but for one place: equal keys early, at the junction of the two halves, or late;
// or a run of empty lines (all with the same empty key) before the foods.
struct TCasoQuebra {
    const char* Nome;
    int Vazias;    // empty lines
    int Repetido;  // sorted position of a name that comes twice; -1: none
    // Names that share their first 30 letters; or each name also in a second spelling that
    // differs only in an accent (a key of its own, equal on every primary weight).
    enum { Curtos, Longos, Acentos } Nomes = Curtos;
};

class ChavesQuaseEmOrdem : public ::testing::TestWithParam<TCasoQuebra> {};

TEST_P(ChavesQuaseEmOrdem, CarIngDaAsChavesDoUmAUm) {
    const TCasoQuebra& c = GetParam();
    const int distintos = static_cast<int>(kMinimoParalelo) + 1001;
    std::vector<std::string> planas(static_cast<std::size_t>(c.Vazias));
    int nomes = 0;
    for (int i = 0; i < distintos; ++i) {
        char num[16];
        std::snprintf(num, sizeof num, "%07d", i);
        const std::string nome = (c.Nomes == TCasoQuebra::Longos ? std::string(30, 'N') : std::string("N")) + num;
        std::vector<std::string> grafias{nome};
        if (c.Nomes == TCasoQuebra::Acentos) grafias.push_back("\xD1" + nome.substr(1));
        for (const std::string& g : grafias) {
            planas.push_back(g + "|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|sp|1");
            if (i == c.Repetido) planas.push_back(g + "|0|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|sp|1");
            ++nomes;
        }
    }
    std::shuffle(planas.begin(), planas.end(), std::mt19937(5));
    teste::PastaTemp pasta;
    std::string bytes;
    for (std::size_t i = 0; i < planas.size(); ++i) bytes += CifLin(static_cast<int>(i), planas[i]) + "\r\n";
    teste::Grava(pasta / "ArqIng.dad", bytes);
    std::unique_ptr<TLisLin> LisIng, ChaIng;
    CarIng(pasta / "ArqIng.dad", LisIng, ChaIng, nullptr);
    ASSERT_EQ(LisIng->Count(), static_cast<int>(planas.size()));
    const std::vector<std::string_view> esperadas = UmAUmConjunto(*LisIng);
    ASSERT_EQ(esperadas.size(), static_cast<std::size_t>(nomes + (c.Vazias > 0 ? 1 : 0)));
    ASSERT_EQ(ChaIng->Count(), static_cast<int>(esperadas.size()));
    for (std::size_t i = 0; i < esperadas.size(); ++i)
        ASSERT_EQ((*ChaIng)[static_cast<int>(i)].data(), esperadas[i].data()) << i << ": " << esperadas[i];
}

// The halves meet at the middle of the sorted lines: with one name twice among the others, the
// two copies stand at positions (names + 1) / 2 - 1 and (names + 1) / 2.
INSTANTIATE_TEST_SUITE_P(Casos, ChavesQuaseEmOrdem,
                         ::testing::Values(TCasoQuebra{"EmOrdem", 0, -1}, TCasoQuebra{"RepetidoNoInicio", 0, 3},
                                           TCasoQuebra{"RepetidoNaJuncao", 0,
                                                       (static_cast<int>(kMinimoParalelo) + 1002) / 2 - 1},
                                           TCasoQuebra{"RepetidoNoFim", 0, static_cast<int>(kMinimoParalelo) + 999},
                                           TCasoQuebra{"MuitasVazias", 3 * static_cast<int>(kMinimoParalelo), -1},
                                           TCasoQuebra{"NomesLongosEmOrdem", 0, -1, TCasoQuebra::Longos},
                                           TCasoQuebra{"NomesLongosRepetidoNoFim", 0,
                                                       static_cast<int>(kMinimoParalelo) + 999, TCasoQuebra::Longos},
                                           TCasoQuebra{"AcentosEmOrdem", 0, -1, TCasoQuebra::Acentos},
                                           TCasoQuebra{"AcentosRepetidoNoInicio", 0, 3, TCasoQuebra::Acentos}),
                         [](const auto& info) { return std::string(info.param.Nome); });

}  // namespace
}  // namespace zavo
