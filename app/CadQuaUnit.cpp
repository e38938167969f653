/*
 * Builds the modal quantity dialog: a masked field for grams between Ok and Cancel buttons, over a
 * band with two labels. The main window calls ShowModal and then reads the field's Text. Each
 * showing resets the field to 100,0 with its text selected. A dot typed becomes a comma, and
 * leaving the field reformats its text with AliDec and ZerDec. Escape and the window's close are
 * ignored, so only the two buttons end it, each finishing the edit first.
 */
#include "CadQuaUnit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "Aplicacao.h"
#include "Fontes.h"
#include "Janela.h"
#include "JanelaNativa.h"
#include "StrUnit.h"

namespace zavo {

// The first dialog constructed registers itself here. Its destructor clears the pointer only if it
// still points to that dialog.
TCadQuaForm* CadQuaForm = nullptr;

namespace {

QFont FonteDialogo(int pixels, bool negrito) {
    return FonteMsSansSerif(pixels, negrito);
}

// One picture and its disabled twin: the shape in colour, or grey with a white relief.
QIcon Figura(const std::function<void(QPainter&)>& forma) {
    // Draws the shape in a transparent 16×16 pixmap with a 2-pixel square-capped pen and no
    // antialiasing, shifted by the offset.
    const auto desenha = [&](const QColor& cor, const QPoint& desvio) {
        QPainter p;
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        p.begin(&pixmap);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(desvio);
        p.setPen(QPen(cor, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        forma(p);
        p.end();
        return pixmap;
    };
    QPixmap cinza(16, 16);
    cinza.fill(Qt::transparent);
    {
        QPainter p(&cinza);
        // A white copy shifted by (1,1) under the grey one makes the relief.
        p.drawPixmap(0, 0, desenha(Qt::white, QPoint(1, 1)));
        p.drawPixmap(0, 0, desenha(QColor(128, 128, 128), QPoint(0, 0)));
    }
    QIcon icone;
    // The enabled state shows the red shape, and the disabled state shows the grey one with its
    // relief.
    icone.addPixmap(desenha(QColor(200, 0, 0), QPoint(0, 0)), QIcon::Normal);
    icone.addPixmap(cinza, QIcon::Disabled);
    return icone;
}

}  // namespace

QIcon FiguraOk() {
    return Figura([](QPainter& p) {
        // A three-point polyline gives the tick's two strokes.
        const QPoint tique[] = {{2, 8}, {6, 12}, {13, 3}};
        p.drawPolyline(tique, 3);
    });
}

QIcon FiguraCancela() {
    return Figura([](QPainter& p) {
        p.drawLine(3, 3, 12, 12);
        p.drawLine(12, 3, 3, 12);
    });
}

TBitBtn::TBitBtn(QWidget* pai) : QPushButton(pai) {
    // Neither button is default or auto-default, so Enter in the entry field does not click either
    // one.
    setAutoDefault(false);
    setDefault(false);
    setIconSize(QSize(16, 16));
}

void TBitBtn::keyPressEvent(QKeyEvent* evento) {
    // Enter on the focused button clicks it, just as Space does.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        click();
        evento->accept();
        return;
    }
    QPushButton::keyPressEvent(evento);
}

// No WindowCloseButtonHint is given, so the title bar shows no close button.
TCadQuaForm::TCadQuaForm(QWidget* pai) : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("CadQuaForm"));
    setWindowTitle(QStringLiteral("Digite a gramagem desejada "));
    setFixedSize(400, 57);
    setFont(FonteDialogo(11, false));
    setModal(true);

    // The band first, so that the entry line lies on it.
    Shape1 = new TShape(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(0, 25, 400, 32);

    BitBtn1 = new TBitBtn(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(0, 0, 200, 25);
    BitBtn1->setText(QStringLiteral("Ok"));
    BitBtn1->setFont(FonteDialogo(11, true));
    BitBtn1->setIcon(FiguraOk());

    BitBtn2 = new TBitBtn(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(200, 0, 200, 25);
    BitBtn2->setText(QStringLiteral("Cancela"));
    BitBtn2->setFont(FonteDialogo(11, true));
    BitBtn2->setIcon(FiguraCancela());

    Label1 = new QLabel(QStringLiteral("Valores por"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(5, 32, 82, 16);
    Label1->setFont(FonteDialogo(13, true));

    PesLiqMaskEdit = new TMaskEdit(this);
    PesLiqMaskEdit->setObjectName(QStringLiteral("PesLiqMaskEdit"));
    PesLiqMaskEdit->setGeometry(99, 32, 70, 16);
    PesLiqMaskEdit->setFrame(false);
    PesLiqMaskEdit->setFont(FonteDialogo(13, true));
    PesLiqMaskEdit->setTextMargins(0, 0, 0, 0);
    PesLiqMaskEdit->SetEditMask("999999,9;1;_");
    // Eight characters is the mask "999999,9": six digits, the comma and one decimal.
    PesLiqMaskEdit->setMaxLength(8);
    // The field starts as the blank mask.
    PesLiqMaskEdit->SetText("      , ");
    // The key is passed by reference, so the handler can replace it before the field takes it.
    PesLiqMaskEdit->OnKeyPress = [this](char& key) { PesLiqMaskEditKeyPress(key); };
    PesLiqMaskEdit->OnExit = [this] { Protegido([this] { PesLiqMaskEditExit(); }); };

    Label2 = new QLabel(QStringLiteral("gramas de porção comestível."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(176, 32, 211, 16);
    Label2->setFont(FonteDialogo(13, true));

    // For screen readers the field is named by the words around it (it would read as its value).
    PesLiqMaskEdit->setAccessibleName(Label1->text() + QStringLiteral(" \u2026 ") + Label2->text());

    setTabOrder(PesLiqMaskEdit, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    // Pressing a button leaves the field first, focus events or not.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        PesLiqMaskEdit->TerminaEdicao();
        done(mrOk);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        PesLiqMaskEdit->TerminaEdicao();
        done(mrCancel);
    });

    if (!CadQuaForm) CadQuaForm = this;
}

TCadQuaForm::~TCadQuaForm() {
    if (CadQuaForm == this) CadQuaForm = nullptr;
}

// Returns exec's result, which is mrOk or mrCancel as passed to done by the buttons.
int TCadQuaForm::ShowModal() {
    return exec();
}

void TCadQuaForm::FormActivate() {
    // Every showing resets the field to 100 g and selects it all, so typing replaces the old
    // value.
    PesLiqMaskEdit->SetText("   100,0");
    PesLiqMaskEdit->setFocus(Qt::OtherFocusReason);
    PesLiqMaskEdit->selectAll();
}

void TCadQuaForm::PesLiqMaskEditKeyPress(char& key) {
    // A comma, typed or converted from a dot, makes AliDec reformat the text already in the field.
    if (key == '.') key = ',';
    if (key == ',') PesLiqMaskEdit->SetText(AliDec(PesLiqMaskEdit->Text()));
}

void TCadQuaForm::PesLiqMaskEditExit() {
    // A field left as the blank mask is not reformatted, so the main window still reads it as
    // having no digit.
    if (PesLiqMaskEdit->Text() == MasBra(PesLiqMaskEdit->EditMask())) return;
    PesLiqMaskEdit->SetText(AliDec(PesLiqMaskEdit->Text()));
    PesLiqMaskEdit->SetText(ZerDec(PesLiqMaskEdit->Text()));
}

// Empty, so Escape does not close the dialog.
void TCadQuaForm::reject() {}

void TCadQuaForm::showEvent(QShowEvent* evento) {
    BordaFixa(*this, false);
    CentraNaTela(this);
    QDialog::showEvent(evento);
}

void TCadQuaForm::setVisible(bool visivel) {
    QDialog::setVisible(visivel);
    // After the dialog's own focus handling on showing, which would move the caret; again when
    // the window system activates the dialog, which may come later and take the selection.
    ativacaoPendente_ = visivel;
    if (visivel) Protegido([this] { FormActivate(); });
}

bool TCadQuaForm::event(QEvent* evento) {
    const bool r = QDialog::event(evento);
    // Only the first activation after showing calls FormActivate again. Later activations keep the
    // user's selection.
    if (evento->type() == QEvent::WindowActivate && ativacaoPendente_) {
        ativacaoPendente_ = false;
        Protegido([this] { FormActivate(); });
    }
    return r;
}

void TCadQuaForm::closeEvent(QCloseEvent* evento) {
    // Every close request is refused. The dialog ends only through done, from a button.
    evento->ignore();
}

}  // namespace zavo
