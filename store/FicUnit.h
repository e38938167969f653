#pragma once
// The food sheet: geometry in millimetres, rows, and drawing through a canvas interface.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "LisLin.h"
#include "Tabela.h"

namespace zavo {

// What the sheet draws on: the screen image, the printer's page, a text recorder.
class TCanvas {
public:
    virtual ~TCanvas() = default;
    // Font by cell height (ascent + descent, in device pixels), name and style.
    virtual void Fonte(int altura, const std::string& nome, bool negrito) = 0;
    // Opaque text (white cells) with its top-left corner at (x, y); CP1252 text.
    virtual void TextOut(int x, int y, std::string_view texto) = 0;
    // One-pixel black line from (x1, y1) to (x2, y2), the end point not drawn.
    virtual void Linha(int x1, int y1, int x2, int y2) = 0;
};

constexpr double ResTel = 93.98;  // screen resolution, pixels per inch
int MilPix(int pixelsPorPolegada, double milimetros);
// Round to nearest, halves to even.
int Arredonda(double valor);

// The program's web address after "VISITE NOSSO SITE : " (a build setting).
const std::string& SitePrograma();

// What one drawing of the sheet needs: the table (read, never kept), the food on show and the
// platform's facts.
struct TFicha {
    const TTabela* Tabela = nullptr;
    int PosIng = 0;
    char SeparadorDecimal = ',';
    std::string Site;
    // The printer's resolution, called only when drawing off screen.
    std::function<double()> ResImp;
};

// Draws the sheet of the table's LisIng line PosIng (a table without group lists has no group
// row); returns PosGru (the group lookup's index).
int DesFic(const TFicha& ficha, bool naTela, TCanvas& canvas, double porcao);

// A canvas that records the text rows (for the command-line tool and tests).
class TCanvasTexto : public TCanvas {
public:
    struct Texto {
        int x, y;
        std::string texto;
        bool negrito;
        int altura;
    };
    struct Regra {
        int x1, y1, x2, y2;
    };
    void Fonte(int altura, const std::string& nome, bool negrito) override;
    void TextOut(int x, int y, std::string_view texto) override;
    void Linha(int x1, int y1, int x2, int y2) override;
    const std::vector<Texto>& Textos() const { return textos_; }
    const std::vector<Regra>& Regras() const { return regras_; }
    // The font in use now.
    int Altura() const { return altura_; }
    const std::string& NomeFonte() const { return nome_; }
    bool Negrito() const { return negrito_; }
    // The rows in drawing order, trailing blanks kept.
    std::vector<std::string> Linhas() const;

private:
    std::vector<Texto> textos_;
    std::vector<Regra> regras_;
    int altura_ = 0;
    bool negrito_ = false;
    std::string nome_;
};

// The sheet's text rows as DesFic draws them on screen (code page 1252, trailing blanks kept),
// recorded by a TCanvasTexto. `zavo-dados ficha` prints them; the main window copies them.
std::vector<std::string> LinhasFicha(const TFicha& ficha, double porcao);
// Those rows in UTF-8, each ended by a line feed: the sheet as text, as `zavo-dados ficha`
// writes it to a file or a pipe.
std::string TextoFicha(const std::vector<std::string>& linhas);

}  // namespace zavo
