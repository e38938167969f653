// Tabela ZAVO: a viewer for a food composition table.
#include <cstdio>
#include <memory>

#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "CadQuaUnit.h"
#include "CanvasQt.h"
#include "ConUnit.h"
#include "PalChaUnit.h"
#include "VisLisIngUnit.h"

int main(int argc, char** argv) {
    zavo::TAplicacao aplicacao(argc, argv);
    // The name alone (no display name), so that window captions stay as they are.
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    QGuiApplication::setWindowIcon(zavo::IconePrograma());
    // The menu entry's name, which Wayland compositors and task bars match windows with.
    QGuiApplication::setDesktopFileName(QStringLiteral("tabela-zavo"));

    if (!zavo::FonteMonoespacada())
        std::fprintf(stderr, "zavo: the font found for \"Courier New\" (%s) is not monospaced\n",
                     zavo::FamiliaCourier().toLocal8Bit().constData());

    // Every window lives for the whole run, created in this order; none is shown yet.
    auto CadIngForm = std::make_unique<zavo::TCadIngForm>();
    auto ConForm = std::make_unique<zavo::TConForm>();
    auto VisLisIngForm = std::make_unique<zavo::TVisLisIngForm>();
    VisLisIngForm->ConForm = ConForm.get();
    auto CadQuaForm = std::make_unique<zavo::TCadQuaForm>();
    auto PalChaForm = std::make_unique<zavo::TPalChaForm>();

    CadIngForm->show();
    // Asked for, since without a window manager nobody else activates it (and the first
    // activation is what loads the tables).
    CadIngForm->activateWindow();
    return aplicacao.exec();
}
