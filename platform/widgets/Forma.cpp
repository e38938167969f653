/*
 * Fills the widget white, then draws a black outline whose size less one keeps the one-pixel pen
 * on the last row and column.
 */
#include "Forma.h"

#include <QPainter>

namespace zavo {

TShape::TShape(QWidget* pai) : QWidget(pai) {}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(0, 0, width() - 1, height() - 1);
}

}  // namespace zavo
