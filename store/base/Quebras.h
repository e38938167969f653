#pragma once
// Line breaks of a whole table, found 64 bytes at a time: CR LF, a lone CR and a lone LF each end
// a line (LF CR is two ends), a zero byte ends the text, and a final break adds no empty line.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "base/Varredura.h"

namespace zavo {

namespace quebras {

// Bit i set where p[i] == c, for the 64 bytes at p.
inline std::uint64_t Mascara(const char* p, char c) {
    std::uint64_t m = 0;
    for (int k = 0; k < 4; ++k) m |= static_cast<std::uint64_t>(varredura::Iguais(p + 16 * k, c)) << (16 * k);
    return m;
}

// The same for the n < 64 bytes at p (the tail).
inline std::uint64_t MascaraCurta(const char* p, std::size_t n, char c) {
    std::uint64_t m = 0;
    for (std::size_t i = 0; i < n; ++i) m |= static_cast<std::uint64_t>(p[i] == c) << i;
    return m;
}

// The CR, LF and zero bytes of the block of n <= 64 bytes at p.
struct TBloco {
    std::uint64_t cr, lf, zero;
};
inline TBloco Bloco(const char* p, std::size_t n) {
    if (n == 64) return {Mascara(p, '\r'), Mascara(p, '\n'), Mascara(p, '\0')};
    return {MascaraCurta(p, n, '\r'), MascaraCurta(p, n, '\n'), MascaraCurta(p, n, '\0')};
}

inline int Primeiro(std::uint64_t m) {
    return std::countr_zero(m);
}

}  // namespace quebras

struct TQuebras {
    std::size_t fim = 0;     // where the text ends: the first zero byte, or the end
    std::size_t linhas = 0;  // lines in [0, fim)
};

// One pass over the bytes: where the text ends, and how many lines it holds.
inline TQuebras ContaQuebras(const char* p, std::size_t n) {
    using namespace quebras;
    TQuebras r;
    std::uint64_t crAntes = 0;  // 1 when the byte before this block is a CR
    for (std::size_t base = 0; base < n; base += 64) {
        const std::size_t t = n - base < 64 ? n - base : 64;
        TBloco b = Bloco(p + base, t);
        std::size_t ate = t;
        if (b.zero) {
            ate = static_cast<std::size_t>(Primeiro(b.zero));
            const std::uint64_t dentro = ate == 64 ? ~0ull : (1ull << ate) - 1;
            b.cr &= dentro;
            b.lf &= dentro;
        }
        const std::uint64_t fins = b.cr | (b.lf & ~((b.cr << 1) | crAntes));
        r.linhas += static_cast<std::size_t>(std::popcount(fins));
        if (b.zero) {
            r.fim = base + ate;
            break;
        }
        crAntes = b.cr >> 63;
        r.fim = base + t;
    }
    // A last line without a break.
    if (r.fim > 0 && p[r.fim - 1] != '\r' && p[r.fim - 1] != '\n') ++r.linhas;
    return r;
}

// Calls linha(inicio, tamanho) for each line of the n bytes at p, in order (n as ContaQuebras's
// fim: no zero byte inside).
template <typename F>
void ParaCadaLinha(const char* p, std::size_t n, F&& linha) {
    using namespace quebras;
    std::size_t inicio = 0;
    std::uint64_t crAntes = 0;
    for (std::size_t base = 0; base < n; base += 64) {
        const std::size_t t = n - base < 64 ? n - base : 64;
        const TBloco b = Bloco(p + base, t);
        const std::uint64_t depoisCr = b.lf & ((b.cr << 1) | crAntes);
        std::uint64_t todos = b.cr | b.lf;
        while (todos) {
            const int i = Primeiro(todos);
            todos &= todos - 1;
            const std::size_t pos = base + static_cast<std::size_t>(i);
            // The LF of a CR LF only moves the next line's start past it.
            if (!(depoisCr >> i & 1)) linha(p + inicio, pos - inicio);
            inicio = pos + 1;
        }
        crAntes = b.cr >> 63;
    }
    if (inicio < n) linha(p + inicio, n - inicio);
}

}  // namespace zavo
