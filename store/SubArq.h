#pragma once
// Replacing a whole file so that a reader never sees a part of it.
#include <string>
#include <string_view>

namespace zavo {

// Writes the bytes to a temporary file beside `destino` (".<name>.tmp<pid>-<n>") and renames it
// over `destino`, so the file is either the old one or the whole new one. An existing file's
// mode is kept; a new file gets what the umask leaves of 0666. Temporary files that killed
// writers left beside it are removed first. Returns 0, or the errno of the failure (nothing is
// left behind then).
int SubArq(const std::string& destino, std::string_view bytes);

}  // namespace zavo
