// Tabela ZAVO: a viewer for a food composition table.
#include <cstdio>
#include <memory>

#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "CadQuaUnit.h"
#include "CanvasQt.h"
#include "ConUnit.h"

int main(int argc, char** argv) {
    zavo::TAplicacao aplicacao(argc, argv);
    // The name alone (no display name), so that window captions stay as they are.
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));

    if (!zavo::FonteMonoespacada())
        std::fprintf(stderr, "zavo: the font found for \"Courier New\" (%s) is not monospaced\n",
                     zavo::FamiliaCourier().toLocal8Bit().constData());

    // Every window lives for the whole run, created in this order; none is shown yet.
    auto CadIngForm = std::make_unique<zavo::TCadIngForm>();
    auto ConForm = std::make_unique<zavo::TConForm>();
    // List window (TVisLisIngForm) goes here.
    auto CadQuaForm = std::make_unique<zavo::TCadQuaForm>();
    // Keyword dialog (TPalChaForm) goes here.

    CadIngForm->show();
    // Asked for, since without a window manager nobody else activates it (and the first
    // activation is what loads the tables).
    CadIngForm->activateWindow();
    return aplicacao.exec();
}
