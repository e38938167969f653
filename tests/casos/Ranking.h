#pragma once
// A small table of greens and beans with known iron rankings: ties, "n.d." and a value that is
// no number, group and keywords. One table for the store's ordering, zavo-dados ranking and the
// nutrient table window.
#include <ostream>
#include <string>
#include <vector>

namespace zavo::teste {

// A food line (CP1252) with its iron (field 11) and vitamin C (field 16); the other values fixed.
inline std::string AlimentoComFerro(const std::string& nome, const std::string& grupo, const std::string& ferro,
                                    const std::string& vitaminaC = "10,0") {
    return nome + "|25|90,0|2,0|0,5|4,0|2,0|1,0|100|50|" + ferro + "|300|0,05|0,10|0,5|" + vitaminaC + "|10|3||" +
           grupo;
}

// In the list's order (by name).
inline const std::vector<std::string>& AlimentosRanking() {
    static const std::vector<std::string> a = {
        AlimentoComFerro("AGRIAO", "V", "3,10"),        AlimentoComFerro("ALFACE", "V", "n.d.", "n.d."),
        AlimentoComFerro("COUVE", "V", "2,50", "96,7"), AlimentoComFerro("ESPINAFRE", "V", "2,5"),
        AlimentoComFerro("FEIJAO BRANCO", "L", "n.d."), AlimentoComFerro("FEIJAO PRETO", "L", "6,5", "0"),
        AlimentoComFerro("REPOLHO", "V", "0,45"),       AlimentoComFerro("RUCULA", "V", "tr"),
    };
    return a;
}
inline const std::vector<std::string>& GruposRanking() {
    static const std::vector<std::string> g = {"L|LEGUMINOSAS", "V|VERDURAS"};
    return g;
}

struct CasoRanking {
    const char* nome;
    std::string nutriente;  // as a user writes it (UTF-8)
    std::string grupo;      // empty: no group filter
    std::string palavras;   // empty: no keyword filter
    bool crescente;
    std::string porcao;  // empty: 100 g
    // Place ("-" for no number), name and value as shown, in order.
    std::vector<std::vector<std::string>> linhas;
};

inline void PrintTo(const CasoRanking& c, std::ostream* os) {
    *os << c.nome;
}

inline const std::vector<CasoRanking>& CasosRanking() {
    static const std::vector<CasoRanking> casos = {
        {"FerroDecrescente",
         "ferro",
         "",
         "",
         false,
         "",
         {{"1", "FEIJAO PRETO", "6,5"},
          {"2", "AGRIAO", "3,10"},
          {"3", "COUVE", "2,50"},
          {"3", "ESPINAFRE", "2,5"},
          {"5", "REPOLHO", "0,45"},
          {"-", "ALFACE", "n.d."},
          {"-", "FEIJAO BRANCO", "n.d."},
          {"-", "RUCULA", "tr"}}},
        {"FerroCrescente",
         "Ferro (mg)",
         "",
         "",
         true,
         "",
         {{"1", "REPOLHO", "0,45"},
          {"2", "COUVE", "2,50"},
          {"2", "ESPINAFRE", "2,5"},
          {"4", "AGRIAO", "3,10"},
          {"5", "FEIJAO PRETO", "6,5"},
          {"-", "ALFACE", "n.d."},
          {"-", "FEIJAO BRANCO", "n.d."},
          {"-", "RUCULA", "tr"}}},
        {"MeiaPorcao", "FERRO", "L", "", false, "50", {{"1", "FEIJAO PRETO", "3,3"}, {"-", "FEIJAO BRANCO", "n.d."}}},
        {"GrupoEPalavras",
         "ferro",
         "V",
         "e",
         false,
         "",
         {{"1", "COUVE", "2,50"}, {"1", "ESPINAFRE", "2,5"}, {"3", "REPOLHO", "0,45"}, {"-", "ALFACE", "n.d."}}},
        {"PalavraComAcento",
         "vitamina-c",
         "",
         "feijão",
         false,
         "",
         {{"1", "FEIJAO BRANCO", "10,0"}, {"2", "FEIJAO PRETO", "0"}}},
        {"VitaminaCSemAcentoNemUnidade",
         "Vitamina C",
         "V",
         "",
         true,
         "",
         {{"1", "AGRIAO", "10,0"},
          {"1", "ESPINAFRE", "10,0"},
          {"1", "REPOLHO", "10,0"},
          {"1", "RUCULA", "10,0"},
          {"5", "COUVE", "96,7"},
          {"-", "ALFACE", "n.d."}}},
    };
    return casos;
}

}  // namespace zavo::teste
