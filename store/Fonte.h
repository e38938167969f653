#pragma once
// The table's source, Fonte.txt in the data folder (optional): UTF-8 text, line 1 the table's
// short name, the rest its full citation and licence.
#include <string>
#include <string_view>

namespace zavo {

inline constexpr const char* kArqFonte = "Fonte.txt";

struct TFonte {
    std::string Nome;   // line 1, UTF-8
    std::string Texto;  // the whole text, UTF-8
};

// The folder's Fonte.txt as it stands; empty when there is none or it cannot be read.
std::string LeFonte(const std::string& pasta);
// The text split: its first line (no line end) and the whole text.
TFonte InterpretaFonte(std::string_view texto);

}  // namespace zavo
