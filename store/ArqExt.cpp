/*
 * Builds the text of the extra nutrients file, and converts between a column's name and unit and
 * its heading "Nome (unidade)", in both directions.
 */
#include "ArqExt.h"

#include "StrUnit.h"

namespace zavo {

std::string TituloExtra(const TColunaExtra& coluna) {
    return coluna.Unidade.empty() ? coluna.Nome : coluna.Nome + " (" + coluna.Unidade + ")";
}

TColunaExtra PartesDoTitulo(std::string_view titulo) {
    titulo = SemBrancosNasPontas(titulo);
    const auto abre = titulo.rfind('(');
    // Only a '(' after the first character together with a ')' at the end makes a unit. "Ferro
    // (mg)" gives "Ferro" and "mg", while "(mg)" and "Ferro (mg) x" stay whole names. The last '('
    // is used, so "A (b) (c)" gives "A (b)" and "c".
    if (abre == std::string_view::npos || abre == 0 || titulo.back() != ')') return {std::string(titulo), {}};
    return {std::string(SemBrancosNasPontas(titulo.substr(0, abre))),
            std::string(SemBrancosNasPontas(titulo.substr(abre + 1, titulo.size() - abre - 2)))};
}

std::string FormataArqExt(const std::vector<TColunaExtra>& colunas,
                          const std::vector<std::vector<std::string>>& linhas) {
    std::string r = "Alimento";
    for (const TColunaExtra& c : colunas) r += "|" + TituloExtra(c);
    r += "\r\n";
    for (const std::vector<std::string>& l : linhas) {
        for (std::size_t i = 0; i < l.size(); ++i) {
            if (i) r += '|';
            r += l[i];
        }
        r += "\r\n";
    }
    return r;
}

}  // namespace zavo
