/*
 * Tests the collation wrapper: how POSIX locale names become ICU names, which environment variable
 * picks the locale, and how texts compare. Comparisons ignore case but not accents, letters weigh
 * more than accents, and the C locales fall back to the root collation. The shared default
 * instance is checked to ignore case whatever the locale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Apoio.h"
#include "Colacao.h"

namespace zavo {
namespace {

struct CasoLocale {
    const char* posix;
    const char* icu;
};

class LocaleIcu : public ::testing::TestWithParam<CasoLocale> {};

// The codeset after '.' and the modifier after '@' are dropped. "C", "POSIX", "C.UTF-8", "C.utf8"
// and "" all map to "", the root locale.
TEST_P(LocaleIcu, DropsCodesetAndModifierAndMapsCToRoot) {
    EXPECT_EQ(Colacao::LocaleIcuDe(GetParam().posix), GetParam().icu);
}

// Names such as "pt_BR.UTF-8" contain characters gtest does not accept in a test name, so they go
// through teste::Identificador first.
INSTANTIATE_TEST_SUITE_P(Nomes, LocaleIcu,
                         ::testing::Values(CasoLocale{"pt_BR.UTF-8", "pt_BR"}, CasoLocale{"pt_BR", "pt_BR"},
                                           CasoLocale{"de_DE@euro", "de_DE"},
                                           CasoLocale{"pt_PT.ISO-8859-1@euro", "pt_PT"}, CasoLocale{"C", ""},
                                           CasoLocale{"POSIX", ""}, CasoLocale{"C.UTF-8", ""}, CasoLocale{"C.utf8", ""},
                                           CasoLocale{"", ""}),
                         [](const auto& info) { return teste::Identificador(info.param.posix); });

// A variable given as nullptr or as "" must be passed over, as the cases below expect.
struct CasoAmbiente {
    const char* nome;
    const char* lcAll;
    const char* lcCollate;
    const char* lang;
    const char* esperado;
};

class LocaleAmbiente : public ::testing::TestWithParam<CasoAmbiente> {};

TEST_P(LocaleAmbiente, LcAllThenCategoryThenLang) {
    const CasoAmbiente c = GetParam();
    teste::Ambiente amb;
    // All three are defined in every case, so the runner's own environment cannot change the
    // outcome.
    amb.Define("LC_ALL", c.lcAll);
    amb.Define("LC_COLLATE", c.lcCollate);
    amb.Define("LANG", c.lang);
#if defined(_WIN32)
    // None set: the user's locale there, as ICU names it ("pt_BR", not "pt-BR").
    if (*c.esperado == '\0') {
        // Only the form of the name is checked, because the value depends on the machine.
        const std::string doUsuario = Colacao::LocaleDoAmbiente("LC_COLLATE");
        EXPECT_FALSE(doUsuario.empty());
        EXPECT_EQ(doUsuario.find('-'), std::string::npos) << doUsuario;
        return;
    }
#endif
    // The first non-empty of LC_ALL, LC_COLLATE and LANG wins. With all three empty or unset, the
    // result is "".
    EXPECT_EQ(Colacao::LocaleDoAmbiente("LC_COLLATE"), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Variaveis, LocaleAmbiente,
    ::testing::Values(CasoAmbiente{"lcAllVence", "de_DE.UTF-8", "sv_SE.UTF-8", "pt_BR.UTF-8", "de_DE.UTF-8"},
                      CasoAmbiente{"categoriaSemLcAll", nullptr, "sv_SE.UTF-8", "pt_BR.UTF-8", "sv_SE.UTF-8"},
                      CasoAmbiente{"vaziasContamComoAusentes", "", "", "pt_BR.UTF-8", "pt_BR.UTF-8"},
                      CasoAmbiente{"soLang", nullptr, nullptr, "pt_BR.UTF-8", "pt_BR.UTF-8"},
                      CasoAmbiente{"nenhuma", nullptr, nullptr, nullptr, ""}),
    teste::PeloNome());

TEST(Colacao, RootCollationForCLocalesIgnoresCase) {
    for (const char* posix : {"C", "POSIX", "C.UTF-8", ""}) {
        const Colacao c(Colacao::LocaleIcuDe(posix));
        EXPECT_EQ(c.Locale(), "") << posix;
        // ASCII order would put "B" before "a" and tell "a" from "A".
        EXPECT_LT(c.Compara("a", "B"), 0) << posix;
        EXPECT_GT(c.Compara("b", "A"), 0) << posix;
        EXPECT_EQ(c.Compara("ARROZ", "arroz"), 0) << posix;
    }
}

struct CasoCompara {
    const char* nome;
    const char* a;
    const char* b;
    // The expected sign of Compara(a, b): -1, 0 or 1.
    int sinal;
};

class ComparaPtBr : public ::testing::TestWithParam<CasoCompara> {};

TEST_P(ComparaPtBr, CaseIgnoredAccentsCount) {
    const Colacao c("pt_BR");
    const CasoCompara k = GetParam();
    const int r = c.Compara(k.a, k.b);
    // Compara may return any magnitude, so only the sign is checked. The reversed call must give
    // the opposite sign, and Menor must be true exactly when the sign is negative.
    EXPECT_EQ((r > 0) - (r < 0), k.sinal) << k.a << " / " << k.b;
    const int inv = c.Compara(k.b, k.a);
    EXPECT_EQ((inv > 0) - (inv < 0), -k.sinal);
    EXPECT_EQ(c.Menor(k.a, k.b), k.sinal < 0);
}

// "Caf\xE9" comes before "cafeteira": the letters decide before the accent does, and "cafe" is a
// shorter prefix. "ma\xE7\xE3" and "MACA" have equal letters, so the accents break the tie and put
// the accented word after.
INSTANTIATE_TEST_SUITE_P(Pares, ComparaPtBr,
                         ::testing::Values(CasoCompara{"caixa", "E", "e", 0},
                                           CasoCompara{"caixaComAcento", "\xC9", "\xE9", 0},
                                           CasoCompara{"acentoConta", "e", "\xE9", -1},
                                           CasoCompara{"semAcentoAntes", "cafe", "Caf\xE9", -1},
                                           CasoCompara{"acentoPesaMenosQueLetra", "Caf\xE9", "cafeteira", -1},
                                           CasoCompara{"palavraComTil", "feij\xE3o", "FEIJ\xC3O", 0},
                                           CasoCompara{"acentosDepoisDoSemAcento", "ma\xE7\xE3", "MACA", 1},
                                           CasoCompara{"barraNoFim", "ARROZ|", "arroz|", 0},
                                           CasoCompara{"vazioAntes", "", "a", -1}, CasoCompara{"vazios", "", "", 0}),
                         teste::PeloNome());

TEST(Colacao, PortugueseWordsInDictionaryOrder) {
    const Colacao c("pt_BR");
    std::vector<std::string> palavras = {"Caf\xE9",
                                         "banana",
                                         "\xE1gua",
                                         "a\xE7\xFA"
                                         "car",
                                         "cafe",
                                         "acerola",
                                         "Abacaxi",
                                         "Zimbro",
                                         "\xF3leo",
                                         "ovo"};
    std::sort(palavras.begin(), palavras.end(),
              [&c](const std::string& a, const std::string& b) { return c.Menor(a, b); });
    // "\xE1gua" follows "a\xE7\xFA" "car" because g outranks c once accents are set aside.
    // "\xF3leo" precedes "ovo" because l comes before v.
    const std::vector<std::string> esperado = {"Abacaxi",
                                               "acerola",
                                               "a\xE7\xFA"
                                               "car",
                                               "\xE1gua",
                                               "banana",
                                               "cafe",
                                               "Caf\xE9",
                                               "\xF3leo",
                                               "ovo",
                                               "Zimbro"};
    EXPECT_EQ(palavras, esperado);
}

TEST(Colacao, LongTextsCompareWholly) {
    const Colacao c("");
    const std::string base(400, 'x');
    EXPECT_EQ(c.Compara(base + "FIM", base + "fim"), 0);
    EXPECT_LT(c.Compara(base + "e", base + "\xE9"), 0);
    // At position 300, 'a' is below 'x', so the shorter text is less even though 100 further
    // characters of the longer one are never matched.
    EXPECT_LT(c.Compara(std::string(300, 'x') + "a", base), 0);
}

TEST(Colacao, DefaultIgnoresCaseWhateverTheLocale) {
    const Colacao& p = Colacao::Padrao();
    // Padrao returns the same object on every call.
    EXPECT_EQ(&p, &Colacao::Padrao());
    EXPECT_EQ(p.Compara("MAM\xC3O", "mam\xE3o"), 0);
    // Removing the tilde makes the words differ, so accents still count in the default collation.
    EXPECT_NE(p.Compara("mamao", "mam\xE3o"), 0);
}

}  // namespace
}  // namespace zavo
