#pragma once
// Meals on the greens and beans of Ranking.h with the extra nutrients of Extras.h, and their
// totals worked out by hand: numbers, an "n.d." part, parts that are only text ("tr", "n.d."), a
// "Tr" among the extras, a missing extra, grams with decimals, a food found by its words, two
// meals in a day and an empty one. One table for the store, zavo-dados refeicao and the meal window.
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Extras.h"
#include "Ranking.h"

namespace zavo::teste {

struct CasoRefeicao {
    const char* nome;
    std::string arquivo;                 // the meal file (UTF-8)
    std::vector<std::string> refeicoes;  // each meal's name as read ("" for none)
    std::vector<std::size_t> itens;      // how many foods each meal holds
    // Some columns (named as the sheet or the extras file names them, UTF-8): each meal's total
    // as shown, then the day's when the day has several meals.
    std::vector<std::pair<std::string, std::vector<std::string>>> totais;
};

inline void PrintTo(const CasoRefeicao& c, std::ostream* os) {
    *os << c.nome;
}

// Per 100 g (Ranking.h): energy 25 for all; iron AGRIAO 3,10, ALFACE n.d., COUVE 2,50, ESPINAFRE
// 2,5, FEIJAO PRETO 6,5, RUCULA tr; vitamin C AGRIAO 10,0, ALFACE n.d., COUVE 96,7, ESPINAFRE
// 10,0, FEIJAO PRETO 0, RUCULA 10,0. Extras.h gives sodium, cholesterol and zinc.
inline const std::vector<CasoRefeicao>& CasosRefeicao() {
    static const std::vector<CasoRefeicao> casos = {
        // 37,5 kcal; iron 2,50 + 1,25; sodium 12,5 + 35; cholesterol Tr + 0; ESPINAFRE has no zinc.
        {"UmaRefeicaoSemNome",
         "couve ; 100\nespinafre ; 50\n",
         {""},
         {2},
         {{"Energia (Kcal)", {"38"}},
          {"Ferro (mg)", {"3,75"}},
          {"Vitamina C (mg)", {"101,7"}},
          {"Parte não comestível (%)", {""}},
          {"Sódio (mg)", {"47,5"}},
          {"Colesterol (mg)", {"≥ 0"}},
          {"Zinco (mg)", {"≥ 0,3"}}}},
        // Lunch: 62,5 + 5,1 kcal; iron 16,25 + 0,6324; vitamin C 0 + 2,04; sodium 5 + 7,548;
        // zinc 7,0 + 0,0816. "feijão preto" is no key: its words find FEIJAO PRETO.
        {"DuasRefeicoesNumDia",
         "# um dia\r\n[Café da manhã]\r\ncouve ; 100\r\nespinafre ; 50\r\n\r\n[ Almoço ]\r\nfeijão preto ; 250\r\n"
         "agriao ; 20,4\r\n",
         {"Café da manhã", "Almoço"},
         {2, 2},
         {{"Energia (Kcal)", {"38", "68", "105"}},
          {"Ferro (mg)", {"3,75", "16,88", "20,63"}},
          {"Vitamina C (mg)", {"101,7", "2,0", "103,7"}},
          {"Parte não comestível (%)", {"", "", ""}},
          {"Sódio (mg)", {"47,5", "13", "60,0"}},
          {"Colesterol (mg)", {"≥ 0", "0", "≥ 0"}},
          {"Zinco (mg)", {"≥ 0,3", "7,1", "≥ 7,4"}}}},
        // Iron "tr" + "n.d.": no part is a number. 2,5 + 7,625 kcal; zinc 0,047 + 0,061.
        {"SoTextoNumaRefeicaoComNome",
         "[Lanche]\nrucula ; 10\nalface ; 30.5\n",
         {"Lanche"},
         {2},
         {{"Energia (Kcal)", {"10"}},
          {"Ferro (mg)", {"n.d."}},
          {"Vitamina C (mg)", {"≥ 1,0"}},
          {"Sódio (mg)", {"≥ 9"}},
          {"Colesterol (mg)", {"0"}},
          {"Zinco (mg)", {"0,11"}}}},
        // A named meal with no food yet: every total 0, none for the share of the food.
        {"RefeicaoVazia",
         "rucula ; 100\n[Jantar]\n",
         {"", "Jantar"},
         {1, 0},
         {{"Energia (Kcal)", {"25", "0", "25"}},
          {"Ferro (mg)", {"n.d.", "0", "n.d."}},
          {"Parte não comestível (%)", {"", "", ""}},
          {"Zinco (mg)", {"0,47", "0", "0,47"}}}},
    };
    return casos;
}

}  // namespace zavo::teste
