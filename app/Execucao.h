#pragma once
// The program's run: its five windows, created in order and living for the whole run, and the
// event loop. main and the window tests use the same wiring.
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "Tabela.h"

namespace zavo {

class TCadIngForm;
class TConForm;
class TVisLisIngForm;
class TCadQuaForm;
class TPalChaForm;

class TJanelasPrograma {
public:
    // Creates the windows in the program's order for this table (its folder empty: the one beside
    // the program); none is shown yet. The main window loads it at its first activation.
    explicit TJanelasPrograma(std::shared_ptr<TTabela> tabela = std::make_shared<TTabela>());
    ~TJanelasPrograma();
    TJanelasPrograma(const TJanelasPrograma&) = delete;
    TJanelasPrograma& operator=(const TJanelasPrograma&) = delete;

    // Shows the main window and asks for its activation (the first one loads the tables).
    void Mostra();

    // Declared in creation order, so they are destroyed in the reverse one.
    std::unique_ptr<TCadIngForm> CadIng;
    std::unique_ptr<TConForm> Con;
    std::unique_ptr<TVisLisIngForm> VisLisIng;
    std::unique_ptr<TCadQuaForm> CadQua;
    std::unique_ptr<TPalChaForm> PalCha;
};

// What the command line asks for: `zavo [PASTA]`, `zavo --help`, `zavo --version`. Qt's own
// options (-platform xcb, -display :1, -style ...) are let through for the application object.
struct TLinhaComando {
    enum Acao { Executa, Ajuda, Versao, Erro };
    Acao acao = Executa;
    QString pasta;     // the data folder given, absolute (empty: the one beside the program)
    QString mensagem;  // for Erro: what is wrong, in Portuguese, without the program's name
};
// Arguments after the program's name. A folder is checked: it must exist, be a folder and be
// readable and searchable.
TLinhaComando AnalisaArgumentos(const QStringList& argumentos);
// The table chosen last with "Abrir tabela..." (the settings file read, never made); empty when
// none was chosen.
std::string TabelaLembrada();
// What --help and --version print.
QString TextoAjuda();
QString TextoVersao();

// Loads Qt's own translations (qtbase_*.qm, the dialogs' buttons and the platform's messages)
// for the user's locale from Qt's translations folder; the program's own texts are not
// translated. False when there are none for that locale.
bool CarregaTraducoesQt();

// The whole program: the command line, the application, its windows and the event loop; its
// exit code (2 for a command line that cannot be used).
int ExecutaPrograma(int argc, char** argv);

}  // namespace zavo
