// The byte scans' fast form against their plain one, on the same bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "CodPag.h"
#include "EstDadUnit.h"
#include "base/Quebras.h"
#include "base/Varredura.h"

namespace zavo {
namespace {

// Sixteen bytes: each case, and random ones, from bytes the scans look for and their neighbours.
std::vector<std::string> Blocos() {
    std::vector<std::string> v = {
        std::string(16, '|'),    std::string(16, '\0'),   std::string(16, 'a'),
        std::string(16, '\x80'), std::string(16, '\xFF'), "abc|def|\r\n\xE1\x7F\x80|||0",
    };
    std::mt19937 g(24);
    const char bytes[] = {'|', '\r', '\n', '\0', 'a', '\x7F', '\x80', '\xFF', '\xE7'};
    for (int k = 0; k < 5000; ++k) {
        std::string b(16, ' ');
        for (char& c : b) c = k % 2 ? static_cast<char>(g()) : bytes[g() % sizeof bytes];
        v.push_back(b);
    }
    return v;
}

TEST(Varredura, BothFormsFindTheSameBytes) {
    for (const std::string& b : Blocos()) {
        for (const char c : {'|', '\r', '\n', '\0', '\x80', '\xFF'}) {
            unsigned esperada = 0;
            for (unsigned i = 0; i < 16; ++i) esperada |= static_cast<unsigned>(b[i] == c) << i;
            EXPECT_EQ(varredura::IguaisSimples(b.data(), c), esperada);
            EXPECT_EQ(varredura::Iguais(b.data(), c), esperada);
#if defined(__SSE2__)
            EXPECT_EQ(varredura::IguaisSse2(b.data(), c), esperada);
#endif
        }
        unsigned altos = 0;
        for (unsigned i = 0; i < 16; ++i) altos |= static_cast<unsigned>(static_cast<unsigned char>(b[i]) >= 0x80) << i;
        EXPECT_EQ(varredura::AltosSimples(b.data()), altos);
        EXPECT_EQ(varredura::Altos(b.data()), altos);
#if defined(__SSE2__)
        EXPECT_EQ(varredura::AltosSse2(b.data()), altos);
#endif
    }
}

// What the scans serve: fields, line breaks and the code page's UTF-8, against byte-at-a-time
// readings of random lines of every length around the 16- and 64-byte blocks.
TEST(Varredura, FieldsBreaksAndUtf8AsByteByByte) {
    std::mt19937 g(7);
    const char bytes[] = {'|', '\r', '\n', 'a', 'b', '\xE1', '\x80', ' '};
    for (int k = 0; k < 3000; ++k) {
        std::string t(g() % 140, ' ');
        for (char& c : t) c = bytes[g() % sizeof bytes];
        // Fields: split by hand.
        std::vector<std::string_view> campos;
        std::size_t ini = 0;
        for (std::size_t i = 0; i <= t.size(); ++i)
            if (i == t.size() || t[i] == '|')
                campos.emplace_back(std::string_view(t).substr(ini, i - ini)), ini = i + 1;
        for (int n = 1; n <= static_cast<int>(campos.size()) + 2; ++n) {
            const std::string_view esperado = campos[std::min<std::size_t>(n, campos.size()) - 1];
            EXPECT_EQ(CamTex(n, t), esperado) << k << " " << n;
        }
        // The bars' places, the first few of them kept.
        std::size_t barras[8];
        const int maximo = static_cast<int>(k % 9);
        ASSERT_EQ(Barras(t, barras, maximo), static_cast<int>(campos.size()) - 1) << k;
        for (int b = 0; b < std::min(maximo, static_cast<int>(campos.size()) - 1); ++b)
            EXPECT_EQ(barras[b], static_cast<std::size_t>(campos[static_cast<std::size_t>(b)].data() +
                                                          campos[static_cast<std::size_t>(b)].size() - t.data()))
                << k << " " << b;
        // Lines: CR LF, CR and LF each end one.
        std::vector<std::string> linhas, achadas;
        std::string atual;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '\r' || t[i] == '\n') {
                linhas.push_back(atual);
                atual.clear();
                if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
            } else {
                atual += t[i];
            }
        }
        if (!atual.empty()) linhas.push_back(atual);
        EXPECT_EQ(ContaQuebras(t.data(), t.size()).linhas, linhas.size()) << k;
        ParaCadaLinha(t.data(), t.size(), [&](const char* p, std::size_t n) { achadas.emplace_back(p, n); });
        EXPECT_EQ(achadas, linhas) << k;
        // UTF-8: one byte at a time.
        std::string utf8, umAUm;
        AcrescentaUtf8(utf8, t);
        for (char c : t) AcrescentaUtf8(umAUm, std::string_view(&c, 1));
        EXPECT_EQ(utf8, umAUm) << k;
    }
}

}  // namespace
}  // namespace zavo
