#pragma once
// A line edit that puts pasted and dropped text in by its own rules: every road a paste takes (the
// shortcut, the context menu, X11's middle button, a drop from elsewhere) ends in PoeTexto.
#include <QLineEdit>

namespace zavo {

class TCampoColagem : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    // Puts the text in at the caret, as the field's rules want it.
    virtual void PoeTexto(const QString& texto) = 0;

    // The clipboard's text (or X11's selection) through PoeTexto.
    void Cola(bool selecao = false);
    // A key press that is the paste shortcut pastes and is taken: true. False for any other key,
    // which the field then handles itself.
    bool TeclaDeColar(QKeyEvent* evento);

    void contextMenuEvent(QContextMenuEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
};

}  // namespace zavo
