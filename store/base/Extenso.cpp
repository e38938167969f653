#include "base/Extenso.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "base/Inteiro128.h"

namespace zavo {

namespace {

constexpr int kVies = 16383;
constexpr int kExpoenteMaximo = 0x7FFF;  // infinities and NaNs
// A mantissa's last bit weighs 2^(E - kVies - 63); a subnormal's (E = 0) 2^-16445.
constexpr int kUltimoBitSubnormal = 1 - kVies - 63;

int BitsDe(TU128 m) {
    const auto alto = static_cast<std::uint64_t>(m >> 64);
    return alto ? 128 - std::countl_zero(alto) : 64 - std::countl_zero(static_cast<std::uint64_t>(m));
}

TExtenso Infinita(bool negativo) {
    return TExtenso::DasPartes(static_cast<std::uint16_t>((negativo ? 0x8000 : 0) | kExpoenteMaximo),
                               std::uint64_t{1} << 63);
}

// The x87's default NaN ("real indefinite").
TExtenso Indefinido() {
    return TExtenso::DasPartes(0xFFFF, std::uint64_t{3} << 62);
}

TExtenso Zero(bool negativo) {
    return TExtenso::DasPartes(negativo ? 0x8000 : 0, 0);
}

// m × 2^e, plus something less than 2^e when `resto`, rounded to the format, to nearest even.
// A value with `resto` has at least 66 bits in m, so the rounding bit and the rest are both known.
TExtenso Empacota(bool negativo, TU128 m, int e, bool resto) {
    if (m == 0) return Zero(negativo);
    const int bits = BitsDe(m);
    int expoente = e + bits + kVies - 1;  // biased, for a mantissa with its top bit set
    int corte = bits - 64;                // bits of m that fall off (negative: room to spare)
    if (expoente < 1) {
        // Subnormal: the last bit weighs 2^-16445 whatever the size.
        corte += 1 - expoente;
        expoente = 0;
    }
    std::uint64_t mantissa = 0;
    if (corte <= 0) {
        mantissa = static_cast<std::uint64_t>(m << -corte);
    } else if (corte <= 128) {
        mantissa = corte == 128 ? 0 : static_cast<std::uint64_t>(m >> corte);
        const bool meio = static_cast<std::uint64_t>(m >> (corte - 1)) & 1;
        const bool abaixo = resto || (corte > 1 && (m & ((TU128{1} << (corte - 1)) - 1)) != 0);
        if (meio && (abaixo || (mantissa & 1))) {
            if (++mantissa == 0) {
                mantissa = std::uint64_t{1} << 63;
                ++expoente;
            }
        }
    }
    if (expoente == 0 && mantissa >> 63) expoente = 1;  // rounded up into the normal range
    if (expoente >= kExpoenteMaximo) return Infinita(negativo);
    return TExtenso::DasPartes(static_cast<std::uint16_t>((negativo ? 0x8000 : 0) | expoente), mantissa);
}

// The magnitude as m × 2^e.
struct TPartes {
    std::uint64_t m;
    int e;
};
TPartes Abre(TExtenso x) {
    const int expoente = x.SinalExpoente() & 0x7FFF;
    return {x.Mantissa(), expoente == 0 ? kUltimoBitSubnormal : expoente - kVies - 63};
}

bool EhZero(TExtenso x) {
    return x.Finito() && x.Mantissa() == 0;
}

// Whole numbers of any size, 32 bits a digit, least significant first.
class TGrande {
public:
    explicit TGrande(std::uint64_t v = 0) {
        for (; v; v >>= 32) d_.push_back(static_cast<std::uint32_t>(v));
    }
    bool Zero() const { return d_.empty(); }
    int Bits() const { return d_.empty() ? 0 : static_cast<int>(d_.size() * 32) - std::countl_zero(d_.back()); }
    bool Bit(int i) const {
        const auto k = static_cast<std::size_t>(i / 32);
        return k < d_.size() && (d_[k] >> (i % 32) & 1);
    }
    // this = this × f + s.
    void MultiplicaSoma(std::uint32_t f, std::uint32_t s = 0) {
        std::uint64_t vai = s;
        for (std::uint32_t& x : d_) {
            const std::uint64_t p = std::uint64_t{x} * f + vai;
            x = static_cast<std::uint32_t>(p);
            vai = p >> 32;
        }
        if (vai) d_.push_back(static_cast<std::uint32_t>(vai));
        Apara();
    }
    void MultiplicaPotencia(std::uint32_t base, std::uint32_t baseA9, int n) {
        for (; n >= 9; n -= 9) MultiplicaSoma(baseA9);
        for (; n > 0; --n) MultiplicaSoma(base);
    }
    void Desloca(int n) {  // × 2^n
        if (d_.empty() || n == 0) return;
        d_.insert(d_.begin(), static_cast<std::size_t>(n / 32), 0);
        const int b = n % 32;
        if (b == 0) return;
        std::uint32_t vai = 0;
        for (std::uint32_t& x : d_) {
            const std::uint32_t novo = x >> (32 - b);
            x = (x << b) | vai;
            vai = novo;
        }
        if (vai) d_.push_back(vai);
    }
    // ÷ 2^n, down; whether a bit set fell off.
    bool DeslocaDireita(int n) {
        bool caiu = false;
        for (int i = 0; i < std::min(n, Bits()) && !caiu; ++i) caiu = Bit(i);
        const auto palavras = static_cast<std::size_t>(n / 32);
        if (palavras >= d_.size()) {
            d_.clear();
            return caiu;
        }
        d_.erase(d_.begin(), d_.begin() + static_cast<std::ptrdiff_t>(palavras));
        if (const int b = n % 32; b > 0)
            for (std::size_t i = 0; i < d_.size(); ++i)
                d_[i] = (d_[i] >> b) | (i + 1 < d_.size() ? d_[i + 1] << (32 - b) : 0);
        Apara();
        return caiu;
    }
    void MeioBit() {  // ÷ 2, down
        for (std::size_t i = 0; i < d_.size(); ++i) d_[i] = (d_[i] >> 1) | (i + 1 < d_.size() ? d_[i + 1] << 31 : 0);
        Apara();
    }
    friend bool operator<(const TGrande& a, const TGrande& b) {
        if (a.d_.size() != b.d_.size()) return a.d_.size() < b.d_.size();
        return std::lexicographical_compare(a.d_.rbegin(), a.d_.rend(), b.d_.rbegin(), b.d_.rend());
    }
    void Subtrai(const TGrande& b) {  // this ≥ b
        std::int64_t emprestado = 0;
        for (std::size_t i = 0; i < d_.size(); ++i) {
            std::int64_t v = std::int64_t{d_[i]} - emprestado - (i < b.d_.size() ? std::int64_t{b.d_[i]} : 0);
            emprestado = v < 0;
            if (v < 0) v += std::int64_t{1} << 32;
            d_[i] = static_cast<std::uint32_t>(v);
        }
        Apara();
    }
    // The top 128 bits (all of it when shorter), and whether any bit below them is set.
    TU128 Topo(int& descartados, bool& resto) const {
        descartados = std::max(0, Bits() - 128);
        TU128 t = 0;
        for (int i = Bits() - 1; i >= descartados; --i) t = (t << 1) | TU128{Bit(i) ? 1u : 0u};
        resto = false;
        for (int i = 0; i < descartados && !resto; ++i) resto = Bit(i);
        return t;
    }
    // Decimal digits, most significant first ("0" for zero).
    std::string Decimal() const {
        TGrande n = *this;
        std::string r;
        while (!n.Zero()) {
            std::uint64_t resto = 0;
            for (std::size_t i = n.d_.size(); i-- > 0;) {
                const std::uint64_t v = (resto << 32) | n.d_[i];
                n.d_[i] = static_cast<std::uint32_t>(v / 1000000000);
                resto = v % 1000000000;
            }
            n.Apara();
            for (int k = 0; k < 9; ++k, resto /= 10) r += static_cast<char>('0' + resto % 10);
        }
        while (r.size() > 1 && r.back() == '0') r.pop_back();
        if (r.empty()) r = "0";
        return std::string(r.rbegin(), r.rend());
    }

private:
    std::vector<std::uint32_t> d_;
    void Apara() {
        while (!d_.empty() && d_.back() == 0) d_.pop_back();
    }
};

// Digits of a decimal beyond which only whether any is not zero matters: the longest exact
// decimal of a midpoint between two values of the format is shorter.
constexpr std::size_t kMaximoDigitos = 11600;

}  // namespace

TExtenso TExtenso::DeInteiro(std::uint64_t n) {
    return Empacota(false, n, 0, false);
}

TExtenso TExtenso::DeDouble(double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof d);
    const bool negativo = bits >> 63;
    const int expoente = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t fracao = bits & ((std::uint64_t{1} << 52) - 1);
    if (expoente == 0x7FF) return fracao ? Indefinido() : Infinita(negativo);
    if (expoente == 0) return Empacota(negativo, fracao, -1074, false);
    return Empacota(negativo, fracao | std::uint64_t{1} << 52, expoente - 1075, false);
}

TExtenso TExtenso::DivididoPor(std::uint64_t d) const {
    if (!Finito() || EhZero(*this) || d == 1) return *this;
    const TPartes a = Abre(*this);
    // The mantissa brought to the top of 128 bits: the quotient keeps 64 bits or more, the
    // remainder tells the rounding bit and whether anything is left below it.
    const int sobe = 128 - (64 - std::countl_zero(a.m));
    std::uint64_t r = 0;
    const TU128 q = Divide(TU128{a.m} << sobe, d, r);
    const bool meio = r >= d - r;
    const bool resto = meio ? r - (d - r) != 0 : r != 0;
    return Empacota(Negativo(), (q << 1) | TU128{meio ? 1u : 0u}, a.e - sobe - 1, resto);
}

TExtenso operator*(TExtenso a, TExtenso b) {
    const bool negativo = a.Negativo() != b.Negativo();
    if (a.Nan() || b.Nan()) return Indefinido();
    if (a.Infinito() || b.Infinito()) return EhZero(a) || EhZero(b) ? Indefinido() : Infinita(negativo);
    const TPartes x = Abre(a), y = Abre(b);
    return Empacota(negativo, Produto(x.m, y.m), x.e + y.e, false);
}

TExtenso operator+(TExtenso a, TExtenso b) {
    if (a.Nan() || b.Nan()) return Indefinido();
    if (a.Infinito() || b.Infinito()) {
        if (a.Infinito() && b.Infinito() && a.Negativo() != b.Negativo()) return Indefinido();
        return a.Infinito() ? a : b;
    }
    if (EhZero(a) && EhZero(b)) return Zero(a.Negativo() && b.Negativo());
    if (EhZero(a)) return b;
    if (EhZero(b)) return a;
    TPartes x = Abre(a), y = Abre(b);
    // Both raised by 63 bits, the larger magnitude first: a larger exponent is a larger value (a
    // subnormal has the least), and equal ones compare by their mantissas.
    if (x.e < y.e || (x.e == y.e && x.m < y.m)) {
        std::swap(a, b);
        std::swap(x, y);
    }
    const TU128 maior = TU128{x.m} << 63;
    TU128 menor = TU128{y.m} << 63;
    bool resto = false;
    const int distancia = x.e - y.e;
    if (distancia >= 128) {
        menor = 0;
        resto = true;
    } else if (distancia > 0) {
        resto = (menor & ((TU128{1} << distancia) - 1)) != 0;
        menor = menor >> distancia;
    }
    const int e = x.e - 63;
    if (a.Negativo() == b.Negativo()) return Empacota(a.Negativo(), maior + menor, e, resto);
    // What `resto` stands for is subtracted too: one less, and a part of one back as the rest.
    const TU128 diferenca = maior - menor - TU128{resto ? 1u : 0u};
    if (diferenca == 0 && !resto) return Zero(false);
    return Empacota(a.Negativo(), diferenca, e, resto);
}

bool operator==(TExtenso a, TExtenso b) {
    if (a.Nan() || b.Nan()) return false;
    if (EhZero(a) && EhZero(b)) return true;
    return a.SinalExpoente() == b.SinalExpoente() && a.Mantissa() == b.Mantissa();
}

bool operator<(TExtenso a, TExtenso b) {
    if (a.Nan() || b.Nan() || a == b) return false;
    if (a.Negativo() != b.Negativo()) return a.Negativo();
    // Same sign: the magnitudes order as their exponent and mantissa do.
    const auto menor = [](TExtenso x, TExtenso y) {
        const int ex = x.SinalExpoente() & 0x7FFF, ey = y.SinalExpoente() & 0x7FFF;
        return ex != ey ? ex < ey : x.Mantissa() < y.Mantissa();
    };
    return a.Negativo() ? menor(b, a) : menor(a, b);
}

TExtenso TExtenso::DeTexto(std::string_view t) {
    bool negativo = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negativo = t[0] == '-';
        t.remove_prefix(1);
    }
    std::string digitos;
    long expoente10 = 0;  // the value is digitos × 10^expoente10
    bool ponto = false;
    std::size_t i = 0;
    for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
        if (t[i] == '.') {
            ponto = true;
        } else {
            if (!(digitos.empty() && t[i] == '0')) digitos += t[i];
            if (ponto) --expoente10;
        }
    }
    if (i < t.size()) {
        ++i;
        const bool expoenteNegativo = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        long e = 0;
        // Beyond a hundred million the value is surely zero or infinite.
        for (; i < t.size(); ++i) e = std::min(e * 10 + (t[i] - '0'), 100000000L);
        expoente10 += expoenteNegativo ? -e : e;
    }
    while (!digitos.empty() && digitos.back() == '0') {
        digitos.pop_back();
        ++expoente10;
    }
    if (digitos.empty()) return Zero(negativo);
    const auto n = static_cast<long>(digitos.size());
    if (n + expoente10 > 4934) return Infinita(negativo);  // ≥ 10^4933, past the largest
    if (n + expoente10 < -4952) return Zero(negativo);     // < 10^-4952, under half the least
    if (digitos.size() > kMaximoDigitos) {
        // The rest only says the value lies above the digits kept: one more digit says as much.
        expoente10 += static_cast<long>(digitos.size() - kMaximoDigitos - 1);
        digitos.resize(kMaximoDigitos);
        digitos += '1';
    }
    // Up to 19 digits over a power of ten up to 10^19: both exact, so one division rounds once.
    if (digitos.size() <= 19 && expoente10 <= 0 && expoente10 >= -19) {
        std::uint64_t m = 0, p = 1;
        for (char c : digitos) m = m * 10 + static_cast<std::uint64_t>(c - '0');
        for (long k = 0; k < -expoente10; ++k) p *= 10;
        const TExtenso v = DeInteiro(m).DivididoPor(p);
        return negativo ? -v : v;
    }
    TGrande d;
    for (char c : digitos) d.MultiplicaSoma(10, static_cast<std::uint32_t>(c - '0'));
    if (expoente10 >= 0) {
        d.MultiplicaPotencia(10, 1000000000, static_cast<int>(expoente10));
        int descartados = 0;
        bool resto = false;
        const TU128 topo = d.Topo(descartados, resto);
        return Empacota(negativo, topo, descartados, resto);
    }
    TGrande p(1);
    p.MultiplicaPotencia(10, 1000000000, static_cast<int>(-expoente10));
    // d ÷ p with a quotient of 67 or 68 bits, a bit at a time; the remainder is the rest.
    const int s = p.Bits() - d.Bits() + 67;
    if (s > 0) d.Desloca(s);
    if (s < 0) p.Desloca(-s);
    p.Desloca(68);
    TU128 q = 0;
    for (int k = 68; k >= 0; --k) {
        q = q << 1;
        if (!(d < p)) {
            d.Subtrai(p);
            q = q | TU128{1};
        }
        p.MeioBit();
    }
    return Empacota(negativo, q, -s, !d.Zero());
}

void TExtenso::Decimais(std::string& inteiro, std::string& fracao) const {
    const TPartes a = Abre(*this);
    if (a.e >= 0) {
        TGrande n(a.m);
        n.Desloca(a.e);
        inteiro = n.Decimal();
        fracao.clear();
        return;
    }
    // m ÷ 2^k: the whole part, then the fraction's first kCasasExatas decimals,
    // floor(fraction × 10^kCasasExatas ÷ 2^k), and whether anything is left below them.
    const int k = -a.e;
    const std::uint64_t inteira = k >= 64 ? 0 : a.m >> k;
    const std::uint64_t parte = k >= 64 ? a.m : a.m & ((std::uint64_t{1} << k) - 1);
    inteiro = TGrande(inteira).Decimal();
    TGrande f(parte);
    f.MultiplicaPotencia(10, 1000000000, kCasasExatas);
    const bool resto = f.DeslocaDireita(k);
    fracao = f.Decimal();
    if (fracao == "0") fracao.clear();
    fracao.insert(0, static_cast<std::size_t>(kCasasExatas) - fracao.size(), '0');
    if (resto) fracao += '1';
}

}  // namespace zavo
