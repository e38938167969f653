#pragma once
// A table of text cells written for a terminal, a spreadsheet or a CSV file. One dialect for every
// file and copy meant for a spreadsheet: ";" between cells (the values keep their decimal comma),
// UTF-8 with a byte order mark, CR LF line ends, as a Portuguese spreadsheet splits it.
#include <string>
#include <string_view>
#include <vector>

namespace zavo {

enum class TFormatoTabela {
    Texto,  // columns lined up with blanks: columns of numbers to the right, the others to the left
    Csv,    // the byte order mark, ";" between cells, cells quoted where needed (RFC 4180), CR LF
    Tsv,    // tab-separated as spreadsheets paste it: tabs and line breaks in a cell become blanks
};

// What starts a CSV file: the UTF-8 byte order mark.
inline constexpr std::string_view kInicioCsv = "\xEF\xBB\xBF";
inline constexpr char kSeparadorCsv = ';';

// A text cell a spreadsheet would run as a formula (its first character, past any leading "'",
// is "=", "+", "-", "@", TAB or CR) gets a leading "'". A plain number ("-5", "2,5") and a lone
// "-" stay as they are.
std::string ProtegeCelula(std::string_view celula);
// The reverse, for a cell read back: one leading "'" goes where ProtegeCelula put it.
std::string_view TiraProtecao(std::string_view celula);

// A cell of a CSV file: guarded, then quoted (quotes doubled) when it holds the separator, a
// quote, a line break, or blanks at either end.
std::string CelulaCsv(std::string_view celula);
// A cell of tab-separated text: tabs and line breaks become blanks, then it is guarded.
std::string CelulaTsv(std::string_view celula);
// Appends one row of cells (UTF-8) in that format (Csv or Tsv), line end included.
void AcrescentaLinha(std::string& saida, const std::vector<std::string>& celulas, TFormatoTabela formato);

// A table written row by row into `saida`, the heading first; cells are UTF-8. The aligned text
// lines its columns up over every row, so there each row is given twice: to Mede, in a first pass
// over all the rows, then to Acrescenta. The caller may take the text out of `saida` between rows.
class TEscritaTabela {
public:
    // Starts the table: for Csv, kInicioCsv.
    TEscritaTabela(std::string& saida, TFormatoTabela formato);
    // Whether the rows go through Mede first.
    bool Alinha() const { return formato_ == TFormatoTabela::Texto; }
    void Mede(const std::vector<std::string>& celulas);
    // The next row, line end included.
    void Acrescenta(const std::vector<std::string>& celulas);

private:
    std::string& saida_;
    TFormatoTabela formato_;
    std::size_t medidas_ = 0;
    std::vector<std::size_t> larguras_;
    std::vector<bool> aDireita_;
};

// The rows (the first is the heading) in that format; cells are UTF-8. Csv starts with kInicioCsv.
std::string FormataTabela(const std::vector<std::vector<std::string>>& linhas, TFormatoTabela formato);

}  // namespace zavo
