#include "RegistroCsv.h"

namespace zavo {

std::vector<TRegistroCsv> LeRegistrosCsv(std::string_view texto, char separador) {
    if (texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);
    std::vector<TRegistroCsv> registros;
    const std::size_t n = texto.size();
    std::size_t i = 0;
    int linha = 1;
    // Past a line end at i (CR LF, CR or LF); false when there is none.
    auto FimDeLinha = [&]() {
        if (i < n && texto[i] == '\r') {
            ++i;
            if (i < n && texto[i] == '\n') ++i;
        } else if (i < n && texto[i] == '\n') {
            ++i;
        } else {
            return false;
        }
        ++linha;
        return true;
    };
    while (i < n) {
        if (FimDeLinha()) continue;  // an empty line
        TRegistroCsv reg{linha, {}};
        for (;;) {
            std::string campo;
            if (i < n && texto[i] == '"') {
                const int inicio = linha;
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
                    if (c == '\n' || (c == '\r' && !(i < n && texto[i] == '\n'))) ++linha;
                    campo += c;
                }
                if (i < n && texto[i] != separador && texto[i] != '\r' && texto[i] != '\n')
                    throw ECsv(linha, "texto depois das aspas de fechamento");
            } else {
                while (i < n && texto[i] != separador && texto[i] != '\r' && texto[i] != '\n') campo += texto[i++];
            }
            reg.Campos.push_back(std::move(campo));
            if (i < n && texto[i] == separador) {
                ++i;
                continue;
            }
            FimDeLinha();
            break;
        }
        registros.push_back(std::move(reg));
    }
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
        if (c == '"' && inicio) aspas = true;
        inicio = false;
    }
    return campos;
}

}  // namespace zavo
