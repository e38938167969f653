#include "Csv.h"

#include "Comum.h"

namespace zavo {

std::vector<TRegistroCsv> LeCsv(std::string_view texto, const std::string& arquivo, char separador) {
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
                    if (i >= n) throw EDados(arquivo, inicio, "aspas sem fim no campo que começa nesta linha");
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
                    throw EDados(arquivo, linha, "texto depois das aspas de fechamento");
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

}  // namespace zavo
