#include "CanvasQt.h"

#include <algorithm>
#include <cstdlib>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include "Texto.h"

namespace zavo {

namespace {

QFont FonteBase(const QString& familia, bool negrito) {
    QFont f(familia);
    f.setBold(negrito);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setKerning(false);
    return f;
}

int Celula(QFont f, int pixels, const QPaintDevice* dispositivo) {
    f.setPixelSize(pixels);
    const QFontMetrics fm = dispositivo ? QFontMetrics(f, dispositivo) : QFontMetrics(f);
    return fm.ascent() + fm.descent();
}

}  // namespace

QFont FontePorCelula(const QString& familia, int altura, bool negrito, const QPaintDevice* dispositivo) {
    QFont f = FonteBase(familia, negrito);
    if (altura < 1) altura = 1;
    // The cell grows with the pixel size: a binary search for the largest size that fits.
    int baixo = 1, alto = altura;
    while (baixo < alto) {
        const int meio = (baixo + alto + 1) / 2;
        if (Celula(f, meio, dispositivo) <= altura)
            baixo = meio;
        else
            alto = meio - 1;
    }
    f.setPixelSize(baixo);
    return f;
}

TCanvasQt::TCanvasQt(QPainter& pintor) : pintor_(pintor) {
    pintor_.setRenderHint(QPainter::Antialiasing, false);
    pintor_.setRenderHint(QPainter::TextAntialiasing, false);
    pintor_.setBackgroundMode(Qt::OpaqueMode);
    pintor_.setBackground(Qt::white);
    pintor_.setBrush(Qt::NoBrush);
    pintor_.setPen(QPen(Qt::black, 1));
    ascendente_ = pintor_.fontMetrics().ascent();
    avanco_ = 0;  // no cut until a font is chosen
}

void TCanvasQt::Fonte(int altura, const std::string& nome, bool negrito) {
    pintor_.setFont(FontePorCelula(ParaQString(nome), altura, negrito, pintor_.device()));
    const QFontMetrics m = pintor_.fontMetrics();
    ascendente_ = m.ascent();
    avanco_ = m.horizontalAdvance(QLatin1Char('M'));
}

QString TextoEmCelulas(std::string_view texto) {
    QString q = ParaQString(texto);
    // Qt gives these no cell of their own (a tab jumps to a stop, a soft hyphen and the control
    // characters take no width), yet every byte of the sheet is one cell of its grid.
    for (QChar& c : q) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            c = QLatin1Char(' ');
        else if (u == 0xAD)
            c = QLatin1Char('-');
    }
    return q;
}

void TCanvasQt::TextOut(int x, int y, std::string_view texto) {
    // What falls beyond the device's right edge is lost anyway; leaving it out keeps a
    // name of millions of characters from costing seconds and hundreds of megabytes.
    const QPaintDevice* d = pintor_.device();
    if (d && avanco_ > 0) {
        const long long resta = static_cast<long long>(d->width()) - x;
        if (resta <= 0) return;
        const long long cabem = (resta + avanco_ - 1) / avanco_;
        if (static_cast<long long>(texto.size()) > cabem) texto = texto.substr(0, static_cast<std::size_t>(cabem));
    }
    pintor_.setPen(QPen(Qt::black, 1));
    pintor_.drawText(QPoint(x, y + ascendente_), TextoEmCelulas(texto));
}

void TCanvasQt::Linha(int x1, int y1, int x2, int y2) {
    const int dx = x2 - x1, dy = y2 - y1;
    const int passos = std::max(std::abs(dx), std::abs(dy));
    if (passos == 0) return;
    pintor_.setPen(QPen(Qt::black, 1));
    if (passos == 1) {
        pintor_.drawPoint(x1, y1);
        return;
    }
    // One step short along the longer axis, as the end point is not part of the line.
    const double fim = static_cast<double>(passos - 1) / passos;
    pintor_.drawLine(QPointF(x1, y1), QPointF(x1 + dx * fim, y1 + dy * fim));
}

QString FamiliaCourier() {
    return QFontInfo(QFont(QStringLiteral("Courier New"))).family();
}

bool FonteMonoespacada() {
    const QFont f = FontePorCelula(QStringLiteral("Courier New"), 16, false, nullptr);
    const QFontInfo info(f);
    const QFontMetrics fm(f);
    return info.fixedPitch() && fm.horizontalAdvance(QLatin1Char('i')) == fm.horizontalAdvance(QLatin1Char('W'));
}

}  // namespace zavo
