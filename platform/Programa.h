#pragma once
// Where the program lives: the folders of the table store, from the executable's real path.
#include <string>

namespace zavo {

// Sets PasPro and PasDad from the running executable, following links, so that a link
// elsewhere (/usr/bin/zavo) still finds the data folder beside the real program. A data folder
// given (the table the program was asked to open) is PasDad instead.
void DefinePastasDoPrograma(const std::string& pastaDados = {});

}  // namespace zavo
