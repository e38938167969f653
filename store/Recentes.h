#pragma once
// The files a window opened or saved last, newest first, kept in a file of the program's own
// under the user's settings folder (never in CfgZAVO.ini, whose lines stay as they are).
#include <cstddef>
#include <string>
#include <vector>

namespace zavo {

inline constexpr std::size_t kMaxRecentes = 8;

// The list's file for a kind of file ("refeicoes"): $XDG_CONFIG_HOME/tabela-zavo/<tipo>-recentes
// (else ~/.config/...); on Windows beside the settings, %APPDATA%\Tabela ZAVO\<tipo>-recentes.
std::string CaminhoRecentes(const std::string& tipo);
// The paths in the file, one a line (UTF-8, as the system spells them), without blank lines or
// repeats, at most kMaxRecentes; none when there is no file.
std::vector<std::string> LeRecentes(const std::string& caminho);
// The list with `arquivo` at its head (taken out from further down), cut to kMaxRecentes.
std::vector<std::string> ComRecente(std::vector<std::string> lista, const std::string& arquivo);
// Writes the list whole (SubArq), making its folder; 0 or the errno of the failure.
int GravaRecentes(const std::string& caminho, const std::vector<std::string>& lista);

}  // namespace zavo
