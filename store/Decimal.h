#pragma once
// Exact decimal numbers for the sample table's conversions, so that a value such as 0.1235 g
// rounds to 124 mg as written, with no binary floating-point drift.
#include <string>
#include <string_view>

#include "base/Inteiro128.h"

namespace zavo {

// (-1 when Negativo) × Mantissa × 10^Expoente, the mantissa below 2^127 (the range of a signed
// 128-bit integer) and never negative zero. `U` is one of the two 128-bit forms of
// base/Inteiro128.h: TDecimal takes the fast one, TDecimalSimples the plain one (built
// everywhere, so that the tests run both).
template <typename U>
struct TDecimalDe {
    bool Negativo = false;
    U Mantissa = 0;
    int Expoente = 0;
};
using TDecimal = TDecimalDe<TU128>;
using TDecimalSimples = TDecimalDe<TU128Simples>;

// [blanks][+|-]digits[.digits][(e|E)[+|-]digits][blanks], at least one digit, at most 36
// significant digits. False when the text is not such a number.
template <typename U>
bool LeDecimal(std::string_view texto, TDecimalDe<U>& numero);

// Throw std::range_error when the result does not fit.
template <typename U>
TDecimalDe<U> Soma(const TDecimalDe<U>& a, const TDecimalDe<U>& b);
template <typename U>
TDecimalDe<U> Multiplica(const TDecimalDe<U>& a, long long fator);

// numero × 10^potencia ÷ divisor (divisor > 0), rounded half away from zero to `casas` decimals,
// written with a decimal comma ("-" only when the rounded value is not zero).
template <typename U>
std::string Arredonda(const TDecimalDe<U>& numero, int potencia, long long divisor, int casas);

}  // namespace zavo
