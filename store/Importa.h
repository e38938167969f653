#pragma once
// A spreadsheet's CSV made a data folder, in two steps: the analysis says what was understood
// (the encoding, the separator, each column's field and unit, the problems, the notes) and
// holds the rows ready to write; the write puts the folder's files in place together.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ArqExt.h"

namespace zavo {

// Where a column of the CSV goes.
enum class TDestinoColuna {
    Campo,  // a field of the food line (or the group's name, kCampoGrupoNome)
    Extra,  // an extra nutrient (ArqNutExt.dad)
    Fora,   // left out
};

// The group's name, a column of the CSV with no field of its own in the food line.
inline constexpr int kCampoGrupoNome = 21;

// A line of the mapping file (--colunas): the heading as the CSV writes it, and where it goes.
struct TRegraColuna {
    std::string Titulo;  // UTF-8
    TDestinoColuna Destino = TDestinoColuna::Fora;
    int Campo = 0;
    std::string Unidade;  // of an extra nutrient ("extra (mg)"), CP1252; empty: the heading's
    int Linha = 0;        // in the mapping file
};

// A text cell in CP1252 (from UTF-8 when `utf8`), or nothing and the reason why it cannot be one.
std::optional<std::string> TextoCp1252(std::string_view celula, bool utf8, std::string& problema);
// The same into `texto` (its room reused): false, and the reason, when it cannot be one.
bool TextoCp1252(std::string_view celula, bool utf8, std::string& texto, std::string& problema);

struct TProblemaImportacao {
    int Linha;          // of the CSV (0: the file as a whole)
    std::string Texto;  // UTF-8
};

// The mapping file: "heading = field" a line; the field by its sheet heading (with or without
// its unit) or its JSON key, "extra" or "ignorar"; "#" starts a comment line; blank lines are
// skipped. UTF-8 or code page 1252. Problems by line in `problemas`.
std::vector<TRegraColuna> LeRegrasColunas(std::string_view bytes, std::vector<TProblemaImportacao>& problemas);

// A group file (--grupos): its lines (CP1252) in the order written, the line of each in the file,
// and each code's name.
struct TGruposDados {
    std::string Arquivo;  // as named in problems
    std::vector<std::string> Linhas;
    std::vector<int> Numeros;
    std::map<std::string, std::string> Nomes;
};

struct TOpcoesImportacao {
    bool ValoresComoEstao = false;         // --valores-como-estao
    const TGruposDados* Grupos = nullptr;  // --grupos: the group column holds codes
    std::vector<TRegraColuna> Regras;      // --colunas
    std::size_t BytesPorParte = 0;         // a big CSV is read in parts at once, of this much at least (0: 1 MB)
};

// What became of one column of the CSV.
struct TColunaCsv {
    int Coluna = 0;      // from 1
    std::string Titulo;  // the heading (UTF-8); empty without a header row
    TDestinoColuna Destino = TDestinoColuna::Fora;
    int Campo = 0;        // Campo: the field
    int Extra = -1;       // Extra: its index in TAnaliseCsv::Extras
    std::string Unidade;  // the heading's unit (UTF-8), empty when none
    int Potencia = 0;     // the value written is value × 10^Potencia ÷ Divisor
    long long Divisor = 1;
    bool PelaRegra = false;  // mapped by the mapping file
    std::string Nota;        // why it went where it did, when that is worth saying (UTF-8)
};

inline constexpr std::size_t kMaxProblemas = 50;
// Said after the first kMaxProblemas problems: how many there are in all.
std::string TextoTotalProblemas(std::size_t total);

// The separator and the decimal mark as the summary names them: "TAB" or the character in
// quotes; "ponto" or "vírgula".
std::string NomeSeparador(char separador);
const char* NomeDecimal(char decimal);

struct TAnaliseCsv {
    std::string Codificacao;  // "UTF-8", "UTF-8 com BOM", "Windows-1252"
    char Separador = ';';
    char Decimal = ',';
    int Cabecalho = 0;        // the header's line, 0 without one
    bool Exportacao = false;  // the headings are exporta's own: values and names kept as they are
    std::vector<TColunaCsv> Colunas;
    std::vector<int> SemColuna;                  // fields that no column fills: "n.d." in every food
    std::vector<TProblemaImportacao> Problemas;  // the first kMaxProblemas
    std::size_t TotalProblemas = 0;
    std::vector<std::string> Notas;  // UTF-8
    // The rows ready to write (CP1252): food lines in the CSV's order, each with its CSV line.
    std::vector<std::string> Linhas;
    std::vector<int> Numeros;
    std::vector<std::string> Grupos;  // group lines
    std::vector<int> NumerosGrupos;
    std::vector<TColunaExtra> Extras;
    std::vector<std::vector<std::string>> ValoresExtras;  // per food line, one per extra
};

// The analysis of a CSV's bytes; nothing is written.
TAnaliseCsv AnalisaCsv(std::string_view bytes, const TOpcoesImportacao& opcoes);

// What `valida` would say of the folder, by the lines of the CSV: the problems ConfereTabelas
// finds in the rows ready to write, in `doCsv` by line; those of the group table in `doGrupo`
// when given (the groups from a group file, named by its lines), else in `doCsv` too. Quoted
// values escaped when `escapa`.
void ConfereImportacao(const TAnaliseCsv& analise, bool escapa, std::vector<TProblemaImportacao>& doCsv,
                       std::vector<TProblemaImportacao>* doGrupo);

// The folder's new files: ArqGruIng.dad, ArqNutExt.dad (when the analysis has extra columns or the
// folder has one already), Fonte.txt (when `fonte` is given), ArqIng.dad last: the analysis's
// food lines (which must outlive these), enciphered in blocks as they are written.
struct TArquivosImportacao {
    const std::vector<std::string>* Ing = nullptr;
    std::string Gru, Ext;
    std::optional<std::string> Fonte;
};
TArquivosImportacao FormataImportacao(const TAnaliseCsv& analise, const std::string& pasta,
                                      const std::optional<std::string>& fonte);
// Writes them together through SubArqJuntos (the folder must exist): 0, or the errno and `qual`,
// the index of the file in fault among `nomes`.
int GravaImportacao(const TArquivosImportacao& arquivos, const std::string& pasta, std::vector<std::string>& nomes,
                    std::size_t* qual);

}  // namespace zavo
