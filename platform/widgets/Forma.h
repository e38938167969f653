#pragma once
// The platform's default shape: a white rectangle with a black one-pixel outline.
#include <QWidget>

namespace zavo {

class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* pai = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;
};

}  // namespace zavo
