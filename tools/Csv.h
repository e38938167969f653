#pragma once
// Comma-separated values as RFC 4180 writes them: quoted fields may hold commas, doubled quotes
// and line breaks.
#include <string>
#include <string_view>
#include <vector>

namespace zavo {

struct TRegistroCsv {
    int Linha;  // the line of the text where the record starts, from 1
    std::vector<std::string> Campos;
};

// The records of the text; empty lines give none. A malformed quote throws EDados, with `arquivo`
// as the file it names.
std::vector<TRegistroCsv> LeCsv(std::string_view texto, const std::string& arquivo);

}  // namespace zavo
