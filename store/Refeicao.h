#pragma once
// Meals: the meal file (a day of named meals, each a list of foods with grams), finding the foods
// of a table by what a user types, and the totals of every nutrient. The tool's `refeicao` and the
// meal window share it.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Erros.h"
#include "Nutrientes.h"
#include "Tabela.h"

namespace zavo {

// One food of a meal as its file names it.
struct TItemRefeicao {
    std::string Nome;  // as the file writes it, UTF-8 (kept even when the table lacks it)
    double Gramas = 0;
    int Linha = -1;  // its position in the table's LisIng; -1 when the table does not hold it
    // Its line in the file it was read from (from 1), for reports; 0 when it comes from no file.
    int LinhaArquivo = 0;
};
struct TRefeicao {
    std::string Nome;  // UTF-8; "" for a meal with no name line
    std::vector<TItemRefeicao> Itens;
};
struct TDia {
    std::vector<TRefeicao> Refeicoes;
};

// A meal file's text (UTF-8, a BOM allowed; "nome ; gramas" lines, '#' comments, blank lines,
// and a line "[Nome da refeição]" that starts a named meal). Lines that cannot be read go to
// `problemas` with their line numbers (TProblemaDados, as the tool reports them) and are left out.
// Lines end at CR LF, a lone CR or a lone LF; a zero byte ends the text. Blanks and tabs around a
// name, a meal's name and the grams are dropped; the last ';' of a line ends the name. A line is a
// meal's name when it starts with '[' and ends with ']' (blanks aside); each such line gives a
// meal, even one with no food. Foods before the first name line make a first meal named "", only
// when there are some.
TDia LeDia(std::string_view texto, std::vector<TProblemaDados>& problemas);
// The file's text for a day: UTF-8, LF line ends, "[Nome]" before each named meal, "nome ; gramas"
// with the grams as FormataExato writes them (decimal comma, as typed, never an exponent, which
// LePorcao would refuse). The first meal goes without a name line when its name is "" and it holds
// some food whose first name does not start as a byte order mark ("[]" otherwise).
// LeDia(TextoDia(d)) gives d back for names as LeDia gives them (no line break, no blanks or tabs
// at the ends, none starting with '#') and grams that LePorcao reads.
std::string TextoDia(const TDia& dia);

// Finding foods of a table by what a user types (CP1252 text, as the domain holds it). Its searches
// may run on several threads at once, all but Proximos.
class TBuscaAlimento {
public:
    // Prepares once: every name folded (PreparaNome) into one buffer. The table outlives it.
    explicit TBuscaAlimento(const TTabela& tabela);
    ~TBuscaAlimento();
    TBuscaAlimento(const TBuscaAlimento&) = delete;
    TBuscaAlimento& operator=(const TBuscaAlimento&) = delete;

    // The line whose name is exactly this (the table's key rule: AchaPorNome), or -1.
    int Exato(std::string_view nome) const;
    // Lines whose name holds every word, with the keyword rules (PalavrasDigitadas: accents and
    // case set aside), in the table's order, at most `maximo` of them. A text with no word finds
    // nothing. `total` (when given) gets how many there are when they are `maximo` or fewer; the
    // scan stops at the first one past `maximo`, and `total` is then `maximo` + 1 ("more").
    std::vector<int> PorPalavras(std::string_view texto, std::size_t maximo, std::size_t* total = nullptr) const;
    // Exato's line when there is one, else PorPalavras's lines.
    std::vector<int> Candidatos(std::string_view nome, std::size_t maximo, std::size_t* total = nullptr) const;
    // The one line a name stands for (Candidatos finds exactly one), or -1.
    int Unico(std::string_view nome) const;
    // Up to three names (CP1252, as the table writes them) nearest to `nome`, nearest first
    // (accents and case aside). Near means at most one edit in three characters (no more than 8);
    // only the first 60 characters are compared, so a long name costs no more. What it prepares
    // for that is made at its first call: one thread at a time.
    std::vector<std::string> Proximos(std::string_view nome) const;

    const TTabela& Tabela() const { return tabela_; }

private:
    struct TProximos;
    const TTabela& tabela_;
    std::string nomes_;                 // each line's prepared name followed by '\n', in order
    std::vector<std::size_t> inicios_;  // where each begins in nomes_, and one past the last
    mutable std::unique_ptr<TProximos> proximos_;
};

// Each item's Linha from its name: the exact name first, else the one food that the words find;
// -1 when none or several (the tool reports those; the window shows them as missing).
void ResolveDia(TDia& dia, const TBuscaAlimento& busca);
// How many of the day's items ResolveDia found no food for.
int ItensForaDaTabela(const TDia& dia);
// Why a name (UTF-8) stands for no single food, as the tool reports it (UTF-8): none, with the
// nearest names; or several, naming up to ten. "" when it stands for one.
std::string ProblemaDoNome(std::string_view nomeUtf8, const TBuscaAlimento& busca);
// A name echoed in a message: at most 60 characters (UTF-8, never cut inside a character).
std::string Eco(std::string_view utf8);

// The totals of a meal or a day for the table's columns (NutrientesDe), one per column; items
// with Linha -1 left out.
std::vector<TSoma> TotaisRefeicao(const TTabela& t, const TRefeicao& r, std::span<const TNutriente> colunas);
std::vector<TSoma> TotaisDia(const TTabela& t, const TDia& d, std::span<const TNutriente> colunas);
// A total as shown, UTF-8 (the domain's text is CP1252, but "≥" has no byte in that code page;
// the rest is ASCII): "≥ 12,3" for a lower bound, "n.d." when no part is a number, "0" for a sum
// of no part (an empty meal), "" for a column that has no total (a share of the food, !Escala).
std::string TextoTotal(const TSoma& soma, const TNutriente& n);

}  // namespace zavo
