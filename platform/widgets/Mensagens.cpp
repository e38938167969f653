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
    // Qt's standard buttons: "&Yes" and "&No", or the user's language where Qt's translations
    // are loaded (the platform's words, as a Delphi message dialog's were).
    caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    QAbstractButton* sim = caixa.button(QMessageBox::Yes);
    QAbstractButton* nao = caixa.button(QMessageBox::No);
    sim->setObjectName(QStringLiteral("Sim"));
    nao->setObjectName(QStringLiteral("Nao"));
    caixa.setDefaultButton(QMessageBox::Yes);
    caixa.setEscapeButton(nao);
    caixa.exec();
    return caixa.clickedButton() == sim;
}

}  // namespace zavo
