#pragma once
// Replacing a whole file so that a reader never sees a part of it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zavo {

// Writes the bytes to a temporary file beside `destino` (a short name, ".zavo-<pid>-<n>.tmp",
// so that a target name of any valid length works) and renames it over `destino`, so the file is
// either the old one or the whole new one. Every step is checked (write, mode, fsync, close,
// rename). A symbolic link is followed: its target is replaced, the link stays. An existing
// file's mode is kept; a new file gets what the umask leaves of 0666. Temporary files that killed
// writers left in the folder are removed first (today's names and the former
// ".<name>.tmp<pid>-<n>"). Returns 0, or the errno of the failure (nothing is left behind then,
// and the old file stands).
int SubArq(const std::string& destino, std::string_view bytes);

// A new file holding the bytes, on the disk when this returns: EEXIST when the name is taken
// (nothing touched then); after any other failure nothing is left.
int GravaNovo(const std::string& caminho, std::string_view bytes);

// Bytes made as they are written: the block function gives each block in turn to `escreve`, returns at once
// what a non-zero return of it says (an errno), else 0 or its own errno.
using TEscreveBloco = std::function<int(std::string_view)>;
using TFazBlocos = std::function<int(const TEscreveBloco& escreve)>;

// One file of a set that is replaced together: its name in the folder and its new bytes, or the
// function that makes its bytes, which need not be held whole.
struct TArquivoNovo {
    std::string nome;
    std::string_view bytes;
    TFazBlocos blocos = nullptr;
};
// Replaces files of one folder together: afterwards each holds its new bytes or, after a failure
// (its errno returned), each is as it was, one that was absent still absent. Each name must be
// absent or a regular file; anything else in its place is refused before anything is written,
// and a symbolic link is never followed (ELOOP for a link, EISDIR for a folder, EINVAL for any
// other kind), `qual` then telling which. The new files are written first, then the old ones but
// the last are given second names, then all are renamed into place; a failed rename puts back
// those already renamed. The fault seam below sees "guarda" (a second name) as well.
int SubArqJuntos(const std::string& pasta, const std::vector<TArquivoNovo>& arquivos, std::size_t* qual = nullptr);

// The file a write to `caminho` replaces: `caminho` itself, or, through symbolic links (up to
// 40), the file they lead to (which may not exist yet).
std::string AlvoDeLinks(const std::string& caminho);

// Fault seam for tests: when set, called before each step of SubArq ("cria", "grava", "modo",
// "fsync", "fecha", "renomeia"); a non-zero return fails that step with that errno. Null clears.
using TFalhaSubArq = int (*)(const char* etapa);
void DefineFalhaSubArq(TFalhaSubArq falha);

}  // namespace zavo
