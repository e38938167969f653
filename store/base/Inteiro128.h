#pragma once
// Unsigned 128-bit integers: the compiler's own where it has one, else two 64-bit halves. The
// plain form is built everywhere, so that the tests run both on the same numbers. Both forms
// have the same operators and functions, so code written once over either (a template) runs on
// both.
#include <cstdint>

namespace zavo {

class TU128Simples {
public:
    constexpr TU128Simples() = default;
    constexpr TU128Simples(std::uint64_t v) : baixo_(v) {}  // NOLINT: converts as the built-in type does
    constexpr TU128Simples(std::uint64_t alto, std::uint64_t baixo) : alto_(alto), baixo_(baixo) {}

    explicit constexpr operator std::uint64_t() const { return baixo_; }
    explicit constexpr operator std::uint32_t() const { return static_cast<std::uint32_t>(baixo_); }
    explicit constexpr operator bool() const { return (alto_ | baixo_) != 0; }

    friend constexpr TU128Simples operator<<(TU128Simples x, int n) {
        if (n == 0) return x;
        if (n >= 64) return {x.baixo_ << (n - 64), 0};
        return {(x.alto_ << n) | (x.baixo_ >> (64 - n)), x.baixo_ << n};
    }
    friend constexpr TU128Simples operator>>(TU128Simples x, int n) {
        if (n == 0) return x;
        if (n >= 64) return {0, x.alto_ >> (n - 64)};
        return {x.alto_ >> n, (x.baixo_ >> n) | (x.alto_ << (64 - n))};
    }
    friend constexpr TU128Simples operator|(TU128Simples a, TU128Simples b) {
        return {a.alto_ | b.alto_, a.baixo_ | b.baixo_};
    }
    friend constexpr TU128Simples operator&(TU128Simples a, TU128Simples b) {
        return {a.alto_ & b.alto_, a.baixo_ & b.baixo_};
    }
    friend constexpr TU128Simples operator~(TU128Simples a) { return {~a.alto_, ~a.baixo_}; }
    friend constexpr TU128Simples operator+(TU128Simples a, TU128Simples b) {
        const std::uint64_t baixo = a.baixo_ + b.baixo_;
        return {a.alto_ + b.alto_ + (baixo < a.baixo_ ? 1 : 0), baixo};
    }
    friend constexpr TU128Simples operator-(TU128Simples a, TU128Simples b) {
        return {a.alto_ - b.alto_ - (a.baixo_ < b.baixo_ ? 1 : 0), a.baixo_ - b.baixo_};
    }
    friend constexpr bool operator==(TU128Simples a, TU128Simples b) = default;
    friend constexpr bool operator<(TU128Simples a, TU128Simples b) {
        return a.alto_ != b.alto_ ? a.alto_ < b.alto_ : a.baixo_ < b.baixo_;
    }
    friend constexpr bool operator>(TU128Simples a, TU128Simples b) { return b < a; }
    friend constexpr bool operator<=(TU128Simples a, TU128Simples b) { return !(b < a); }
    friend constexpr bool operator>=(TU128Simples a, TU128Simples b) { return !(a < b); }
    TU128Simples& operator|=(TU128Simples b) { return *this = *this | b; }

private:
    std::uint64_t alto_ = 0, baixo_ = 0;
};

// a × b, whole.
constexpr TU128Simples ProdutoSimples(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32, b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t meio = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (meio >> 32), (meio << 32) | (p00 & 0xFFFFFFFF)};
}

// n ÷ d (d > 0), a bit at a time; the remainder in `resto`.
constexpr TU128Simples DivideSimples(TU128Simples n, std::uint64_t d, std::uint64_t& resto) {
    TU128Simples q;
    std::uint64_t r = 0;
    for (int i = 127; i >= 0; --i) {
        const bool estoura = r >> 63;  // r·2 would not fit: then it is surely ≥ d
        r = (r << 1) | static_cast<std::uint64_t>(n >> i & TU128Simples{1});
        if (estoura || r >= d) {
            r -= d;
            q |= TU128Simples{1} << i;
        }
    }
    resto = r;
    return q;
}

// n ÷ d (d > 0) for a divisor of any size; the remainder in `resto`.
constexpr TU128Simples DivideSimples(TU128Simples n, TU128Simples d, TU128Simples& resto) {
    if ((d >> 64) == TU128Simples{0}) {
        std::uint64_t r = 0;
        const TU128Simples q = DivideSimples(n, static_cast<std::uint64_t>(d), r);
        resto = r;
        return q;
    }
    // A divisor of more than 64 bits leaves a quotient of at most 64.
    std::uint64_t q = 0;
    TU128Simples r = n >> 64;
    for (int i = 63; i >= 0; --i) {
        const bool estoura = static_cast<bool>(r >> 127);  // as above, at 128 bits
        r = (r << 1) | (n >> i & TU128Simples{1});
        if (estoura || r >= d) {
            r = r - d;
            q |= std::uint64_t{1} << i;
        }
    }
    resto = r;
    return q;
}

// The low 128 bits of a × b, as the built-in type wraps.
constexpr TU128Simples operator*(TU128Simples a, TU128Simples b) {
    const auto a1 = static_cast<std::uint64_t>(a >> 64), a0 = static_cast<std::uint64_t>(a);
    const auto b1 = static_cast<std::uint64_t>(b >> 64), b0 = static_cast<std::uint64_t>(b);
    const TU128Simples p = ProdutoSimples(a0, b0);
    return {static_cast<std::uint64_t>(p >> 64) + a1 * b0 + a0 * b1, static_cast<std::uint64_t>(p)};
}
constexpr TU128Simples operator/(TU128Simples n, TU128Simples d) {
    TU128Simples r;
    return DivideSimples(n, d, r);
}
constexpr TU128Simples operator%(TU128Simples n, TU128Simples d) {
    TU128Simples r;
    DivideSimples(n, d, r);
    return r;
}

// a × b into `produto`: false when it needs more than 128 bits (then `produto` is of no use).
constexpr bool ProdutoCabe(TU128Simples a, TU128Simples b, TU128Simples& produto) {
    const auto a1 = static_cast<std::uint64_t>(a >> 64), a0 = static_cast<std::uint64_t>(a);
    const auto b1 = static_cast<std::uint64_t>(b >> 64), b0 = static_cast<std::uint64_t>(b);
    if (a1 != 0 && b1 != 0) return false;
    // One of the crossed products is zero: their sum is the other, shifted up by 64 bits.
    const TU128Simples cruzado = ProdutoSimples(a1, b0) + ProdutoSimples(a0, b1);
    if ((cruzado >> 64) != TU128Simples{0}) return false;
    produto = ProdutoSimples(a0, b0) + (cruzado << 64);
    return (produto >> 64) >= cruzado;  // no carry out of the high half
}

#if defined(__SIZEOF_INT128__)
using TU128 = unsigned __int128;

constexpr bool ProdutoCabe(TU128 a, TU128 b, TU128& produto) {
    return !__builtin_mul_overflow(a, b, &produto);
}

constexpr TU128 Produto(std::uint64_t a, std::uint64_t b) {
    return TU128{a} * b;
}
constexpr TU128 Divide(TU128 n, std::uint64_t d, std::uint64_t& resto) {
    resto = static_cast<std::uint64_t>(n % d);
    return n / d;
}
#else
using TU128 = TU128Simples;

constexpr TU128 Produto(std::uint64_t a, std::uint64_t b) {
    return ProdutoSimples(a, b);
}
constexpr TU128 Divide(TU128 n, std::uint64_t d, std::uint64_t& resto) {
    return DivideSimples(n, d, resto);
}
#endif

}  // namespace zavo
