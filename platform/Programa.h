#pragma once
// Where the program lives: the folders of the table store, from the executable's real path, or
// the data folder given on the command line.
#include <string>

namespace zavo {

// Sets PasPro and PasDad from the running executable, following links, so that a link
// elsewhere (/usr/bin/zavo) still finds the data folder beside the real program. When a data
// folder has been chosen (EscolhePastaDados), PasDad is that folder instead.
void DefinePastasDoPrograma();

// The data folder given on the command line (an absolute path), for every later
// DefinePastasDoPrograma; an empty one goes back to the folder beside the executable.
void EscolhePastaDados(const std::string& pasta);
const std::string& PastaDadosEscolhida();

}  // namespace zavo
