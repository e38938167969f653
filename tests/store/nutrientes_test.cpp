// The sheet's value rows as columns: names users give them, ordering, places and sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "../casos/Csv.h"
#include "../casos/Ranking.h"
#include "Apoio.h"
#include "CampoPal.h"
#include "CodPag.h"
#include "EstDadUnit.h"
#include "FilUnit.h"
#include "Nutrientes.h"
#include "Ranqueia.h"
#include "base/Paralelo.h"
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
    TLisLin LisIng;
    for (const std::string& l : AlimentosRanking()) LisIng.Add(l);
    EXPECT_EQ(Ranqueia(GetParam(), LisIng, Nutrientes()), GetParam().linhas);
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
              "\xEF\xBB\xBFnome;valor\r\n\"Maçã, \"\"fuji\"\"\";2,5\r\na\tb;\u2265 10\r\nx;n.d.\r\n");
    EXPECT_EQ(FormataTabela(t, TFormatoTabela::Tsv), "nome\tvalor\nMaçã, \"fuji\"\t2,5\na b\t\u2265 10\nx\tn.d.\n");
}

// Row by row, the text taken out after each row, a table comes out as it does whole: rows of
// different lengths, a row of blanks only (cut to nothing), a column of numbers below a heading
// of text.
TEST(EscritaTabela, LinhaALinhaComoInteira) {
    const std::vector<std::vector<std::string>> t = {
        {"nutriente", "a", "total"}, {"Ferro (mg)", "2,5", "\u2265 2,5"}, {"", " "}, {"x", "tr", "", "n.d."}};
    for (const TFormatoTabela formato : {TFormatoTabela::Texto, TFormatoTabela::Csv, TFormatoTabela::Tsv}) {
        std::string saida, juntas;
        TEscritaTabela escrita(saida, formato);
        if (escrita.Alinha())
            for (const auto& linha : t) escrita.Mede(linha);
        for (const auto& linha : t) {
            escrita.Acrescenta(linha);
            juntas += saida;
            saida.clear();
        }
        EXPECT_EQ(juntas, FormataTabela(t, formato)) << static_cast<int>(formato);
    }
    EXPECT_EQ(FormataTabela(t, TFormatoTabela::Texto),
              "nutriente   a    total\n"
              "Ferro (mg)  2,5  \u2265 2,5\n"
              "\n"
              "x           tr          n.d.\n");
}

class CelulaPlanilha : public ::testing::TestWithParam<teste::TCasoCsv> {};

TEST_P(CelulaPlanilha, CsvTsvEVolta) {
    const teste::TCasoCsv& c = GetParam();
    EXPECT_EQ(CelulaCsv(c.Celula), c.Csv);
    EXPECT_EQ(CelulaTsv(c.Celula), c.Tsv);
    // Read back, the guard comes off and the cell is the same.
    EXPECT_EQ(TiraProtecao(ProtegeCelula(c.Celula)), c.Celula);
    const std::vector<std::vector<std::string>> t = {{"a", c.Celula}};
    EXPECT_EQ(FormataTabela(t, TFormatoTabela::Csv), std::string(kInicioCsv) + "a;" + c.Csv + "\r\n");
    EXPECT_EQ(FormataTabela(t, TFormatoTabela::Tsv), std::string("a\t") + c.Tsv + "\n");
}

INSTANTIATE_TEST_SUITE_P(Casos, CelulaPlanilha, ::testing::ValuesIn(teste::CasosCsv()),
                         [](const auto& i) { return std::string(i.param.Nome); });

}  // namespace
}  // namespace zavo

namespace zavo {
namespace {

// Values whose bits make the keys hard: signs, both zeros, neighbours that differ in the last
// bit of the extended type, the extremes of its range.
#if ZAVO_EXTENDIDO_NATIVO
TExtendido ValorDificil(std::mt19937& gerador) {
    const long double quarto = static_cast<long double>(gerador() % 500) / 4;
    switch (gerador() % 8) {
        case 0:
            return -quarto;
        case 1:
            return gerador() % 2 ? 0.0L : -0.0L;
        case 2:
            return std::nextafter(quarto, 1000.0L);
        case 3:
            return std::nextafter(-quarto, -1000.0L);
        case 4:
            return (gerador() % 2 ? 1 : -1) * std::numeric_limits<long double>::max() / (1 + gerador() % 3);
        case 5:
            return (gerador() % 2 ? 1 : -1) * std::numeric_limits<long double>::denorm_min() * (gerador() % 3);
        default:
            return quarto;
    }
}
#else
// The same kinds of value in the software format.
TExtenso ValorDificil(std::mt19937& gerador) {
    const TExtenso quarto = TExtenso::DeInteiro(gerador() % 500).DivididoPor(4);
    // The next value away from zero.
    const auto seguinte = [](TExtenso x) {
        if (x == TExtenso{}) return TExtenso::DasPartes(x.SinalExpoente(), 1);
        if (x.Mantissa() == ~std::uint64_t{0})
            return TExtenso::DasPartes(static_cast<std::uint16_t>(x.SinalExpoente() + 1), std::uint64_t{1} << 63);
        return TExtenso::DasPartes(x.SinalExpoente(), x.Mantissa() + 1);
    };
    const TExtenso sinal = gerador() % 2 ? TExtenso::DeInteiro(1) : -TExtenso::DeInteiro(1);
    switch (gerador() % 8) {
        case 0:
            return -quarto;
        case 1:
            return gerador() % 2 ? TExtenso{} : -TExtenso{};
        case 2:
            return seguinte(quarto);
        case 3:
            return -seguinte(quarto);
        case 4:
            return sinal * TExtenso::DasPartes(0x7FFE, ~std::uint64_t{0}).DivididoPor(1 + gerador() % 3);
        case 5:
            return sinal * TExtenso::DasPartes(0, 1) * TExtenso::DeInteiro(gerador() % 3);
        default:
            return quarto;
    }
}
#endif

// Both the small and the large way of ordering: the same order as a plain stable sort, ties by
// position, "n.d." and texts last in either direction.
TEST(OrdenaPorColuna, ComoUmaOrdenacaoEstavel) {
    std::mt19937 gerador(7);
    for (const std::size_t n : {std::size_t{3001}, std::size_t{200001}}) {
        TColuna c;
        for (std::size_t i = 0; i < n; ++i) {
            const auto r = gerador() % 10;
            c.Tipos.push_back(r == 0 ? TTipoValor::NaoDisponivel : r == 1 ? TTipoValor::Texto : TTipoValor::Numero);
            c.Numeros.push_back(c.Tipos.back() == TTipoValor::Numero ? ValorDificil(gerador) : TExtendido{});
        }
        for (bool crescente : {true, false}) {
            std::vector<int> esperada(n);
            for (std::size_t i = 0; i < n; ++i) esperada[i] = static_cast<int>(i);
            std::stable_sort(esperada.begin(), esperada.end(), [&](int a, int b) {
                const auto ta = c.Tipos[static_cast<std::size_t>(a)], tb = c.Tipos[static_cast<std::size_t>(b)];
                if (ta != tb) return ta < tb;
                if (ta != TTipoValor::Numero) return false;
                const TExtendido va = c.Numeros[static_cast<std::size_t>(a)],
                                 vb = c.Numeros[static_cast<std::size_t>(b)];
                return crescente ? va < vb : vb < va;
            });
            EXPECT_EQ(OrdenaPorColuna(c, crescente), esperada) << n << (crescente ? " ascending" : " descending");
        }
    }
}

}  // namespace
}  // namespace zavo

namespace zavo {
namespace {

// The rows in a plain stable sort of their field `campo`, taken as bytes.
std::vector<int> OrdemEstavelPorCampo(const std::vector<std::string_view>& vistas, int campo) {
    std::vector<int> ordem(vistas.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        return CamTex(campo, vistas[static_cast<std::size_t>(a)]) < CamTex(campo, vistas[static_cast<std::size_t>(b)]);
    });
    return ordem;
}

// The group column's order: by code as bytes, equal codes in the lines' order; a line without
// the field gives its last one, as CamTex reads it. The large table takes both threads.
TEST(OrdenaPorTexto, PorCodigoEstavel) {
    struct Caso {
        std::vector<std::string> codigos;  // field 2 of each line; "-" for a line with one field
        std::vector<int> ordem;
    };
    const std::vector<Caso> casos = {
        {{}, {}},
        {{"V", "L", "V", "L", "A"}, {4, 1, 3, 0, 2}},
        {{"B2", "B10", "b1", "B1"}, {3, 1, 0, 2}},
        {{"V", "-", "", "\xC9", "A"}, {2, 4, 1, 0, 3}},
    };
    for (const Caso& c : casos) {
        std::vector<std::string> linhas;
        for (const std::string& codigo : c.codigos) linhas.push_back(codigo == "-" ? "SO NOME" : "NOME|" + codigo);
        const std::vector<std::string_view> vistas(linhas.begin(), linhas.end());
        EXPECT_EQ(OrdenaPorTexto(vistas, 2), c.ordem) << testing::PrintToString(c.codigos);
    }
    std::mt19937 gerador(3);
    std::vector<std::string> linhas;
    for (int i = 0; i < 70001; ++i) linhas.push_back("NOME|" + std::to_string(gerador() % 40));
    const std::vector<std::string_view> vistas(linhas.begin(), linhas.end());
    EXPECT_EQ(OrdenaPorTexto(vistas, 2), OrdemEstavelPorCampo(vistas, 2));
}

}  // namespace
}  // namespace zavo

namespace zavo {
namespace {

// Enough lines for the two threads and a last block cut short: every line read as the sheet
// reads its value, each in its own position.
TEST(LeColuna, CadaLinhaNoSeuLugar) {
    std::vector<std::string> linhas;
    const std::size_t n = kMinimoParalelo + 8192 * 3 + 17;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string ferro = i % 7 == 0 ? "n.d." : i % 11 == 0 ? "tr" : std::to_string(i) + ",5";
        linhas.push_back(teste::AlimentoComFerro("A" + std::to_string(i), "V", ferro));
    }
    const std::vector<std::string_view> vistas(linhas.begin(), linhas.end());
    const TColuna c = LeColuna(vistas, 11);
    ASSERT_EQ(c.Numeros.size(), n);
    ASSERT_EQ(c.Tipos.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        const TTipoValor tipo = i % 7 == 0    ? TTipoValor::NaoDisponivel
                                : i % 11 == 0 ? TTipoValor::Texto
                                              : TTipoValor::Numero;
        ASSERT_EQ(c.Tipos[i], tipo) << i;
        ASSERT_TRUE(c.Numeros[i] == ExtendidoDe(tipo == TTipoValor::Numero ? static_cast<double>(i) + 0.5 : 0)) << i;
    }
}

}  // namespace
}  // namespace zavo

namespace zavo {
namespace {

// Lines that lie in memory in another order than the list's, as a list in name order holds the
// lines of a loaded table: each value still lands in its line's position, and the group order
// is still the plain stable sort's.
TEST(LeColuna, LinhasForaDaOrdemDaMemoria) {
    const std::size_t n = kMinimoParalelo + 8192 + 5;
    std::mt19937 gerador(5);
    std::string tabela;
    std::vector<std::size_t> inicio, tamanho;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string ferro = i % 7 == 0 ? "n.d." : std::to_string(i) + ",25";
        std::string linha = teste::AlimentoComFerro("A" + std::to_string(i), std::to_string(gerador() % 30), ferro);
        linha += std::string(gerador() % 90, 'x');  // lines of many sizes
        inicio.push_back(tabela.size());
        tamanho.push_back(linha.size());
        tabela += linha;
    }
    std::vector<std::size_t> lista(n);
    std::iota(lista.begin(), lista.end(), 0);
    std::shuffle(lista.begin(), lista.end(), gerador);
    std::vector<std::string_view> vistas;
    for (std::size_t k : lista) vistas.emplace_back(tabela.data() + inicio[k], tamanho[k]);

    const TColuna c = LeColuna(vistas, 11);
    ASSERT_EQ(c.Numeros.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = lista[i];
        ASSERT_EQ(c.Tipos[i], k % 7 == 0 ? TTipoValor::NaoDisponivel : TTipoValor::Numero) << i;
        ASSERT_TRUE(c.Numeros[i] == ExtendidoDe(k % 7 == 0 ? 0 : static_cast<double>(k) + 0.25)) << i;
    }

    EXPECT_EQ(OrdenaPorTexto(vistas, 20), OrdemEstavelPorCampo(vistas, 20));
}

}  // namespace
}  // namespace zavo
