#pragma once
// Stable sorting of unsigned integer keys by their bits, least significant digit first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace zavo {

// Sorts chaves[0, n) by bits [de, ate) of each key (an unsigned integer of up to 128 bits), keys
// equal in those bits in their given order, with outra[0, n) as room; returns where the sorted keys
// ended up (chaves or outra). Digits of at most 11 bits: their 2,048 counters and as many write
// streams stay in the caches, where 16-bit digits spread writes over 65,536 pages. A digit every
// key shares costs no pass. At most 2^32 - 1 keys.
template <typename K>
K* OrdenaPorDigitos(K* chaves, K* outra, std::size_t n, int de, int ate) {
    constexpr int kMaximo = 11;
    if (n < 2 || ate <= de) return chaves;
    const int bits = ate - de;
    const int digitos = (bits + kMaximo - 1) / kMaximo;
    const int largura = (bits + digitos - 1) / digitos;  // digits of even width
    const std::size_t baldes = std::size_t{1} << largura;
    const auto digito = [&](K k, int d) {
        const int desde = de + d * largura;
        const int tem = std::min(largura, ate - desde);
        return static_cast<std::size_t>(static_cast<std::uint64_t>(k >> desde) & ((std::uint64_t{1} << tem) - 1));
    };
    std::vector<std::uint32_t> contagem(static_cast<std::size_t>(digitos) * baldes, 0);
    for (std::size_t i = 0; i < n; ++i)
        for (int d = 0; d < digitos; ++d) ++contagem[static_cast<std::size_t>(d) * baldes + digito(chaves[i], d)];
    for (int d = 0; d < digitos; ++d) {
        std::uint32_t* inicio = contagem.data() + static_cast<std::size_t>(d) * baldes;
        if (*std::max_element(inicio, inicio + baldes) == n) continue;
        std::exclusive_scan(inicio, inicio + baldes, inicio, std::uint32_t{0});
        for (std::size_t i = 0; i < n; ++i) {
            const K k = chaves[i];
            outra[inicio[digito(k, d)]++] = k;
        }
        std::swap(chaves, outra);
    }
    return chaves;
}

}  // namespace zavo
