#include "CanvasQt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "Texto.h"

namespace zavo {

#if defined(_WIN32)
bool FontesDoPrograma() {
    // Once, with the Gui application made: the fonts of fontes/ beside the executable.
    static const bool carregadas = [] {
        const QDir pasta(QCoreApplication::applicationDirPath() + QStringLiteral("/fontes"));
        bool alguma = false;
        for (const QString& nome : pasta.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
            alguma |= QFontDatabase::addApplicationFont(pasta.filePath(nome)) >= 0;
        // Arial's widths, for the dialogs, where the system has no Arial (a fresh Wine prefix).
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return alguma;
    }();
    return carregadas;
}

QString FamiliaDesenhada(const QString& familia) {
    // The sheet's "Courier New" is Liberation Mono, as fontconfig gives it on Debian, and never
    // Windows' own Courier New: the sheets stay the same on every system, and Qt's offscreen
    // platform (the tool's images) sees only the fonts the program loads.
    if (FontesDoPrograma() && familia == QLatin1String("Courier New")) return QStringLiteral("Liberation Mono");
    return familia;
}
#else
bool FontesDoPrograma() {
    return true;
}

QString FamiliaDesenhada(const QString& familia) {
    return familia;
}
#endif

namespace {

QFont FonteBase(const QString& familia, bool negrito) {
    QFont f(FamiliaDesenhada(familia));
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

TCanvasQt::TCanvasQt(QPainter& pintor, double escala) : TCanvasQt(pintor) {
    if (!(escala > 0) || !std::isfinite(escala)) escala = 1;
    escala_ = escala;
    // The white cells are filled as the 1x ones lie, not as the finer glyphs would fill them.
    if (escala_ != 1) pintor_.setBackgroundMode(Qt::TransparentMode);
}

int TCanvasQt::Fino(double v) const {
    return static_cast<int>(std::lround(v * escala_));
}

void TCanvasQt::Fonte(int altura, const std::string& nome, bool negrito) {
    const QString familia = ParaQString(nome);
    if (escala_ == 1) {
        pintor_.setFont(FontePorCelula(familia, altura, negrito, pintor_.device()));
        const QFontMetrics m = pintor_.fontMetrics();
        ascendente_ = m.ascent();
        avanco_ = m.horizontalAdvance(QLatin1Char('M'));
        return;
    }
    // The grid of the 1x drawing, on a device like the 1x sheet's.
    static const QImage umPorUm(1, 1, QImage::Format_RGB32);
    const QFontMetrics m1(FontePorCelula(familia, altura, negrito, &umPorUm), &umPorUm);
    ascendente1_ = m1.ascent();
    celula1_ = m1.ascent() + m1.descent();
    avanco1_ = m1.horizontalAdvance(QLatin1Char('M'));
    // The finer font: found for the finer cell, and no wider than the finer grid's cell, or
    // neighbouring glyphs would touch.
    QFont f = FontePorCelula(familia, Fino(altura), negrito, pintor_.device());
    const int largura = std::max(1, Fino(avanco1_));
    while (f.pixelSize() > 1 && QFontMetrics(f, pintor_.device()).horizontalAdvance(QLatin1Char('M')) > largura)
        f.setPixelSize(f.pixelSize() - 1);
    pintor_.setFont(f);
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
    if (escala_ != 1) {
        TextOutFino(x, y, texto);
        return;
    }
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

void TCanvasQt::TextOutFino(int x, int y, std::string_view texto) {
    // Cut as the 1x drawing cuts, in 1x cells, at the 1x device's edge.
    const QPaintDevice* d = pintor_.device();
    if (d && avanco1_ > 0) {
        const long long resta = static_cast<long long>(std::ceil(d->width() / escala_)) - x;
        if (resta <= 0) return;
        const long long cabem = (resta + avanco1_ - 1) / avanco1_;
        if (static_cast<long long>(texto.size()) > cabem) texto = texto.substr(0, static_cast<std::size_t>(cabem));
    }
    const QString q = TextoEmCelulas(texto);
    const double n = static_cast<double>(q.size());
    pintor_.fillRect(QRect(QPoint(Fino(x), Fino(y)), QPoint(Fino(x + n * avanco1_) - 1, Fino(y + celula1_) - 1)),
                     Qt::white);
    pintor_.setPen(QPen(Qt::black, 1));
    const int base = Fino(y + ascendente1_);
    if (avanco_ * 1.0 == avanco1_ * escala_) {
        pintor_.drawText(QPoint(Fino(x), base), q);
        return;
    }
    // Glyphs narrower than the finer cell: each centred in the cell the 1x grid gives it.
    for (qsizetype i = 0; i < q.size(); ++i) {
        if (q[i] == QLatin1Char(' ')) continue;
        const double c = x + static_cast<double>(i) * avanco1_;
        const int esquerda = Fino(c), largura = Fino(c + avanco1_) - esquerda;
        pintor_.drawText(QPoint(esquerda + (largura - avanco_) / 2, base), QString(q[i]));
    }
}

void TCanvasQt::LinhaFina(int x1, int y1, int x2, int y2) {
    const int dx = x2 - x1, dy = y2 - y1;
    const int passos = std::max(std::abs(dx), std::abs(dy));
    if (dx != 0 && dy != 0) {
        // Slanted (the sheet draws none): a pen as wide as a 1x pixel.
        pintor_.setPen(QPen(Qt::black, escala_));
        const double fim = static_cast<double>(passos - 1) / passos;
        pintor_.drawLine(QPointF(x1 + 0.5, y1 + 0.5) * escala_,
                         QPointF(x1 + 0.5 + dx * fim, y1 + 0.5 + dy * fim) * escala_);
        return;
    }
    // The 1x line's pixels, from the first to the one before the end, each a finer square.
    const int ux = dx > 0 ? 1 : (dx < 0 ? -1 : 0), uy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    const int xa = x1, ya = y1, xb = x1 + ux * (passos - 1), yb = y1 + uy * (passos - 1);
    const int esquerda = std::min(xa, xb), topo = std::min(ya, yb);
    const int direita = std::max(xa, xb) + 1, base = std::max(ya, yb) + 1;
    pintor_.fillRect(QRect(QPoint(Fino(esquerda), Fino(topo)), QPoint(Fino(direita) - 1, Fino(base) - 1)), Qt::black);
}

void TCanvasQt::Linha(int x1, int y1, int x2, int y2) {
    const int dx = x2 - x1, dy = y2 - y1;
    const int passos = std::max(std::abs(dx), std::abs(dy));
    if (passos == 0) return;
    if (escala_ != 1) {
        LinhaFina(x1, y1, x2, y2);
        return;
    }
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
    return QFontInfo(QFont(FamiliaDesenhada(QStringLiteral("Courier New")))).family();
}

bool FonteMonoespacada() {
    const QFont f = FontePorCelula(QStringLiteral("Courier New"), 16, false, nullptr);
    const QFontInfo info(f);
    const QFontMetrics fm(f);
    return info.fixedPitch() && fm.horizontalAdvance(QLatin1Char('i')) == fm.horizontalAdvance(QLatin1Char('W'));
}

}  // namespace zavo
