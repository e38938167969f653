/*
 * Parses decimal text into an exact 128-bit mantissa with a power-of-ten exponent, adds and scales
 * such numbers, and rounds them to fixed decimals written with a comma. Every multiplication and
 * addition is checked, and overflow throws std::range_error. Parsing instead returns false on bad
 * or out-of-range text.
 */
#include "Decimal.h"

#include <algorithm>
#include <stdexcept>

namespace zavo {

namespace {

using i128 = __int128;

// A mantissa of at most 36 digits stays below 10^36, so the parser's m * 10 cannot overflow.
constexpr int kMaxDigitos = 36;  // 10^36 < 2^127
// Bounds both the exponent as read and the final one, keeping it comfortably inside an int.
constexpr int kMaxExpoente = 100000;

[[noreturn]] void Estouro() {
    throw std::range_error("número fora do alcance");
}

i128 Mul(i128 a, i128 b) {
    i128 r;
    if (__builtin_mul_overflow(a, b, &r)) Estouro();
    return r;
}

i128 Pot10(int n) {
    i128 r = 1;
    for (int k = 0; k < n; ++k) r = Mul(r, 10);
    return r;
}

bool Branco(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

bool LeDecimal(std::string_view t, TDecimal& numero) {
    while (!t.empty() && Branco(t.front())) t.remove_prefix(1);
    while (!t.empty() && Branco(t.back())) t.remove_suffix(1);
    std::size_t i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
    i128 m = 0;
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
        // Leading zeros add no significant digit, but after the point each still shifts the
        // exponent: "0.05" gives mantissa 5, exponent -2.
        if (m == 0 && c == '0') {
            if (ponto) --expoente;
            continue;
        }
        if (++significativos > kMaxDigitos) return false;
        m = m * 10 + (c - '0');
        if (ponto) --expoente;
    }
    // A lone sign or point has no digit and fails, while "5." and ".5" are accepted.
    if (digitos == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool expNegativo = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) expNegativo = t[i++] == '-';
        long long e = 0;
        const std::size_t ini = i;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            e = e * 10 + (t[i] - '0');
            if (e > kMaxExpoente) return false;
        }
        if (i == ini) return false;
        expoente += expNegativo ? -e : e;
    }
    if (i != t.size() || expoente > kMaxExpoente || expoente < -kMaxExpoente) return false;
    // Trailing zeros of the mantissa go into the exponent: more room for the arithmetic.
    while (m != 0 && m % 10 == 0) {
        m /= 10;
        ++expoente;
    }
    numero.Mantissa = negativo ? -m : m;
    // Zero always gets exponent 0, whatever was written: "0e5" is stored as (0, 0).
    numero.Expoente = m == 0 ? 0 : static_cast<int>(expoente);
    return true;
}

TDecimal Soma(const TDecimal& a, const TDecimal& b) {
    if (a.Mantissa == 0) return b;
    if (b.Mantissa == 0) return a;
    // Both are brought to the smaller exponent: 1.5 = (15,-1) plus 2 = (2,0) gives 15 + 20 = 35 at
    // exponent -1, which is 3.5.
    const int e = std::min(a.Expoente, b.Expoente);
    const i128 ma = Mul(a.Mantissa, Pot10(a.Expoente - e));
    const i128 mb = Mul(b.Mantissa, Pot10(b.Expoente - e));
    i128 s;
    if (__builtin_add_overflow(ma, mb, &s)) Estouro();
    return {s, e};
}

TDecimal Multiplica(const TDecimal& a, long long fator) {
    return {Mul(a.Mantissa, fator), a.Expoente};
}

std::string Arredonda(const TDecimal& numero, int potencia, long long divisor, int casas) {
    if (divisor <= 0 || casas < 0) throw std::invalid_argument("Arredonda: divisor ou casas");
    i128 num = numero.Mantissa < 0 ? -numero.Mantissa : numero.Mantissa;
    i128 den = divisor;
    if (num != 0) {
        // Worked case for 0.1235 g in mg: numero (1235,-4), potencia 3, divisor 1, casas 0 gives e
        // = -1, so den = 10; then q = 123, r = 5, and 5 >= 10 - 5 rounds it to 124.
        const long long e = static_cast<long long>(numero.Expoente) + potencia + casas;
        if (e >= 0) {
            // A shift above 38 places is refused as overflow without attempting it.
            if (e > kMaxDigitos + 2) Estouro();
            num = Mul(num, Pot10(static_cast<int>(e)));
        } else if (-e > kMaxDigitos + 2) {
            num = 0;  // far below half of the last kept decimal
        } else {
            den = Mul(den, Pot10(static_cast<int>(-e)));
        }
    }
    i128 q = num / den;
    const i128 r = num % den;
    // r >= den - r means 2r >= den without the doubling overflowing. The magnitude is rounded
    // here, and the sign is added afterwards.
    if (r >= den - r) ++q;  // half away from zero

    std::string digitos;
    for (i128 v = q; v != 0; v /= 10) digitos += static_cast<char>('0' + static_cast<int>(v % 10));
    while (static_cast<int>(digitos.size()) < casas + 1) digitos += '0';
    std::reverse(digitos.begin(), digitos.end());
    if (casas > 0) digitos.insert(digitos.end() - casas, ',');
    if (numero.Mantissa < 0 && q != 0) digitos.insert(digitos.begin(), '-');
    return digitos;
}

}  // namespace zavo
