// The keyword field's text rules, which the window's field and zavo-dados lista share.
#include "CampoPal.h"

#include <gtest/gtest.h>

#include "../casos/CampoPalavras.h"
#include "CodPag.h"

namespace zavo {
namespace {

class CampoPalavras : public ::testing::TestWithParam<teste::CasoCampoPalavras> {};

TEST_P(CampoPalavras, Digitado) {
    const auto& c = GetParam();
    EXPECT_EQ(Cp1252ParaUtf8(DigitaCampoPalavras(Utf8ParaCp1252(c.digitado), "")), c.texto);
}

INSTANTIATE_TEST_SUITE_P(Casos, CampoPalavras, ::testing::ValuesIn(teste::CasosCampoPalavras()),
                         [](const auto& info) { return std::string(info.param.nome); });

// Each letter by the user's locale: the same letters come out otherwise under another one.
TEST(CampoPalavras, MaiusculaPelaLocalidade) {
    struct Caso {
        const char* locale;
        const char* digitado;
        const char* texto;
    };
    for (const Caso& c : {Caso{"", "fig\xE3o", "FIG\xC3O"}, Caso{"pt_BR", "fig\xE3o", "FIG\xC3O"},
                          // Turkish dotted capital I is outside the code page: the i stays.
                          Caso{"tr_TR", "fig\xE3o", "FiG\xC3O"},
                          Caso{"de_DE",
                               "stra\xDF"
                               "e",
                               "STRA\xDF"
                               "E"}}) {
        EXPECT_EQ(MaiusculasDigitadas(c.digitado, c.locale), c.texto) << c.locale;
    }
}

TEST(CampoPalavras, TextoPostoLidoPelasMesmasRegras) {
    EXPECT_EQ(TextoCampoPalavras("ab_c__"), "ab c");
    EXPECT_EQ(TextoCampoPalavras("min\xFAsculas ficam"), "min\xFAsculas ficam");
}

}  // namespace
}  // namespace zavo
