#pragma once
// The sheet's image: a white bitmap of 190 x 120 mm at the screen resolution, its black and
// white form and its one-bit BMP file.
#include <QByteArray>
#include <QImage>
#include <string>

namespace zavo {

// White bitmap (Format_RGB32) of the given size.
QImage ImagemBranca(int largura, int altura);
// White bitmap of the sheet on screen: 703 x 444.
QImage ImagemFicha();

// Black and white in place: every pixel that is not pure white turns black; the result is
// Format_Mono (index 0 black, 1 white).
void ParaMonocromatico(QImage& imagem);
bool Monocromatico(const QImage& imagem);

// The bytes of a one-bit BMP (a copy turned black and white first when it is not); empty when
// it cannot be encoded.
QByteArray BytesBmp(const QImage& imagem);
// Writes a one-bit BMP through a temporary file beside it, renamed over the file only when
// whole (SubArq): on any failure the old file stays. Throws "Cannot create file %s" then.
void SalvaBmp(const QImage& imagem, const std::string& caminho);

}  // namespace zavo
