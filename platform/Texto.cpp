#include "Texto.h"

#include <QFile>

#include "CodPag.h"

namespace zavo {

QString ParaQString(std::string_view cp1252) {
    const std::u16string u = Cp1252ParaUtf16(cp1252);
    return QString::fromStdU16String(u);
}

QString ParaJanela(std::string_view cp1252) {
    // One UTF-16 unit a byte: every character of the code page is in the basic plane.
    const auto maximo = static_cast<std::size_t>(kMaxTextoJanela);
    if (cp1252.size() <= maximo) return ParaQString(cp1252);
    return ParaQString(cp1252.substr(0, maximo - 1)) + QChar(0x2026);
}

std::string DeQString(const QString& texto) {
    return Utf16ParaCp1252(
        std::u16string_view(reinterpret_cast<const char16_t*>(texto.utf16()), static_cast<std::size_t>(texto.size())));
}

char CaractereCp1252(QChar c) {
    const int b = UnicodeParaCp1252(c.unicode());
    return b < 0 ? '\0' : static_cast<char>(static_cast<unsigned char>(b));
}

#if defined(_WIN32)
// The domain's paths are UTF-8 there (the system's calls take them as UTF-16), never the ANSI
// code page that QFile::encodeName gives on Windows.
QString CaminhoParaQString(const std::string& caminho) {
    return QString::fromStdString(caminho);
}

std::string CaminhoDeQString(const QString& caminho) {
    return caminho.toStdString();
}
#else
QString CaminhoParaQString(const std::string& caminho) {
    return QFile::decodeName(QByteArray::fromStdString(caminho));
}

std::string CaminhoDeQString(const QString& caminho) {
    return QFile::encodeName(caminho).toStdString();
}
#endif

}  // namespace zavo
