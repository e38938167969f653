#pragma once
// The program's run: its five windows, created in order and living for the whole run, and the
// event loop. main and the window tests use the same wiring.
#include <memory>

namespace zavo {

class TCadIngForm;
class TConForm;
class TVisLisIngForm;
class TCadQuaForm;
class TPalChaForm;

class TJanelasPrograma {
public:
    // Creates the windows in the program's order; none is shown yet.
    TJanelasPrograma();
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

// The whole program: the application, its windows and the event loop; its exit code.
int ExecutaPrograma(int argc, char** argv);

}  // namespace zavo
