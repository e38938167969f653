#pragma once
// Small text routines on single-byte texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace zavo {

// "Repete texto": the text `vezes` times; nothing for 0 or less. Pads the sheet's heading.
std::string RepTex(const std::string& texto, std::int32_t vezes);
// "Ajusta tamanho": padded with blanks on the right to `largura` characters, or cut to them.
// Every value of the sheet is 15 characters wide, so a shorter one covers a longer one drawn
// before it.
std::string AjuTam(const std::string& texto, std::int32_t largura);

// The next three work on the portion field's fixed-width text, where a blank is an empty digit
// position; they keep the text's length.
// "Alinha número": the digits moved to the right end, blanks to the left; an all-blank text
// becomes "0" at the right; a text ending in a non-blank comes back as it is.
std::string AliNum(std::string texto);
// "Alinha decimal": the whole part (before the first comma) aligned as AliNum aligns it; the
// decimals stay. Without a comma, AliNum.
std::string AliDec(std::string texto);
// "Zera decimais": every blank after the first comma becomes "0".
std::string ZerDec(std::string texto);
// "Troca caractere": every `velho` (exact byte) becomes `novo`. Note the order: new, then old.
std::string TroCar(char novo, char velho, std::string texto);
// "Máscara em branco": the empty field of an edit mask ("999999,9;1;_" gives "      , "): each
// "9" of the picture becomes a blank, the rest stays.
std::string MasBra(const std::string& mascara);

// The text without the characters of `brancos` at either end (the inside stays as it is).
std::string_view SemBrancosNasPontas(std::string_view texto, std::string_view brancos = " ");

}  // namespace zavo
