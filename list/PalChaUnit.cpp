/*
 * A modal dialog for typing the words that filter the food list. Its field turns every character
 * that has a cp1252 byte into that byte's typed capital, whether it arrives by key press,
 * input-method commit or PoeTexto. Each of the three menu actions closes the dialog with its own
 * result code: LigaFiltro, DesligaFiltro or Cancela. Each time the window is activated, focus goes
 * to the field with its text selected.
 */
#include "PalChaUnit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "Fontes.h"
#include "JanelaNativa.h"
#include "Forma.h"
#include "CampoPal.h"
#include "Colagem.h"
#include "Janela.h"
#include "Texto.h"

namespace zavo {

// Points to the first TPalChaForm constructed while it is null, and is cleared only by that same
// dialog's destructor.
TPalChaForm* PalChaForm = nullptr;

// ---- TPalChaMaskEdit ----

TPalChaMaskEdit::TPalChaMaskEdit(QWidget* pai) : TCampoColagem(pai) {
    setMaxLength(static_cast<int>(kLarguraCampoPalavras));
}

std::string TPalChaMaskEdit::Texto() const {
    return TextoCampoPalavras(DeQString(text()));
}

QString TPalChaMaskEdit::Maiusculas(const QString& texto) {
    QString saida = texto;
    for (QChar& c : saida) {
        // CaractereCp1252 returns '\0' for characters it cannot map, and those are left unchanged;
        // any other character is replaced by the first QChar of its capitalised byte.
        const char byte = CaractereCp1252(c);
        if (byte != '\0') c = ParaQString(std::string(1, MaiusculaDigitada(byte))).at(0);
    }
    return saida;
}

void TPalChaMaskEdit::PoeTexto(const QString& texto) {
    insert(Maiusculas(texto));
}

void TPalChaMaskEdit::keyPressEvent(QKeyEvent* evento) {
    // When TeclaDeColar returns true the key stops here and never reaches QLineEdit.
    if (TeclaDeColar(evento)) return;
    const QString texto = evento->text();
    const QString alta = Maiusculas(texto);
    // Empty text (arrows, modifier keys) and text that is already in capitals pass through
    // untouched. Any other key is resent as a copy carrying the capitalised text, and the copy's
    // acceptance is copied back to the original event.
    if (texto.isEmpty() || alta == texto) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    QKeyEvent outro(evento->type(), evento->key(), evento->modifiers(), evento->nativeScanCode(),
                    evento->nativeVirtualKey(), evento->nativeModifiers(), alta, evento->isAutoRepeat(),
                    static_cast<quint16>(evento->count()));
    QLineEdit::keyPressEvent(&outro);
    evento->setAccepted(outro.isAccepted());
}

void TPalChaMaskEdit::inputMethodEvent(QInputMethodEvent* evento) {
    const QString alta = Maiusculas(evento->commitString());
    // Only the commit string is rewritten; the preedit text, its attributes and the replacement
    // range are kept, so composition in progress still shows as typed.
    if (alta == evento->commitString()) {
        QLineEdit::inputMethodEvent(evento);
        return;
    }
    QInputMethodEvent outro(evento->preeditString(), evento->attributes());
    outro.setCommitString(alta, evento->replacementStart(), evento->replacementLength());
    QLineEdit::inputMethodEvent(&outro);
    evento->setAccepted(outro.isAccepted());
}

// ---- TPalChaForm ----

TPalChaForm::TPalChaForm(QWidget* pai) : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("PalChaForm"));
    setWindowTitle(QStringLiteral("Digite as palavras para filtrar a lista de alimentos"));
    setFont(FonteMsSansSerif(11, false));

    MainMenu1 = new QMenuBar(this);
    PreparaBarraMenu(MainMenu1);
    TurnONFilter1 = MainMenu1->addAction(QStringLiteral("Liga filtro"));
    TurnOFFFilter2 = MainMenu1->addAction(QStringLiteral("Desliga Filtro"));
    Cancel1 = MainMenu1->addAction(QStringLiteral("Cancela"));
    TurnONFilter1->setObjectName(QStringLiteral("TurnONFilter1"));
    TurnOFFFilter2->setObjectName(QStringLiteral("TurnOFFFilter2"));
    Cancel1->setObjectName(QStringLiteral("Cancel1"));
    connect(TurnONFilter1, &QAction::triggered, this, [this] { TurnONFilter1Click(); });
    connect(TurnOFFFilter2, &QAction::triggered, this, [this] { TurnOFFFilter2Click(); });
    connect(Cancel1, &QAction::triggered, this, [this] { Cancel1Click(); });

    auto* cliente = new QWidget(this);
    cliente->setFixedSize(599, 48);
    Shape3 = new TShape(cliente);
    Shape3->setGeometry(0, 0, 599, 48);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    PalChaMaskEdit = new TPalChaMaskEdit(cliente);
    PalChaMaskEdit->setObjectName(QStringLiteral("PalChaMaskEdit"));
    PalChaMaskEdit->setGeometry(5, 20, 572, 22);
    PalChaMaskEdit->setFrame(false);
    PalChaMaskEdit->setFont(FonteMsSansSerif(13, true));
    // The dialog's caption asks for the words; the field has no label of its own.
    PalChaMaskEdit->setAccessibleName(QStringLiteral("Palavras"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(cliente);
    // Fixes the dialog's size to the menu bar plus the 48-pixel client area, so it cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (!PalChaForm) PalChaForm = this;
}

TPalChaForm::~TPalChaForm() {
    if (PalChaForm == this) PalChaForm = nullptr;
}

void TPalChaForm::FormActivate() {
    PalChaMaskEdit->setFocus(Qt::ActiveWindowFocusReason);
    PalChaMaskEdit->selectAll();
}

void TPalChaForm::TurnONFilter1Click() {
    done(LigaFiltro);
}
void TPalChaForm::TurnOFFFilter2Click() {
    done(DesligaFiltro);
}
void TPalChaForm::Cancel1Click() {
    done(Cancela);
}

void TPalChaForm::reject() {
    // Escape and the window's close both end with Cancela rather than QDialog's Rejected, so
    // callers test only the three codes.
    done(Cancela);
}

bool TPalChaForm::event(QEvent* evento) {
    const bool r = QDialog::event(evento);
    // Runs after the base class has handled the activation, so the field receives focus once the
    // window is active.
    if (evento->type() == QEvent::WindowActivate) FormActivate();
    return r;
}

void TPalChaForm::showEvent(QShowEvent* evento) {
    BordaFixa(*this, false);
    QDialog::showEvent(evento);
    CentraNaTela(this);
}

}  // namespace zavo
