#pragma once
// One open table as a single value: the data folder it is read from, its four line lists and its
// extra nutrients.
// The program builds it at start and hands it to the windows; the tool loads one per command.
// The next table to open is another value of the same kind.
#include <memory>
#include <string>
#include <string_view>

#include "Extras.h"
#include "LisLin.h"

namespace zavo {

class Progresso;

struct TTabela {
    // The data folder, ending with the separator (empty until chosen: the one beside the program).
    std::string PasDad;
    // The food lines, deciphered and sorted, and their keys (position i holds line i's key).
    std::unique_ptr<TLisLin> LisIng, ChaIng;
    // The group lines, sorted by code, and the codes in the same order.
    std::unique_ptr<TLisLin> LisGru, ChaGru;
    // The extra nutrients (ArqNutExt.dad), indexed by position in ChaIng; null without the file.
    std::shared_ptr<const TExtras> Extras;

    bool Carregada() const { return LisIng && ChaIng && LisGru && ChaGru; }
    // Gives the lists back (the order in which the program frees them: ChaGru first).
    void Libera();
};

// The group of a food line: true and its index in the group lists (PosGru) when the table
// holds its code; false otherwise (PosGru then the binary search's insertion point).
bool GrupoDe(const TTabela& tabela, std::string_view linhaAlimento, int& PosGru);
// The name of a food line's group, or its code where the table has no such group.
std::string NomeGrupoDe(const TTabela& tabela, std::string_view linhaAlimento);

// The food line whose name is exactly `nome` (CP1252) under the key rule (the list's comparison,
// as the list window hands a name back), or -1.
int AchaPorNome(const TTabela& tabela, std::string_view nome);

// Loads the folder's food table (with progress) and then its group table, as the program's
// first activation does; a missing file is made empty first. Then the extra nutrients, where
// the folder holds them (never made).
void CarregaTabela(TTabela& tabela, Progresso* progresso);

}  // namespace zavo
