#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "StrUnit.h"

namespace {

using zavo::AjuTam;
using zavo::AliDec;
using zavo::AliNum;
using zavo::MasBra;
using zavo::RepTex;
using zavo::TroCar;
using zavo::ZerDec;

struct CasoRepTex {
    std::string texto;
    std::int32_t vezes;
    std::string esperado;
};

void PrintTo(const CasoRepTex& c, std::ostream* os) { *os << '"' << c.texto << "\" x" << c.vezes; }

class RepTexTest : public testing::TestWithParam<CasoRepTex> {};

TEST_P(RepTexTest, RepeteOTexto) {
    const auto& c = GetParam();
    EXPECT_EQ(RepTex(c.texto, c.vezes), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, RepTexTest,
                         testing::Values(CasoRepTex{" ", 9, "         "},
                                         CasoRepTex{"ab", 3, "ababab"},
                                         CasoRepTex{"ab", 1, "ab"},
                                         CasoRepTex{"xyz", 0, ""},
                                         CasoRepTex{"xyz", -1, ""},
                                         CasoRepTex{"", 5, ""}));

struct CasoAjuTam {
    std::string texto;
    std::int32_t largura;
    std::string esperado;
};

void PrintTo(const CasoAjuTam& c, std::ostream* os) { *os << '"' << c.texto << "\" " << c.largura; }

class AjuTamTest : public testing::TestWithParam<CasoAjuTam> {};

TEST_P(AjuTamTest, CompletaOuCorta) {
    const auto& c = GetParam();
    EXPECT_EQ(AjuTam(c.texto, c.largura), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, AjuTamTest,
                         testing::Values(CasoAjuTam{"abc", 5, "abc  "},
                                         CasoAjuTam{"abcdef", 3, "abc"},
                                         CasoAjuTam{"abc", 3, "abc"},
                                         CasoAjuTam{"", 2, "  "},
                                         CasoAjuTam{"abc", 0, ""},
                                         CasoAjuTam{"abc", -4, ""},
                                         CasoAjuTam{"a\xE7\xE3o", 5, "a\xE7\xE3o "}));

struct CasoTexto {
    std::string entrada;
    std::string esperado;
};

void PrintTo(const CasoTexto& c, std::ostream* os) { *os << '"' << c.entrada << '"'; }

class AliNumTest : public testing::TestWithParam<CasoTexto> {};

TEST_P(AliNumTest, JustificaADireita) {
    const auto& c = GetParam();
    const std::string r = AliNum(c.entrada);
    EXPECT_EQ(r, c.esperado);
    EXPECT_EQ(r.size(), c.entrada.size());
}

INSTANTIATE_TEST_SUITE_P(Casos, AliNumTest,
                         testing::Values(CasoTexto{"12  ", "  12"},
                                         CasoTexto{"   ", "  0"},
                                         CasoTexto{" ", "0"},
                                         CasoTexto{"  12", "  12"},
                                         CasoTexto{"1 2 ", " 1 2"},
                                         CasoTexto{"7", "7"},
                                         CasoTexto{"", ""}));

class AliDecTest : public testing::TestWithParam<CasoTexto> {};

TEST_P(AliDecTest, JustificaAParteInteira) {
    const auto& c = GetParam();
    const std::string r = AliDec(c.entrada);
    EXPECT_EQ(r, c.esperado);
    EXPECT_EQ(r.size(), c.entrada.size());
}

INSTANTIATE_TEST_SUITE_P(Casos, AliDecTest,
                         testing::Values(CasoTexto{"25    , ", "    25, "},
                                         CasoTexto{"      , ", "     0, "},
                                         CasoTexto{"      ,5", "     0,5"},
                                         CasoTexto{"2 5   ,5", "   2 5,5"},
                                         CasoTexto{"    25,5", "    25,5"},
                                         CasoTexto{"1  ,2 ,3", "  1,2 ,3"},
                                         // Without a comma it is AliNum.
                                         CasoTexto{"12  ", "  12"},
                                         CasoTexto{"    ", "   0"},
                                         // Nothing before the comma: left as it is.
                                         CasoTexto{",5  ", ",5  "},
                                         CasoTexto{",", ","},
                                         CasoTexto{"", ""}));

class ZerDecTest : public testing::TestWithParam<CasoTexto> {};

TEST_P(ZerDecTest, ZeraOsDecimaisEmBranco) {
    const auto& c = GetParam();
    EXPECT_EQ(ZerDec(c.entrada), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, ZerDecTest,
                         testing::Values(CasoTexto{"    25, ", "    25,0"},
                                         CasoTexto{"1,  ", "1,00"},
                                         CasoTexto{" 1, 2 ", " 1,020"},
                                         CasoTexto{"  12  ", "  12  "},
                                         CasoTexto{"    25,5", "    25,5"},
                                         CasoTexto{"", ""}));

struct CasoTroCar {
    char novo;
    char velho;
    std::string texto;
    std::string esperado;
};

void PrintTo(const CasoTroCar& c, std::ostream* os) {
    *os << '\'' << c.novo << "' '" << c.velho << "' \"" << c.texto << '"';
}

class TroCarTest : public testing::TestWithParam<CasoTroCar> {};

TEST_P(TroCarTest, TrocaOCaractere) {
    const auto& c = GetParam();
    EXPECT_EQ(TroCar(c.novo, c.velho, c.texto), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TroCarTest,
    testing::Values(CasoTroCar{'-', ' ', "Arroz branco cozido", "Arroz-branco-cozido"},
                    // The replacement comes first.
                    CasoTroCar{' ', '9', "99,9", "  , "},
                    CasoTroCar{'-', ' ', "Arroz", "Arroz"},
                    CasoTroCar{'-', ' ', "", ""},
                    CasoTroCar{'x', 'a', "aAa", "xAx"},
                    CasoTroCar{'-', '\xE3', "p\xE3o \xC3", "p-o \xC3"}));

class MasBraTest : public testing::TestWithParam<CasoTexto> {};

TEST_P(MasBraTest, ModeloEmBranco) {
    const auto& c = GetParam();
    EXPECT_EQ(MasBra(c.entrada), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, MasBraTest,
                         testing::Values(CasoTexto{"999999,9;1;_", "      , "},
                                         CasoTexto{"99/99", "  /  "},
                                         CasoTexto{"0099;0;*", "00  "},
                                         CasoTexto{"!LL99;1;_", "!LL  "},
                                         CasoTexto{";1;_", ""},
                                         CasoTexto{"", ""}));

TEST(StrUnit, NaoMudaOTextoDoChamador) {
    const std::string campo = "25    , ";
    std::string copia = campo;
    (void)AliDec(copia);
    (void)ZerDec(copia);
    (void)AliNum(copia);
    (void)TroCar('-', ' ', copia);
    EXPECT_EQ(copia, campo);
}

}  // namespace
