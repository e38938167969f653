// The digit sort against a plain stable sort of the same keys by the same bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/Digitos.h"

namespace zavo {
namespace {

template <typename K>
K Bits(K k, int de, int ate) {
    const int largura = static_cast<int>(sizeof(K)) * 8;
    if (ate < largura) k &= (K{1} << ate) - 1;
    return k >> de;
}

template <typename K>
void ComoStableSort(std::vector<K> chaves, int de, int ate, const std::string& caso) {
    std::vector<K> esperada = chaves;
    std::stable_sort(esperada.begin(), esperada.end(), [&](K a, K b) { return Bits(a, de, ate) < Bits(b, de, ate); });
    std::vector<K> outra(chaves.size());
    const K* r = OrdenaPorDigitos(chaves.data(), outra.data(), chaves.size(), de, ate);
    EXPECT_TRUE(std::equal(esperada.begin(), esperada.end(), r)) << caso;
}

// Keys whose bits outside [de, ate) vary too: they must neither order nor be lost.
TEST(OrdenaPorDigitos, ComoUmaOrdenacaoEstavel) {
    std::mt19937_64 g(11);
    using K128 = unsigned __int128;
    const auto aleatoria = [&] { return (K128{g()} << 64) | g(); };
    struct Faixa {
        int de, ate;
    };
    for (const Faixa f : {Faixa{32, 112}, Faixa{0, 128}, Faixa{70, 91}, Faixa{5, 6}, Faixa{40, 40}}) {
        const std::string nome = std::to_string(f.de) + ".." + std::to_string(f.ate);
        for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{5000}}) {
            std::vector<K128> v(n);
            for (auto& k : v) k = aleatoria();
            ComoStableSort(v, f.de, f.ate, nome + " random " + std::to_string(n));
            // Few distinct digits: long runs of equal keys, some digits shared by all.
            for (auto& k : v) k = (aleatoria() & ~(((K128{1} << 120) - 1) << 4)) | (K128{g() % 3} << f.de);
            ComoStableSort(v, f.de, f.ate, nome + " few " + std::to_string(n));
            // All equal in the sorted bits: the given order stays.
            for (auto& k : v) k = (K128{0xABCD} << 112) | (g() & 0xFFFFFFFF);
            ComoStableSort(v, f.de, f.ate, nome + " equal " + std::to_string(n));
        }
    }
    std::vector<std::uint64_t> v(70001);
    for (auto& k : v) k = g() % 1000 << 6 | g() % 64;
    ComoStableSort(v, 6, 64, "64 bits");
    ComoStableSort(v, 0, 64, "64 bits, all");
}

}  // namespace
}  // namespace zavo
