#pragma once
// The food table's line cipher: five fixed substitution tables taking turns by line index and
// character position.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zavo {

using TTabCif = std::array<std::uint8_t, 256>;

// Table n (1..5): entry i is the stored byte for plain byte i.
const TTabCif& TabCif(int n);
// Which table (1..5) serves the byte at position p (from 1) of the line with index L (from 0).
int EscolheTabela(long long L, long long p);
// Plain line of a stored line, same length.
std::string DecLin(int L, std::string_view armazenada);
// Deciphers in place.
void DecLinNoLugar(int L, char* dados, std::size_t tamanho);
// Stored line of a plain line (for whatever writes the food table).
std::string CifLin(int L, std::string_view plana);
// A food table's stored bytes: line i enciphered with index i, each line ending in CR LF.
std::string CifLinhas(const std::vector<std::string>& planas);
std::string CifLinhas(const std::vector<std::string_view>& planas);
// The same bytes given to `escreve` in blocks of about `bloco` bytes, as they are made; a
// non-zero return of it (an errno) ends the walk and is returned, else 0.
int CifLinhasEmBlocos(const std::vector<std::string>& planas, std::size_t bloco,
                      const std::function<int(std::string_view)>& escreve);

}  // namespace zavo
