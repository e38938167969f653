#pragma once
// A table's extra nutrients: ArqNutExt.dad beside the two tables, plain CP1252 text, a heading
// "Alimento|Sódio (mg)|..." and then one line per food, its name first and one value per column.
// The sheet never shows them; the tool and the nutrient table window show them as columns after
// the sheet's. The file is kept as read and each food holds where its line begins.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LisLin.h"

namespace zavo {

inline constexpr const char* kArqExt = "ArqNutExt.dad";

class TExtras {
public:
    // A heading column: "Sódio (mg)" is the name "Sódio" and the unit "mg"; without a unit in
    // parentheses at its end, all of it is the name and the unit is empty.
    struct TColuna {
        std::string Titulo;  // as the heading writes it
        std::string Nome;
        std::string Unidade;
    };
    static TColuna ColunaDe(std::string_view titulo);

    const std::vector<TColuna>& Colunas() const { return colunas_; }
    bool Vazia() const { return colunas_.empty(); }

    // The file's line of food i (its position in the key list), empty when it has none.
    std::string_view Linha(int alimento) const;
    // The value of food i in column j as stored; "n.d." for a blank or missing value and a food
    // without a line.
    std::string_view Valor(int alimento, int coluna) const;
    // The position of a food line of the table loaded with it (a view into its lines, or a
    // copy), -1 when the table holds no such food.
    int Alimento(std::string_view linhaAlimento) const;

private:
    friend void CarExt(const std::string& caminho, const TLisLin& ChaIng, TExtras& extras);
    static constexpr std::uint32_t kSemLinha = UINT32_MAX;

    std::string bytes_;                 // the file, up to its first zero byte
    std::vector<std::uint32_t> linha_;  // per food: where its line begins in bytes_, or kSemLinha
    std::vector<TColuna> colunas_;
    TLisLin chaves_;  // the table's keys (a copy that shares them)
    // The key positions in the order of the keys' addresses, for a food line to be found by its
    // own; empty when that is the keys' order already (a table written sorted).
    std::vector<std::uint32_t> porEndereco_;
};

// Field `campo` (from 1) of a line of the file, empty past its last field.
std::string_view CampoExt(std::string_view linha, int campo);

// What is wrong with a stored extra value, in the words of the tool's reports; empty when nothing
// is. A value is a number as the tables write it (decimal comma) and no amount is negative, or one
// of the texts "n.d.", "Tr", "NA", "*", "-", or blank (read as "n.d.").
std::string ProblemaDoValorExt(std::string_view valor);

// Reads the file into `extras`, each line found through the food keys ("NAME|", exactly the
// food's name); a line naming no food is left out and of two lines with one name the first
// counts. "Cannot open file %s" when it cannot be read; a file over 4 GiB is refused.
void CarExt(const std::string& caminho, const TLisLin& ChaIng, TExtras& extras);

}  // namespace zavo
