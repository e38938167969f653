#pragma once
// A table of text cells written for a terminal, a spreadsheet or a CSV file.
#include <string>
#include <vector>

namespace zavo {

enum class TFormatoTabela {
    Texto,  // columns lined up with blanks: columns of numbers to the right, the others to the left
    Csv,    // comma-separated, cells quoted where needed (RFC 4180), CR LF line ends
    Tsv,    // tab-separated as spreadsheets paste it: tabs and line breaks in a cell become blanks
};

// The rows (the first is the heading) in that format; cells are UTF-8.
std::string FormataTabela(const std::vector<std::vector<std::string>>& linhas, TFormatoTabela formato);

}  // namespace zavo
