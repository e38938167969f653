#pragma once
// A value quoted in an error message: a whole 5 MB cell would bury the message.
#include <cstddef>
#include <string>
#include <string_view>

namespace zavo {

inline constexpr std::size_t kResumoCaracteres = 60;

// The first 60 characters of a UTF-8 text and "…" when it has more; never cuts a character.
inline std::string Resumo(std::string_view utf8) {
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (caracteres++ == kResumoCaracteres) return std::string(utf8.substr(0, i)) + "\u2026";
    }
    return std::string(utf8);
}

}  // namespace zavo
