// The sheet's value rows as columns: names users give them, ordering, places and sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "../casos/Ranking.h"
#include "Apoio.h"
#include "CampoPal.h"
#include "CodPag.h"
#include "EstDadUnit.h"
#include "FilUnit.h"
#include "Nutrientes.h"
#include "TabelaTexto.h"

namespace zavo {
namespace {

using namespace teste;

struct CasoNome {
    const char* nome;
    std::string dado;  // UTF-8
    int campo;         // 0: none
};

void PrintTo(const CasoNome& c, std::ostream* os) {
    *os << c.nome;
}

class NomeDoNutriente : public ::testing::TestWithParam<CasoNome> {};

TEST_P(NomeDoNutriente, AchaOCampo) {
    const TNutriente* n = AchaNutriente(Utf8ParaCp1252(GetParam().dado));
    if (GetParam().campo == 0) {
        EXPECT_EQ(n, nullptr);
        return;
    }
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Campo, GetParam().campo);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, NomeDoNutriente,
    ::testing::Values(CasoNome{"Palavra", "ferro", 11}, CasoNome{"RotuloDaFicha", "Ferro (mg)", 11},
                      CasoNome{"ComHifen", "vitamina-c", 16}, CasoNome{"ComBranco", "Vitamina B1", 13},
                      CasoNome{"SemAcento", "fosforo", 10}, CasoNome{"ComAcento", "Fósforo", 10},
                      CasoNome{"Maiusculas", "PROTEÍNAS", 4},
                      CasoNome{"UnidadeDaFicha", "retinol equivalente (mmg)", 12},
                      CasoNome{"ParteNaoComestivel", "parte-nao-comestivel", 17}, CasoNome{"SoOPrefixo", "vitamina", 0},
                      CasoNome{"UnidadeErrada", "ferro (g)", 0}, CasoNome{"Vazio", "", 0},
                      CasoNome{"SoSinais", "--", 0}, CasoNome{"ObservacoesNaoEhNutriente", "numero de observacoes", 0}),
    PeloNome());

// The ordering, the places and the values shown, through the list's own filter pass.
class OrdemDosCasos : public ::testing::TestWithParam<CasoRanking> {};

TEST_P(OrdemDosCasos, ComoORankingDaFerramenta) {
    const CasoRanking& c = GetParam();
    TLisLin LisIng;
    for (const std::string& l : AlimentosRanking()) LisIng.Add(l);
    TFiltro filtro;
    if (!c.grupo.empty()) {
        filtro.IndGru = 0;
        filtro.CodGru = c.grupo;
    }
    if (!c.palavras.empty()) {
        filtro.FilPal = true;
        filtro.LisPal = SepPal(true, TirAce(DigitaCampoPalavras(Utf8ParaCp1252(c.palavras))));
    }
    TLisLin LisFil;
    MontaLisFil(LisIng, filtro, LisFil, nullptr);
    const TNutriente* n = AchaNutriente(Utf8ParaCp1252(c.nutriente));
    ASSERT_NE(n, nullptr);
    const TColuna coluna = LeColuna(LisFil.Linhas(), n->Campo);
    const std::vector<int> ordem = OrdenaPorColuna(coluna, c.crescente);
    const std::vector<int> lugares = Lugares(coluna, ordem);
    const double porcao = c.porcao.empty() ? 100 : std::stod(c.porcao);
    std::vector<std::vector<std::string>> vistas;
    for (std::size_t k = 0; k < ordem.size(); ++k) {
        const std::string_view linha = LisFil[ordem[k]];
        vistas.push_back({lugares[k] ? std::to_string(lugares[k]) : "-", std::string(CamTex(1, linha)),
                          ValorMostrado(*n, linha, porcao)});
    }
    EXPECT_EQ(vistas, c.linhas);
}

INSTANTIATE_TEST_SUITE_P(Tabela, OrdemDosCasos, ::testing::ValuesIn(CasosRanking()), PeloNome());

TEST(TipoValor, NumeroNdOuTexto) {
    EXPECT_EQ(TipoValor("2,5"), TTipoValor::Numero);
    EXPECT_EQ(TipoValor("0.45"), TTipoValor::Numero);
    EXPECT_EQ(TipoValor(" 7"), TTipoValor::Numero);
    EXPECT_EQ(TipoValor("n.d."), TTipoValor::NaoDisponivel);
    EXPECT_EQ(TipoValor("N.D."), TTipoValor::Texto);
    EXPECT_EQ(TipoValor("tr"), TTipoValor::Texto);
    EXPECT_EQ(TipoValor(""), TTipoValor::Texto);
    EXPECT_EQ(TipoValor("1e999999"), TTipoValor::Texto);
}

TEST(Soma, CasasDaParteMaisPrecisaELimiteInferior) {
    const TNutriente& ferro = *AchaNutriente("ferro");
    TSoma soma;
    EXPECT_EQ(TextoSoma(soma), "n.d.");
    Acrescenta(soma, ferro, AlimentoComFerro("A", "V", "2,5"), 100);
    Acrescenta(soma, ferro, AlimentoComFerro("B", "V", "0,125"), 200);
    EXPECT_EQ(TextoSoma(soma), "2,750");
    EXPECT_FALSE(soma.Incompleta);
    Acrescenta(soma, ferro, AlimentoComFerro("C", "V", "n.d."), 100);
    EXPECT_TRUE(soma.Incompleta);
    EXPECT_EQ(TextoSoma(soma), "2,750");
}

TEST(FormataTabela, TresFormatos) {
    const std::vector<std::vector<std::string>> t = {
        {"nome", "valor"}, {"Maçã, \"fuji\"", "2,5"}, {"a\tb", "\u2265 10"}, {"x", "n.d."}};
    EXPECT_EQ(FormataTabela(t, TFormatoTabela::Texto),
              "nome          valor\n"
              "Maçã, \"fuji\"    2,5\n"
              "a\tb            \u2265 10\n"
              "x              n.d.\n");
    EXPECT_EQ(FormataTabela(t, TFormatoTabela::Csv),
              "nome,valor\r\n\"Maçã, \"\"fuji\"\"\",\"2,5\"\r\na\tb,\u2265 10\r\nx,n.d.\r\n");
    EXPECT_EQ(FormataTabela(t, TFormatoTabela::Tsv), "nome\tvalor\nMaçã, \"fuji\"\t2,5\na b\t\u2265 10\nx\tn.d.\n");
}

}  // namespace
}  // namespace zavo

namespace zavo {
namespace {

// Enough rows for the two threads: the same order as a plain stable sort, ties by position,
// "n.d." and texts last in either direction.
TEST(OrdenaPorColuna, GrandeComoUmaOrdenacaoEstavel) {
    std::mt19937 gerador(7);
    TColuna c;
    const std::size_t n = 200001;
    for (std::size_t i = 0; i < n; ++i) {
        const auto r = gerador() % 10;
        c.Tipos.push_back(r == 0 ? TTipoValor::NaoDisponivel : r == 1 ? TTipoValor::Texto : TTipoValor::Numero);
        c.Numeros.push_back(c.Tipos.back() == TTipoValor::Numero ? static_cast<long double>(gerador() % 500) / 4 : 0);
    }
    for (bool crescente : {true, false}) {
        std::vector<int> esperada(n);
        for (std::size_t i = 0; i < n; ++i) esperada[i] = static_cast<int>(i);
        std::stable_sort(esperada.begin(), esperada.end(), [&](int a, int b) {
            const auto ta = c.Tipos[static_cast<std::size_t>(a)], tb = c.Tipos[static_cast<std::size_t>(b)];
            if (ta != tb) return ta < tb;
            if (ta != TTipoValor::Numero) return false;
            const long double va = c.Numeros[static_cast<std::size_t>(a)], vb = c.Numeros[static_cast<std::size_t>(b)];
            return crescente ? va < vb : vb < va;
        });
        EXPECT_EQ(OrdenaPorColuna(c, crescente), esperada) << (crescente ? "ascending" : "descending");
    }
}

}  // namespace
}  // namespace zavo
