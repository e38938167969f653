#pragma once
// Numbers: the sheet's value scaling and formatting, the heading's general form, the locale's
// decimal separator and the reading of portions.
#include <string>
#include <string_view>

#include "base/Extendido.h"

namespace zavo {

// A stored value (per 100 g) scaled to the portion, with the stored number of decimals, half
// away from zero, padded or cut to 15 characters; a text that is no number comes back as stored.
std::string CalVal(std::string_view valor, double porcao);
// A stored value as CalVal reads it (a decimal comma or point, blanks before it, an exponent):
// its number and its count of decimals; false when the text is no finite number.
bool LeValor(std::string_view valor, TExtendido& numero, int& casas);
// A value per 100 g scaled to the portion in grams, as CalVal scales it.
TExtendido NaPorcao(TExtendido valor, double porcao);
// The number with that many decimals and a decimal comma, rounded half away from zero as CalVal
// writes it (without its 15-character cut).
std::string EscreveValor(TExtendido valor, int casas);
// General form: up to 15 significant digits, no trailing zeros, the given decimal separator.
std::string FormataGeral(double valor, char separador);
// The fewest digits that read back as the same double, never an exponent (as LePorcao reads
// them): "150,5", "0,000001", "1000000000000000". A number typed with up to 15 digits comes back
// as typed, as FormataGeral writes it.
std::string FormataExato(double valor, char separador);
// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG; C/POSIX give '.').
char SeparadorDecimal();
// A number as the tables write it: an optional "-", digits, and optionally the decimal
// separator followed by digits ("12,5", "-3", "0,08"). The table's own separator is the comma.
bool NumeroSimples(std::string_view t, char separador = ',');
// A portion in grams as the user writes it, in a window field or on the command line: blanks
// around, digits with at most one decimal mark (a comma, a point, or the locale's mark), no sign
// and no exponent. False when there is no digit or the text is anything else or too large.
bool LePorcao(std::string_view texto, double& gramas);

// The same four in the x87 format in software (TExtenso), whatever the target: where long double
// is not that format, the ones above are these. Built everywhere, so that the tests compare them.
namespace simples {
bool LeValor(std::string_view valor, TExtenso& numero, int& casas);
TExtenso NaPorcao(TExtenso valor, double porcao);
std::string EscreveValor(TExtenso valor, int casas);
std::string CalVal(std::string_view valor, double porcao);
}  // namespace simples

}  // namespace zavo
