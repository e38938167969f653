#pragma once
// The keyword field's text rules: what typing puts into it and what its text reads as. The
// window's field and zavo-dados lista both go through these.
#include <cstddef>
#include <string>
#include <string_view>

namespace zavo {

// The field holds this many characters.
inline constexpr std::size_t kLarguraCampoPalavras = 40;

// The ICU locale whose rules upper-case typed letters (LC_ALL, LC_CTYPE, LANG; "" is root).
const std::string& LocaleDigitacao();

// A typed character (code page 1252) in upper case by the locale's rules; a character whose
// upper case is not exactly one code page 1252 character (ß, µ, ÿ under some locales) stays.
char MaiusculaDigitada(char c, const std::string& localeIcu = LocaleDigitacao());
std::string MaiusculasDigitadas(std::string_view texto, const std::string& localeIcu = LocaleDigitacao());

// The field's text from what it shows: underscores at the end are dropped (they look like
// empty positions), those further in read as blanks.
std::string TextoCampoPalavras(std::string_view mostrado);

// The field's text after `digitado` is typed into the empty field: upper-cased, cut to the
// field's width, read as above.
std::string DigitaCampoPalavras(std::string_view digitado, const std::string& localeIcu = LocaleDigitacao());

}  // namespace zavo
