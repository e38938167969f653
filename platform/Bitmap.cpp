#include "Bitmap.h"

#include <QBuffer>
#include <QImageWriter>

#include <string_view>

#include "Erros.h"
#include "FicUnit.h"
#include "Saida.h"
#include "Texto.h"

namespace zavo {

QImage ImagemBranca(int largura, int altura) {
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    return imagem;
}

QImage ImagemFicha() {
    const int p = Arredonda(ResTel);
    return ImagemBranca(MilPix(p, 190), MilPix(p, 120));
}

bool Monocromatico(const QImage& imagem) {
    return imagem.format() == QImage::Format_Mono;
}

void ParaMonocromatico(QImage& imagem) {
    if (imagem.isNull()) return;
    // Qt's own conversion to Format_Mono thresholds (light grey would turn white); here only
    // white stays white: a mask with a bit set for each white pixel, read as index 1 = white.
    const QImage origem = imagem.convertToFormat(QImage::Format_RGB32);
    QImage mono = origem.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskInColor).convertToFormat(QImage::Format_Mono);
    mono.setColorCount(2);
    mono.setColor(0, qRgb(0, 0, 0));
    mono.setColor(1, qRgb(255, 255, 255));
    imagem = mono;
}

QByteArray BytesBmp(const QImage& imagem) {
    QImage mono = imagem;
    if (!Monocromatico(mono)) ParaMonocromatico(mono);
    QByteArray bytes;
    if (mono.isNull()) return bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    QImageWriter escritor(&buffer, "bmp");
    if (!escritor.write(mono)) return {};
    buffer.close();
    return bytes;
}

void SalvaBmp(const QImage& imagem, const std::string& caminho) {
    // Encoded whole in memory first, then written as every output the user names is: a file
    // replaced only when every step succeeded, a FIFO or a device streamed into.
    const QByteArray bytes = BytesBmp(imagem);
    if (bytes.isEmpty() ||
        !GravaSaida(caminho, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))).empty())
        ErroCriar(caminho);
}

}  // namespace zavo
