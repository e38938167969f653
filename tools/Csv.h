#pragma once
// Reading comma-separated values as RFC 4180 writes them (the store's TabelaTexto writes them): quoted fields may hold
// the separator, doubled quotes and line breaks. The separator is a comma unless another is given (";", TAB).
#include <string>
#include <string_view>
#include <vector>

namespace zavo {

struct TRegistroCsv {
    int Linha;  // the line of the text where the record starts, from 1
    std::vector<std::string> Campos;
};

// The records of the text (a UTF-8 byte order mark at the start is skipped); empty lines give
// none. A malformed quote throws EDados, with `arquivo` as the file it names.
std::vector<TRegistroCsv> LeCsv(std::string_view texto, const std::string& arquivo, char separador = ',');

}  // namespace zavo
