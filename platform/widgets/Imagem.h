#pragma once
// An image control: holds a bitmap and paints it unscaled at its top-left corner. With no
// bitmap the control shows nothing of its own; the first drawing gives it a white bitmap of the
// control's size.
#include <QImage>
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
    // Drops the bitmap.
    void Esvazia();
    // The bitmap, made white at the control's size when there is none.
    QImage& Bitmap();
    // Draws on the bitmap as it stands; a black and white bitmap stays black and white.
    void Desenha(const std::function<void(QPainter&)>& desenho);
    // Turns the bitmap black and white in place.
    void Monocromatico();

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QImage imagem_;
};

}  // namespace zavo
