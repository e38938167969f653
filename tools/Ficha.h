#pragma once
// The food that ficha and imagem draw, and the sheet's settings as the main window sets them.
#include "Argumentos.h"
#include "Comum.h"
#include "FicUnit.h"

namespace zavo {

// The index in LisIng of the food chosen by --indice or --nome. Throws EFerramenta.
int SelecionaAlimento(const TTabelas& tabelas, const TArgumentos& args);
// The sheet of line PosIng, for the screen.
TFicha FichaDe(const TTabelas& tabelas, int PosIng);

}  // namespace zavo
