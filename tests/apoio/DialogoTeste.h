#pragma once
// Answering modal windows from a timer, since they block the test until they close.
#include <QDialog>
#include <QTest>
#include <QWidget>

#include <functional>

namespace zavo::teste {

// Runs `acao` on the active modal widget once it is up and `aceita` says it is the right one.
void QuandoModal(std::function<bool(QWidget*)> aceita, std::function<void(QWidget*)> acao, int tentativas = 1000);

template <typename T>
void QuandoModal(std::function<void(T*)> acao) {
    QuandoModal([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                [acao](QWidget* w) { acao(qobject_cast<T*>(w)); });
}

// The same, once the dialog is also the active window: clicks and keys then reach it as a
// user's would, focus events included. (Not for file dialogs, whose name completer pops up
// once they are active.)
template <typename T>
void QuandoAtivo(std::function<void(T*)> acao) {
    QuandoModal([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                [acao](QWidget* w) {
                    if (!QTest::qWaitForWindowActive(w)) {
                        // A failure of the running test; the dialog is closed so that the test
                        // goes on to its end instead of waiting on it.
                        QTest::qFail("the dialog never became active", __FILE__, __LINE__);
                        if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Rejected);
                        return;
                    }
                    acao(qobject_cast<T*>(w));
                });
}

}  // namespace zavo::teste
