#pragma once
// The rules of `valida`, on a table's plain lines: what the command checks in a data folder, and
// what `importa-csv` checks before it writes one, so that an import always passes `valida`.
#include <string>
#include <vector>

namespace zavo {

struct TProblemaTabela {
    int Arquivo;        // 0: food table, 1: group table
    int Linha;          // as numbered by the caller; 0 for the file as a whole
    std::string Texto;  // UTF-8
};

// The food lines (deciphered) and the group lines, each in file order. A line is named in the
// problems, and in their texts ("igual ao da linha N"), by its entry in `numerosIng` or
// `numerosGru` when given (the line of a CSV), else by its place in the file from 1. The order of
// the keys is checked on the lists loaded as the program loads them. Problems in file order.
std::vector<TProblemaTabela> ConfereTabelas(const std::vector<std::string>& ing, const std::vector<std::string>& gru,
                                            const std::vector<int>* numerosIng = nullptr,
                                            const std::vector<int>* numerosGru = nullptr);

}  // namespace zavo
