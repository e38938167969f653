#include "ArqExt.h"

namespace zavo {

std::string TituloExtra(const TColunaExtra& coluna) {
    return coluna.Unidade.empty() ? coluna.Nome : coluna.Nome + " (" + coluna.Unidade + ")";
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
