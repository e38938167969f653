/*
 * Sends every failure caught during event delivery, or passed to RelataErro, to one report point.
 * That point is a replaceable function held in a function-local static, or, while that function is
 * empty, a modal critical message box over the active window.
 */
#include "Aplicacao.h"

#include <QMessageBox>

#include <new>

namespace zavo {

namespace {

// A function-local static, so the relator exists at its first use whatever order statics start in.
std::function<void(const QString&)>& Relator() {
    static std::function<void(const QString&)> relator;
    return relator;
}

void Mostra(const QString& mensagem) {
    if (Relator()) {
        Relator()(mensagem);
        return;
    }
    QMessageBox caixa(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), mensagem, QMessageBox::Ok,
                      QApplication::activeWindow());
    // The object name lets code find this box among the application's widgets.
    caixa.setObjectName(QStringLiteral("CaixaErro"));
    caixa.exec();
}

}  // namespace

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplicacao::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& e) {
        RelataErro(e);
    } catch (...) {
        RelataErroDesconhecido();
    }
    // The exception has been reported and stops here; the event counts as not handled and the loop
    // goes on.
    return false;
}

void TAplicacao::DefineRelator(std::function<void(const QString&)> relator) {
    Relator() = std::move(relator);
}

QString MensagemErro(const std::exception& erro) {
    // Memory running out is said plainly, never as "std::bad_alloc".
    if (dynamic_cast<const std::bad_alloc*>(&erro)) return QStringLiteral("Out of memory");
    return QString::fromUtf8(erro.what());
}

void RelataErro(const std::exception& erro) {
    try {
        Mostra(MensagemErro(erro));
    } catch (...) {
        // A report must not throw back into the event loop.
    }
}

void RelataErroDesconhecido() {
    try {
        Mostra(QStringLiteral("Unknown error"));
    } catch (...) {
    }
}

}  // namespace zavo
