#pragma once
// The portion dialog: asks for the grams that the sheet's values are scaled to.
#include <QDialog>
#include <QPushButton>

#include "Forma.h"
#include "MaskEdit.h"

class QLabel;

namespace zavo {

// Modal results.
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// A button with a picture; Enter clicks it only while it has the focus.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* pai = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};

class TCadQuaForm : public QDialog {
    Q_OBJECT
public:
    explicit TCadQuaForm(QWidget* pai = nullptr);
    ~TCadQuaForm() override;

    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;
    TShape* Shape1;
    QLabel* Label1;
    TMaskEdit* PesLiqMaskEdit;
    QLabel* Label2;

    // Shows the dialog modally: mrOk or mrCancel.
    int ShowModal();

    void FormActivate();
    void PesLiqMaskEditKeyPress(char& key);
    void PesLiqMaskEditExit();

    // Closing goes through the two buttons only.
    void reject() override;
    void setVisible(bool visivel) override;

protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool ativacaoPendente_ = false;  // shown, not yet activated
};

extern TCadQuaForm* CadQuaForm;

// The buttons' pictures, 16 x 16: a red tick and a red cross, each with its greyed twin.
QIcon FiguraOk();
QIcon FiguraCancela();

}  // namespace zavo
