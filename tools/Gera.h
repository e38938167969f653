#pragma once
// Synthetic food tables for benchmarks: Portuguese-looking names (accents, blanks, hyphens,
// upper and lower case), 20 groups, values with 0 to 2 decimals, every name distinct under the
// comparison. The same n always gives the same table.
#include <string>
#include <vector>

namespace zavo {

// The plain food lines (CP1252), in the order they are written to the file.
std::vector<std::string> GeraLinhas(int n);
// The 20 plain group lines.
std::vector<std::string> GeraGrupos();
// Writes a valid, enciphered data folder of n foods (ArqIng.dad and ArqGruIng.dad).
void GeraPasta(int n, const std::string& pasta);

}  // namespace zavo
