#pragma once
// Reading comma-separated values as RFC 4180 writes them (TabelaTexto writes them): quoted fields may hold
// the separator, doubled quotes and line breaks. The separator is a comma unless another is given (";", TAB).
#include <string>
#include <string_view>
#include <vector>

#include "Erros.h"

namespace zavo {

struct TRegistroCsv {
    int Linha;  // the line of the text where the record starts, from 1
    std::vector<std::string> Campos;
};

// A malformed quote: the line where it stands and what is wrong (UTF-8).
class ECsv : public EZavo {
public:
    ECsv(int linha, const std::string& texto) : EZavo(texto), Linha(linha) {}
    int Linha;
};

// The records of the text (a UTF-8 byte order mark at the start is skipped); empty lines give
// none. A malformed quote throws ECsv.
std::vector<TRegistroCsv> LeRegistrosCsv(std::string_view texto, char separador = ',');

// The number of fields of the text's first record that is not an empty line, read as
// LeRegistrosCsv reads it (a quote opens a quoted field only at the field's start); 0 when there is none.
int CamposDoPrimeiroRegistro(std::string_view texto, char separador);

}  // namespace zavo
