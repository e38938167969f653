/*
 * Parses, adds, scales and rounds decimals stored as a sign, an unsigned 128-bit mantissa and a
 * power-of-ten exponent. Each template is built for the plain 128-bit type and, where the compiler
 * has one, the native type. LeDecimal moves trailing zeros of the mantissa into the exponent. Soma
 * aligns both operands to the smaller exponent before adding. Arredonda scales the numerator or
 * the denominator by a power of ten, so that one integer division and its remainder decide the
 * rounding. Every multiplication goes through Mul, which throws std::range_error once a value
 * would reach 2^127.
 */
#include "Decimal.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace zavo {

namespace {

// LeDecimal returns false before the 37th significant digit, so m*10+d never grows past 10^36 - 1.
constexpr int kMaxDigitos = 36;  // 10^36 < 2^127
// Bounds the exponent while it is parsed, so the later cast to int and the scaling in Arredonda
// stay in range.
constexpr int kMaxExpoente = 100000;

[[noreturn]] void Estouro() {
    throw std::range_error("número fora do alcance");
}

// A mantissa stays below 2^127, so either sign fits where a signed 128-bit integer would.
template <typename U>
U Mul(U a, U b) {
    U r{};
    // A failed ProdutoCabe and a product above the largest signed 128-bit value both throw.
    if (!ProdutoCabe(a, b, r) || r > (~U{0} >> 1)) Estouro();
    return r;
}

template <typename U>
U Pot10(int n) {
    // Since 10^39 exceeds 2^127, any n above 38 throws; Soma therefore throws when the exponents
    // differ by more than 38, however small the mantissas are.
    U r = 1;
    for (int k = 0; k < n; ++k) r = Mul(r, U{10});
    return r;
}

template <typename U>
TDecimalDe<U> Com(bool negativo, U mantissa, int expoente) {
    // A zero mantissa always clears the sign, so a result of zero is never negative.
    return {negativo && mantissa != U{0}, mantissa, expoente};
}

bool Branco(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

template <typename U>
bool LeDecimal(std::string_view t, TDecimalDe<U>& numero) {
    while (!t.empty() && Branco(t.front())) t.remove_prefix(1);
    while (!t.empty() && Branco(t.back())) t.remove_suffix(1);
    std::size_t i = 0;
    bool negativo = false;
    // Without a sign the number is positive; a sign with no digits after it fails below because
    // digitos stays 0.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
    U m = 0;
    int significativos = 0, digitos = 0;
    long long expoente = 0;
    bool ponto = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '.' && !ponto) {
            ponto = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        ++digitos;
        // Leading zeros are not significant, but after the point they still lower the exponent:
        // "0.0012" gives mantissa 12 and exponent -4.
        if (m == U{0} && c == '0') {
            if (ponto) --expoente;
            continue;
        }
        if (++significativos > kMaxDigitos) return false;
        m = m * U{10} + U{static_cast<std::uint64_t>(c - '0')};
        if (ponto) --expoente;
    }
    // Rejects "", "-" and "."; "5." is accepted, with mantissa 5.
    if (digitos == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool expNegativo = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) expNegativo = t[i++] == '-';
        long long e = 0;
        const std::size_t ini = i;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            e = e * 10 + (t[i] - '0');
            // The check runs on each digit, so e cannot overflow on a long run of exponent digits.
            if (e > kMaxExpoente) return false;
        }
        if (i == ini) return false;
        expoente += expNegativo ? -e : e;
    }
    // Trailing text is rejected, as is an exponent that the point and the e-part together push out
    // of range.
    if (i != t.size() || expoente > kMaxExpoente || expoente < -kMaxExpoente) return false;
    // Trailing zeros of the mantissa go into the exponent: more room for the arithmetic.
    while (m != U{0} && m % U{10} == U{0}) {
        m = m / U{10};
        ++expoente;
    }
    // Zero is stored with exponent 0, so "0.00e5" and "0" give the same value; "1200" gives
    // mantissa 12 and exponent 2.
    numero = Com(negativo, m, m == U{0} ? 0 : static_cast<int>(expoente));
    return true;
}

template <typename U>
TDecimalDe<U> Soma(const TDecimalDe<U>& a, const TDecimalDe<U>& b) {
    // A zero operand returns the other one as it is, without aligning the exponents.
    if (a.Mantissa == U{0}) return b;
    if (b.Mantissa == U{0}) return a;
    const int e = std::min(a.Expoente, b.Expoente);
    const U ma = Mul(a.Mantissa, Pot10<U>(a.Expoente - e));
    const U mb = Mul(b.Mantissa, Pot10<U>(b.Expoente - e));
    // Unlike signs subtract the smaller magnitude from the larger one and keep that one's sign;
    // equal magnitudes give zero, and Com clears the sign.
    if (a.Negativo != b.Negativo) return ma < mb ? Com(b.Negativo, mb - ma, e) : Com(a.Negativo, ma - mb, e);
    // Both below 2^127: the sum fits in 128 bits, and is checked against the same bound.
    const U s = ma + mb;
    if (s > (~U{0} >> 1)) Estouro();
    return Com(a.Negativo, s, e);
}

template <typename U>
TDecimalDe<U> Multiplica(const TDecimalDe<U>& a, long long fator) {
    // The factor's magnitude, also for the most negative one.
    const std::uint64_t f = fator < 0 ? 0 - static_cast<std::uint64_t>(fator) : static_cast<std::uint64_t>(fator);
    // A negative factor flips the sign; a zero product comes out unsigned because of Com.
    return Com(a.Negativo != (fator < 0), Mul(a.Mantissa, U{f}), a.Expoente);
}

template <typename U>
std::string Arredonda(const TDecimalDe<U>& numero, int potencia, long long divisor, int casas) {
    // A zero divisor would divide by zero below, and negative decimals have no meaning here.
    if (divisor <= 0 || casas < 0) throw std::invalid_argument("Arredonda: divisor ou casas");
    U num = numero.Mantissa;
    U den{static_cast<std::uint64_t>(divisor)};
    if (num != U{0}) {
        // Scales the value to units of the last kept decimal. For 0.1235 g to mg: mantissa 1235,
        // exponent -4, potencia 3, casas 0 gives e=-1. So den=10, q=123, r=5, and because 5>=5,
        // the result is "124".
        const long long e = static_cast<long long>(numero.Expoente) + potencia + casas;
        if (e >= 0) {
            // 10^(kMaxDigitos+3) does not fit, so this throws before Pot10 would.
            if (e > kMaxDigitos + 2) Estouro();
            num = Mul(num, Pot10<U>(static_cast<int>(e)));
        } else if (-e > kMaxDigitos + 2) {
            num = 0;  // far below half of the last kept decimal
        } else {
            den = Mul(den, Pot10<U>(static_cast<int>(-e)));
        }
    }
    U q = num / den;
    const U r = num % den;
    // Comparing r with den-r tests 2r>=den without forming 2r, which could overflow.
    if (r >= den - r) q = q + U{1};  // half away from zero

    std::string digitos;
    for (U v = q; v != U{0}; v = v / U{10})
        digitos += static_cast<char>('0' + static_cast<int>(static_cast<std::uint64_t>(v % U{10})));
    while (static_cast<int>(digitos.size()) < casas + 1) digitos += '0';
    std::reverse(digitos.begin(), digitos.end());
    if (casas > 0) digitos.insert(digitos.end() - casas, ',');
    // A value that rounds to zero, such as -0.001 at two places, is written "0,00" without a sign.
    if (numero.Negativo && q != U{0}) digitos.insert(digitos.begin(), '-');
    return digitos;
}

// Both forms where the compiler has its own 128-bit type; otherwise TU128 is the plain one.
#define ZAVO_DECIMAL_DE(U)                                                   \
    template bool LeDecimal(std::string_view, TDecimalDe<U>&);               \
    template TDecimalDe<U> Soma(const TDecimalDe<U>&, const TDecimalDe<U>&); \
    template TDecimalDe<U> Multiplica(const TDecimalDe<U>&, long long);      \
    template std::string Arredonda(const TDecimalDe<U>&, int, long long, int);
// Explicit instantiations: the templates are defined only in this file, so callers link against
// these.
ZAVO_DECIMAL_DE(TU128Simples)
#if defined(__SIZEOF_INT128__)
ZAVO_DECIMAL_DE(TU128)
#endif
#undef ZAVO_DECIMAL_DE

}  // namespace zavo
