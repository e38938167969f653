#pragma once
// The command line of zavo-dados: which command, its files and its options. Kept apart from the
// commands so that it can be exercised on its own.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "NumUnit.h"
#include "TabelaTexto.h"

namespace zavo {

enum class TComando {
    Nenhum,
    Cifra,
    Decifra,
    Valida,
    Ficha,
    Imagem,
    ImportaIfct,
    ImportaCsv,
    Exporta,
    Lista,
    Gera,
    Ranking,
    Compara,
    Refeicao
};

// A command line that cannot be run; the message is one line.
class EUso : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TArgumentos {
    TComando Comando = TComando::Nenhum;
    bool Ajuda = false;                              // --help: the help of Comando (Nenhum: the whole tool)
    std::vector<std::string> Arquivos;               // the positional arguments, in order
    std::optional<long long> Indice;                 // --indice N
    std::optional<std::string> Nome;                 // --nome NOME (UTF-8, as given)
    double Porcao = 100;                             // --porcao G
    std::optional<std::string> Grupo;                // --grupo CODIGO (UTF-8, as given)
    std::optional<std::string> Palavras;             // --palavras TEXTO (UTF-8, as given)
    std::optional<std::string> Nutriente;            // --nutriente NOME (UTF-8, as given)
    std::optional<long long> Top;                    // --top N
    bool Crescente = false;                          // --crescente
    TFormatoTabela Formato = TFormatoTabela::Texto;  // --formato texto|csv|tsv
    std::optional<std::string> Grupos;               // --grupos ARQUIVO (importa-csv)
    std::optional<std::string> Colunas;              // --colunas ARQUIVO (importa-csv)
    std::optional<std::string> Fonte;                // --fonte ARQUIVO (importa-csv)
    bool ValoresComoEstao = false;                   // --valores-como-estao (importa-csv)
    bool Json = false;                               // --formato json (exporta; csv when false)
};

// The arguments after the program's name. Throws EUso.
TArgumentos AnalisaArgumentos(const std::vector<std::string>& args);

// A portion written as a number but too large for one (400 digits).
bool PorcaoGrandeDemais(std::string_view texto);

// The command of that name (Nenhum when none is).
TComando ComandoDe(std::string_view nome);
// The command's name on the command line ("" for Nenhum).
const char* NomeComando(TComando comando);
// The help text (UTF-8, ending with a line break) of a command, or of the whole tool for Nenhum.
std::string TextoAjuda(TComando comando);

}  // namespace zavo
