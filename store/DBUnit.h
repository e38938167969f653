#pragma once
// Data folder, table files and loading.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LisLin.h"

namespace zavo {

// Progress of a long loop (the progress window implements it; tests may record it).
class Progresso {
public:
    virtual ~Progresso() = default;
    virtual void Maximo(int maximo) = 0;
    virtual void Mostra() = 0;  // show without waiting
    virtual void Posicao(int posicao) = 0;
    virtual void Fecha() = 0;
};

// Program folder (ends with the separator) and data folder (PasPro + "Dados" + separator).
extern std::string PasPro;
extern std::string PasDad;
// Sets PasPro and PasDad from the executable's full path.
void DefinePastas(const std::string& caminhoExecutavel);
// The same, with the data folder given (a user's own table: `zavo PASTA`); PasDad is that folder
// with a separator at its end. An empty one: the folder beside the executable, as above.
void DefinePastas(const std::string& caminhoExecutavel, const std::string& pastaDados);
// Folder part of a path, up to and including its last separator ("" when none).
std::string PastaDe(const std::string& caminho);

// Makes sure that the file and its folder chain exist, as far as they can be created.
void GarArq(const std::string& caminho);
std::string CamArqIng(const std::string& pasta);  // pasta + "ArqIng.dad", after GarArq
std::string CamArqGru(const std::string& pasta);  // pasta + "ArqGruIng.dad", after GarArq
// The settings file, at a path of its own (not in the program's folder, which a user may not
// write): CfgZAVO.ini in $XDG_CONFIG_HOME when that is an absolute path, else in ~/.config;
// after GarArq. On Windows %APPDATA%\Tabela ZAVO\CfgZAVO.ini, which starts, when it is made, as
// a copy of c:\CfgZAVO.ini where that one is there (it is only read).
std::string CamArqCfg();
// The same path, without making the file (a read of a file that is not there reads nothing). On
// Windows, while the new file is not there, c:\CfgZAVO.ini where that one is.
std::string CaminhoCfg();
// A folder of the XDG base directories: the variable's value when it is an absolute path, else
// the home folder followed by the default (".config", ".local/share"); ends with the separator.
std::string PastaXdg(const char* variavel, const char* padrao);

// Loaders: create the list where the reference is empty, else empty and reuse it.
void CarGru(const std::string& caminho, std::unique_ptr<TLisLin>& linhas, std::unique_ptr<TLisLin>& codigos);
void CarIng(const std::string& caminho, std::unique_ptr<TLisLin>& linhas, std::unique_ptr<TLisLin>& chaves,
            Progresso* progresso);

// The keys of sorted lines, as adding them one by one to a sorted list leaves them: in order,
// and of keys equal under the comparison only the first. Keeps the views it is given.
void ChavesDistintas(const Colacao& col, std::vector<std::string_view>& chaves);
// The same for the keys of sorted lines, each its line's first tamanho(linha) bytes. A key equal
// to the one just before it is dropped as it is taken: a run of equal keys (millions of empty
// lines) takes no memory.
std::vector<std::string_view> ChavesDistintasDe(const Colacao& col, const std::vector<std::string_view>& linhas,
                                                TLisLin::TTamanhoChave tamanho);

// CarIng's bar: deciphering the lines takes it from 0 to kParteDecifra, the sort and the keys
// from there to 100 (their shares of the time a table of a million foods takes). The window
// closes once the keys are built.
inline constexpr int kParteDecifra = 20;
// Bar position of step i of n of a phase whose share of the bar is `fim`: i*fim/n rounded half to
// even (line i of n while deciphering).
int PosicaoProgresso(int i, int n, int fim = 100);

}  // namespace zavo
