/*
 * Draws a food's composition sheet as rows of text and horizontal rules on any TCanvas, every
 * length turned from millimetres into device pixels at one resolution. DesFic reads the food's
 * line, takes the screen's or the printer's resolution, and lays the rows out through Folha:
 * title, name (wrapped once), scientific name, an optional group, the portion heading, one row per
 * nutrient, observations and the footer. TCanvasTexto records these calls instead of drawing;
 * LinhasFicha uses it to collect the rows, and TextoFicha turns them into UTF-8 text.
 */
#include "FicUnit.h"

#include <cfenv>
#include <climits>
#include <cmath>

#include "CodPag.h"
#include "EstDadUnit.h"
#include "Erros.h"
#include "NumUnit.h"
#include "Nutrientes.h"
#include "Registro.h"
#include "StrUnit.h"

namespace zavo {

namespace {

// Whole pixels from a floating-point length, halves to even. A length that is no finite
// number in range (a printer that reports 0 mm across) fails instead of drawing nonsense.
int ArredondaLongo(long double valor) {
    // std::nearbyint follows the current rounding mode, so the mode is set to nearest for the call
    // and the caller's mode is restored afterwards: 2.5 gives 2 and 3.5 gives 4.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyint(valor);
    std::fesetround(modo);
    // NaN, infinity and values past int's range are refused before the cast, since converting such
    // a value to int is undefined behaviour.
    if (!std::isfinite(r) || r < static_cast<long double>(INT_MIN) || r > static_cast<long double>(INT_MAX))
        throw EZavo("Invalid floating point operation");
    return static_cast<int>(r);
}

constexpr const char* kFonte = "Courier New";
constexpr int kLarguraNome = 100;

const std::string kTitulo = "ZAVO - Estudo Nacional de Despesa Familiar - Tabela de Composi\xE7\xE3o de Alimentos";
const std::string kAlimento = "Alimento : ";
const std::string kNomeCientifico =
    "Nome cient\xED"
    "fico : ";
const std::string kGrupo = "Grupo : ";
const std::string kCabecalho = "Composi\xE7\xE3o do alimento por ";
const std::string kGramas = " gramas de parte comest\xEDvel.";
const std::string kRodape1 = "MERALDA - SOFTWARE PARA ESTUDANTES E PROFISSIONAIS DA \xC1REA DE NUTRI\xC7\xC3O.";
const std::string kRodape2 = "VISITE NOSSO SITE : ";

// Rows of text and the rules under them, in device pixels.
class Folha {
public:
    // The row height L_ is 4.8 mm, the font 0.9 of it, the left margin 0.2 of it and the rules 190
    // mm long; at 96 ppi, L_ = 96 × 4.8 / 25.4 = 18.14 → 18, F_ = 16.2 → 16, X_ = 3.6 → 4 and W_ =
    // 718.1 → 718.
    Folha(TCanvas& canvas, int ppi)
        : canvas_(canvas),
          L_(MilPix(ppi, 120.0 / 25)),
          F_(Arredonda(0.9 * L_)),
          X_(Arredonda(0.2 * L_)),
          W_(MilPix(ppi, 190)) {}

    void Estilo(bool negrito) { canvas_.Fonte(F_, kFonte, negrito); }
    // Row r's text starts 0.95 of a row above r × L_, where row r's rule lies; at L_ = 18, row 1's
    // top is 0.9 → 1 and its rule is at 18.
    void Escreve(int r, std::string_view texto) { canvas_.TextOut(X_, Arredonda((r - 0.95) * L_), texto); }
    void Regra(int r) { canvas_.Linha(0, r * L_, W_, r * L_); }

private:
    TCanvas& canvas_;
    int L_, F_, X_, W_;
};

}  // namespace

int Arredonda(double valor) {
    return ArredondaLongo(valor);
}

int MilPix(int pixelsPorPolegada, double milimetros) {
    return ArredondaLongo(static_cast<long double>(pixelsPorPolegada) * milimetros / 25.4L);
}

const std::string& SitePrograma() {
    static const std::string site = ZAVO_SITE;
    return site;
}

int DesFic(const TFicha& ficha, bool naTela, TCanvas& canvas, double porcao) {
    // The line first: an empty table fails before anything is drawn.
    const TTabela& tabela = *ficha.Tabela;
    if (!tabela.LisIng) ErroIndice(ficha.PosIng);
    const std::string linha(tabela.LisIng->Get(ficha.PosIng));

    // On screen, ResTel rounds to 94 pixels per inch.
    const int ppi = naTela ? Arredonda(ResTel) : Arredonda(ficha.ResImp());
    Folha folha(canvas, ppi);

    folha.Estilo(true);
    folha.Escreve(1, kTitulo);
    folha.Estilo(false);
    folha.Regra(1);

    int r = 2;
    const std::string nome = kAlimento + std::string(CamTex(kCampoNome, linha));
    // The limit counts the "Alimento : " prefix; a longer line breaks at its last blank before
    // byte 100, dropping that blank, and the rest goes on the next row whatever its length: a
    // blank at 95 gives bytes 0–94, then 96 onwards.
    if (nome.size() <= static_cast<std::size_t>(kLarguraNome)) {
        folha.Escreve(r, nome);
    } else {
        // The prefix holds blanks, so there is always one to break at.
        const auto k = nome.rfind(' ', kLarguraNome - 1);
        folha.Escreve(r, std::string_view(nome).substr(0, k));
        ++r;
        folha.Escreve(r, std::string_view(nome).substr(k + 1));
    }

    ++r;
    folha.Escreve(r, kNomeCientifico + std::string(CamTex(kCampoNomeCientifico, linha)));

    int PosGru = 0;
    // The group row appears only when GrupoDe finds the food's group; PosGru is returned as it
    // stands after the call.
    if (GrupoDe(tabela, linha, PosGru)) {
        ++r;
        folha.Escreve(r, kGrupo + CamReg(*tabela.LisGru, PosGru, kGrupoNome));
    }

    ++r;
    folha.Escreve(r, kCabecalho + FormataGeral(porcao, ficha.SeparadorDecimal) + kGramas + RepTex(" ", 9));
    folha.Regra(r);

    for (const TNutriente& n : Nutrientes()) {
        ++r;
        folha.Escreve(r, n.Rotulo + ValorNaFicha(n, linha, porcao));
    }
    ++r;
    folha.Escreve(r, Observacoes().Rotulo + std::string(CamTex(Observacoes().Campo, linha)));
    folha.Regra(r);

    folha.Estilo(true);
    ++r;
    folha.Escreve(r, kRodape1);
    ++r;
    folha.Escreve(r, kRodape2 + ficha.Site);
    folha.Estilo(false);
    folha.Regra(r);
    return PosGru;
}

void TCanvasTexto::Fonte(int altura, const std::string& nome, bool negrito) {
    altura_ = altura;
    nome_ = nome;
    negrito_ = negrito;
}

// Each recorded text takes the font from the last Fonte call, so Fonte must come before the text
// it applies to; before any call, the height is 0 and the text is not bold.
void TCanvasTexto::TextOut(int x, int y, std::string_view texto) {
    textos_.push_back({x, y, std::string(texto), negrito_, altura_});
}

void TCanvasTexto::Linha(int x1, int y1, int x2, int y2) {
    regras_.push_back({x1, y1, x2, y2});
}

std::vector<std::string> TCanvasTexto::Linhas() const {
    std::vector<std::string> linhas;
    linhas.reserve(textos_.size());
    for (const auto& t : textos_) linhas.push_back(t.texto);
    return linhas;
}

std::vector<std::string> LinhasFicha(const TFicha& ficha, double porcao) {
    TCanvasTexto canvas;
    // naTela is true, so ResImp is never called; the returned PosGru is discarded.
    DesFic(ficha, true, canvas, porcao);
    return canvas.Linhas();
}

std::string TextoFicha(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& linha : linhas) {
        texto += Cp1252ParaUtf8(linha);
        texto += '\n';
    }
    return texto;
}

}  // namespace zavo
