#include "Janela.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionMenuItem>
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

namespace {

// The application's style, except for the menu bar's items: Fusion highlights an item only when
// it is both selected and sunken, that is while its menu is open. Moving along the bar with the
// keyboard selects an item without sinking it (and plain commands have no menu to open), so the
// item is drawn as sunken whenever it is selected.
class TEstiloBarra : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement elemento, const QStyleOption* opcao, QPainter* pintor,
                     const QWidget* widget) const override {
        if (elemento == CE_MenuBarItem && (opcao->state & State_Selected) && (opcao->state & State_Enabled)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opcao)) {
                QStyleOptionMenuItem realcado(*item);
                realcado.state |= State_Sunken;
                QProxyStyle::drawControl(elemento, &realcado, pintor, widget);
                return;
            }
        }
        QProxyStyle::drawControl(elemento, opcao, pintor, widget);
    }
};

}  // namespace

void PreparaBarraMenu(QMenuBar* barra) {
    barra->setObjectName(QStringLiteral("MainMenu1"));
    barra->setNativeMenuBar(false);
    barra->setFont(QApplication::font(barra));
    RealcaItemAtivo(barra);
}

void RealcaItemAtivo(QMenuBar* barra) {
    // The application's style at this moment (whatever -style chose), owned by the bar.
    auto* estilo = new TEstiloBarra(QApplication::style()->name());
    estilo->setParent(barra);
    barra->setStyle(estilo);
}

}  // namespace zavo
