#pragma once
// The list window's settings: section "Lista Ingredientes" of the settings file.
#include <string>

#include "FilUnit.h"
#include "LisLin.h"

namespace zavo {

struct TCfgLista {
    int AtiFil = -1;
    std::string GruFil;
    bool AtiFilPalCha = false;
    std::string PalCha;
    int PosFilOrd = 0;
};

TCfgLista LeCfgLista(const std::string& caminho);
// Writes the five keys in order: AtiFil, GruFil, AtiFilPalCha, PalCha, PosFilOrd.
void GravaCfgLista(const std::string& caminho, const TCfgLista& cfg);

// Group filter from the stored values: the stored name decides; IndGru becomes its position in
// LisGru, or -1 (with empty name and code) when no group has that name or AtiFil < 0.
// With AtiFil < 0 the stored name is kept in NomGru.
void ResolveGrupo(const TLisLin& LisGru, int atiFil, const std::string& gruFil, TFiltro& filtro);

}  // namespace zavo
