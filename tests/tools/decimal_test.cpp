// Exact decimals on both 128-bit forms: the plain one (two 64-bit halves, for compilers without
// a 128-bit type) gives what the compiler's own gives, on the same cases, and both give the
// rounding as written.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>

#include "Apoio.h"
#include "Decimal.h"

namespace zavo {
namespace {

// A × Fator (+ B when given), then Arredonda; "range_error" when a step does not fit.
struct TCasoConta {
    const char* Nome;
    const char* A;
    long long Fator;
    const char* B;
    int Potencia;
    long long Divisor;
    int Casas;
    const char* Esperado;
};

void PrintTo(const TCasoConta& c, std::ostream* os) {
    *os << c.Nome;
}

template <typename U>
std::string Conta(const TCasoConta& c) {
    // Both operands start default-constructed; b is read only when the case has a B, so a null B
    // leaves it unused.
    TDecimalDe<U> a, b;
    // Any operand that does not parse yields "not a number" before any arithmetic; Digitos37
    // expects this for a 37-digit mantissa.
    if (!LeDecimal(c.A, a) || (c.B && !LeDecimal(c.B, b))) return "not a number";
    try {
        // A Fator of 1 skips Multiplica, so only cases with another factor exercise its overflow.
        if (c.Fator != 1) a = Multiplica(a, c.Fator);
        if (c.B) a = Soma(a, b);
        // The operand is scaled by 10^Potencia, divided by Divisor and rounded to Casas places
        // with a comma. For example, 2809 × 10^3 / 4184 is about 671.4, which gives "671".
        return Arredonda(a, c.Potencia, c.Divisor, c.Casas);
    } catch (const std::range_error&) {
        // A range_error from reading past the multiply, sum or rounding becomes one string, so the
        // table cannot tell which step overflowed.
        return "range_error";
    }
}

// The number as read: sign, both halves of the mantissa, exponent.
template <typename U>
std::string Lido(const char* texto) {
    TDecimalDe<U> d;
    if (!LeDecimal(texto, d)) return "not a number";
    // The high half is taken by shifting 64 bits and the low half by truncating to uint64_t, so
    // both 128-bit forms print the same text when their bits agree.
    return std::string(d.Negativo ? "-" : "+") + std::to_string(static_cast<std::uint64_t>(d.Mantissa >> 64)) + ":" +
           std::to_string(static_cast<std::uint64_t>(d.Mantissa)) + "e" + std::to_string(d.Expoente);
}

void ConfereAsDuasFormas(const TCasoConta& c) {
    // B may be null, and the check below skips it.
    for (const char* t : {c.A, c.B}) {
        if (t) {
            // Parsing is compared on its own, before any arithmetic, so a difference in reading
            // shows apart from a difference in computing.
            EXPECT_EQ(Lido<TU128Simples>(t), Lido<TU128>(t)) << t;
        }
    }
    // Each form is checked against the written expectation, not only against the other, so a fault
    // shared by both still fails.
    EXPECT_EQ(Conta<TU128>(c), c.Esperado);
    EXPECT_EQ(Conta<TU128Simples>(c), c.Esperado);
}

std::string NomeDoCaso(const ::testing::TestParamInfo<TCasoConta>& info) {
    // The Arredondado cases use the number text itself as Nome, so Identificador must turn texts
    // such as "0.105" or " .5 " into distinct test names.
    return teste::Identificador(info.param.Nome);
}

// Rounding alone, named by the number: the conversions importa-ifct makes.
TCasoConta Arredondado(const char* numero, int potencia, long long divisor, int casas, const char* esperado) {
    // Fator 1 and a null B leave only reading and rounding to run.
    return {numero, numero, 1, nullptr, potencia, divisor, casas, esperado};
}

class Arredonda : public ::testing::TestWithParam<TCasoConta> {};

TEST_P(Arredonda, MeioParaLongeDoZeroComVirgula) {
    ConfereAsDuasFormas(GetParam());
}

// In "0.000009" with 6, 6, 0, the value 9 × 10^-6 × 10^6 / 6 = 1.5, which rounds away from zero to
// "2". In "-0.04", the value rounds to zero and prints without a sign.
INSTANTIATE_TEST_SUITE_P(Tabela, Arredonda,
                         ::testing::Values(Arredondado("0.105", 3, 1, 0, "105"),     // calcium, g -> mg
                                           Arredondado("2809", 3, 4184, 0, "671"),   // kJ -> kcal
                                           Arredondado("12.25", 0, 1, 1, "12,3"),    // a half goes up
                                           Arredondado("-12.25", 0, 1, 1, "-12,3"),  // and away from zero below it
                                           Arredondado("0.00165", 3, 1, 1, "1,7"),   // 1.65 has no exact binary form
                                           Arredondado("0.1235", 3, 1, 0, "124"), Arredondado("0.0075", 3, 1, 0, "8"),
                                           Arredondado("0.00065", 3, 1, 2, "0,65"), Arredondado("9.93", 0, 1, 1, "9,9"),
                                           Arredondado("3", 0, 1, 2, "3,00"), Arredondado("0", 3, 1, 1, "0,0"),
                                           Arredondado("-0.04", 0, 1, 1, "0,0"),  // no "-0,0"
                                           Arredondado("9.9e-9", 6, 1, 0, "0"), Arredondado("1.5E2", 0, 1, 0, "150"),
                                           Arredondado("0.000009", 6, 6, 0, "2"),  // 1.5 after the division
                                           Arredondado("1e-60", 0, 1, 2, "0,00"), Arredondado(" .5 ", 0, 1, 0, "1")),
                         NomeDoCaso);

class DuasFormas : public ::testing::TestWithParam<TCasoConta> {};

TEST_P(DuasFormas, SimplesDaOQueORapidoDa) {
    ConfereAsDuasFormas(GetParam());
}

// This is the smallest long long, written as -max - 1 because 9223372036854775808 does not fit a
// long long literal. Negating it through MenorFatorNegado gives 2^63, which only the 128-bit
// mantissa can hold.
constexpr long long kMenor = -9223372036854775807LL - 1;

// The limit the products straddle is 2^127 = 170141183460469231731687303715884105728. Multiplying
// …105 by 1000 ends in …105000, which is below it, while × 1001 is above, so it throws. The
// overflowing sums cross the same bound from 1.70141…e38 plus 1e38.
INSTANTIATE_TEST_SUITE_P(
    Casos, DuasFormas,
    ::testing::Values(
        // Sums, of either sign.
        TCasoConta{"RetinolECaroteno", "0.000001", 6, "0.000003", 6, 6, 0, "2"},
        TCasoConta{"SomaDeEscalasLonge", "12.5", 1, "9.9e-9", 9, 1, 1, "12500000009,9"},
        TCasoConta{"SomaQueZera", "-1.5", 1, "1.5", 0, 1, 1, "0,0"},
        TCasoConta{"SomaNegativa", "-2.25", 1, "1", 0, 1, 1, "-1,3"},
        TCasoConta{"SomaQueTrocaOSinal", "1", 1, "-3.5", 0, 1, 1, "-2,5"},
        TCasoConta{"Soma36Digitos", "-999999999999999999999999999999999999", 1, "-1", 0, 1, 0,
                   "-1000000000000000000000000000000000000"},
        TCasoConta{"SomaQueEstoura", "1.7014118346046923173168730371588410e38", 1, "1e38", 0, 1, 0, "range_error"},
        TCasoConta{"SomaNegativaQueEstoura", "-1.7014118346046923173168730371588410e38", 1, "-1e38", 0, 1, 0,
                   "range_error"},
        TCasoConta{"EscalaQueEstoura", "1e39", 1, "1", 0, 1, 0, "range_error"},
        // Products.
        TCasoConta{"ProdutoNegativo", "2.5", -4, nullptr, 0, 1, 0, "-10"},
        TCasoConta{"NegativoVezesNegativo", "-0.5", -3, nullptr, 0, 1, 1, "1,5"},
        TCasoConta{"ProdutoRenteAoLimite", "170141183460469231731687303715884105", 1000, nullptr, 0, 1, 0,
                   "170141183460469231731687303715884105000"},
        TCasoConta{"ProdutoAlemDoLimite", "170141183460469231731687303715884105", 1001, nullptr, 0, 1, 0,
                   "range_error"},
        TCasoConta{"ProdutoQueEstoura", "123456789012345678901234567890123456", 1000000, nullptr, 0, 1, 0,
                   "range_error"},
        TCasoConta{"MenorFator", "1", kMenor, nullptr, 0, 1, 0, "-9223372036854775808"},
        TCasoConta{"MenorFatorNegado", "-1", kMenor, nullptr, 0, 1, 0, "9223372036854775808"},
        TCasoConta{"ProdutoPorZero", "-7.5", 0, nullptr, 0, 1, 1, "0,0"},
        // Rounding, with divisors of one half and of both.
        TCasoConta{"Quilocalorias", "2809", 1, nullptr, 3, 4184, 0, "671"},
        TCasoConta{"MeioParaCima", "0.1235", 1, nullptr, 3, 1, 0, "124"},
        TCasoConta{"MeioLongeDoZero", "-12.25", 1, nullptr, 0, 1, 1, "-12,3"},
        TCasoConta{"SemMenosZero", "-0.04", 1, nullptr, 0, 1, 1, "0,0"},
        TCasoConta{"MuitoAbaixo", "1e-60", 1, nullptr, 0, 1, 2, "0,00"},
        TCasoConta{"DivisorDeDuasMetades", "123456789012345678901234567890123456e-22", 1, nullptr, 0, 7, 2,
                   "1763668414462,08"},
        TCasoConta{"MeioComDivisorDeDuasMetades", "1234567890123456789.5", 1, nullptr, 0, 2469135780246913579, 0, "1"},
        TCasoConta{"MeioNegativoComDivisorDeDuasMetades", "-1234567890123456789.5", 1, nullptr, 0, 2469135780246913579,
                   0, "-1"},
        TCasoConta{"MaiorDivisor", "1", 1, nullptr, 19, 9223372036854775807, 0, "1"},
        TCasoConta{"Arredonda36Digitos", "999999999999999999999999999999999999", 1, nullptr, 2, 1, 0,
                   "99999999999999999999999999999999999900"},
        TCasoConta{"Arredonda36DigitosEstoura", "999999999999999999999999999999999999", 1, nullptr, 3, 1, 0,
                   "range_error"},
        TCasoConta{"ExpoenteQueEstoura", "1e50", 1, nullptr, 3, 1, 2, "range_error"},
        TCasoConta{"Digitos37", "1234567890123456789012345678901234567", 1, nullptr, 0, 1, 0, "not a number"}),
    NomeDoCaso);

}  // namespace
}  // namespace zavo
