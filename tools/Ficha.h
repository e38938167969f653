#pragma once
// What the commands choose: the food that ficha and imagem draw, the sheet's settings as the main
// window sets them, and the list window's filters.
#include "Argumentos.h"
#include "Comum.h"
#include "FicUnit.h"
#include "FilUnit.h"

namespace zavo {

// The index in LisIng of the food of that name (UTF-8), found as the list window hands a name
// back. Throws EFerramenta.
int AchaAlimento(const TTabela& tabela, const std::string& nome);
// The index in LisIng of the food chosen by --indice or --nome. Throws EFerramenta.
int SelecionaAlimento(const TTabela& tabela, const TArgumentos& args);
// The sheet of line PosIng, for the screen.
TFicha FichaDe(const TTabela& tabela, int PosIng);
// The list window's filters as --grupo and --palavras set them. Throws EFerramenta for a group
// code that the group table lacks.
TFiltro FiltroDe(const TTabela& tabela, const TArgumentos& args);

}  // namespace zavo
