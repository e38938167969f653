#pragma once
// The extra nutrients file, ArqNutExt.dad: the nutrients a table has beyond the sheet's fields.
// Plain CP1252 text, CR LF, fields separated by "|": a heading "Alimento|Nome (unidade)|...", then
// one line per food, its name first, then its value for each column.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zavo {

inline constexpr const char* kArqNutExt = "ArqNutExt.dad";

// One extra column: its name and its unit (CP1252).
struct TColunaExtra {
    std::string Nome;
    std::string Unidade;
};

// "Nome (unidade)", or the name alone when it has no unit.
std::string TituloExtra(const TColunaExtra& coluna);

// The file's bytes: the heading, then each row (CP1252 cells, the food's name first) as given.
std::string FormataArqExt(const std::vector<TColunaExtra>& colunas,
                          const std::vector<std::vector<std::string>>& linhas);

// The file read back (any line end): its columns, and each food's values by its name (the first
// line of a name counts), one per column, a blank or missing value read as "n.d.".
struct TArqExt {
    std::vector<TColunaExtra> Colunas;
    std::unordered_map<std::string, std::vector<std::string>> Valores;
};
TArqExt InterpretaArqExt(std::string_view bytes);

}  // namespace zavo
