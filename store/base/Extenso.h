#pragma once
// The x87 extended format (a sign, a 15-bit exponent and a 64-bit mantissa with its integer bit)
// in software, for targets whose long double is another type: every operation the value columns
// take, rounded to nearest even exactly as the x87 rounds it, so the sheet, the sorts and the
// sums come out the same everywhere. Built on every target, so that the tests compare it with the
// hardware's.
#include <cstdint>
#include <string>
#include <string_view>

namespace zavo {

class TExtenso {
public:
    constexpr TExtenso() = default;  // +0

    // The fields as the x87 lays them out in memory: bytes 0-7 the mantissa, 8-9 sign and exponent.
    static constexpr TExtenso DasPartes(std::uint16_t sinalExpoente, std::uint64_t mantissa) {
        TExtenso x;
        x.sinalExpoente_ = sinalExpoente;
        x.mantissa_ = mantissa;
        return x;
    }
    std::uint16_t SinalExpoente() const { return sinalExpoente_; }
    std::uint64_t Mantissa() const { return mantissa_; }

    static TExtenso DeInteiro(std::uint64_t n);  // exact
    static TExtenso DeDouble(double d);          // exact
    // [+|-]digits[.digits][(e|E)[+|-]digits] (at least one digit, as the caller checked),
    // correctly rounded, as strtold reads it on x86.
    static TExtenso DeTexto(std::string_view texto);

    // This value divided by d (d > 0).
    TExtenso DivididoPor(std::uint64_t d) const;
    friend TExtenso operator*(TExtenso a, TExtenso b);
    friend TExtenso operator+(TExtenso a, TExtenso b);
    friend TExtenso operator-(TExtenso a) { return DasPartes(a.sinalExpoente_ ^ 0x8000, a.mantissa_); }
    TExtenso& operator+=(TExtenso b) { return *this = *this + b; }
    // +0 equals -0; NaN equals nothing and is ordered with nothing.
    friend bool operator==(TExtenso a, TExtenso b);
    friend bool operator<(TExtenso a, TExtenso b);

    bool Negativo() const { return (sinalExpoente_ & 0x8000) != 0; }
    bool Finito() const { return (sinalExpoente_ & 0x7FFF) != 0x7FFF; }
    bool Infinito() const { return !Finito() && mantissa_ == std::uint64_t{1} << 63; }
    bool Nan() const { return !Finito() && !Infinito(); }
    TExtenso Absoluto() const { return DasPartes(sinalExpoente_ & 0x7FFF, mantissa_); }

    // The decimal digits of the magnitude: the whole part, exact (at least one digit, no leading
    // zeros), and the fraction's first kCasasExatas digits, with a 1 after them when any digit
    // further on is not zero: enough for any rounding to fewer decimals. For a finite value.
    static constexpr int kCasasExatas = 24;
    void Decimais(std::string& inteiro, std::string& fracao) const;

private:
    std::uint64_t mantissa_ = 0;
    std::uint16_t sinalExpoente_ = 0;
};

}  // namespace zavo
