#pragma once
// Portions as users write them: one table for the store's reader, the tool's --porcao, the
// portion dialog (typed and pasted) and the nutrient table's field.
#include <ostream>
#include <vector>

namespace zavo::teste {

struct TCasoPorcao {
    const char* Nome;
    const char* Texto;
    bool Valida;
    double Valor;
};

inline void PrintTo(const TCasoPorcao& c, std::ostream* os) {
    *os << '"' << c.Texto << '"';
}

inline const std::vector<TCasoPorcao>& CasosPorcao() {
    static const std::vector<TCasoPorcao> c = {
        {"Virgula", "25,5", true, 25.5},
        {"Ponto", "25.5", true, 25.5},
        {"PontoComDecimalLongo", "12.5", true, 12.5},
        {"Inteira", "100", true, 100},
        {"Zero", "0", true, 0},
        {"SemInteiro", ",5", true, 0.5},
        {"SemDecimal", "12,", true, 12},
        {"BrancosEmVolta", "  12,5 ", true, 12.5},
        {"Vazia", "", false, 0},
        {"SoBrancos", "   ", false, 0},
        {"SoVirgula", ",", false, 0},
        {"VirgulaEPonto", "2,5.1", false, 0},
        {"DuasVirgulas", "1,5,0", false, 0},
        {"LetraNoFim", "12a", false, 0},
        {"BrancoNoMeio", "1 2", false, 0},
        {"Negativa", "-5", false, 0},
        {"ComSinal", "+5", false, 0},
        {"Expoente", "1e3", false, 0},
        {"Nan", "nan", false, 0},
        {"Infinita", "inf", false, 0},
    };
    return c;
}

}  // namespace zavo::teste
