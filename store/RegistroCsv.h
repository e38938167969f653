#pragma once
// Reading comma-separated values as RFC 4180 writes them (TabelaTexto writes them): quoted fields may hold
// the separator, doubled quotes and line breaks. The separator is a comma unless another is given (";", TAB).
#include <algorithm>
#include <cstddef>
#include <deque>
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

// The records of a text one at a time (a UTF-8 byte order mark at the start is skipped); empty
// lines give none. The fields are views into the text, or, for a quoted field, into the reader's
// own room: valid until the next record. A big table is read with no allocation per cell.
class TLeitorCsv {
public:
    TLeitorCsv(std::string_view texto, char separador);
    // The records that start in [inicio, fim) of the text (no byte order mark skipped), their
    // lines numbered from 1 at `inicio`. A record begun before `fim` is read to its end.
    TLeitorCsv(std::string_view texto, char separador, std::size_t inicio, std::size_t fim);
    // The next record; false after the last. A malformed quote throws ECsv.
    bool Proximo();
    int Linha() const { return inicio_; }
    // No record starts at `fim` or after it.
    void Ate(std::size_t fim) { fim_ = std::min(fim, texto_.size()); }
    // Where the reader stands in the text, and the line there.
    std::size_t Posicao() const { return i_; }
    int LinhaAtual() const { return linha_; }
    std::string_view Texto() const { return texto_; }
    char Separador() const { return separador_; }
    std::vector<std::string_view>& Campos() { return campos_; }

private:
    std::string_view texto_;
    char separador_;
    std::size_t i_ = 0;
    std::size_t fim_ = 0;
    int linha_ = 1;
    int inicio_ = 0;
    std::vector<std::string_view> campos_;
    std::deque<std::string> salas_;  // quoted fields' text (a deque never moves its elements)
    std::size_t salasUsadas_ = 0;

    bool FimDeLinha();
};

// The records of the text, read as TLeitorCsv reads them.
std::vector<TRegistroCsv> LeRegistrosCsv(std::string_view texto, char separador = ',');

// The number of fields of the text's first record that is not an empty line, read as
// LeRegistrosCsv reads it (a quote opens a quoted field only at the field's start); 0 when there is none.
int CamposDoPrimeiroRegistro(std::string_view texto, char separador);

}  // namespace zavo
