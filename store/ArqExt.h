#pragma once
// Writing the extra nutrients file, ArqNutExt.dad (kArqExt): the nutrients a table has beyond the sheet's fields.
// Plain CP1252 text, CR LF, fields separated by "|": a heading "Alimento|Nome (unidade)|...", then
// one line per food, its name first, then its value for each column.
#include <string>
#include <string_view>
#include <vector>

namespace zavo {

// One extra column: its name and its unit (CP1252).
struct TColunaExtra {
    std::string Nome;
    std::string Unidade;
};

// "Nome (unidade)", or the name alone when it has no unit.
std::string TituloExtra(const TColunaExtra& coluna);
// The other way: a heading split into its name and the unit in parentheses at its end, each
// without blanks at its ends; all of it is the name when it ends in no such unit.
TColunaExtra PartesDoTitulo(std::string_view titulo);

// The file's bytes: the heading, then each row (CP1252 cells, the food's name first) as given.
std::string FormataArqExt(const std::vector<TColunaExtra>& colunas,
                          const std::vector<std::vector<std::string>>& linhas);
// (The program reads it with CarExt, store/Extras.h.)

}  // namespace zavo
