#include "Janela.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zavo {

void CentraNaTela(QWidget* janela) {
    QScreen* tela = janela->screen();
    if (!tela) tela = QGuiApplication::primaryScreen();
    if (!tela) return;
    QRect moldura = janela->frameGeometry();
    moldura.moveCenter(tela->availableGeometry().center());
    janela->move(moldura.topLeft());
}

}  // namespace zavo
