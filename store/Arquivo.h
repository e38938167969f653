#pragma once
// Reading a whole file, as every reader of the program's files does it.
#include <string>

#include "base/Memoria.h"

namespace zavo {

// The bytes of a regular file, read in blocks to its end (it may grow meanwhile). With `ateZero`
// (table files, whose text a zero byte ends) reading stops at the first zero byte: the zero is
// kept, nothing after it is read (a sparse file of gigabytes costs one block). The file is opened without blocking (a
// FIFO or a device given in its place is refused at once, never waited on). With `compartilhada`, others may read the
// file too but not while one of them holds it for writing. False (and no bytes) when the file is missing, not a regular
// file, held for writing or cannot be read.
bool LeArquivoInteiro(const std::string& caminho, std::string& bytes, bool compartilhada = false, bool ateZero = false);
// The same into a large buffer, for whole tables: no copy, no zero-filling.
bool LeArquivoGrande(const std::string& caminho, TMemoria& bytes, bool compartilhada = false, bool ateZero = false);

// A folder's path with the separator at its end, as the program's folders are kept ("" stays "").
std::string ComBarra(std::string pasta);
// A file of a folder: the folder's path, a separator where it has none, the name.
std::string JuntaCaminho(const std::string& pasta, const std::string& nome);

}  // namespace zavo
