#pragma once
// The food list's filters: group and keywords, and the list they build.
#include <string>
#include <string_view>
#include <vector>

#include "DBUnit.h"
#include "LisLin.h"

namespace zavo {

// Folds the 32 accented letters of Portuguese to their base letters (same length).
std::string TirAce(std::string texto);
// Splits the keyword text into words (nothing when the filter is off).
std::vector<std::string> SepPal(bool filPal, const std::string& texto);
// The words a user types to find a food (CP1252), under the keyword field's rules without its
// width: upper-cased as typed (MaiusculasDigitadas), folded (TirAce); blanks and tabs split them
// and empty words are dropped.
std::vector<std::string> PalavrasDigitadas(std::string_view texto);
// Name as ConPal compares it: folded, a-z upper-cased, blanks turned into hyphens.
std::string PreparaNome(std::string_view nome);
// The same appended to `destino` (many names into one buffer).
void AcrescentaPreparado(std::string& destino, std::string_view nome);
// True when the name holds every word (true with no words; an empty word never matches).
bool ConPal(std::string_view nome, const std::vector<std::string>& palavras);

struct TFiltro {
    int IndGru = -1;                  // position of the checked group, -1 = none
    std::string NomGru;               // group name ("TODOS" after switching off)
    std::string CodGru;               // group code compared byte for byte
    bool FilPal = false;              // keyword filter on
    std::string TextoPal;             // the keyword field's text
    std::vector<std::string> LisPal;  // words in force
};

// The group that a user names by its code (as stored, byte for byte) or else by its name (accents,
// letter case and blanks around set aside): its index in the group lists (LisGru, ChaGru).
// -1 when none; -2 when the name is that of more than one group, `mesmoNome` then getting the
// codes of those groups.
int AchaGrupo(const TLisLin& LisGru, const TLisLin& ChaGru, std::string_view codigoOuNome,
              std::vector<std::string>* mesmoNome = nullptr);

// The list window's caption for these filters.
std::string TituloLista(const TFiltro& filtro);
// True when the rebuild runs a filter pass (and so shows progress and selects nothing).
bool FazPassagem(const TFiltro& filtro);
// Fills LisFil (emptied first) with the lines of LisIng that pass, then sorts it.
void MontaLisFil(const TLisLin& LisIng, const TFiltro& filtro, TLisLin& LisFil, Progresso* progresso);

}  // namespace zavo
