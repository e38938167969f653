#pragma once
// The keyword dialog: the user types the words of the food list's keyword filter and switches
// the filter on or off. Its field is the one store of the keyword text during a run.
#include <QDialog>
#include <QLineEdit>
#include <string>

#include "Colagem.h"

class QAction;
class QEvent;
class QInputMethodEvent;
class QContextMenuEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QMenuBar;
class QShowEvent;

namespace zavo {

// The keyword field: at most 40 characters; each letter the user puts in (typed, pasted or
// dropped) is upper-cased by the locale's rules, accented letters included. Text put in with
// setText is taken unchanged.
class TPalChaMaskEdit : public TCampoColagem {
    Q_OBJECT
public:
    explicit TPalChaMaskEdit(QWidget* pai = nullptr);

    // The field's text, as the filter and the settings read it.
    std::string Texto() const;

    // Upper case of text the user puts in, character by character; a character whose upper
    // case is not one code page 1252 character stays as it is.
    static QString Maiusculas(const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;
    // Pasted or dropped text, upper-cased.
    void PoeTexto(const QString& texto) override;
};

class TPalChaForm : public QDialog {
    Q_OBJECT
public:
    // Modal results.
    enum { LigaFiltro = 1, DesligaFiltro = 2, Cancela = 3 };

    // The first one created becomes PalChaForm.
    explicit TPalChaForm(QWidget* pai = nullptr);
    ~TPalChaForm() override;

    QMenuBar* MainMenu1 = nullptr;
    QAction* TurnONFilter1 = nullptr;   // "Liga filtro"
    QAction* TurnOFFFilter2 = nullptr;  // "Desliga Filtro"
    QAction* Cancel1 = nullptr;         // "Cancela"
    QWidget* Shape3 = nullptr;          // white rectangle with a black outline under the field
    TPalChaMaskEdit* PalChaMaskEdit = nullptr;

    void FormActivate();
    void TurnONFilter1Click();
    void TurnOFFFilter2Click();
    void Cancel1Click();

    // Escape and the window manager's close both mean "Cancela".
    void reject() override;

protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
};

// The program's keyword dialog.
extern TPalChaForm* PalChaForm;

}  // namespace zavo
