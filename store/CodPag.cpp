#include "CodPag.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <array>

namespace zavo {

namespace {

// Bytes 0x80..0x9F; the undefined ones (81 8D 8F 90 9D) keep their own value.
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t Cp1252ParaUnicode(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) return kAltos[b - 0x80];
    return b;
}

int UnicodeParaCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < kAltos.size(); ++i)
        if (kAltos[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

std::u16string Cp1252ParaUtf16(std::string_view texto) {
    std::u16string r;
    r.reserve(texto.size());
    for (char ch : texto) r.push_back(static_cast<char16_t>(Cp1252ParaUnicode(static_cast<unsigned char>(ch))));
    return r;
}

void AcrescentaUtf8(std::string& r, std::string_view texto) {
    for (char ch : texto) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            r += ch;
            continue;
        }
        const char32_t c = Cp1252ParaUnicode(b);
        uint8_t buf[U8_MAX_LENGTH];
        int32_t n = 0;
        U8_APPEND_UNSAFE(buf, n, c);
        r.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    }
}

std::string Cp1252ParaUtf8(std::string_view texto) {
    std::string r;
    r.reserve(texto.size() + texto.size() / 4);
    AcrescentaUtf8(r, texto);
    return r;
}

namespace {

char ByteDe(UChar32 c) {
    const int b = c < 0 ? -1 : UnicodeParaCp1252(static_cast<char32_t>(c));
    return static_cast<char>(b < 0 ? '?' : b);
}

}  // namespace

std::string Utf16ParaCp1252(std::u16string_view texto) {
    std::string r;
    r.reserve(texto.size());
    const auto* s = reinterpret_cast<const UChar*>(texto.data());
    const auto n = static_cast<int32_t>(texto.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U16_NEXT(s, i, n, c);
        // A lone surrogate comes back as itself: no byte for it.
        r.push_back(U_IS_SURROGATE(c) ? '?' : ByteDe(c));
    }
    return r;
}

std::string Utf8ParaCp1252(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    const auto* s = reinterpret_cast<const uint8_t*>(texto.data());
    const auto n = static_cast<int32_t>(texto.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(s, i, n, c);  // malformed sequences give c < 0
        r.push_back(ByteDe(c));
    }
    return r;
}

}  // namespace zavo

namespace zavo {

bool EhControleCp1252(unsigned char b) {
    const char32_t c = Cp1252ParaUnicode(b);
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string EscapaControles(std::string_view cp1252) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string r;
    r.reserve(cp1252.size());
    for (const char c : cp1252) {
        const auto b = static_cast<unsigned char>(c);
        if (!EhControleCp1252(b)) {
            r += c;
            continue;
        }
        r += "\\x";
        r += kHex[b >> 4];
        r += kHex[b & 15];
    }
    return r;
}

}  // namespace zavo
