/*
 * Tests the field and key helpers for lines whose fields are separated by '|'. CamTex takes the
 * nth field of a line as a view into that line, and CamReg does the same for a line of a TLisLin
 * picked by index. ChaveIng and CodigoGru take the first field, with and without its bar. The
 * cases cover the edges: a field number past the last gives the last field, zero or a negative
 * number gives empty, and an empty field stays empty.
 */
#include <gtest/gtest.h>

#include "Apoio.h"
#include "Erros.h"
#include "EstDadUnit.h"

namespace zavo {
namespace {

struct CasoCampo {
    const char* linha;
    int n;
    const char* campo;
};

class Campo : public ::testing::TestWithParam<CasoCampo> {};

TEST_P(Campo, CamTex) {
    const CasoCampo c = GetParam();
    EXPECT_EQ(CamTex(c.n, c.linha), c.campo) << "line " << c.linha << ", field " << c.n;
}

INSTANTIATE_TEST_SUITE_P(
    Linhas, Campo,
    ::testing::Values(CasoCampo{"a|b|c", 1, "a"}, CasoCampo{"a|b|c", 2, "b"}, CasoCampo{"a|b|c", 3, "c"},
                      CasoCampo{"a|b|c", 4, "c"}, CasoCampo{"a|b|c", 20, "c"}, CasoCampo{"a|b|c", 2147483647, "c"},
                      CasoCampo{"a|b|c", 0, ""}, CasoCampo{"a|b|c", -1, ""}, CasoCampo{"a|b|", 2, "b"},
                      CasoCampo{"a|b|", 3, ""}, CasoCampo{"a|b|", 9, ""}, CasoCampo{"a||c", 2, ""},
                      CasoCampo{"a||c", 3, "c"}, CasoCampo{"sem barra", 1, "sem barra"},
                      CasoCampo{"sem barra", 7, "sem barra"}, CasoCampo{"sem barra", 0, ""}, CasoCampo{"|x", 1, ""},
                      CasoCampo{"|x", 2, "x"}, CasoCampo{"", 1, ""}, CasoCampo{" a | b ", 2, " b "}),
    [](const auto& info) {
        // Each case's name joins its line and its field number, so no two cases may share both.
        return teste::Identificador(info.param.linha) + "_campo" + teste::Identificador(std::to_string(info.param.n));
    });

TEST(CamTex, GivesAViewIntoTheLine) {
    const std::string linha = "ARROZ|358|12,0";
    const std::string_view c = CamTex(2, linha);
    // The result points into the line itself, not into a copy: "358" begins right after "ARROZ|",
    // at offset 6.
    EXPECT_EQ(c.data(), linha.data() + 6);
}

TEST(CamReg, NegativeIndexGivesTheErrorText) {
    TLisLin vazia;
    // A negative index gives the error text for any field number, even on an empty list.
    for (int n : {-1, 0, 1, 20}) EXPECT_EQ(CamReg(vazia, -1, n), "Erro! Codigo n\xE3o existe!");
    TLisLin cheia;
    cheia.Add("a|b");
    EXPECT_EQ(CamReg(cheia, -5, 1), "Erro! Codigo n\xE3o existe!");
}

TEST(CamReg, FieldOfALine) {
    TLisLin l;
    l.Add("12|CEREAIS");
    l.Add("a|b|c");
    EXPECT_EQ(CamReg(l, 0, 2), "CEREAIS");
    EXPECT_EQ(CamReg(l, 1, 5), "c");
    // Field 0 gives empty here too, as it does for CamTex.
    EXPECT_EQ(CamReg(l, 1, 0), "");
}

TEST(CamReg, IndexPastTheEndIsTheListsFailure) {
    TLisLin l;
    l.Add("a|b");
    // A one-line list fails from index 1 on, and the message carries the index.
    for (int i : {1, 2, 100}) {
        try {
            (void)CamReg(l, i, 1);
            // Reached only when CamReg returned without throwing.
            ADD_FAILURE() << "no failure at " << i;
        } catch (const EZavo& e) {
            EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(i) + ")");
        }
    }
}

struct CasoChave {
    const char* linha;
    const char* chaveIng;
    const char* codigoGru;
};

class Chaves : public ::testing::TestWithParam<CasoChave> {};

TEST_P(Chaves, FoodKeyAndGroupCode) {
    EXPECT_EQ(ChaveIng(GetParam().linha), GetParam().chaveIng);
    EXPECT_EQ(CodigoGru(GetParam().linha), GetParam().codigoGru);
}

// A line with no bar gives empty for both, and "|x" keeps only the bar as its key.
INSTANTIATE_TEST_SUITE_P(Linhas, Chaves,
                         ::testing::Values(CasoChave{"ARROZ|358|7,2", "ARROZ|", "ARROZ"},
                                           CasoChave{"12|CEREAIS", "12|", "12"},
                                           CasoChave{"12|CEREAIS|extra", "12|", "12"}, CasoChave{"sem barra", "", ""},
                                           CasoChave{"", "", ""}, CasoChave{"|x", "|", ""}, CasoChave{"a|", "a|", "a"}),
                         [](const auto& info) { return teste::Identificador(info.param.linha); });

}  // namespace
}  // namespace zavo
