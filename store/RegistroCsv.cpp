/*
 * Reads separated-value records one at a time. Proximo skips blank lines, checks that the record
 * starts before fim_, then scans fields: unquoted ones become views into the text, and quoted ones
 * are unescaped into strings in salas_, which every record reuses. FimDeLinha steps past one line
 * end and counts it in linha_. LeRegistrosCsv copies each record out of the reader, and
 * CamposDoPrimeiroRegistro counts the first record's fields without building them.
 */
#include "RegistroCsv.h"

#include <algorithm>

namespace zavo {

TLeitorCsv::TLeitorCsv(std::string_view texto, char separador) : texto_(texto), separador_(separador) {
    // Only this constructor skips the mark; fim_ is set after it, so the range is the text without
    // it.
    if (texto_.substr(0, 3) == "\xEF\xBB\xBF") texto_.remove_prefix(3);
    fim_ = texto_.size();
}

TLeitorCsv::TLeitorCsv(std::string_view texto, char separador, std::size_t inicio, std::size_t fim)
    : texto_(texto), separador_(separador), i_(inicio), fim_(std::min(fim, texto.size())) {}

// Past a line end at i_ (CR LF, CR or LF); false when there is none.
bool TLeitorCsv::FimDeLinha() {
    const std::size_t n = texto_.size();
    if (i_ < n && texto_[i_] == '\r') {
        ++i_;
        if (i_ < n && texto_[i_] == '\n') ++i_;
    } else if (i_ < n && texto_[i_] == '\n') {
        ++i_;
    } else {
        return false;
    }
    ++linha_;
    return true;
}

bool TLeitorCsv::Proximo() {
    const std::string_view texto = texto_;
    const std::size_t n = texto.size();
    const char separador = separador_;
    campos_.clear();
    salasUsadas_ = 0;
    // Only the record's start is checked against fim_, so a record that begins before fim_ is read
    // to its end even past it.
    while (i_ < n && FimDeLinha()) {
    }  // empty lines
    if (i_ >= fim_) return false;
    inicio_ = linha_;
    std::size_t i = i_;
    for (;;) {
        if (i < n && texto[i] == '"') {
            const int inicio = linha_;
            // salasUsadas_ restarts at 0 for each record, so the same strings are reused; a
            // growing deque keeps earlier views in campos_ valid.
            if (salasUsadas_ == salas_.size()) salas_.emplace_back();
            std::string& campo = salas_[salasUsadas_++];
            campo.clear();
            ++i;
            for (;;) {
                if (i >= n) throw ECsv(inicio, "aspas sem fim no campo que começa nesta linha");
                const char c = texto[i++];
                if (c == '"') {
                    if (i < n && texto[i] == '"') {
                        campo += '"';
                        ++i;
                        continue;
                    }
                    break;
                }
                // CR LF counts once, at its LF: in "x\r\ny" the CR is followed by LF and is not
                // counted.
                if (c == '\n' || (c == '\r' && !(i < n && texto[i] == '\n'))) ++linha_;
                campo += c;
            }
            if (i < n && texto[i] != separador && texto[i] != '\r' && texto[i] != '\n')
                throw ECsv(linha_, "texto depois das aspas de fechamento");
            campos_.push_back(campo);
        } else {
            const std::size_t ini = i;
            while (i < n && texto[i] != separador && texto[i] != '\r' && texto[i] != '\n') ++i;
            campos_.push_back(texto.substr(ini, i - ini));
        }
        // A trailing separator gives one more empty field: "a,b," reads as three fields.
        if (i < n && texto[i] == separador) {
            ++i;
            continue;
        }
        i_ = i;
        FimDeLinha();
        return true;
    }
}

std::vector<TRegistroCsv> LeRegistrosCsv(std::string_view texto, char separador) {
    std::vector<TRegistroCsv> registros;
    TLeitorCsv leitor(texto, separador);
    while (leitor.Proximo())
        registros.push_back({leitor.Linha(), std::vector<std::string>(leitor.Campos().begin(), leitor.Campos().end())});
    return registros;
}

int CamposDoPrimeiroRegistro(std::string_view texto, char separador) {
    std::size_t i = 0;
    const std::size_t n = texto.size();
    while (i < n && (texto[i] == '\r' || texto[i] == '\n')) ++i;
    if (i >= n) return 0;
    int campos = 1;
    bool inicio = true, aspas = false;
    for (; i < n; ++i) {
        const char c = texto[i];
        if (aspas) {
            if (c != '"') continue;
            if (i + 1 < n && texto[i + 1] == '"') {
                ++i;
                continue;
            }
            aspas = false;
            continue;
        }
        if (c == '\r' || c == '\n') break;
        if (c == separador) {
            ++campos;
            inicio = true;
            continue;
        }
        // A quote after a field's first byte is ordinary: a"b,c counts 2 fields.
        if (c == '"' && inicio) aspas = true;
        inicio = false;
    }
    return campos;
}

}  // namespace zavo
