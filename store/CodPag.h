#pragma once
// Code page 1252 <-> Unicode, in one place. Domain text is CP1252 bytes in std::string.
#include <string>
#include <string_view>

namespace zavo {

// Unicode code point of one CP1252 byte (the five undefined bytes map to themselves, as
// Windows' MultiByteToWideChar does).
char32_t Cp1252ParaUnicode(unsigned char b);
// CP1252 byte for a code point, or -1 when the code page has none.
int UnicodeParaCp1252(char32_t c);

std::u16string Cp1252ParaUtf16(std::string_view texto);
std::string Cp1252ParaUtf8(std::string_view texto);
// The same, appended to `destino` (long outputs build one buffer).
void AcrescentaUtf8(std::string& destino, std::string_view texto);
// Characters outside the code page become '?'.
std::string Utf16ParaCp1252(std::u16string_view texto);
std::string Utf8ParaCp1252(std::string_view texto);

}  // namespace zavo

namespace zavo {

// A control character of the code page: C0, DEL, and the five undefined bytes, which stand for
// C1 controls (U+0081, U+008D, U+008F, U+0090, U+009D).
bool EhControleCp1252(unsigned char b);
// The text with each control character written as "\xHH" (two small hex digits, the byte's
// value), so that it cannot act on a terminal; other bytes unchanged.
std::string EscapaControles(std::string_view cp1252);

}  // namespace zavo
