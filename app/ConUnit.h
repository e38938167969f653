#pragma once
// The progress window: shown while a long loop runs on the user-interface thread.
#include <QPointer>
#include <QWidget>

#include "DBUnit.h"

class QProgressBar;

namespace zavo {

class TConForm : public QWidget, public Progresso {
    Q_OBJECT
public:
    explicit TConForm(QWidget* pai = nullptr);
    ~TConForm() override;

    QProgressBar* ProgressBar;

    void Maximo(int maximo) override;
    void Mostra() override;
    void Posicao(int posicao) override;
    void Fecha() override;

    // How long showing waits at most for the window system to expose the window.
    static constexpr int kEsperaExposicaoMs = 1000;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void AguardaExposicao();

    QPointer<QWidget> anterior_;
    long long ultimoPixel_ =
        -1;  // where the bar last reached the display  // the window that was active before showing
};

extern TConForm* ConForm;

}  // namespace zavo
