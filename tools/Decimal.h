#pragma once
// Exact decimal numbers for the sample table's conversions, so that a value such as 0.1235 g
// rounds to 124 mg as written, with no binary floating-point drift.
#include <string>
#include <string_view>

namespace zavo {

// Mantissa × 10^Expoente.
struct TDecimal {
    __int128 Mantissa = 0;
    int Expoente = 0;
};

// [blanks][+|-]digits[.digits][(e|E)[+|-]digits][blanks], at least one digit, at most 36
// significant digits. False when the text is not such a number.
bool LeDecimal(std::string_view texto, TDecimal& numero);

// Throw std::range_error when the result does not fit.
TDecimal Soma(const TDecimal& a, const TDecimal& b);
TDecimal Multiplica(const TDecimal& a, long long fator);

// numero × 10^potencia ÷ divisor (divisor > 0), rounded half away from zero to `casas` decimals,
// written with a decimal comma ("-" only when the rounded value is not zero).
std::string Arredonda(const TDecimal& numero, int potencia, long long divisor, int casas);

}  // namespace zavo
