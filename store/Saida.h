#pragma once
// Writing an output file the user named: a regular file is replaced whole, a FIFO or a device is
// streamed into.
#include <string>
#include <string_view>

namespace zavo {

// Writes the bytes to `caminho`. A regular file (or a new one) is replaced through SubArq: it is
// either the old file or the whole new one; a symbolic link is followed and its target replaced.
// An existing FIFO or character device is written into as a stream, never replaced (a FIFO
// without a reader is refused at once, not waited on). Anything else (a folder, a block device,
// a socket, a loop of links) is refused. Returns an empty text when written, else the reason in
// Portuguese (the system's own where it has one).
std::string GravaSaida(const std::string& caminho, std::string_view bytes);

}  // namespace zavo
