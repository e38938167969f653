#pragma once
// An image control: holds a bitmap and paints it unscaled at its top-left corner. With no
// bitmap the control shows nothing of its own; the first drawing gives it a white bitmap of the
// control's size. On a screen of more than one device pixel per pixel, each drawing is made a
// second time on a bitmap that much finer, which is the one painted; the 1x bitmap stays the
// control's image (what is saved, copied and compared).
//
// For screen readers the control has a text (its lines, as a read-only document with a caret
// that the arrow keys move by line), given by its owner.
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

namespace zavo {

class TImagem : public QWidget {
    Q_OBJECT
public:
    explicit TImagem(QWidget* pai = nullptr);

    const QImage& Imagem() const { return imagem_; }
    bool Vazia() const { return imagem_.isNull(); }
    // The finer bitmap painted on screen, null at one device pixel per pixel.
    const QImage& ImagemFina() const { return fina_; }
    // Drops the bitmaps.
    void Esvazia();
    // The bitmap, made white at the control's size when there is none.
    QImage& Bitmap();
    // Draws on the bitmap as it stands, and on the finer one when the screen asks for it, the
    // function told how many device pixels make a pixel; a black and white bitmap stays black
    // and white.
    void Desenha(const std::function<void(QPainter&, double escala)>& desenho);
    // Turns the bitmaps black and white in place.
    void Monocromatico();

    // The text read by screen readers, lines separated by line feeds.
    const QString& Texto() const { return texto_; }
    void DefineTexto(const QString& texto);
    // The caret of that text (an offset), moved by the arrow keys a line at a time.
    int Cursor() const { return cursor_; }
    void DefineCursor(int posicao);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QImage imagem_;
    QImage fina_;
    double razaoFina_ = 1;  // device pixels per pixel of fina_
    QString texto_;
    int cursor_ = 0;
};

}  // namespace zavo
