#pragma once
// What the commands of zavo-dados share: their failure, file writing, and loading a data folder
// as the program loads it.
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Arquivo.h"
#include "Erros.h"
#include "LisLin.h"
#include "Tabela.h"

namespace zavo {

// A file or usage failure of the tool (exit code 2); the message (UTF-8) is one line.
class EFerramenta : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Exit codes, the same for every command.
inline constexpr int kSaidaFeito = 0;  // done
inline constexpr int kSaidaDados = 1;  // the input's data has problems, each reported with its line
inline constexpr int kSaidaErro = 2;   // a usage error, or a file that cannot be read or written

// "ARQUIVO:LINHA: texto", or "ARQUIVO: texto" for the file as a whole.
std::string TextoProblema(const std::string& arquivo, int linha, const std::string& texto);

// The input's data has problems: the command writes nothing and the tool reports each one with
// its line and exits with kSaidaDados.
class EDados : public std::runtime_error {
public:
    EDados(std::string arquivo, std::vector<TProblemaDados> problemas);
    EDados(std::string arquivo, int linha, std::string texto);
    const std::string& Arquivo() const { return arquivo_; }
    const std::vector<TProblemaDados>& Problemas() const { return problemas_; }

private:
    std::string arquivo_;
    std::vector<TProblemaDados> problemas_;
};

// What the program makes of a zero byte in a table file.
inline constexpr const char* kTextoByteZero = "byte zero: o programa não lê nada depois dele";
// The lines (from 1, split as the program splits them) that hold a zero byte.
std::vector<int> LinhasComByteZero(std::string_view bytes);
// The lines of a table file in file order, as the program reads them. A zero byte, after which
// the program would read nothing, is refused: EDados naming each line that holds one.
void LeLinhasInteiras(const std::string& caminho, TLisLin& linhas);

// A text file given to the tool (a CSV, a meal list), read up to and with its first zero byte:
// a sparse file of gigabytes costs one block. A zero byte has no place in such text and what
// follows it is not read, so the file is refused rather than taken in part: EDados naming the
// zero's line. False (nothing read) as LeArquivoInteiro.
bool LeTextoDeEntrada(const std::string& caminho, std::string& bytes);
// The same into a large buffer (a big CSV): no copy, no zero-filling.
bool LeTextoDeEntrada(const std::string& caminho, TMemoria& bytes);
inline constexpr const char* kTextoByteZeroEntrada = "byte zero: não é um arquivo de texto";

inline constexpr const char* kArqIng = "ArqIng.dad";
inline constexpr const char* kArqGru = "ArqGruIng.dad";

// Why a file cannot be read, asked of the system now (a folder, a FIFO or a device, no right,
// a lock held by a writer). Empty when it can be read by now.
std::string MotivoSemLeitura(const std::string& caminho);
// An input file the user named, read whole as LeTextoDeEntrada reads it. Throws EFerramenta
// naming the file and the cause when it is missing or cannot be read.
std::string LeEntrada(const std::string& caminho);
TMemoria LeEntradaGrande(const std::string& caminho);
// Makes the folder and the folders above it. Throws EFerramenta with the system's reason.
void CriaPasta(const std::string& pasta);

// Writes an output file. A regular file (or a new one) is replaced through SubArq: it is either
// the old file or the whole new one, and temporary files of killed runs are cleared; a symbolic
// link is followed and its target replaced whole. An existing FIFO or character device is written
// into as a stream, never replaced (a FIFO without a reader is refused at once, not waited on).
// "-" and "/dev/stdout" are `saida` (the standard output). Anything else (a folder, a block
// device, a socket) is refused. Throws EFerramenta with the system's reason.
void GravaArquivo(const std::string& caminho, std::string_view bytes, std::ostream& saida);
// As above, for files inside a folder (no standard output).
void GravaArquivo(const std::string& caminho, std::string_view bytes);
// A data folder's two tables, written together: afterwards the folder holds the new pair, or,
// after a failure (EFerramenta), the old pair as it was. The folder is made when missing; a
// table's name in it must be a regular file or absent (a symbolic link is refused, never
// followed).
void GravaTabelas(const std::string& pasta, std::string_view arqIng, std::string_view arqGru);
// Throws EFerramenta for SubArqJuntos's failure `erro` on file `nome` of the folder.
[[noreturn]] void FalhaTabelas(const std::string& pasta, const std::string& nome, int erro);

// True when both paths name the same existing file.
bool MesmoArquivo(const std::string& a, const std::string& b);

// Throws EFerramenta unless the folder exists and holds both table files. Creates nothing.
void ExigePasta(const std::string& pasta);

// The folder's table, loaded as the program loads it (after ExigePasta: nothing is created).
TTabela CarregaPasta(const std::string& pasta);

// Whether standard output and standard error are terminals (main sets it). On a terminal, text
// from a table is written with its control characters as "\xHH", so that an escape sequence in
// a name cannot retitle or recolour it; into a pipe or a file the bytes go unchanged.
void DefineTerminais(bool saida, bool erros);
bool SaidaTerminal();
bool ErrosTerminal();

// CP1252 text from a table as UTF-8 on standard output (escaped on a terminal).
void EscreveUtf8(std::ostream& saida, std::string_view cp1252);
// The same, appended to a buffer that the caller writes out.
void AcrescentaSaida(std::string& buffer, std::string_view cp1252);

}  // namespace zavo
