#include "Execucao.h"

#include <cstdio>

#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "CadQuaUnit.h"
#include "CanvasQt.h"
#include "ConUnit.h"
#include "PalChaUnit.h"
#include "VisLisIngUnit.h"

namespace zavo {

TJanelasPrograma::TJanelasPrograma()
    : CadIng(std::make_unique<TCadIngForm>()),
      Con(std::make_unique<TConForm>()),
      VisLisIng(std::make_unique<TVisLisIngForm>()),
      CadQua(std::make_unique<TCadQuaForm>()),
      PalCha(std::make_unique<TPalChaForm>()) {
    VisLisIng->ConForm = Con.get();
}

TJanelasPrograma::~TJanelasPrograma() = default;

void TJanelasPrograma::Mostra() {
    CadIng->show();
    // Asked for, since without a window manager nobody else activates it.
    CadIng->activateWindow();
}

int ExecutaPrograma(int argc, char** argv) {
    TAplicacao aplicacao(argc, argv);
    // The name alone (no display name), so that window captions stay as they are.
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    QGuiApplication::setWindowIcon(IconePrograma());
    // The menu entry's name, which Wayland compositors and task bars match windows with.
    QGuiApplication::setDesktopFileName(QStringLiteral("tabela-zavo"));

    if (!FonteMonoespacada())
        std::fprintf(stderr, "zavo: the font found for \"Courier New\" (%s) is not monospaced\n",
                     FamiliaCourier().toLocal8Bit().constData());

    TJanelasPrograma janelas;
    janelas.Mostra();
    return aplicacao.exec();
}

}  // namespace zavo
