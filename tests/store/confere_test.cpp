// The table checks (ConfereTabelas): exact problems for tables whose keys come in order, where
// the checks of equal keys and of the key order need no sort of their own, and for tables where
// they do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Apoio.h"
#include "Confere.h"

namespace zavo {
namespace {

using teste::Alimento;

struct TCasoConfere {
    const char* nome;
    std::vector<std::string> ing, gru;
    std::vector<std::string> problemas;  // "arquivo:linha: texto"
};

std::vector<std::string> Problemas(const TCasoConfere& c) {
    std::vector<std::string> r;
    for (const TProblemaTabela& p : ConfereTabelas(c.ing, c.gru))
        r.push_back(std::to_string(p.Arquivo) + ":" + std::to_string(p.Linha) + ": " + p.Texto);
    return r;
}

class Confere : public ::testing::TestWithParam<TCasoConfere> {};

TEST_P(Confere, ProblemsAsValidaSaysThem) {
    EXPECT_EQ(Problemas(GetParam()), GetParam().problemas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Confere,
    ::testing::Values(
        TCasoConfere{"EmOrdem", {Alimento("ARROZ"), Alimento("FEIJAO"), Alimento("ACUCAR")}, {"01|Cereais"}, {}},
        TCasoConfere{"NomesIguais",
                     {Alimento("ARROZ"), Alimento("FEIJAO"), Alimento("ARROZ", "01", "1")},
                     {"01|Cereais"},
                     {"0:3: nome igual ao da linha 1: \"ARROZ\""}},
        TCasoConfere{"ChavesForaDeOrdem",
                     {Alimento("E", "01", "9"), Alimento("\xC9", "01", "1")},
                     {"01|Cereais"},
                     {"0:1: fora da ordem das chaves: a linha ocupa a posição 1 da lista ordenada, mas a chave "
                      "nessa posição é \"\xC3\x89|\"",
                      "0:2: fora da ordem das chaves: a linha ocupa a posição 0 da lista ordenada, mas a chave "
                      "nessa posição é \"E|\""}},
        TCasoConfere{"SemBarras",
                     {Alimento("ARROZ"), "SEMBARRA", "OUTRA"},
                     {"01|Cereais"},
                     {"0:2: 1 campos; uma linha de alimento tem 20", "0:3: 1 campos; uma linha de alimento tem 20"}},
        TCasoConfere{"GruposIguais",
                     {Alimento("ARROZ")},
                     {"01|Cereais", "01|Outro"},
                     {"1:2: código de grupo igual ao da linha 1: \"01\""}}),
    [](const ::testing::TestParamInfo<TCasoConfere>& i) { return std::string(i.param.nome); });

// A table big enough for its lines to be checked in parts at once: the problems of lines in
// every part, in file order, as a line by line walk finds them.
TEST(ConfereGrande, ProblemasDeCadaParteEmOrdem) {
    TCasoConfere c{"Grande", {}, {"01|Cereais", "02|Frutas"}, {}};
    for (int i = 0; i < 200000; ++i) {
        const std::string nome = "ALIMENTO " + std::to_string(1000000 + i);
        if (i % 7919 == 3) {
            c.ing.push_back(Alimento(nome, "01", "-" + std::to_string(i)));
            c.problemas.push_back("0:" + std::to_string(i + 1) + ": campo 2 quantidade negativa: \"-" +
                                  std::to_string(i) + "\"");
        } else if (i % 12011 == 5) {
            c.ing.push_back(Alimento(nome, "09"));
            c.problemas.push_back("0:" + std::to_string(i + 1) + ": código de grupo desconhecido: \"09\"");
        } else {
            c.ing.push_back(Alimento(nome, i % 2 ? "01" : "02"));
        }
    }
    EXPECT_EQ(Problemas(c), c.problemas);
}

}  // namespace
}  // namespace zavo
