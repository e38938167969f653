#pragma once
// Code page 1252 <-> Unicode, in one place. Domain text is CP1252 bytes in std::string.
#include <cstddef>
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
// The same for UTF-8; so does each malformed sequence (as much of it as ProblemaCp1252 reports).
std::string Utf8ParaCp1252(std::string_view texto);

// What keeps a UTF-8 text from code page 1252, at its first place: a malformed sequence (a lone
// continuation byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF) or a
// character the code page has no byte for.
struct TProblemaCp1252 {
    enum class TTipo { Nenhum, Utf8Invalido, ForaDaPagina };
    TTipo Tipo = TTipo::Nenhum;
    std::size_t Posicao = 0;  // byte offset in the UTF-8 text
    std::size_t Tamanho = 0;  // bytes of the malformed sequence or of the character
    char32_t Ponto = 0;       // the character (ForaDaPagina)
    explicit operator bool() const { return Tipo != TTipo::Nenhum; }
};
// Converts `utf8` up to its first problem, appending the code page's bytes to `destino` (when
// given), and returns that problem: Nenhum when the whole text was converted.
TProblemaCp1252 ProblemaCp1252(std::string_view utf8, std::string* destino = nullptr);
// Valid UTF-8, whether or not each character has a byte in code page 1252.
bool Utf8Valido(std::string_view texto);

}  // namespace zavo

namespace zavo {

// A control character of the code page: C0, DEL, and the five undefined bytes, which stand for
// C1 controls (U+0081, U+008D, U+008F, U+0090, U+009D).
bool EhControleCp1252(unsigned char b);
// Whether some byte of the text is one.
bool TemControleCp1252(std::string_view cp1252);
// The text with each control character written as "\xHH" (two small hex digits, the byte's
// value), so that it cannot act on a terminal; other bytes unchanged.
std::string EscapaControles(std::string_view cp1252);

}  // namespace zavo
