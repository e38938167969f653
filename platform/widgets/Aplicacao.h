#pragma once
// The application object and its one error handler: every exception that leaves an event
// handler ends here and is shown in a modal message box titled with the application's name.
#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

namespace zavo {

class TAplicacao : public QApplication {
    Q_OBJECT
public:
    TAplicacao(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

    // Replaces the message box (tests record the messages); an empty function restores it.
    static void DefineRelator(std::function<void(const QString&)> relator);
};

// Reports a failure through the application's handler (for code outside event delivery).
void RelataErro(const std::exception& erro);
void RelataErroDesconhecido();
// The text shown for a failure.
QString MensagemErro(const std::exception& erro);

// Runs a handler, reporting whatever it throws.
template <typename F>
void Protegido(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        RelataErro(e);
    } catch (...) {
        RelataErroDesconhecido();
    }
}

}  // namespace zavo
