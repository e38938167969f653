#pragma once
// The list window's settings: section "Lista Ingredientes" of the settings file (a table other
// than the shipped one keeps them in a section of its own: SecaoCfgLista).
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

inline const std::string kSecaoLista = "Lista Ingredientes";

TCfgLista LeCfgLista(const std::string& caminho, const std::string& secao = kSecaoLista);
// Writes the five keys in order: AtiFil, GruFil, AtiFilPalCha, PalCha, PosFilOrd.
void GravaCfgLista(const std::string& caminho, const TCfgLista& cfg, const std::string& secao = kSecaoLista);

// Group filter from the stored values: the stored name decides; IndGru becomes its position in
// LisGru, or -1 (with empty name and code) when no group has that name or AtiFil < 0.
// With AtiFil < 0 the stored name is kept in NomGru.
void ResolveGrupo(const TLisLin& LisGru, int atiFil, const std::string& gruFil, TFiltro& filtro);

}  // namespace zavo
