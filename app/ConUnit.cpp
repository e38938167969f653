#include "ConUnit.h"

#include <QApplication>
#include <QProgressBar>
#include <QScreen>

namespace zavo {

TConForm* ConForm = nullptr;

TConForm::TConForm(QWidget* pai)
    : QWidget(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ConForm"));
    setWindowTitle(QStringLiteral("Please wait..."));
    setFixedSize(436, 30);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    setAutoFillBackground(true);
    // A progress window needs no keyboard: the window at work keeps the activation.
    setAttribute(Qt::WA_ShowWithoutActivating);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(0, 0, 436, 30);
    ProgressBar->setOrientation(Qt::Horizontal);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    if (!ConForm) ConForm = this;
}

TConForm::~TConForm() {
    if (ConForm == this) ConForm = nullptr;
}

void TConForm::Maximo(int maximo) { ProgressBar->setMaximum(maximo); }

void TConForm::Mostra() {
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(tela->availableGeometry().center());
        move(r.topLeft());
    }
    anterior_ = QApplication::activeWindow();
    show();
    repaint();
}

void TConForm::Posicao(int posicao) { ProgressBar->setValue(posicao); }

void TConForm::Fecha() {
    hide();
    // Some platforms activate the window on showing anyway (the request may still be pending):
    // the window that was at work gets the activation back.
    if (anterior_ && anterior_ != this && anterior_->isVisible()) anterior_->activateWindow();
    anterior_.clear();
}

}  // namespace zavo
