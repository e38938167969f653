/*
 * Wraps LeRegistrosCsv so that an ECsv becomes an EDados naming the file and the failing line.
 */
#include "Csv.h"

#include "Comum.h"

namespace zavo {

std::vector<TRegistroCsv> LeCsv(std::string_view texto, const std::string& arquivo, char separador) {
    try {
        return LeRegistrosCsv(texto, separador);
    } catch (const ECsv& e) {
        throw EDados(arquivo, e.Linha, e.what());
    }
}

}  // namespace zavo
