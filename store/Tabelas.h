#pragma once
// Which folders are tables: the one shipped beside the program ("Dados"), the other shipped ones
// (every folder under "Tabelas"), the user's own (under $XDG_DATA_HOME/tabela-zavo/tabelas, on
// Windows %LOCALAPPDATA%\Tabela ZAVO\tabelas); the table the user opened last, kept in the
// settings file; the list settings' section of each.
#include <string>
#include <vector>

namespace zavo {

// A folder holding a food table ("ArqIng.dad", a regular file).
bool EPastaDeDados(const std::string& pasta);
// The folder as one path: absolute, links followed as far as they exist, no "." or "..", no
// separator at its end; two spellings of one folder give the same.
std::string PastaNormal(const std::string& pasta);

// The user's own tables: $XDG_DATA_HOME/tabela-zavo/tabelas/ (else ~/.local/share/...); on
// Windows %LOCALAPPDATA%/Tabela ZAVO/tabelas/ (the local application data: tables are big and
// stay on this machine rather than roam with the profile).
std::string PastaTabelasUsuario();

struct TTabelaDisponivel {
    std::string Nome;      // line 1 of its Fonte.txt, else the folder's name (UTF-8)
    std::string Pasta;     // ends with the separator
    bool Propria = false;  // one of the user's own
};
// The shipped tables (PasPro's "Dados/" first, then each data folder under "Tabelas/"), then the
// user's own data folders under `pastaUsuario`; each group in the order of the folders' names.
std::vector<TTabelaDisponivel> TabelasDisponiveis(const std::string& PasPro, const std::string& pastaUsuario);

// The list settings' section for a table: "Lista Ingredientes" for the shipped one (`pastaPadrao`,
// PasPro's "Dados/"), so that a user of one table keeps the file as it was; for any other folder
// one of its own, the same at every run, made of the folder's name and a digest of its path (no
// "[", "]" or control characters, and no two folders share one, case aside).
std::string SecaoCfgLista(const std::string& pasta, const std::string& pastaPadrao);

// The table the user chose last ("Abrir tabela..."), in the settings file's section "Tabela",
// key "PasDad"; empty when none was chosen.
std::string LeTabelaLembrada(const std::string& caminhoCfg);
void LembraTabela(const std::string& caminhoCfg, const std::string& pasta);
// The folder a run opens: the one given on the command line, else the one remembered while it
// is still a data folder, else empty (PasPro's "Dados/").
std::string PastaInicial(const std::string& doComando, const std::string& lembrada);

}  // namespace zavo
