#include "CodPag.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/Varredura.h"

namespace zavo {

namespace {

// Bytes 0x80..0x9F; the undefined ones (81 8D 8F 90 9D) keep their own value.
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t PontoDe(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) return kAltos[b - 0x80];
    return b;
}

}  // namespace

char32_t Cp1252ParaUnicode(unsigned char b) {
    return PontoDe(b);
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

namespace {

// The UTF-8 form of each byte, up to three bytes, and its length.
struct TUtf8DeByte {
    std::array<char, 3> bytes;
    unsigned char tamanho;
};

constexpr std::array<TUtf8DeByte, 256> kUtf8DeByte = [] {
    std::array<TUtf8DeByte, 256> t{};
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t c = PontoDe(static_cast<unsigned char>(b));
        TUtf8DeByte& u = t[b];
        if (c < 0x80) {
            u = {{static_cast<char>(c), 0, 0}, 1};
        } else if (c < 0x800) {
            u = {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
        } else {
            u = {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (c & 0x3F))},
                 3};
        }
    }
    return t;
}();

// A byte of the code page takes at most this many bytes of UTF-8.
constexpr std::size_t kMaximoUtf8PorByte = 3;

// Writes the UTF-8 of `texto` at `o`, which has room for kMaximoUtf8PorByte bytes a byte;
// returns the end of what it wrote.
char* EscreveUtf8(char* o, std::string_view texto) {
    const char* p = texto.data();
    const char* const fim = p + texto.size();
    while (p < fim) {
        // Sixteen bytes copied at once, and the ASCII ones among them kept: names have an accent
        // now and then. The room (three bytes a byte) holds the sixteen.
        if (fim - p >= 16) {
            std::memcpy(o, p, 16);
            const unsigned altos = varredura::Altos(p);
            const int ascii = altos == 0 ? 16 : std::countr_zero(altos);
            o += ascii;
            p += ascii;
            if (ascii == 16) continue;
        }
        if (fim - p >= 8) {
            std::uint64_t oito;
            std::memcpy(&oito, p, 8);
            if ((oito & 0x8080808080808080u) == 0) {
                std::memcpy(o, p, 8);
                o += 8;
                p += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(*p) < 0x80) {
            *o++ = *p++;
            continue;
        }
        // Three bytes written whatever the length: the room allows it.
        const TUtf8DeByte& u = kUtf8DeByte[static_cast<unsigned char>(*p++)];
        std::memcpy(o, u.bytes.data(), 3);
        o += u.tamanho;
    }
    return o;
}

}  // namespace

void AcrescentaUtf8(std::string& r, std::string_view texto) {
    // Room for the worst case, then cut: an appending buffer keeps its capacity for the next.
    const std::size_t antes = r.size();
    r.resize(antes + kMaximoUtf8PorByte * texto.size());
    char* const fim = EscreveUtf8(r.data() + antes, texto);
    r.resize(static_cast<std::size_t>(fim - r.data()));
}

std::string Cp1252ParaUtf8(std::string_view texto) {
    // Sized exactly, as the texts returned are often kept (a table's cells): room for the worst
    // case would stay with each one. The last byte may write two bytes past its own.
    std::size_t tamanho = 0;
    for (char ch : texto) tamanho += kUtf8DeByte[static_cast<unsigned char>(ch)].tamanho;
    std::string r(tamanho + kMaximoUtf8PorByte - 1, '\0');
    r.resize(static_cast<std::size_t>(EscreveUtf8(r.data(), texto) - r.data()));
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

TProblemaCp1252 ProblemaCp1252(std::string_view utf8, std::string* destino) {
    using TTipo = TProblemaCp1252::TTipo;
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto n = static_cast<int32_t>(utf8.size());
    for (int32_t i = 0; i < n;) {
        // A run of ASCII is itself in code page 1252: taken whole.
        if (s[i] < 0x80) {
            int32_t j = i + 1;
            while (j < n && s[j] < 0x80) ++j;
            if (destino) destino->append(utf8.data() + i, static_cast<std::size_t>(j - i));
            i = j;
            continue;
        }
        const int32_t inicio = i;
        UChar32 c;
        U8_NEXT(s, i, n, c);  // a malformed sequence gives c < 0, i past its longest valid start
        const int b = c < 0 ? -1 : UnicodeParaCp1252(static_cast<char32_t>(c));
        if (b < 0)
            return {c < 0 ? TTipo::Utf8Invalido : TTipo::ForaDaPagina, static_cast<std::size_t>(inicio),
                    static_cast<std::size_t>(i - inicio), c < 0 ? char32_t{0} : static_cast<char32_t>(c)};
        if (destino) destino->push_back(static_cast<char>(b));
    }
    return {};
}

std::string Utf8ParaCp1252(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    while (const TProblemaCp1252 p = ProblemaCp1252(texto, &r)) {
        r.push_back('?');
        texto.remove_prefix(p.Posicao + p.Tamanho);
    }
    return r;
}

}  // namespace zavo

namespace zavo {

bool EhControleCp1252(unsigned char b) {
    const char32_t c = Cp1252ParaUnicode(b);
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool TemControleCp1252(std::string_view cp1252) {
    // EhControleCp1252 by byte, in a table: every name of a table passes here.
    static const std::array<bool, 256> controle = [] {
        std::array<bool, 256> c{};
        for (int b = 0; b < 256; ++b) c[static_cast<std::size_t>(b)] = EhControleCp1252(static_cast<unsigned char>(b));
        return c;
    }();
    return std::any_of(cp1252.begin(), cp1252.end(), [](char c) { return controle[static_cast<unsigned char>(c)]; });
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

bool Utf8Valido(std::string_view t) {
    while (const TProblemaCp1252 p = ProblemaCp1252(t)) {
        if (p.Tipo == TProblemaCp1252::TTipo::Utf8Invalido) return false;
        t.remove_prefix(p.Posicao + p.Tamanho);
    }
    return true;
}

}  // namespace zavo
