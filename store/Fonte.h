#pragma once
// The table's source file, "Fonte.txt" in the data folder (optional, UTF-8, LF or CR LF): line 1
// the table's short name, the rest its full citation and licence.
#include <string>
#include <string_view>

namespace zavo {

inline constexpr const char* kArqFonte = "Fonte.txt";

// The file's text as it stands; empty where the folder has none (or it cannot be read).
std::string LeFonte(const std::string& pasta);

// The whole text as it is shown and exported: without a BOM, every line ended by LF.
std::string TextoFonte(std::string_view texto);

struct TFonte {
    std::string Nome;   // line 1; the folder's name where there is no file or line 1 is blank
    std::string Texto;  // the rest, lines ended by LF; "fonte não informada" without a file
};
// The source's name and text from the file's text (an empty one: no file) and the folder.
TFonte SeparaFonte(const std::string& texto, const std::string& pasta);
// The same, read from the folder.
TFonte FonteDe(const std::string& pasta);

// The last name of a folder's path ("/a/b/IFCT2017/" gives "IFCT2017").
std::string NomeDaPasta(const std::string& pasta);

}  // namespace zavo
