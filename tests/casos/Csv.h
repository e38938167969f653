#pragma once
// Cells as the one CSV/TSV writer gives them: quoting, the guard against formulas, and what stays
// as it is. One table for the store's writer and for exporta and importa-csv (the cells that can
// be a food's scientific name go through the tool and back).
#include <ostream>
#include <vector>

namespace zavo::teste {

struct TCasoCsv {
    const char* Nome;
    const char* Celula;  // UTF-8
    const char* Csv;     // as a CSV cell
    const char* Tsv;     // as a TSV cell
    bool NaFerramenta;   // may stand in a food line (no "|", no line break)
};

inline void PrintTo(const TCasoCsv& c, std::ostream* os) {
    *os << c.Nome;
}

inline const std::vector<TCasoCsv>& CasosCsv() {
    static const std::vector<TCasoCsv> c = {
        {"Simples", "Malus domestica", "Malus domestica", "Malus domestica", true},
        {"Acentos", "Maçã fuji", "Maçã fuji", "Maçã fuji", true},
        {"VirgulaDecimal", "2,5", "2,5", "2,5", true},
        {"Negativo", "-5", "-5", "-5", true},
        {"NegativoDecimal", "-0,25", "-0,25", "-0,25", true},
        {"TracoSozinho", "-", "-", "-", true},
        {"PontoEVirgula", "a;b", "\"a;b\"", "a;b", true},
        {"Aspas", "o \"fuji\"", "\"o \"\"fuji\"\"\"", "o \"fuji\"", true},
        {"BrancoNasPontas", " x ", "\" x \"", " x ", true},
        {"QuebraDeLinha", "a\nb", "\"a\nb\"", "a b", false},
        {"Tabulacao", "a\tb", "a\tb", "a b", false},
        {"Formula", "=SOMA(A1:A9)", "'=SOMA(A1:A9)", "'=SOMA(A1:A9)", true},
        {"Mais", "+5", "'+5", "'+5", true},
        {"MenosTexto", "-x", "'-x", "'-x", true},
        {"Arroba", "@SOMA(1)", "'@SOMA(1)", "'@SOMA(1)", true},
        {"TabulacaoNoInicio", "\t=1", "'\t=1", " =1", false},
        {"RetornoNoInicio", "\r=1", "\"'\r=1\"", " =1", false},
        {"FormulaComPontoEVirgula", "=A1;B1", "\"'=A1;B1\"", "'=A1;B1", true},
        {"ApostrofoSozinho", "'abc", "'abc", "'abc", true},
        {"ApostrofoEFormula", "'=1", "''=1", "''=1", true},
        {"ApostrofoENumero", "'-5", "''-5", "''-5", true},
        {"Vazia", "", "", "", true},
    };
    return c;
}

}  // namespace zavo::teste
