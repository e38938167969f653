#pragma once
// Fast exact comparison for code page 1252 text: the collation weights of each of the 256 bytes
// are taken from ICU once, then texts are compared primary level first, secondary level second,
// as an ICU sort key at strength secondary would be. Bytes that take part in a contraction (or
// expand into too many elements) are marked, and texts holding them go back to ICU.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace zavo {

class ColRap {
public:
    // Null when the collator's weights cannot be tabulated (then ICU serves every comparison).
    static std::unique_ptr<ColRap> Cria(const icu::Collator& colator);

    // True when both texts can be compared here; the result then goes to resultado.
    bool Compara(std::string_view a, std::string_view b, int& resultado) const;
    // An order-keeping summary of a simple text's first 24 primary weights: for simple texts,
    // a < b under the comparison implies Prefixo(a) <= Prefixo(b).
    struct TPrefixo {
        std::uint64_t p0 = 0, p1 = 0, p2 = 0;
        friend bool operator==(const TPrefixo&, const TPrefixo&) = default;
        friend auto operator<=>(const TPrefixo&, const TPrefixo&) = default;
    };
    TPrefixo Prefixo(std::string_view texto) const;
    // As above, also counting how many of those weights come from the first `corte` bytes (at
    // most 24): the prefix of texto.substr(0, corte) is then Corta(prefix, pesosAntes).
    TPrefixo Prefixo(std::string_view texto, std::size_t corte, int& pesosAntes) const;
    static TPrefixo Corta(const TPrefixo& prefixo, int pesos);
    // True when no byte of the text needs ICU.
    bool Simples(std::string_view texto) const;

    static constexpr int MaxElementos = 4;

private:
    struct Byte {
        std::uint8_t n = 0;  // primary ranks held
        std::uint8_t m = 0;  // secondary ranks held
        bool icu = false;    // this byte needs ICU
        std::array<std::uint8_t, MaxElementos> p{};
        std::array<std::uint8_t, MaxElementos> s{};
    };
    std::array<Byte, 256> bytes_{};
    std::array<unsigned char, 256> icu_{};  // the bytes that need ICU
    int nicu_ = 0;
    int contracao_ = 1;  // the longest contraction, in characters
};

}  // namespace zavo
