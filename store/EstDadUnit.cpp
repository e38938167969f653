/*
 * Finds fields and keys in bar-separated records. CamTex and Barras test 16 bytes at a time, using
 * a bitmask of bar positions from varredura::Iguais, then finish the rest byte by byte. The key
 * helpers cut a line at its first bar: food keys keep the bar, and group codes leave it out.
 */
#include "EstDadUnit.h"

#include <bit>

#include "base/Varredura.h"

namespace zavo {

std::string_view CamTex(int n, std::string_view linha) {
    if (n <= 0) return {};
    const char* p = linha.data();
    const char* const fim = p + linha.size();
    const char* campo = p;  // where the field being passed begins
    int barras = n - 1;     // bars still to pass
    // 16 bytes at a time: reading a value column makes this most of the work.
    for (; fim - p >= 16; p += 16) {
        // Each set bit is a bar, with bit k taken as byte p+k. countr_zero gives the lowest bit
        // and m &= m-1 clears it, so bars are visited from left to right.
        for (unsigned m = varredura::Iguais(p, '|'); m != 0; m &= m - 1) {
            const char* b = p + std::countr_zero(m);
            // CamTex(2, "a|bb|c") passes one bar, starts the field after it, and returns "bb" at
            // the second bar.
            if (barras == 0) return {campo, static_cast<std::size_t>(b - campo)};
            --barras;
            campo = b + 1;
        }
    }
    for (; p < fim; ++p) {
        if (*p != '|') continue;
        if (barras == 0) return {campo, static_cast<std::size_t>(p - campo)};
        --barras;
        campo = p + 1;
    }
    // No bar left: every further field is this rest again.
    return {campo, static_cast<std::size_t>(fim - campo)};
}

int Barras(std::string_view linha, std::size_t* posicoes, int maximo) {
    const char* const ini = linha.data();
    const char* const fim = ini + linha.size();
    const char* p = ini;
    int n = 0;
    auto barra = [&](const char* b) {
        // Bars past `maximo` are still counted but not stored, so a result above `maximo` tells
        // the caller that the positions are incomplete.
        if (n < maximo) posicoes[n] = static_cast<std::size_t>(b - ini);
        ++n;
    };
    for (; fim - p >= 16; p += 16)
        for (unsigned m = varredura::Iguais(p, '|'); m != 0; m &= m - 1) barra(p + std::countr_zero(m));
    for (; p < fim; ++p)
        if (*p == '|') barra(p);
    return n;
}

std::string CamReg(const TLisLin& lista, int i, int n) {
    // The byte \xE3 is the CP1252 accented letter, kept for text in that code page.
    if (i < 0) return "Erro! Codigo n\xE3o existe!";
    return std::string(CamTex(n, lista[i]));
}

std::size_t TamanhoChaveIng(std::string_view linha) {
    const auto barra = linha.find('|');
    // The key keeps its bar: "abc|x" gives 4 and the key "abc|", while the group code of the same
    // line is 3 bytes, "abc".
    return barra == std::string_view::npos ? 0 : barra + 1;
}

std::string_view ChaveIng(std::string_view linha) {
    return linha.substr(0, TamanhoChaveIng(linha));
}

std::size_t TamanhoCodigoGru(std::string_view linha) {
    const auto barra = linha.find('|');
    return barra == std::string_view::npos ? 0 : barra;
}

std::string_view CodigoGru(std::string_view linha) {
    return linha.substr(0, TamanhoCodigoGru(linha));
}

}  // namespace zavo
