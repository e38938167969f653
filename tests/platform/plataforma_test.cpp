// The Gui-only platform layer: text conversion, the canvas on QPainter, the sheet's bitmap.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "Apoio.h"
#include "Bitmap.h"
#include "CanvasQt.h"
#include "Erros.h"
#include "SubArq.h"
#include "Texto.h"

namespace zavo {
namespace {

// Fonts need a Gui application; one for the whole run.
void Aplicacao() {
    static int argc = 1;
    static char nome[] = "test_platform";
    static char* argv[] = {nome, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

class Plataforma : public ::testing::Test {
protected:
    void SetUp() override { Aplicacao(); }
};

const QRgb Branco = qRgb(255, 255, 255);
const QRgb Preto = qRgb(0, 0, 0);
const QRgb Cinza = qRgb(128, 128, 128);

// ---- text ----

struct CasoTexto {
    const char* nome;
    std::string cp1252;
    QString unicode;
};

class TextoTest : public Plataforma, public ::testing::WithParamInterface<CasoTexto> {};

TEST_P(TextoTest, IdaEVolta) {
    const auto& c = GetParam();
    EXPECT_EQ(ParaQString(c.cp1252), c.unicode);
    EXPECT_EQ(DeQString(c.unicode), c.cp1252);
}

INSTANTIATE_TEST_SUITE_P(Cp1252, TextoTest,
                         ::testing::Values(CasoTexto{"vazio", "", QString()},
                                           CasoTexto{"minusculasAcentuadas", "Composi\xE7\xE3o",
                                                     QStringLiteral("Composição")},
                                           CasoTexto{"maiusculasAcentuadas", "\xC1REA DE NUTRI\xC7\xC3O",
                                                     QStringLiteral("ÁREA DE NUTRIÇÃO")},
                                           CasoTexto{"foraDoLatin1", "\x80 \x93x\x94", QStringLiteral("€ “x”")},
                                           CasoTexto{"ascii", "a|b|c", QStringLiteral("a|b|c")}),
                         teste::PeloNome());

TEST_F(Plataforma, CaractereForaDaPaginaViraInterrogacao) {
    EXPECT_EQ(DeQString(QStringLiteral("a\u4e2db")), "a?b");
    EXPECT_EQ(CaractereCp1252(QChar(0x20AC)), '\x80');
    EXPECT_EQ(CaractereCp1252(QChar(0x4e2d)), '\0');
}

// ---- fonts ----

TEST_F(Plataforma, CourierNewEhLiberationMonoMonoespacada) {
    EXPECT_EQ(FamiliaCourier(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(FonteMonoespacada());
}

struct CasoFonte {
    int celula;
    int resolucao;  // dots per inch of the device
    int pixels;     // expected pixel size
};

class FonteTest : public Plataforma, public ::testing::WithParamInterface<CasoFonte> {};

TEST_P(FonteTest, TamanhoPelaCelula) {
    const auto& c = GetParam();
    QImage dispositivo(10, 10, QImage::Format_RGB32);
    dispositivo.setDotsPerMeterX(qRound(c.resolucao / 0.0254));
    dispositivo.setDotsPerMeterY(qRound(c.resolucao / 0.0254));
    for (bool negrito : {false, true}) {
        const QFont f = FontePorCelula(QStringLiteral("Courier New"), c.celula, negrito, &dispositivo);
        const QFontMetrics fm(f, &dispositivo);
        EXPECT_EQ(f.pixelSize(), c.pixels) << "bold " << negrito;
        EXPECT_EQ(fm.ascent() + fm.descent(), c.celula) << "bold " << negrito;
        EXPECT_EQ(f.bold(), negrito);
        EXPECT_EQ(f.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
    }
}

INSTANTIATE_TEST_SUITE_P(Celulas, FonteTest, ::testing::Values(CasoFonte{16, 96, 14}, CasoFonte{102, 600, 90}),
                         [](const auto& info) {
                             return "celula" + std::to_string(info.param.celula) + "a" +
                                    std::to_string(info.param.resolucao) + "dpi";
                         });

// ---- canvas ----

QImage Fundo(QRgb cor, int w = 120, int h = 60) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(cor);
    return img;
}

// `texto` written at (x, y) in the sheet's font, 16 pixels high.
void Escreve(QImage& img, int x, int y, std::string_view texto, bool negrito) {
    QPainter p(&img);
    TCanvasQt c(p);
    c.Fonte(16, "Courier New", negrito);
    c.TextOut(x, y, texto);
}

TEST_F(Plataforma, TextoOpacoPreencheACelulaAPartirDoCanto) {
    QImage img = Fundo(Cinza);
    Escreve(img, 10, 20, "   ", false);
    // Three blanks: a white cell of 3 x 8 by 16 pixels with its corner at (10, 20).
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool dentro = x >= 10 && x < 34 && y >= 20 && y < 36;
            ASSERT_EQ(img.pixel(x, y), dentro ? Branco : Cinza) << x << "," << y;
        }
}

// A text longer than the device is wide is cut where it leaves the device: the pixels that show
// are those of the whole text drawn on a wider device.
TEST_F(Plataforma, TextoAlemDaBordaNaoMudaOQueAparece) {
    std::string longo;
    for (int i = 0; i < 3000; ++i) longo += static_cast<char>('A' + i % 26);
    for (const bool negrito : {false, true}) {
        QImage estreita(703, 40, QImage::Format_RGB32), larga(30000, 40, QImage::Format_RGB32);
        estreita.fill(Qt::white);
        larga.fill(Qt::white);
        for (QImage* img : {&estreita, &larga}) Escreve(*img, 4, 1, longo, negrito);
        EXPECT_EQ(estreita, larga.copy(0, 0, 703, 40)) << negrito;
    }
}

// Every byte is one cell of the grid, also those Qt would give no cell of their own: a soft
// hyphen draws as a hyphen, a tab and the control characters as blanks, and what follows stays
// in its column, also where the text is cut at the device's edge.
TEST_F(Plataforma, CadaByteUmaCelula) {
    struct Caso {
        const char* nome;
        std::string texto;
        std::string comoSeDesenha;
    };
    const std::string moles(150, '\xAD');
    for (const Caso& c :
         {Caso{"hifen_mole",
               "C\xAD\xAD"
               "FIM",
               "C--FIM"},
          Caso{"tabulacao", "C\t\tFIM", "C  FIM"},
          Caso{"controles", std::string("C\x01\x1B\x7F\x81", 5) + "FIM", "C    FIM"},
          Caso{"nulo", std::string("C\0FIM", 5), "C FIM"},
          Caso{"cortado_na_borda", "C" + moles + "VISIBLE END", "C" + std::string(150, '-') + "VISIBLE END"}}) {
        QImage obtida(703, 40, QImage::Format_RGB32), esperada(703, 40, QImage::Format_RGB32);
        for (auto [img, texto] : {std::pair{&obtida, c.texto}, std::pair{&esperada, c.comoSeDesenha}}) {
            img->fill(Qt::white);
            QPainter p(img);
            TCanvasQt canvas(p);
            canvas.Fonte(16, "Courier New", true);
            canvas.TextOut(4, 1, texto);
        }
        EXPECT_EQ(obtida, esperada) << c.nome;
    }
    // The cut counts cells: a line of soft hyphens reaches the right edge like one of hyphens.
    QImage img(703, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        TCanvasQt canvas(p);
        canvas.Fonte(16, "Courier New", false);
        canvas.TextOut(4, 1, moles);
    }
    bool pretoNaBorda = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 692; x < 703; ++x) pretoNaBorda = pretoNaBorda || img.pixel(x, y) != Branco;
    EXPECT_TRUE(pretoNaBorda);
}

TEST_F(Plataforma, TextoPretoSemTonsDentroDaCelula) {
    QImage img = Fundo(Branco);
    Escreve(img, 4, 1, "ZAVO \xC7\xC3", true);
    int pretos = 0, topo = img.height(), base = -1, esquerda = img.width(), direita = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            ASSERT_TRUE(p == Branco || p == Preto) << x << "," << y;
            if (p == Preto) {
                ++pretos;
                topo = std::min(topo, y);
                base = std::max(base, y);
                esquerda = std::min(esquerda, x);
                direita = std::max(direita, x);
            }
        }
    EXPECT_GT(pretos, 50);
    EXPECT_GE(topo, 1);
    EXPECT_LE(base, 16);
    EXPECT_GE(esquerda, 4);
    EXPECT_LT(direita, 4 + 7 * 8);
}

struct CasoLinha {
    const char* nome;
    int x1, y1, x2, y2;
    std::vector<QPoint> pretos;
};

class LinhaTest : public Plataforma, public ::testing::WithParamInterface<CasoLinha> {};

TEST_P(LinhaTest, UmPixelSemOPontoFinal) {
    const auto& c = GetParam();
    QImage img = Fundo(Branco, 30, 30);
    {
        QPainter p(&img);
        TCanvasQt canvas(p);
        canvas.Linha(c.x1, c.y1, c.x2, c.y2);
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool esperado = std::find(c.pretos.begin(), c.pretos.end(), QPoint(x, y)) != c.pretos.end();
            ASSERT_EQ(img.pixel(x, y), esperado ? Preto : Branco) << x << "," << y;
        }
}

std::vector<QPoint> Segmento(int x1, int y1, int x2, int y2) {
    std::vector<QPoint> v;
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y) v.emplace_back(x, y);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Linhas, LinhaTest,
                         ::testing::Values(CasoLinha{"horizontal", 0, 18, 25, 18, Segmento(0, 18, 24, 18)},
                                           CasoLinha{"vertical", 5, 3, 5, 10, Segmento(5, 3, 5, 9)},
                                           CasoLinha{"daDireitaParaAEsquerda", 20, 7, 10, 7, Segmento(11, 7, 20, 7)},
                                           CasoLinha{"umPixel", 3, 3, 4, 3, {QPoint(3, 3)}},
                                           CasoLinha{"semComprimento", 8, 8, 8, 8, {}}),
                         teste::PeloNome());

// ---- the same grid on a finer device ----

class EscalaTest : public Plataforma, public ::testing::WithParamInterface<int> {};

// Cells and rules fall on the 1x ones' pixels, each a square of escala x escala: with no glyph
// drawn, the finer image is the 1x one enlarged pixel for pixel.
TEST_P(EscalaTest, CelulasERegrasNosPixelsDe1x) {
    const int e = GetParam();
    QImage um = Fundo(Cinza), fina = Fundo(Cinza, 120 * e, 60 * e);
    for (auto [img, escala] : {std::pair{&um, 1}, std::pair{&fina, e}}) {
        QPainter p(img);
        TCanvasQt c(p, escala);
        c.Fonte(16, "Courier New", false);
        c.TextOut(10, 20, "   ");
        c.Linha(0, 50, 120, 50);
        c.Linha(100, 3, 100, 10);
        c.Linha(20, 7, 10, 7);
    }
    EXPECT_EQ(fina, um.scaled(um.size() * e));
}

// Each glyph drawn in the finer square of its 1x cell, inside the row's cells; and the finer
// drawing is not the 1x one enlarged.
TEST_P(EscalaTest, CadaGlifoNaSuaCelula) {
    const int e = GetParam();
    const std::string texto = "MMWW ZAVO \xC7\xC3o|";
    const int n = static_cast<int>(texto.size());
    for (const bool negrito : {false, true}) {
        QImage um = Fundo(Branco, 200, 30), fina = Fundo(Branco, 200 * e, 30 * e);
        for (auto [img, escala] : {std::pair{&um, 1}, std::pair{&fina, e}}) {
            QPainter p(img);
            TCanvasQt c(p, escala);
            c.Fonte(16, "Courier New", negrito);
            c.TextOut(4, 1, texto);
        }
        EXPECT_NE(fina, um.scaled(um.size() * e)) << negrito;
        std::vector<int> tinta(texto.size(), 0);
        for (int y = 0; y < fina.height(); ++y)
            for (int x = 0; x < fina.width(); ++x) {
                if (fina.pixel(x, y) != Preto) continue;
                ASSERT_TRUE(y >= e && y < 17 * e && x >= 4 * e && x < (4 + 8 * n) * e) << x << "," << y;
                ++tinta[static_cast<std::size_t>((x / e - 4) / 8)];
            }
        for (std::size_t i = 0; i < texto.size(); ++i) EXPECT_EQ(tinta[i] > 0, texto[i] != ' ') << negrito << " " << i;
    }
}

// Cut at the same 1x cell as the 1x drawing, at the finer device's edge.
TEST_P(EscalaTest, CorteNaMesmaCelula) {
    const int e = GetParam();
    std::string longo;
    for (int i = 0; i < 3000; ++i) longo += static_cast<char>('A' + i % 26);
    QImage estreita = Fundo(Branco, 703 * e, 20 * e), larga = Fundo(Branco, 30000 * e, 20 * e);
    for (QImage* img : {&estreita, &larga}) {
        QPainter p(img);
        TCanvasQt c(p, e);
        c.Fonte(16, "Courier New", false);
        c.TextOut(4, 1, longo);
    }
    EXPECT_EQ(estreita, larga.copy(0, 0, 703 * e, 20 * e));
}

INSTANTIATE_TEST_SUITE_P(Escalas, EscalaTest, ::testing::Values(2, 3),
                         [](const auto& info) { return "escala" + std::to_string(info.param); });

// ---- bitmap ----

TEST_F(Plataforma, ImagemDaFichaBrancaDe703Por444) {
    const QImage img = ImagemFicha();
    EXPECT_EQ(img.size(), QSize(703, 444));
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    EXPECT_EQ(img.pixel(0, 0), Branco);
    EXPECT_EQ(img.pixel(702, 443), Branco);
}

TEST_F(Plataforma, MonocromaticoPoeEmPretoTudoQueNaoEhBranco) {
    QImage img = Fundo(Branco, 5, 2);
    img.setPixel(1, 0, qRgb(254, 254, 254));
    img.setPixel(2, 0, qRgb(255, 0, 0));
    img.setPixel(3, 0, Preto);
    img.setPixel(4, 1, qRgb(255, 255, 250));
    ParaMonocromatico(img);
    EXPECT_EQ(img.format(), QImage::Format_Mono);
    EXPECT_TRUE(Monocromatico(img));
    const QRgb esperado[2][5] = {{Branco, Preto, Preto, Preto, Branco}, {Branco, Branco, Branco, Branco, Preto}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(img.pixel(x, y), esperado[y][x]) << x << "," << y;
}

std::uint32_t Le32(const std::string& b, std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 3])) << 24;
}

TEST_F(Plataforma, SalvaBmpDeUmBitComOsMesmosPixels) {
    QImage img = ImagemFicha();
    {
        QPainter p(&img);
        TCanvasQt c(p);
        c.Fonte(16, "Courier New", true);
        c.TextOut(4, 1, "ZAVO - Tabela");
        c.Linha(0, 18, 703, 18);
        p.fillRect(600, 300, 20, 20, QColor(200, 200, 200));  // grey: black in the file
    }
    teste::PastaTemp dir;
    const QString arquivo = QString::fromStdString(dir / "ficha.bmp");
    SalvaBmp(img, arquivo.toStdString());

    const std::string b = teste::Le(arquivo.toStdString());
    ASSERT_EQ(b.size(), 39134u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(Le32(b, 2), 39134u);
    EXPECT_EQ(Le32(b, 18), 703u);
    EXPECT_EQ(Le32(b, 22), 444u);
    EXPECT_EQ(static_cast<unsigned char>(b[28]), 1);  // bits per pixel

    QImage lida(arquivo);
    ASSERT_EQ(lida.size(), img.size());
    QImage esperada = img;
    ParaMonocromatico(esperada);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ASSERT_EQ(lida.pixel(x, y), esperada.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(lida.pixel(610, 310), Preto);
    // The image given is not changed.
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
}

TEST_F(Plataforma, SalvaBmpEmCaminhoImpossivelAvisa) {
    teste::PastaTemp dir;
    const std::string caminho = dir / "nao/existe/ficha.bmp";
    try {
        SalvaBmp(ImagemFicha(), caminho);
        FAIL() << "no failure";
    } catch (const EZavo& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + caminho);
    }
}

// The window's "Salva imagem": whatever step of the write fails (through SubArq's fault seam:
// the write, fsync, close, the rename), "Cannot create file %s", the old file stays byte for byte
// and no temporary file is left; when all succeed the file is the whole BMP.
const char* etapaDaFalha = nullptr;
int FalhaNaEtapa(const char* etapa) {
    return std::string(etapa) == etapaDaFalha ? (std::string(etapa) == "grava" ? ENOSPC : EIO) : 0;
}

TEST_F(Plataforma, SalvaBmpQueFalhaDeixaOAntigo) {
    teste::PastaTemp dir;
    const std::string caminho = dir / "ficha.bmp";
    teste::Grava(caminho, "antigo");
    for (const char* etapa : {"cria", "grava", "fsync", "fecha", "renomeia"}) {
        etapaDaFalha = etapa;
        DefineFalhaSubArq(FalhaNaEtapa);
        try {
            SalvaBmp(ImagemFicha(), caminho);
            ADD_FAILURE() << etapa << ": no failure";
        } catch (const EZavo& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file " + caminho) << etapa;
        }
        DefineFalhaSubArq(nullptr);
        EXPECT_EQ(teste::Le(caminho), "antigo") << etapa;
        EXPECT_EQ(dir.Nomes(), std::vector<std::string>{"ficha.bmp"}) << etapa;
    }
    SalvaBmp(ImagemFicha(), caminho);
    const QByteArray bmp = BytesBmp(ImagemFicha());
    EXPECT_EQ(teste::Le(caminho), bmp.toStdString());
    EXPECT_EQ(dir.Nomes(), std::vector<std::string>{"ficha.bmp"});
}

}  // namespace
}  // namespace zavo
