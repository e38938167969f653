// The plain forms of the number core against the fast ones, on the same cases: the x87 format in
// software (TExtenso) against the hardware's long double, and 128-bit integers in two halves
// against the compiler's. Where the target has no fast form the plain one is checked against
// values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "NumUnit.h"
#include "base/Digitos.h"
#include "base/Extendido.h"
#include "base/Inteiro128.h"

namespace zavo {
namespace {

// Values as tables hold them and as they should not: signs, blanks, exponents, long digits, the
// ends of the format's range.
const std::vector<std::string> kValores = {
    "0",
    "1",
    "0,5",
    "1,005",
    "2,675",
    "123,456",
    "-0",
    "-3,25",
    "0,1",
    "0.000000000000000000001",
    " 7",
    "+3",
    "1e2",
    "1,5E-3",
    "99999999999999999999",
    "18446744073709551615",
    "18446744073709551616,5",
    "1234567890123456789012345678901234567890",
    "0,12345678901234567890123456789",
    "1e4932",
    "1,1897e4932",
    "1,18973149535723176502e4932",
    "1,18973149535723176503e4932",
    "1e4933",
    "1e-4931",
    "3,3621e-4932",
    "1e-4950",
    "3,6451995318824746025e-4951",
    "1,8225997659412373012e-4951",
    "1,8e-4951",
    "1e-4952",
    "1e-99999999999",
    "1e99999999999",
    "-1e-4940",
    "12,5e-1",
    "n.d.",
    "abc",
    "1,",
    ",5",
    "",
    "1e",
    "--1",
};
const std::vector<double> kPorcoes = {
    100, 0, 0.5, 33.3, 150, 12.5, 7, 1e-300, 1e300, 5e-324, 1.7976931348623157e308, 0.1, 99.99, 1234.5678};

// Random value texts: digits with a comma somewhere, at times a sign and an exponent.
std::string ValorAleatorio(std::mt19937_64& g) {
    std::string t = g() % 8 == 0 ? "-" : "";
    const int digitos = 1 + static_cast<int>(g() % (g() % 4 == 0 ? 60 : 12));
    const int virgula = static_cast<int>(g() % static_cast<unsigned>(digitos + 1));
    for (int i = 0; i < digitos; ++i) {
        if (i == virgula && i > 0) t += ',';
        t += static_cast<char>('0' + g() % 10);
    }
    // Exponents far out make long expansions: a few of them.
    if (g() % 8 == 0) t += "e" + std::to_string(static_cast<int>(g() % 100) - 50);
    if (g() % 200 == 0) t += "e" + std::to_string(static_cast<int>(g() % 10000) - 5000);
    return t;
}

double PorcaoAleatoria(std::mt19937_64& g) {
    switch (g() % 3) {
        case 0:
            return static_cast<double>(g() % 100000) / 100;
        case 1:
            return std::ldexp(static_cast<double>(g() % (1ull << 53)), static_cast<int>(g() % 200) - 150);
        default: {
            double d = 0;
            const std::uint64_t bits = g() & ~(std::uint64_t{1} << 63);
            std::memcpy(&d, &bits, sizeof d);
            return std::isfinite(d) ? d : 1;
        }
    }
}

TExtenso Bits(TExtendido x) {
    std::uint16_t se = 0;
    std::uint64_t m = 0;
    PartesExtendido(x, se, m);
    return TExtenso::DasPartes(se, m);
}

::testing::AssertionResult MesmosBits(TExtendido rapido, TExtenso simples) {
    const TExtenso r = Bits(rapido);
    if (r.Nan() && simples.Nan()) return ::testing::AssertionSuccess();
    if (r.SinalExpoente() == simples.SinalExpoente() && r.Mantissa() == simples.Mantissa())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << r.SinalExpoente() << ":" << r.Mantissa() << " against "
                                         << simples.SinalExpoente() << ":" << simples.Mantissa();
}

// Reading, scaling and writing each value at each portion: the same bits and the same texts.
void ConfereValor(const std::string& valor, double porcao) {
    TExtendido rapido{};
    TExtenso simples;
    int casasR = 0, casasS = 0;
    const bool r = LeValor(valor, rapido, casasR);
    ASSERT_EQ(r, simples::LeValor(valor, simples, casasS)) << valor;
    EXPECT_EQ(CalVal(valor, porcao), simples::CalVal(valor, porcao)) << valor << " at " << porcao;
    if (!r) return;
    EXPECT_EQ(casasR, casasS) << valor;
    EXPECT_TRUE(MesmosBits(rapido, simples)) << valor;
    EXPECT_TRUE(MesmosBits(NaPorcao(rapido, porcao), simples::NaPorcao(simples, porcao))) << valor << " at " << porcao;
    for (int casas : {0, 2, 17, 40})
        EXPECT_EQ(EscreveValor(rapido, casas), simples::EscreveValor(simples, casas)) << valor;
}

TEST(Extenso, ReadsScalesAndWritesAsTheFastForm) {
    for (const std::string& v : kValores)
        for (double p : kPorcoes) ConfereValor(v, p);
    std::mt19937_64 g(2024);
    for (int k = 0; k < 3000; ++k) ConfereValor(ValorAleatorio(g), PorcaoAleatoria(g));
}

// Where no fast form is there to compare with, what the plain one must give.
TEST(Extenso, WritesTheSheetsValues) {
    const struct {
        const char* valor;
        double porcao;
        const char* esperado;
    } casos[] = {
        {"1,005", 100, "1,005"}, {"2,675", 10, "0,268"},      {"0,5", 15, "0,1"},  {"-3,25", 50, "-1,63"},
        {"1,005", 50, "0,503"},  {"123,456", 33.3, "41,111"}, {"1e2", 150, "150"}, {"1,5E-3", 100, "0,0015"},
    };
    for (const auto& c : casos) {
        std::string r = simples::CalVal(c.valor, c.porcao);
        r.erase(0, r.find_first_not_of(' '));
        r.erase(r.find_last_not_of(' ') + 1);
        EXPECT_EQ(r, c.esperado) << c.valor << " at " << c.porcao;
    }
}

// Sums, products and quotients of every kind of value: normal, tiny, huge, of both signs.
TEST(Extenso, SumsProductsAndQuotientsAsTheFastForm) {
    std::mt19937_64 g(99);
    std::vector<TExtendido> rapidos;
    std::vector<TExtenso> simpless;
    for (int k = 0; k < 600; ++k) {
        const std::string v =
            k < static_cast<int>(kValores.size()) ? kValores[static_cast<std::size_t>(k)] : ValorAleatorio(g);
        TExtendido r{};
        TExtenso s;
        int casas = 0;
        if (!LeValor(v, r, casas)) continue;
        simples::LeValor(v, s, casas);
        rapidos.push_back(r);
        simpless.push_back(s);
    }
    const std::size_t n = rapidos.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; j += 1 + g() % 7) {
            EXPECT_TRUE(MesmosBits(rapidos[i] + rapidos[j], simpless[i] + simpless[j])) << i << "+" << j;
            EXPECT_TRUE(MesmosBits(rapidos[i] + -rapidos[j], simpless[i] + -simpless[j])) << i << "-" << j;
            EXPECT_TRUE(MesmosBits(rapidos[i] * rapidos[j], simpless[i] * simpless[j])) << i << "*" << j;
            EXPECT_EQ(rapidos[i] == rapidos[j], simpless[i] == simpless[j]) << i << "==" << j;
        }
#if ZAVO_EXTENDIDO_NATIVO
        for (std::uint64_t d : {std::uint64_t{1}, std::uint64_t{3}, std::uint64_t{100},
                                std::uint64_t{10000000000000000000u}, g() | 1, g() % 1000 + 1})
            EXPECT_TRUE(MesmosBits(rapidos[i] / static_cast<long double>(d), simpless[i].DivididoPor(d)))
                << i << "/" << d;
#endif
    }
}

#if defined(__SIZEOF_INT128__)
TU128Simples Simples(unsigned __int128 x) {
    return TU128Simples(static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x));
}

bool Igual(TU128Simples s, unsigned __int128 x) {
    return static_cast<std::uint64_t>(s >> 64) == static_cast<std::uint64_t>(x >> 64) &&
           static_cast<std::uint64_t>(s) == static_cast<std::uint64_t>(x);
}
#endif

TEST(Inteiro128, TwoHalvesAsTheCompilersOwn) {
#if defined(__SIZEOF_INT128__)
    std::mt19937_64 g(128);
    for (int k = 0; k < 20000; ++k) {
        const std::uint64_t a1 = k % 5 == 0 ? ~std::uint64_t{0} : g(), a0 = g(), b1 = k % 3 ? g() >> (g() % 64) : 0,
                            b0 = g();
        const unsigned __int128 a = (static_cast<unsigned __int128>(a1) << 64) | a0,
                                b = (static_cast<unsigned __int128>(b1) << 64) | b0;
        const TU128Simples sa = Simples(a), sb = Simples(b);
        const int n = static_cast<int>(g() % 128);
        ASSERT_TRUE(Igual(sa << n, a << n)) << n;
        ASSERT_TRUE(Igual(sa >> n, a >> n)) << n;
        ASSERT_TRUE(Igual(sa | sb, a | b));
        ASSERT_TRUE(Igual(sa & sb, a & b));
        ASSERT_TRUE(Igual(~sa, ~a));
        ASSERT_TRUE(Igual(sa + sb, a + b));
        ASSERT_TRUE(Igual(sa - sb, a - b));
        ASSERT_EQ(sa < sb, a < b);
        ASSERT_EQ(sa == sb, a == b);
        ASSERT_EQ(static_cast<std::uint32_t>(sa), static_cast<std::uint32_t>(a));
        ASSERT_TRUE(Igual(ProdutoSimples(a0, b0), Produto(a0, b0)));
        const std::uint64_t d = k % 4 == 0 ? g() % 1000 + 1 : g() | 1;
        std::uint64_t rs = 0, rr = 0;
        ASSERT_TRUE(Igual(DivideSimples(sa, d, rs), Divide(a, d, rr))) << d;
        ASSERT_EQ(rs, rr);
    }
    // The digit sort gives the same order with either type of key.
    std::vector<unsigned __int128> chaves(30000);
    for (auto& c : chaves) c = (static_cast<unsigned __int128>(g() % 50) << 96) | (g() << 32) | (g() & 0xFFFF);
    std::vector<TU128Simples> simplesChaves;
    for (auto c : chaves) simplesChaves.push_back(Simples(c));
    std::vector<unsigned __int128> outra(chaves.size());
    std::vector<TU128Simples> outraSimples(chaves.size());
    const unsigned __int128* r = OrdenaPorDigitos(chaves.data(), outra.data(), chaves.size(), 32, 112);
    const TU128Simples* s = OrdenaPorDigitos(simplesChaves.data(), outraSimples.data(), chaves.size(), 32, 112);
    for (std::size_t i = 0; i < chaves.size(); ++i) ASSERT_TRUE(Igual(s[i], r[i])) << i;
#else
    GTEST_SKIP() << "no 128-bit integer of the compiler's to compare with";
#endif
}

// Products that may not fit and divisors of any size, as exact decimals use them: operands cut
// to random lengths, so that products fall on both sides of 2^128 and divisors on both sides of
// 2^64.
TEST(Inteiro128, ProductsAndWideDivisorsAsTheCompilersOwn) {
#if defined(__SIZEOF_INT128__)
    std::mt19937_64 g(1282);
    auto aleatorio = [&g] {
        const unsigned __int128 x = (static_cast<unsigned __int128>(g()) << 64) | g();
        return x >> (g() % 128);
    };
    const unsigned __int128 todos = ~static_cast<unsigned __int128>(0);
    const unsigned __int128 extremos[] = {0, 1, 10, todos, todos >> 1, todos >> 64, (todos >> 64) + 1};
    int cabem = 0, naoCabem = 0;
    for (int k = 0; k < 40000; ++k) {
        const unsigned __int128 a = k < 49 ? extremos[k / 7] : aleatorio(), b = k < 49 ? extremos[k % 7] : aleatorio();
        const TU128Simples sa = Simples(a), sb = Simples(b);
        ASSERT_TRUE(Igual(sa * sb, a * b));
        unsigned __int128 p = 0;
        TU128Simples sp;
        const bool cabe = ProdutoCabe(a, b, p);
        ASSERT_EQ(ProdutoCabe(sa, sb, sp), cabe);
        if (cabe) {
            ASSERT_TRUE(Igual(sp, p));
        }
        ++(cabe ? cabem : naoCabem);
        if (b == 0) continue;
        TU128Simples resto;
        ASSERT_TRUE(Igual(DivideSimples(sa, sb, resto), a / b));
        ASSERT_TRUE(Igual(resto, a % b));
        ASSERT_TRUE(Igual(sa / sb, a / b));
        ASSERT_TRUE(Igual(sa % sb, a % b));
    }
    // Both sides of each boundary were reached.
    EXPECT_GT(cabem, 1000);
    EXPECT_GT(naoCabem, 1000);
#else
    GTEST_SKIP() << "no 128-bit integer of the compiler's to compare with";
#endif
}

}  // namespace
}  // namespace zavo
