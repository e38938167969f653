#pragma once
// What the commands of zavo-dados share: their failure, file writing, and loading a data folder
// as the program loads it.
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "LisLin.h"

namespace zavo {

// A file or data error of the tool; the message (UTF-8) is one line.
class EFerramenta : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kArqIng = "ArqIng.dad";
inline constexpr const char* kArqGru = "ArqGruIng.dad";

// pasta + "/" + nome (no second separator when pasta ends with one).
std::string JuntaCaminho(const std::string& pasta, const std::string& nome);

// Writes the bytes to a temporary file beside the target and renames it over the target, so the
// target is either the old file or the whole new one. Throws EFerramenta.
void GravaArquivo(const std::string& caminho, std::string_view bytes);

// True when both paths name the same existing file.
bool MesmoArquivo(const std::string& a, const std::string& b);

// Throws EFerramenta unless the folder exists and holds both table files. Creates nothing.
void ExigePasta(const std::string& pasta);

// The four lists of the main window, loaded as the program loads them.
struct TTabelas {
    std::unique_ptr<TLisLin> LisIng, ChaIng, LisGru, ChaGru;
};
TTabelas CarregaPasta(const std::string& pasta);

// CP1252 text as UTF-8 on the stream.
void EscreveUtf8(std::ostream& saida, std::string_view cp1252);

}  // namespace zavo
