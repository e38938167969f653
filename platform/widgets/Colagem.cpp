#include "Colagem.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace zavo {

void TCampoColagem::Cola(bool selecao) {
    if (isReadOnly()) return;
    const QString texto = QGuiApplication::clipboard()->text(selecao ? QClipboard::Selection : QClipboard::Clipboard);
    if (!texto.isEmpty()) PoeTexto(texto);
}

bool TCampoColagem::TeclaDeColar(QKeyEvent* evento) {
    if (evento != QKeySequence::Paste) return false;
    Cola();
    evento->accept();
    return true;
}

void TCampoColagem::contextMenuEvent(QContextMenuEvent* evento) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard menu's paste, known by the shortcut it shows (its name is not set).
    const QString atalho = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* acao : menu->actions()) {
        if (acao->objectName() != QLatin1String("edit-paste") && !acao->text().endsWith(atalho)) continue;
        disconnect(acao, &QAction::triggered, nullptr, nullptr);
        connect(acao, &QAction::triggered, this, [this] { Cola(); });
    }
    menu->popup(evento->globalPos());
}

void TCampoColagem::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // What X11 pastes with the middle button: the selection, put in at the click.
        if (!isReadOnly()) {
            deselect();
            setCursorPosition(cursorPositionAt(evento->position().toPoint()));
            Cola(true);
        }
        evento->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(evento);
}

void TCampoColagem::dropEvent(QDropEvent* evento) {
    const QMimeData* dados = evento->mimeData();
    // Text moved within the field stays Qt's: it was put in by the rules already.
    if (!dados || !dados->hasText() || isReadOnly() || evento->source() == this) {
        QLineEdit::dropEvent(evento);
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(evento->position().toPoint()));
    PoeTexto(dados->text());
    evento->setDropAction(Qt::CopyAction);
    evento->accept();
}

}  // namespace zavo
