#include "Mensagens.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace zavo {

void MensagemInfo(const QString& texto) {
    QMessageBox caixa(QMessageBox::Information, QGuiApplication::applicationDisplayName(), texto, QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.setObjectName(QStringLiteral("MensagemInfo"));
    caixa.exec();
}

bool ConfirmaSimNao(const QString& texto) {
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Confirm"), texto, QMessageBox::NoButton,
                      QApplication::activeWindow());
    caixa.setObjectName(QStringLiteral("ConfirmaSimNao"));
    QPushButton* sim = caixa.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* nao = caixa.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    sim->setObjectName(QStringLiteral("Sim"));
    nao->setObjectName(QStringLiteral("Nao"));
    caixa.setDefaultButton(sim);
    caixa.setEscapeButton(nao);
    caixa.exec();
    return caixa.clickedButton() == sim;
}

}  // namespace zavo
