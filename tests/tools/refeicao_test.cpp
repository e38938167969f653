// refeicao on the shared meal cases (tests/casos/Refeicao.h): each meal's total column and the
// day's, and how a name that stands for no single food is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../casos/Refeicao.h"
#include "Ferramenta.h"

namespace {

using namespace zavo::teste;

std::vector<std::string> Celulas(const std::string& linha) {
    std::vector<std::string> r;
    std::size_t ini = 0;
    for (auto tab = linha.find('\t'); tab != std::string::npos; tab = linha.find('\t', ini)) {
        r.push_back(linha.substr(ini, tab - ini));
        ini = tab + 1;
    }
    r.push_back(linha.substr(ini));
    return r;
}

class CasosDeRefeicao : public ::testing::TestWithParam<CasoRefeicao> {};

// The totals as the store's cases give them, under "total" for a file with no meal's name, else
// under "total (NAME)" ("refeição N" for a meal with none) and, for several meals, "total do dia".
TEST_P(CasosDeRefeicao, ColunasDeTotal) {
    const CasoRefeicao& c = GetParam();
    PastaTemp d;
    MontaPasta(d.Caminho(), AlimentosRanking(), GruposRanking());
    Grava(d / "ArqNutExt.dad", ArquivoExtras());
    Grava(d / "dia.txt", c.arquivo);
    const TSaida r = Roda({"refeicao", d.Caminho(), d / "dia.txt", "--formato", "tsv"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(r.Erros, "");
    const std::vector<std::string> linhas = Linhas(r.Saida);
    ASSERT_FALSE(linhas.empty());
    const std::vector<std::string> cabecalho = Celulas(linhas[0]);
    std::vector<std::size_t> colunas;
    std::vector<std::string> titulos, esperados;
    for (std::size_t k = 0; k < cabecalho.size(); ++k)
        if (cabecalho[k].rfind("total", 0) == 0) colunas.push_back(k);
    for (std::size_t m = 0; m < c.refeicoes.size(); ++m) {
        if (c.refeicoes.size() == 1 && c.refeicoes[m].empty())
            esperados.push_back("total");
        else
            esperados.push_back("total (" +
                                (c.refeicoes[m].empty() ? "refeição " + std::to_string(m + 1) : c.refeicoes[m]) + ")");
    }
    if (c.refeicoes.size() > 1) esperados.push_back("total do dia");
    for (const std::size_t k : colunas) titulos.push_back(cabecalho[k]);
    EXPECT_EQ(titulos, esperados);
    // Each meal's foods stand before its total.
    std::size_t antes = 0;
    for (std::size_t m = 0; m < c.refeicoes.size(); ++m) {
        EXPECT_EQ(colunas[m], antes + c.itens[m] + 1) << m;
        antes = colunas[m];
    }
    for (const auto& [nome, totais] : c.totais) {
        std::vector<std::string> achados;
        for (const std::string& l : Linhas(r.Saida)) {
            const std::vector<std::string> celulas = Celulas(l);
            if (celulas[0] != nome) continue;
            for (const std::size_t k : colunas) achados.push_back(k < celulas.size() ? celulas[k] : "(falta)");
        }
        EXPECT_EQ(achados, totais) << nome;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, CasosDeRefeicao, ::testing::ValuesIn(CasosRefeicao()), PeloNome());

// A name is its food's exact name, or words that find one food: several are listed (up to ten),
// none gives the nearest names; each with its line, exit 1, nothing written.
TEST(Refeicao, VariosOuNenhumComALinha) {
    PastaTemp d;
    std::vector<std::string> alimentos;
    for (int k = 1; k <= 11; ++k)
        alimentos.push_back(AlimentoComFerro("ARROZ " + std::string(k < 10 ? "0" : "") + std::to_string(k), "L", "1"));
    alimentos.insert(alimentos.end(), AlimentosRanking().begin(), AlimentosRanking().end());
    MontaPasta(d.Caminho(), alimentos, GruposRanking());
    Grava(d / "r.txt",
          "[Almo\xC3\xA7o]\nfeij\xC3\xA3o preto ; 100\npreto feijao ; 1\nfeij\xC3\xA3o ; 10\n[Jantar]\narroz ; 5\n"
          "espinafe ; 10\n");
    const TSaida r = Roda({"refeicao", d.Caminho(), d / "r.txt"});
    EXPECT_EQ(r.Codigo, 1);
    EXPECT_EQ(r.Saida, "");
    std::string dez;
    for (int k = 1; k <= 10; ++k)
        dez += std::string(k > 1 ? ", " : "") + "\"ARROZ " + (k < 10 ? "0" : "") + std::to_string(k) + "\"";
    const std::string a = "zavo-dados: " + (d / "r.txt");
    EXPECT_EQ(r.Erros, a + ":4: mais de um alimento para \"feijão\": \"FEIJAO BRANCO\", \"FEIJAO PRETO\"\n" + a +
                           ":6: mais de um alimento para \"arroz\": " + dez + " e outros\n" + a +
                           ":7: alimento não encontrado: \"espinafe\"; os mais próximos: \"ESPINAFRE\"\n");
}

}  // namespace
