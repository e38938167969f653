#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Colacao.h"

namespace zavo {
namespace {

// Sets environment variables for one test and puts the old values back.
class Ambiente {
public:
    void Define(const char* nome, const char* valor) {
        const char* antigo = std::getenv(nome);
        salvos_.push_back({nome, antigo ? std::optional<std::string>(antigo) : std::nullopt});
        if (valor)
            ::setenv(nome, valor, 1);
        else
            ::unsetenv(nome);
    }
    ~Ambiente() {
        for (auto it = salvos_.rbegin(); it != salvos_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> salvos_;
};

struct CasoLocale {
    const char* posix;
    const char* icu;
};

class LocaleIcu : public ::testing::TestWithParam<CasoLocale> {};

TEST_P(LocaleIcu, DropsCodesetAndModifierAndMapsCToRoot) {
    EXPECT_EQ(Colacao::LocaleIcuDe(GetParam().posix), GetParam().icu);
}

INSTANTIATE_TEST_SUITE_P(Nomes, LocaleIcu,
                         ::testing::Values(CasoLocale{"pt_BR.UTF-8", "pt_BR"}, CasoLocale{"pt_BR", "pt_BR"},
                                           CasoLocale{"de_DE@euro", "de_DE"},
                                           CasoLocale{"pt_PT.ISO-8859-1@euro", "pt_PT"},
                                           CasoLocale{"C", ""}, CasoLocale{"POSIX", ""},
                                           CasoLocale{"C.UTF-8", ""}, CasoLocale{"C.utf8", ""},
                                           CasoLocale{"", ""}));

struct CasoAmbiente {
    const char* lcAll;
    const char* lcCollate;
    const char* lang;
    const char* esperado;
};

class LocaleAmbiente : public ::testing::TestWithParam<CasoAmbiente> {};

TEST_P(LocaleAmbiente, LcAllThenCategoryThenLang) {
    const CasoAmbiente c = GetParam();
    Ambiente amb;
    amb.Define("LC_ALL", c.lcAll);
    amb.Define("LC_COLLATE", c.lcCollate);
    amb.Define("LANG", c.lang);
    EXPECT_EQ(Colacao::LocaleDoAmbiente("LC_COLLATE"), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Variaveis, LocaleAmbiente,
    ::testing::Values(CasoAmbiente{"de_DE.UTF-8", "sv_SE.UTF-8", "pt_BR.UTF-8", "de_DE.UTF-8"},
                      CasoAmbiente{nullptr, "sv_SE.UTF-8", "pt_BR.UTF-8", "sv_SE.UTF-8"},
                      CasoAmbiente{"", "", "pt_BR.UTF-8", "pt_BR.UTF-8"},
                      CasoAmbiente{nullptr, nullptr, "pt_BR.UTF-8", "pt_BR.UTF-8"},
                      CasoAmbiente{nullptr, nullptr, nullptr, ""}));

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
    const char* a;
    const char* b;
    int sinal;
};

class ComparaPtBr : public ::testing::TestWithParam<CasoCompara> {};

TEST_P(ComparaPtBr, CaseIgnoredAccentsCount) {
    const Colacao c("pt_BR");
    const CasoCompara k = GetParam();
    const int r = c.Compara(k.a, k.b);
    EXPECT_EQ((r > 0) - (r < 0), k.sinal) << k.a << " / " << k.b;
    const int inv = c.Compara(k.b, k.a);
    EXPECT_EQ((inv > 0) - (inv < 0), -k.sinal);
    EXPECT_EQ(c.Menor(k.a, k.b), k.sinal < 0);
}

INSTANTIATE_TEST_SUITE_P(Pares, ComparaPtBr,
                         ::testing::Values(CasoCompara{"E", "e", 0}, CasoCompara{"\xC9", "\xE9", 0},
                                           CasoCompara{"e", "\xE9", -1}, CasoCompara{"cafe", "Caf\xE9", -1},
                                           CasoCompara{"Caf\xE9", "cafeteira", -1},
                                           CasoCompara{"feij\xE3o", "FEIJ\xC3O", 0},
                                           CasoCompara{"ma\xE7\xE3", "MACA", 1},
                                           CasoCompara{"ARROZ|", "arroz|", 0},
                                           CasoCompara{"", "a", -1}, CasoCompara{"", "", 0}));

TEST(Colacao, PortugueseWordsInDictionaryOrder) {
    const Colacao c("pt_BR");
    std::vector<std::string> palavras = {"Caf\xE9", "banana", "\xE1gua", "a\xE7\xFA" "car", "cafe",
                                         "acerola", "Abacaxi", "Zimbro", "\xF3leo", "ovo"};
    std::sort(palavras.begin(), palavras.end(), [&c](const std::string& a, const std::string& b) { return c.Menor(a, b); });
    const std::vector<std::string> esperado = {"Abacaxi", "acerola", "a\xE7\xFA" "car", "\xE1gua", "banana",
                                               "cafe", "Caf\xE9", "\xF3leo", "ovo", "Zimbro"};
    EXPECT_EQ(palavras, esperado);
}

TEST(Colacao, LongTextsCompareWholly) {
    const Colacao c("");
    const std::string base(400, 'x');
    EXPECT_EQ(c.Compara(base + "FIM", base + "fim"), 0);
    EXPECT_LT(c.Compara(base + "e", base + "\xE9"), 0);
    EXPECT_LT(c.Compara(std::string(300, 'x') + "a", base), 0);
}

TEST(Colacao, DefaultIgnoresCaseWhateverTheLocale) {
    const Colacao& p = Colacao::Padrao();
    EXPECT_EQ(&p, &Colacao::Padrao());
    EXPECT_EQ(p.Compara("MAM\xC3O", "mam\xE3o"), 0);
    EXPECT_NE(p.Compara("mamao", "mam\xE3o"), 0);
}

}  // namespace
}  // namespace zavo
