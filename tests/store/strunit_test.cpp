/*
 * Table-driven checks of the StrUnit text helpers, each case comparing one call's result with an
 * expected string. RepTex repeats a text, AjuTam pads with blanks or cuts to a width, AliNum and
 * AliDec move trailing blanks ahead of the digits, ZerDec fills blank decimals with zeros, TroCar
 * swaps one byte for another and MasBra turns a mask into its blank template. All of them work on
 * bytes, and the cases cover empty input, zero and negative counts and bytes outside ASCII.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "Apoio.h"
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

// Lets gtest print a case readably in failure messages; each case struct here has its own PrintTo.
void PrintTo(const CasoRepTex& c, std::ostream* os) {
    *os << '"' << c.texto << "\" x" << c.vezes;
}

class RepTexTest : public testing::TestWithParam<CasoRepTex> {};

TEST_P(RepTexTest, RepeteOTexto) {
    const auto& c = GetParam();
    EXPECT_EQ(RepTex(c.texto, c.vezes), c.esperado);
}

// A count of 0 or less gives an empty string, and an empty text gives an empty string whatever the
// count; "ab" x3 gives "ababab".
INSTANTIATE_TEST_SUITE_P(Casos, RepTexTest,
                         testing::Values(CasoRepTex{" ", 9, "         "}, CasoRepTex{"ab", 3, "ababab"},
                                         CasoRepTex{"ab", 1, "ab"}, CasoRepTex{"xyz", 0, ""}, CasoRepTex{"xyz", -1, ""},
                                         CasoRepTex{"", 5, ""}),
                         [](const auto& info) {
                             // Names each instance from its text and count; Identificador is
                             // handed the raw text, blanks included.
                             return zavo::teste::Identificador(info.param.texto + " x" +
                                                               std::to_string(info.param.vezes));
                         });

struct CasoAjuTam {
    std::string texto;
    std::int32_t largura;
    std::string esperado;
};

void PrintTo(const CasoAjuTam& c, std::ostream* os) {
    *os << '"' << c.texto << "\" " << c.largura;
}

class AjuTamTest : public testing::TestWithParam<CasoAjuTam> {};

TEST_P(AjuTamTest, CompletaOuCorta) {
    const auto& c = GetParam();
    // Widths count bytes: "a\xE7\xE3o" is four bytes, so width 5 adds one blank; a width of 0 or
    // below gives an empty string.
    EXPECT_EQ(AjuTam(c.texto, c.largura), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, AjuTamTest,
                         testing::Values(CasoAjuTam{"abc", 5, "abc  "}, CasoAjuTam{"abcdef", 3, "abc"},
                                         CasoAjuTam{"abc", 3, "abc"}, CasoAjuTam{"", 2, "  "}, CasoAjuTam{"abc", 0, ""},
                                         CasoAjuTam{"abc", -4, ""}, CasoAjuTam{"a\xE7\xE3o", 5, "a\xE7\xE3o "}),
                         [](const auto& info) {
                             return zavo::teste::Identificador(info.param.texto + " " +
                                                               std::to_string(info.param.largura));
                         });

struct CasoTexto {
    const char* nome;
    std::string entrada;
    std::string esperado;
};

void PrintTo(const CasoTexto& c, std::ostream* os) {
    *os << '"' << c.entrada << '"';
}

class AliNumTest : public testing::TestWithParam<CasoTexto> {};

TEST_P(AliNumTest, JustificaADireita) {
    const auto& c = GetParam();
    // Trailing blanks move to the front and inner blanks stay: "1 2 " gives " 1 2". An all-blank
    // field ends in "0": "   " gives "  0".
    const std::string r = AliNum(c.entrada);
    EXPECT_EQ(r, c.esperado);
    // Each case also checks that the result keeps the input's length.
    EXPECT_EQ(r.size(), c.entrada.size());
}

INSTANTIATE_TEST_SUITE_P(Casos, AliNumTest,
                         testing::Values(CasoTexto{"brancosNoFim", "12  ", "  12"},
                                         CasoTexto{"soBrancos", "   ", "  0"}, CasoTexto{"umBranco", " ", "0"},
                                         CasoTexto{"jaAlinhado", "  12", "  12"},
                                         CasoTexto{"brancoNoMeio", "1 2 ", " 1 2"}, CasoTexto{"umDigito", "7", "7"},
                                         CasoTexto{"vazio", "", ""}),
                         zavo::teste::PeloNome());

class AliDecTest : public testing::TestWithParam<CasoTexto> {};

TEST_P(AliDecTest, JustificaAParteInteira) {
    const auto& c = GetParam();
    // Only the part before the first comma is justified, so "1  ,2 ,3" gives "  1,2 ,3"; a blank
    // integer part becomes 0, as "      ,5" gives "     0,5".
    const std::string r = AliDec(c.entrada);
    EXPECT_EQ(r, c.esperado);
    EXPECT_EQ(r.size(), c.entrada.size());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AliDecTest,
    testing::Values(CasoTexto{"inteiraABrancos", "25    , ", "    25, "},
                    CasoTexto{"modeloVazio", "      , ", "     0, "}, CasoTexto{"soDecimal", "      ,5", "     0,5"},
                    CasoTexto{"brancoNoMeio", "2 5   ,5", "   2 5,5"}, CasoTexto{"jaAlinhado", "    25,5", "    25,5"},
                    CasoTexto{"primeiraVirgula", "1  ,2 ,3", "  1,2 ,3"},
                    // Without a comma it is AliNum.
                    CasoTexto{"semVirgula", "12  ", "  12"}, CasoTexto{"semVirgulaSoBrancos", "    ", "   0"},
                    // Nothing before the comma: left as it is.
                    CasoTexto{"virgulaNoInicio", ",5  ", ",5  "}, CasoTexto{"soVirgula", ",", ","},
                    CasoTexto{"vazio", "", ""}),
    zavo::teste::PeloNome());

class ZerDecTest : public testing::TestWithParam<CasoTexto> {};

TEST_P(ZerDecTest, ZeraOsDecimaisEmBranco) {
    const auto& c = GetParam();
    // Blanks after the comma become zeros and those before it stay: " 1, 2 " gives " 1,020"; text
    // without a comma is unchanged.
    EXPECT_EQ(ZerDec(c.entrada), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ZerDecTest,
    testing::Values(CasoTexto{"umDecimal", "    25, ", "    25,0"}, CasoTexto{"doisDecimais", "1,  ", "1,00"},
                    CasoTexto{"brancosEntreDecimais", " 1, 2 ", " 1,020"}, CasoTexto{"semVirgula", "  12  ", "  12  "},
                    CasoTexto{"decimaisCheios", "    25,5", "    25,5"}, CasoTexto{"vazio", "", ""}),
    zavo::teste::PeloNome());

struct CasoTroCar {
    const char* nome;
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
    // The replacement is the first argument and the matched byte the second; matching is per byte
    // and case-sensitive, so 'a' in "aAa" changes and 'A' does not.
    EXPECT_EQ(TroCar(c.novo, c.velho, c.texto), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TroCarTest,
    testing::Values(CasoTroCar{"brancosPorHifens", '-', ' ', "Arroz branco cozido", "Arroz-branco-cozido"},
                    // The replacement comes first.
                    CasoTroCar{"novoAntesDoVelho", ' ', '9', "99,9", "  , "},
                    CasoTroCar{"nadaATrocar", '-', ' ', "Arroz", "Arroz"}, CasoTroCar{"vazio", '-', ' ', "", ""},
                    CasoTroCar{"caixaConta", 'x', 'a', "aAa", "xAx"},
                    CasoTroCar{"byteAcentuado", '-', '\xE3', "p\xE3o \xC3", "p-o \xC3"}),
    zavo::teste::PeloNome());

class MasBraTest : public testing::TestWithParam<CasoTexto> {};

TEST_P(MasBraTest, ModeloEmBranco) {
    const auto& c = GetParam();
    // Each '9' becomes a blank, other characters such as '0', ',', '/', '!' and letters stay, and
    // everything from the first ';' is dropped: "999999,9;1;_" gives "      , ".
    EXPECT_EQ(MasBra(c.entrada), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, MasBraTest,
                         testing::Values(CasoTexto{"porcao", "999999,9;1;_", "      , "},
                                         CasoTexto{"semOpcoes", "99/99", "  /  "},
                                         CasoTexto{"zerosFicam", "0099;0;*", "00  "},
                                         CasoTexto{"letrasFicam", "!LL99;1;_", "!LL  "},
                                         CasoTexto{"soOpcoes", ";1;_", ""}, CasoTexto{"vazia", "", ""}),
                         zavo::teste::PeloNome());

}  // namespace
