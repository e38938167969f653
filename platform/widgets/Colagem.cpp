#include "Colagem.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace zavo {

bool ColaPorTecla(QKeyEvent* evento, const TCola& cola) {
    if (evento != QKeySequence::Paste) return false;
    cola(false);
    evento->accept();
    return true;
}

void DesviaColarDoMenu(QMenu* menu, const TCola& cola) {
    // The standard menu's paste, known by the shortcut it shows (its name is not set).
    const QString atalho = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* acao : menu->actions()) {
        if (acao->objectName() != QLatin1String("edit-paste") && !acao->text().endsWith(atalho)) continue;
        QObject::disconnect(acao, &QAction::triggered, nullptr, nullptr);
        QObject::connect(acao, &QAction::triggered, menu, [cola] { cola(false); });
    }
}

bool ColaPeloBotaoDoMeio(QLineEdit* campo, QMouseEvent* evento, const TCola& cola) {
    if (evento->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
    if (!campo->isReadOnly()) {
        campo->deselect();
        campo->setCursorPosition(campo->cursorPositionAt(evento->position().toPoint()));
        cola(true);
    }
    evento->accept();
    return true;
}

}  // namespace zavo
