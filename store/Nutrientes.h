#pragma once
// The sheet's value rows as columns: which food field each shows, under which label, and how a
// column of a table is read once and ordered, for rankings, comparisons and meal totals.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "LisLin.h"
#include "base/Extendido.h"

namespace zavo {

class TExtras;

// One value row of the sheet, or an extra nutrient of the table: a column of values per food.
struct TNutriente {
    // The sheet's label: 28 characters, dots and ": " included (CP1252); an extra's heading as
    // its file writes it ("S\xF3dio (mg)").
    const char* Rotulo;
    // The food field it shows, from 1; an extra's column in its file, from 0.
    int Campo;
    bool Escala;                      // scaled to the portion by CalVal, or shown as stored
    const TExtras* Extras = nullptr;  // the extras it is a column of; null for the sheet's rows
};

// The sheet's value rows in its order: the 15 nutrients, then the non-edible part.
std::span<const TNutriente> Nutrientes();
// A table's value columns: the sheet's rows, then its extra nutrients (none when null) in the
// file's order, scaled to the portion as the sheet's amounts are. They point into `extras`.
std::vector<TNutriente> NutrientesDe(const TExtras* extras);
// The sheet's last value row, the number of observations (shown as stored).
const TNutriente& Observacoes();
// The label without its dots and ": " ("Ferro (mg)"), CP1252; an extra's heading as it is.
std::string NomeNutriente(const TNutriente& n);
// A name as a user may write it, reduced for comparison: accents folded, letters upper-cased,
// anything but letters and digits dropped ("Vitamina-C" and "vitamina c" give "VITAMINAC").
std::string ChaveNutriente(std::string_view nome);
// The nutrient a user's name stands for (CP1252): the label with or without its unit, in any
// case, with or without accents, blanks or hyphens ("ferro", "Ferro (mg)", "vitamina-c",
// "fosforo"); null when it names none.
const TNutriente* AchaNutriente(std::string_view nome);
// The same among a table's columns (NutrientesDe), the first that the name stands for.
const TNutriente* AchaNutriente(std::string_view nome, std::span<const TNutriente> colunas);

// The stored value of that column for a food line: its field, or for an extra the food's value
// in the extras ("n.d." when it has none).
std::string_view ValorGuardado(const TNutriente& n, std::string_view linha);

// The value of that row for a food line as the sheet writes it: CalVal for the scaled rows, the
// stored text otherwise.
std::string ValorNaFicha(const TNutriente& n, std::string_view linha, double porcao);
// The same without the blanks that pad it to its column.
std::string ValorMostrado(const TNutriente& n, std::string_view linha, double porcao);

// What a stored value is.
enum class TTipoValor : std::uint8_t {
    Numero,         // a number, as CalVal reads it
    NaoDisponivel,  // "n.d.": not determined
    Texto,          // anything else, shown as stored
};
TTipoValor TipoValor(std::string_view valor);

// One field of a set of lines, read once.
struct TColuna {
    std::vector<TExtendido> Numeros;  // per 100 g (0 where the value is no number)
    std::vector<TTipoValor> Tipos;
};
// Field `campo` of the lines, in their order.
TColuna LeColuna(const std::vector<std::string_view>& linhas, int campo);
// The column's values for the lines, in their order.
TColuna LeColuna(const std::vector<std::string_view>& linhas, const TNutriente& n);

// Positions 0..n-1 of the column ordered by value (ascending or descending), equal values in
// their given order; "n.d." comes after every number and values that are no number after that,
// in either direction.
std::vector<int> OrdenaPorColuna(const TColuna& coluna, bool crescente);
// Positions 0..n-1 of the lines ordered by the bytes of field `campo` (a code, such as the
// group's), equal ones in their given order. Each field is read once.
std::vector<int> OrdenaPorTexto(const std::vector<std::string_view>& linhas, int campo);
// The places of the ordered positions, from 1: equal numbers share a place and the next number
// takes the place after all of them ("1, 2, 2, 4"); 0 for values that are no number.
std::vector<int> Lugares(const TColuna& coluna, const std::vector<int>& ordem);

// Foods side by side (CP1252 cells): a heading row ("nutriente" and the names), then one row per
// column (the sheet's value rows, or a table's NutrientesDe) with each food's value as the sheet
// shows it.
std::vector<std::vector<std::string>> TabelaComparacao(const std::vector<std::string_view>& linhas, double porcao,
                                                       std::span<const TNutriente> colunas = Nutrientes());

// What the values of a table are for, for a line above it: "Valores por 12,5 g".
std::string ValoresPorPorcao(double porcao);

// A value row summed over several foods, each at its own portion (a meal, a recipe).
struct TSoma {
    TExtendido Total{};       // of the parts that are numbers, each scaled to its portion
    int Casas = 0;            // the most decimals among those parts
    bool Numeros = false;     // some part is a number
    bool Incompleta = false;  // some part is "n.d." or no number: the total is a lower bound
};
void Acrescenta(TSoma& soma, const TNutriente& n, std::string_view linha, double porcao);
// The total with as many decimals as its most precise part, a decimal comma; "n.d." when no part
// is a number. Whether it is only a lower bound is the caller's to show (TSoma::Incompleta).
std::string TextoSoma(const TSoma& soma);

}  // namespace zavo
