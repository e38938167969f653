#pragma once
// Reading a whole file, as every reader of the program's files does it.
#include <string>

namespace zavo {

// The bytes of a regular file, read to its end (it may grow meanwhile). With `compartilhada`,
// others may read the file too but not while one of them holds it for writing. False (and no
// bytes) when the file is missing, not a regular file, held for writing or cannot be read.
bool LeArquivoInteiro(const std::string& caminho, std::string& bytes, bool compartilhada = false);

}  // namespace zavo
