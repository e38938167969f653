#include "Imagem.h"

#include <QPainter>

#include "Bitmap.h"

namespace zavo {

TImagem::TImagem(QWidget* pai) : QWidget(pai) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TImagem::Esvazia() {
    imagem_ = QImage();
    update();
}

QImage& TImagem::Bitmap() {
    if (imagem_.isNull()) imagem_ = ImagemBranca(width(), height());
    return imagem_;
}

void TImagem::Desenha(const std::function<void(QPainter&)>& desenho) {
    QImage& bitmap = Bitmap();
    const bool mono = zavo::Monocromatico(bitmap);
    // QPainter does not draw on one-bit images: draw on a colour copy and threshold it again.
    QImage alvo = mono ? bitmap.convertToFormat(QImage::Format_RGB32) : std::move(bitmap);
    struct Devolve {
        QImage& alvo;
        QImage& bitmap;
        bool mono;
        ~Devolve() {
            if (mono) ParaMonocromatico(alvo);
            bitmap = std::move(alvo);
        }
    } devolve{alvo, bitmap, mono};
    {
        QPainter pintor(&alvo);
        desenho(pintor);
    }
    update();
}

void TImagem::Monocromatico() {
    ParaMonocromatico(Bitmap());
    update();
}

void TImagem::paintEvent(QPaintEvent*) {
    if (imagem_.isNull()) return;
    QPainter pintor(this);
    pintor.drawImage(0, 0, imagem_);
}

}  // namespace zavo
