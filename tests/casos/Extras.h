#pragma once
// Extra nutrients (ArqNutExt.dad) for the greens and beans of Ranking.h: sodium, cholesterol and
// zinc, out of the table's order, with a "Tr", an "n.d.", a blank value, a missing last value, a
// food without a line (REPOLHO) and a line naming no food (CHUCHU). One fixture for the store, the
// tool and the nutrient table window.
#include <string>
#include <vector>

#include "Ranking.h"

namespace zavo::teste {

// The file as the importer writes it (CP1252, CR LF).
inline const std::string& ArquivoExtras() {
    static const std::string a =
        "Alimento|S\xF3"
        "dio (mg)|Colesterol (mg)|Zinco (mg)\r\n"
        "RUCULA|94|0|0,47\r\n"
        "AGRIAO|37|0|0,4\r\n"
        "ALFACE|n.d.|0|0,20\r\n"
        "CHUCHU|3|0|0,2\r\n"
        "COUVE|12,5|Tr|0,3\r\n"
        "ESPINAFRE|70|0\r\n"
        "FEIJAO BRANCO||0|2,6\r\n"
        "FEIJAO PRETO|2|0|2,8\r\n";
    return a;
}

// The headings (UTF-8) and each food's values as stored, "n.d." where it has none, in the list's
// order (AlimentosRanking).
inline const std::vector<std::string>& TitulosExtras() {
    static const std::vector<std::string> t = {"Sódio (mg)", "Colesterol (mg)", "Zinco (mg)"};
    return t;
}
inline const std::vector<std::vector<std::string>>& ValoresExtras() {
    static const std::vector<std::vector<std::string>> v = {
        {"37", "0", "0,4"},        // AGRIAO
        {"n.d.", "0", "0,20"},     // ALFACE
        {"12,5", "Tr", "0,3"},     // COUVE
        {"70", "0", "n.d."},       // ESPINAFRE
        {"n.d.", "0", "2,6"},      // FEIJAO BRANCO
        {"2", "0", "2,8"},         // FEIJAO PRETO
        {"n.d.", "n.d.", "n.d."},  // REPOLHO
        {"94", "0", "0,47"},       // RUCULA
    };
    return v;
}

// Rankings by an extra nutrient, as CasosRanking.
inline const std::vector<CasoRanking>& CasosRankingExtras() {
    static const std::vector<CasoRanking> casos = {
        {"SodioDecrescente",
         "sodio",
         "",
         "",
         false,
         "",
         {{"1", "RUCULA", "94"},
          {"2", "ESPINAFRE", "70"},
          {"3", "AGRIAO", "37"},
          {"4", "COUVE", "12,5"},
          {"5", "FEIJAO PRETO", "2"},
          {"-", "ALFACE", "n.d."},
          {"-", "FEIJAO BRANCO", "n.d."},
          {"-", "REPOLHO", "n.d."}}},
        {"SodioComAcentoEUnidade",
         "Sódio (mg)",
         "V",
         "",
         true,
         "",
         {{"1", "COUVE", "12,5"},
          {"2", "AGRIAO", "37"},
          {"3", "ESPINAFRE", "70"},
          {"4", "RUCULA", "94"},
          {"-", "ALFACE", "n.d."},
          {"-", "REPOLHO", "n.d."}}},
        {"ColesterolTrDepoisDeNd",
         "COLESTEROL",
         "V",
         "c",
         false,
         "",
         {{"1", "ALFACE", "0"}, {"1", "RUCULA", "0"}, {"-", "COUVE", "Tr"}}},
        {"ZincoMeiaPorcao",
         "zinco",
         "L",
         "",
         false,
         "50",
         {{"1", "FEIJAO PRETO", "1,4"}, {"2", "FEIJAO BRANCO", "1,3"}}},
    };
    return casos;
}

}  // namespace zavo::teste
