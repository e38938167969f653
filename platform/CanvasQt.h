#pragma once
// The sheet's canvas on a QPainter: the screen image, the printer's page, image files.
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "FicUnit.h"

class QPainter;
class QPaintDevice;

namespace zavo {

class TCanvasQt : public TCanvas {
public:
    explicit TCanvasQt(QPainter& pintor);
    // The same drawing on a device `escala` times finer (a screen's device pixel ratio): every
    // cell, rule and cut of the grid is where the 1x drawing puts it, times `escala`, while the
    // glyphs come from a font found for the finer cell. Positions and heights given to the
    // canvas stay in 1x pixels.
    TCanvasQt(QPainter& pintor, double escala);
    // Font whose cell (ascent + descent) is the given height on the painter's device.
    void Fonte(int altura, const std::string& nome, bool negrito) override;
    // Opaque: black text on white cells, the cell's top-left corner at (x, y).
    void TextOut(int x, int y, std::string_view texto) override;
    // One-pixel black pen, the end point left out.
    void Linha(int x1, int y1, int x2, int y2) override;

private:
    int Fino(double v) const;
    void TextOutFino(int x, int y, std::string_view texto);
    void LinhaFina(int x1, int y1, int x2, int y2);

    QPainter& pintor_;
    double escala_ = 1;
    int ascendente_ = 0;
    int avanco_ = 0;  // the monospaced font's cell width, in device pixels
    // Finer than 1x: the 1x font's ascent, cell height and width, which place every cell.
    int ascendente1_ = 0;
    int celula1_ = 0;
    int avanco1_ = 0;
};

// The font of that family whose cell is `altura` device pixels on the device: the largest
// pixel size whose ascent + descent does not pass the height (equal to it where one exists).
// Whole-pixel advances, no antialiasing.
QFont FontePorCelula(const QString& familia, int altura, bool negrito, const QPaintDevice* dispositivo);

// The text as the sheet's grid draws it: one character a byte, each taking one cell.
QString TextoEmCelulas(std::string_view texto);

// The fonts shipped beside the program (on Windows: the Liberation fonts in the folder fontes),
// loaded at the first call; whether any was. Elsewhere the system's own serve.
bool FontesDoPrograma();
// The family a font name of the sheet is drawn with.
QString FamiliaDesenhada(const QString& familia);

// The family that "Courier New" resolves to, and whether it is monospaced.
QString FamiliaCourier();
bool FonteMonoespacada();

}  // namespace zavo
