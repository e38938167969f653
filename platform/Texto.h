#pragma once
// Domain text (code page 1252 bytes) <-> QString, at the widget boundary.
#include <QString>
#include <string>
#include <string_view>

namespace zavo {

QString ParaQString(std::string_view cp1252);
// Text from the data for the window system (window captions, menu items), cut to
// kMaxTextoJanela characters and "…": the X server refuses a caption of millions of characters
// (the connection breaks), and a menu lays out every character of its items' texts.
inline constexpr qsizetype kMaxTextoJanela = 4096;
QString ParaJanela(std::string_view cp1252);
// Characters outside the code page become '?'.
std::string DeQString(const QString& texto);
// One code page 1252 character, or 0 when the code page has none for it.
char CaractereCp1252(QChar c);

// File paths: the system's own bytes (as fopen takes them; UTF-8 on Windows) <-> QString.
QString CaminhoParaQString(const std::string& caminho);
std::string CaminhoDeQString(const QString& caminho);

}  // namespace zavo
