#pragma once
// The greens and beans of tests/casos as a data folder, loaded as the program loads it.
#include <string>
#include <vector>

#include "../casos/Ranking.h"
#include "Apoio.h"
#include "Tabela.h"

namespace zavo::teste {

// The folder with these foods and the ranking's groups, without the extra nutrients file when
// `extras` is empty.
inline TTabela Carrega(const PastaTemp& d, const std::string& extras,
                       const std::vector<std::string>& alimentos = AlimentosRanking()) {
    MontaPasta(d.Caminho(), alimentos, GruposRanking());
    if (!extras.empty()) Grava(d.Caminho() + "/ArqNutExt.dad", extras);
    TTabela t;
    t.PasDad = d.Caminho() + "/";
    CarregaTabela(t, nullptr);
    return t;
}

}  // namespace zavo::teste
