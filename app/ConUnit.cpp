#include "ConUnit.h"

#include <QApplication>
#include <algorithm>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>

#include "Janela.h"
#include "JanelaNativa.h"

namespace zavo {

TConForm* ConForm = nullptr;

TConForm::TConForm(QWidget* pai) : QWidget(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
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

void TConForm::Maximo(int maximo) {
    ProgressBar->setMaximum(maximo);
}

void TConForm::Mostra() {
    CentraNaTela(this);
    anterior_ = QApplication::activeWindow();
    show();
    AguardaExposicao();
    repaint();
    ultimoPixel_ = -1;
    Descarrega();
}

void TConForm::AguardaExposicao() {
    // The loop that follows never returns to the event loop, and a window system draws a new
    // window only once it is exposed: wait for that here, user input left queued.
    QWindow* janela = windowHandle();
    if (!janela || janela->isExposed()) return;
    QTimer limite;
    limite.setSingleShot(true);
    limite.start(kEsperaExposicaoMs);
    while (!janela->isExposed() && limite.isActive() && isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

void TConForm::showEvent(QShowEvent* evento) {
    BordaFixa(*this, false);
    QWidget::showEvent(evento);
}

void TConForm::Posicao(int posicao) {
    if (posicao == ProgressBar->value()) return;
    ProgressBar->setValue(posicao);
    // The bar moves by whole pixels: send it to the display when it moved by one.
    const long long faixa = std::max(1, ProgressBar->maximum() - ProgressBar->minimum());
    const long long pixel = (static_cast<long long>(posicao) - ProgressBar->minimum()) * ProgressBar->width() / faixa;
    if (pixel != ultimoPixel_) {
        ultimoPixel_ = pixel;
        Descarrega();
    }
}

void TConForm::Fecha() {
    hide();
    // Some platforms activate the window on showing anyway (the request may still be pending):
    // the window that was at work gets the activation back.
    if (anterior_ && anterior_ != this && anterior_->isVisible()) anterior_->activateWindow();
    anterior_.clear();
}

}  // namespace zavo
