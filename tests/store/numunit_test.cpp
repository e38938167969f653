/*
 * Tests the number conversions of the value sheet. CalVal scales a stored value text by a portion,
 * taken per 100 as the rows show (12,3 at 200 gives 24,6); it writes the result with a decimal
 * comma and the stored number of decimals, in exactly 15 characters, and returns any text that
 * does not parse unchanged. Further tests check that the process's C locale does not change these
 * results, how FormataGeral writes a double, how SeparadorDecimal picks a mark from the locale
 * variables, and how LePorcao reads a portion. A randomized test checks LeValor against the C
 * library's strtold bit for bit.
 */
#include <gtest/gtest.h>

#include <locale.h>

#include <clocale>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../casos/Porcao.h"
#include "Apoio.h"
#include "NumUnit.h"

namespace {

using zavo::CalVal;
using zavo::FormataGeral;
using zavo::LePorcao;
using zavo::SeparadorDecimal;

// Pads with blanks or cuts to exactly 15 characters, the width CalVal returns; "24,6" becomes
// "24,6" followed by 11 blanks.
std::string Largo15(std::string s) {
    s.resize(15, ' ');
    return s;
}

// One CalVal row: the stored text, the portion that scales it per 100, and the expected text
// before Largo15 pads it.
struct CasoCalVal {
    std::string valor;
    double porcao;
    std::string esperado;  // before padding to 15
};

// gtest calls this to print a failing parameter, so the report shows the value and the portion
// rather than raw bytes.
void PrintTo(const CasoCalVal& c, std::ostream* os) {
    *os << '"' << c.valor << "\" x " << c.porcao;
}

// Rows named by the value and the portion: "12_3_vezes_200".
std::string NomeCalVal(const testing::TestParamInfo<CasoCalVal>& info) {
    // "%.10g" drops trailing zeros, so 200 gives "200" and 25.5 gives "25.5" before Identificador
    // turns the text into part of the row's name.
    char porcao[32];
    std::snprintf(porcao, sizeof porcao, "%.10g", info.param.porcao);
    return zavo::teste::Identificador(info.param.valor) + "_vezes_" + zavo::teste::Identificador(porcao);
}

class CalValTest : public testing::TestWithParam<CasoCalVal> {};

TEST_P(CalValTest, EscalaEFormata) {
    const auto& c = GetParam();
    // Comparing with the padded text also checks CalVal's blank padding, not just its digits.
    EXPECT_EQ(CalVal(c.valor, c.porcao), Largo15(c.esperado));
}

// Traced rows: 0,25 x 50 = 0,125, cut at two decimals, rounds up to 0,13. 7,50 x 0 keeps its two
// decimals as 0,00. 0,5 x 25.5 = 0,1275 keeps one decimal, giving 0,1.
INSTANTIATE_TEST_SUITE_P(TabelaDaFicha, CalValTest,
                         testing::Values(CasoCalVal{"12,3", 200, "24,6"}, CasoCalVal{"45", 200, "90"},
                                         CasoCalVal{"0,08", 150, "0,12"}, CasoCalVal{"7,50", 0, "0,00"},
                                         CasoCalVal{"0,25", 50, "0,13"}, CasoCalVal{"312", 100, "312"},
                                         CasoCalVal{"0,5", 25.5, "0,1"}, CasoCalVal{"1,5", 999999.9, "15000,0"}),
                         NomeCalVal);

// The stored number of characters after the point is kept, exponent included.
INSTANTIATE_TEST_SUITE_P(FormasDoNumero, CalValTest,
                         testing::Values(CasoCalVal{"1.5E2", 100, "150,000"}, CasoCalVal{"2,5e-1", 100, "0,2500"},
                                         CasoCalVal{"1E3", 50, "500"}, CasoCalVal{" 1", 100, "1"},
                                         CasoCalVal{"  +2,50", 100, "2,50"}, CasoCalVal{",5", 100, "0,5"},
                                         CasoCalVal{"5,", 300, "15"}, CasoCalVal{"1.5", 100, "1,5"}),
                         NomeCalVal);

// Rows with a leading minus; -0,004 x 10 = -0,0004 rounds to zero at three decimals and is written
// without a sign.
INSTANTIATE_TEST_SUITE_P(Negativos, CalValTest,
                         testing::Values(CasoCalVal{"-12,3", 200, "-24,6"},
                                         // Half away from zero on the negative side too.
                                         CasoCalVal{"-0,25", 50, "-0,13"}, CasoCalVal{"-0,004", 100, "-0,004"},
                                         // Rounded to nothing, or scaled by 0: no sign on a zero.
                                         CasoCalVal{"-0,004", 10, "0,000"}, CasoCalVal{"-7,50", 0, "0,00"},
                                         CasoCalVal{"-3", 0, "0"}),
                         NomeCalVal);

// The value is first written with 17 decimals (of the magnitude brought below 16), then cut
// at the stored decimals: a value just under a half at that place goes up when it is a half
// within those 17 decimals, and stays down otherwise.
INSTANTIATE_TEST_SUITE_P(
    DuasRodadas, CalValTest,
    testing::Values(
        // 0.35 * 35.1 = 12.28499999999999999899... in extended precision.
        CasoCalVal{"0,35", 3510, "12,29"},
        // 2.4999999999999999999(6): a half within 17 decimals.
        CasoCalVal{"24999999999999999996E-19", 100, "3"}, CasoCalVal{"2499999999999999E-15", 100, "2"},
        // x.4 followed by fifteen nines and a 6 at the 17th decimal.
        CasoCalVal{"949999999999999996E-17", 100, "9"}, CasoCalVal{"1249999999999999996E-17", 100, "12"},
        CasoCalVal{"1549999999999999996E-17", 100, "15"},
        // From 16 up, one decimal fewer: the 6 goes into the rounding.
        CasoCalVal{"1649999999999999996E-17", 100, "17"}, CasoCalVal{"1594999999999999996E-16", 100, "159"},
        CasoCalVal{"1604999999999999996E-16", 100, "161"}, CasoCalVal{"1599499999999999996E-15", 100, "1599"},
        CasoCalVal{"1600499999999999996E-15", 100, "1601"}),
    NomeCalVal);

// Results longer than 15 characters are cut at the right: 123456789012,5 x 10000 =
// 12345678901250,0, sixteen characters, which keeps only up to the comma.
INSTANTIATE_TEST_SUITE_P(Compridos, CalValTest,
                         testing::Values(CasoCalVal{"123456789012,5", 1000, "1234567890125,0"},
                                         CasoCalVal{"123456789012,5", 10000, "12345678901250,"},
                                         CasoCalVal{"0,00000000000000001", 100, "0,0000000000000"},
                                         CasoCalVal{"1E300", 100, "100000000000000"},
                                         CasoCalVal{"-99999999999999,9", 100, "-99999999999999"},
                                         // The exact value of the nearest extended to 0.1, then rounded.
                                         CasoCalVal{"0,10000000000000000000000000000", 100, "0,1000000000000"}),
                         NomeCalVal);

// 98765,4321 x 3000 = 296296296,3000, which is 14 characters plus one pad blank. With five stored
// decimals the result 2962962963,00000 has 16 characters and is cut, so a sixth decimal gives the
// same text.
TEST(CalVal, ValorComMaisDe15CaracteresECortado) {
    const std::string r = CalVal("98765,4321", 300000);
    ASSERT_EQ(r.size(), 15u);
    EXPECT_EQ(r, "296296296,3000 ");
    EXPECT_EQ(CalVal("98765,43210", 3000000), "2962962963,0000");
    EXPECT_EQ(CalVal("98765,432100", 3000000), "2962962963,0000");
}

struct CasoNaoNumero {
    const char* nome;
    std::string texto;
};

void PrintTo(const CasoNaoNumero& c, std::ostream* os) {
    *os << '"' << c.texto << '"';
}

class CalValNaoNumeroTest : public testing::TestWithParam<CasoNaoNumero> {};

// Both a nonzero and a zero portion must return the text as stored, so a zero portion never turns
// an unreadable text into "0".
TEST_P(CalValNaoNumeroTest, VoltaComoGuardado) {
    EXPECT_EQ(CalVal(GetParam().texto, 200), GetParam().texto);
    EXPECT_EQ(CalVal(GetParam().texto, 0), GetParam().texto);
}

// A leading blank parses (see " 1" above) but a trailing one does not. The byteZero row uses the
// length constructor so the embedded zero byte is really part of the text.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalValNaoNumeroTest,
    testing::Values(CasoNaoNumero{"vazio", ""}, CasoNaoNumero{"soBrancos", "   "}, CasoNaoNumero{"nd", "n.d."},
                    CasoNaoNumero{"brancoNoFim", "1 "}, CasoNaoNumero{"duasVirgulas", "1,2,3"},
                    CasoNaoNumero{"soMais", "+"}, CasoNaoNumero{"soMenos", "-"},
                    CasoNaoNumero{"expoenteSemDigitos", "1e"}, CasoNaoNumero{"expoenteSoComSinal", "1e+"},
                    CasoNaoNumero{"doisSinais", "--1"}, CasoNaoNumero{"soPonto", "."}, CasoNaoNumero{"soVirgula", ","},
                    CasoNaoNumero{"letraNoFim", "1,5x"}, CasoNaoNumero{"hexadecimal", "0x10"},
                    CasoNaoNumero{"infinito", "inf"}, CasoNaoNumero{"nan", "nan"}, CasoNaoNumero{"brancoNoMeio", "1 2"},
                    CasoNaoNumero{"texto", "Tr"}, CasoNaoNumero{"decimalComBrancoNoFim", "1,5 "},
                    CasoNaoNumero{"byteZero", std::string("1\0"
                                                          "2",
                                                          3)},
                    // Beyond the extended range.
                    CasoNaoNumero{"alemDoAlcance", "1E5000"}, CasoNaoNumero{"negativoAlemDoAlcance", "-1e99999"}),
    zavo::teste::PeloNome());

// A process locale with a decimal comma, as Qt sets from the environment at start.
#if defined(_WIN32)
// On Windows one the system has: Brazilian Portuguese writes a comma.
class LocaleComVirgula {
public:
    // Saves the current LC_NUMERIC name before switching; if the Brazilian locale is missing,
    // setlocale returns null and Ativa reports false.
    LocaleComVirgula() {
        const char* antes = std::setlocale(LC_NUMERIC, nullptr);
        antes_ = antes ? antes : "C";
        ativa_ = std::setlocale(LC_NUMERIC, "Portuguese_Brazil.1252") != nullptr;
    }
    // Restores the saved locale so later tests run in the one the process had.
    ~LocaleComVirgula() { std::setlocale(LC_NUMERIC, antes_.c_str()); }
    bool Ativa() const { return ativa_; }

private:
    std::string antes_;
    bool ativa_ = false;
};
#else
// Builds a locale with a comma decimal point in a temporary folder, so the test does not depend on
// the locales the machine has installed.
class LocaleComVirgula {
public:
    LocaleComVirgula() {
        // The definition holds only LC_NUMERIC: a comma decimal point, a point as thousands
        // separator, groups of three.
        const std::string def = pasta_ / "virgula.def";
        if (FILE* f = std::fopen(def.c_str(), "w")) {
            std::fputs(
                "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\n"
                "END LC_NUMERIC\n",
                f);
            std::fclose(f);
        }
        // Output is discarded and the exit status ignored. If localedef fails, the setlocale call
        // below finds no "virgula" locale, Ativa is false and the test is skipped.
        const std::string cmd = "localedef -c -i '" + def + "' -f UTF-8 '" + (pasta_ / "virgula") + "' >/dev/null 2>&1";
        (void)std::system(cmd.c_str());
        // An optional keeps apart an unset LOCPATH and an empty one, so the destructor can put
        // back exactly what was there.
        const char* loc = std::getenv("LOCPATH");
        if (loc) locpath_ = loc;
        const char* antes = std::setlocale(LC_NUMERIC, nullptr);
        antes_ = antes ? antes : "C";
        // LOCPATH makes glibc's setlocale look for locales in the temporary folder, where
        // localedef wrote "virgula".
        setenv("LOCPATH", pasta_.Caminho().c_str(), 1);
        ativa_ = std::setlocale(LC_NUMERIC, "virgula") != nullptr;
    }
    // Restores the locale first and then LOCPATH, unsetting LOCPATH if it was unset before.
    ~LocaleComVirgula() {
        std::setlocale(LC_NUMERIC, antes_.c_str());
        if (locpath_)
            setenv("LOCPATH", locpath_->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    bool Ativa() const { return ativa_; }

private:
    zavo::teste::PastaTemp pasta_;
    std::string antes_;
    std::optional<std::string> locpath_;
    bool ativa_ = false;
};
#endif

// Switches the process to a comma locale, proves the C library now writes a comma, then expects
// the same outputs as under the C locale.
TEST(NumUnit, NaoDependeDaLocaleDoProcesso) {
    LocaleComVirgula virgula;
    if (!virgula.Ativa()) GTEST_SKIP() << "localedef could not build a locale";
    char escrito[16];
    std::snprintf(escrito, sizeof escrito, "%.1f", 2.5);
    ASSERT_STREQ(escrito, "2,5");  // the C library now writes a comma
    EXPECT_EQ(CalVal("12,3", 200), Largo15("24,6"));
    EXPECT_EQ(CalVal("1.5E2", 100), Largo15("150,000"));
    EXPECT_EQ(FormataGeral(2.5, '.'), "2.5");
    double v = 0;
    EXPECT_TRUE(LePorcao("2.5", v));
    EXPECT_EQ(v, 2.5);
}

struct CasoGeral {
    const char* nome;
    double valor;
    char separador;
    std::string esperado;
};

void PrintTo(const CasoGeral& c, std::ostream* os) {
    *os << c.valor << " '" << c.separador << "'";
}

class FormataGeralTest : public testing::TestWithParam<CasoGeral> {};

TEST_P(FormataGeralTest, FormaGeral) {
    const auto& c = GetParam();
    EXPECT_EQ(FormataGeral(c.valor, c.separador), c.esperado);
}

// FormataGeral keeps 15 significant digits: 1/3 gives 0,333333333333333, 2/3 rounds to ...667, and
// 0.1 + 0.2 shows as 0,3. 999999999999999 stays plain, while 1e15 switches to exponent form, as
// does 0.0000015. A negative zero is written without its sign.
INSTANTIATE_TEST_SUITE_P(Casos, FormataGeralTest,
                         testing::Values(CasoGeral{"cem", 100, ',', "100"}, CasoGeral{"virgula", 2.5, ',', "2,5"},
                                         CasoGeral{"ponto", 2.5, '.', "2.5"},
                                         CasoGeral{"vinteECincoEMeio", 25.5, ',', "25,5"},
                                         CasoGeral{"zero", 0, ',', "0"}, CasoGeral{"menosZero", -0.0, ',', "0"},
                                         CasoGeral{"maiorPorcao", 999999.9, ',', "999999,9"},
                                         CasoGeral{"meio", 0.5, ',', "0,5"}, CasoGeral{"negativo", -2.5, ',', "-2,5"},
                                         CasoGeral{"somaInexata", 0.1 + 0.2, ',', "0,3"},
                                         CasoGeral{"umTerco", 1.0 / 3, ',', "0,333333333333333"},
                                         CasoGeral{"doisTercos", 2.0 / 3, ',', "0,666666666666667"},
                                         CasoGeral{"quinzeDigitos", 999999999999999.0, ',', "999999999999999"},
                                         CasoGeral{"expoente15", 1e15, ',', "1E15"},
                                         CasoGeral{"expoente17", 123456789012345678.0, ',', "1,23456789012346E17"},
                                         CasoGeral{"cincoCasas", 0.00001, ',', "0,00001"},
                                         CasoGeral{"expoenteNegativo", 0.0000015, ',', "1,5E-6"},
                                         CasoGeral{"negativoComExpoente", -1e-7, '.', "-1E-7"}),
                         zavo::teste::PeloNome());

// One environment row for SeparadorDecimal: the values for LC_ALL, LC_NUMERIC and LANG, where
// nullptr marks a variable the row leaves out.
struct CasoSeparador {
    const char* nome;
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    char esperado;
};

class SeparadorDecimalTest : public testing::TestWithParam<CasoSeparador> {};

// The rows follow the POSIX order: LC_ALL over LC_NUMERIC over LANG, so LC_ALL=C yields '.' even
// with pt_BR in the other two; no locale at all yields '.'.
TEST_P(SeparadorDecimalTest, DaLocaleDoAmbiente) {
    const auto& c = GetParam();
    zavo::teste::Ambiente amb;
    amb.Define("LC_ALL", c.lcAll);
    amb.Define("LC_NUMERIC", c.lcNumeric);
    amb.Define("LANG", c.lang);
    EXPECT_EQ(SeparadorDecimal(), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, SeparadorDecimalTest,
                         testing::Values(CasoSeparador{"lcAllPtBr", "pt_BR.UTF-8", nullptr, nullptr, ','},
                                         CasoSeparador{"lcAllCVence", "C", "pt_BR.UTF-8", "pt_BR.UTF-8", '.'},
                                         CasoSeparador{"lcAllPosix", "POSIX", nullptr, nullptr, '.'},
                                         CasoSeparador{"nenhuma", nullptr, nullptr, nullptr, '.'},
                                         CasoSeparador{"lcNumericVenceLang", nullptr, "de_DE.UTF-8", "en_US.UTF-8",
                                                       ','},
                                         CasoSeparador{"lcNumericComPonto", nullptr, "en_US.UTF-8", "pt_BR.UTF-8", '.'},
                                         CasoSeparador{"langComModificador", nullptr, nullptr, "pt_PT@euro", ','},
                                         CasoSeparador{"langCUtf8", nullptr, nullptr, "C.UTF-8", '.'}),
                         zavo::teste::PeloNome());

class LePorcaoTest : public testing::TestWithParam<zavo::teste::TCasoPorcao> {};

// A comma is a decimal comma and so is a point, whatever the locale's own mark.
TEST_P(LePorcaoTest, EmQualquerLocale) {
    // Each row is read under four locales, because LePorcao must treat a comma and a point alike
    // whatever mark the locale uses.
    const auto& c = GetParam();
    for (const char* locale : {"pt_BR.UTF-8", "C", "en_US.UTF-8", "de_DE.UTF-8"}) {
        zavo::teste::Ambiente amb;
        amb.Define("LC_ALL", locale);
        // v starts at a value no row expects, so a rejected text is seen to leave v untouched.
        constexpr double kIntacto = -12345.0;
        double v = kIntacto;
        ASSERT_EQ(LePorcao(c.Texto, v), c.Valida) << locale;
        EXPECT_EQ(v, c.Valida ? c.Valor : kIntacto) << locale;
    }
}

INSTANTIATE_TEST_SUITE_P(Tabela, LePorcaoTest, testing::ValuesIn(zavo::teste::CasosPorcao()), zavo::teste::PeloNome());

// The portion field's fixed-width texts, blanks in empty positions.
TEST(LePorcao, TextosDoCampoDaPorcao) {
    // Blanks pad the left, and in "    12, " the right too, and are accepted: 12, with a blank
    // decimal reads as 12.
    for (const auto& [texto, valor] : std::vector<std::pair<std::string, double>>{
             {"    25,5", 25.5}, {"   100,0", 100}, {"999999,9", 999999.9}, {"     0,5", 0.5}, {"    12, ", 12}}) {
        double v = -1;
        EXPECT_TRUE(LePorcao(texto, v)) << texto;
        EXPECT_EQ(v, valor) << texto;
    }
    double v = -1;
    // A blank between digits is rejected, and so is a 400-digit text.
    EXPECT_FALSE(LePorcao("  1 2,0", v));
    EXPECT_FALSE(LePorcao(std::string(400, '9'), v));
}

}  // namespace

namespace zavo {
namespace {

// Short numbers take a quicker road than the C library's: the same value to the last bit, on
// random digits, signs and decimal points or commas, and as many decimals as follow the point.
TEST(LeValor, IgualAoStrtoldBitABit) {
    // A fixed seed makes a failing text repeat on every run.
    std::mt19937_64 gerador(20261215);
#if !defined(_WIN32)
    // A C locale object for strtold_l, so the reference reading expects a point whatever the
    // process locale is.
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    ASSERT_TRUE(c);
#endif
    for (int k = 0; k < 200000; ++k) {
        // 1 to 21 digits, and one text in four is negative.
        const int digitos = 1 + static_cast<int>(gerador() % 21);
        std::string texto;
        if (gerador() % 4 == 0) texto += '-';
        for (int i = 0; i < digitos; ++i) texto += static_cast<char>('0' + gerador() % 10);
        std::string comPonto = texto;
        // In two cases of three a mark goes casasEsperadas digits from the end, with 0 to all
        // digits after it. Both strings still have the same length at that point, so "-12345" with
        // 2 places gives "-123.45" for the reference and "-123.45" or "-123,45" for LeValor.
        if (gerador() % 3) {
            const std::size_t casasEsperadas = gerador() % (static_cast<std::size_t>(digitos) + 1);
            comPonto.insert(texto.size() - casasEsperadas, 1, '.');
            texto.insert(texto.size() - casasEsperadas, 1, gerador() % 2 ? '.' : ',');
            TExtendido lido{};
            int casas = 0;
            // casas must count the digits after the mark, including 0 when the mark comes last.
            ASSERT_TRUE(LeValor(texto, lido, casas)) << texto;
            ASSERT_EQ(casas, static_cast<int>(casasEsperadas)) << texto;
        }
        TExtendido lido{};
        int casas = 0;
        // The text is read again to compare the value itself, with or without a mark.
        ASSERT_TRUE(LeValor(texto, lido, casas)) << texto;
        // The long road: the C library's, or the software format's own reading where it stands in.
#if ZAVO_EXTENDIDO_NATIVO && defined(_WIN32)
        const long double esperado = std::strtold(comPonto.c_str(), nullptr);  // the tests keep the C locale
#elif ZAVO_EXTENDIDO_NATIVO
        const long double esperado = strtold_l(comPonto.c_str(), nullptr, c);
#else
        const TExtenso esperado = TExtenso::DeTexto(comPonto);
#endif
        // Comparing the 16-bit sign-and-exponent word and the 64-bit mantissa, rather than the
        // values, also tells -0 from 0 and catches a difference in the last bit.
        std::uint16_t se1 = 0, se2 = 0;
        std::uint64_t m1 = 0, m2 = 0;
        PartesExtendido(lido, se1, m1);
        PartesExtendido(esperado, se2, m2);
        ASSERT_EQ(se1, se2) << texto;
        ASSERT_EQ(m1, m2) << texto;
    }
#if !defined(_WIN32)
    // Frees the locale made by newlocale, after all 200000 rounds.
    freelocale(c);
#endif
}

}  // namespace
}  // namespace zavo
