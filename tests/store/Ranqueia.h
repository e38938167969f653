#pragma once
// A ranking case of tests/casos through the list's own filter pass, as the tool and the window
// rank: the store's side of those cases.
#include <span>
#include <string>
#include <vector>

#include "../casos/Ranking.h"
#include "CampoPal.h"
#include "CodPag.h"
#include "EstDadUnit.h"
#include "FilUnit.h"
#include "Nutrientes.h"

namespace zavo::teste {

// Place ("-" for no number), name and value as shown, in order; nothing when the case's name is
// none of the columns'.
inline std::vector<std::vector<std::string>> Ranqueia(const CasoRanking& c, const TLisLin& LisIng,
                                                      std::span<const TNutriente> colunas) {
    TFiltro filtro;
    if (!c.grupo.empty()) {
        filtro.IndGru = 0;
        filtro.CodGru = c.grupo;
    }
    if (!c.palavras.empty()) {
        filtro.FilPal = true;
        filtro.LisPal = SepPal(true, TirAce(DigitaCampoPalavras(Utf8ParaCp1252(c.palavras))));
    }
    TLisLin LisFil;
    MontaLisFil(LisIng, filtro, LisFil, nullptr);
    const TNutriente* n = AchaNutriente(Utf8ParaCp1252(c.nutriente), colunas);
    if (!n) return {};
    const TColuna coluna = LeColuna(LisFil.Linhas(), *n);
    const std::vector<int> ordem = OrdenaPorColuna(coluna, c.crescente);
    const std::vector<int> lugares = Lugares(coluna, ordem);
    const double porcao = c.porcao.empty() ? 100 : std::stod(c.porcao);
    std::vector<std::vector<std::string>> vistas;
    for (std::size_t k = 0; k < ordem.size(); ++k) {
        const std::string_view linha = LisFil[ordem[k]];
        vistas.push_back({lugares[k] ? std::to_string(lugares[k]) : "-", std::string(CamTex(1, linha)),
                          ValorMostrado(*n, linha, porcao)});
    }
    return vistas;
}

}  // namespace zavo::teste
