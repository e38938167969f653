// The sheet on X11 (Xvfb) at the screen's device pixel ratio: run once at QT_SCALE_FACTOR=2 and
// once at 1. Shown at the screen's own pixels, in the 1x layout; saved, copied and compared as
// the 1x image, which `zavo-dados imagem` draws.
#include <QFileDialog>
#include <QPainter>
#include <QProcess>
#include <QtTest>

#include <cstdlib>

#include "ProgramaTeste.h"
#include "Aplicacao.h"
#include "CanvasQt.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

const QString ZavoDados = QStringLiteral(ZAVO_BIN_DIR "/tools/zavo-dados");

// Saves a picture for a person to look at, when ZAVO_CAPTURAS names a folder.
void Captura(const QImage& img, const QString& nome) {
    if (const char* pasta = std::getenv("ZAVO_CAPTURAS"))
        img.save(QString::fromLocal8Bit(pasta) + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

QImage Rgb(const QImage& img) {
    return img.convertToFormat(QImage::Format_RGB32);
}

// The rows of the sheet's text cells (row r spans 18r - 17 ... 18r - 2 at 1x), in 1x pixels.
bool NaCelula(int y) {
    const int r = (y + 17) / 18;
    return r >= 1 && y >= 18 * r - 17 && y <= 18 * r - 2;
}

}  // namespace

class TesteFichaHiDpi : public TesteComRelatos {
    Q_OBJECT

    QTemporaryDir saidas;
    double razao = 1;

    void Abre() {
        QVERIFY(programa.Abre({Alimento("MACA FUJI", "01"), Alimento("ARROZ POLIDO", "02", "358")},
                              {"01|Frutas", "02|Cereais"}));
        Liga();
        razao = form->Image1->devicePixelRatioF();
        QCOMPARE(razao, qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                            : 1.0);
    }

    // What `zavo-dados imagem` writes for the first food.
    QByteArray DaFerramenta(const QString& nome, const QString& porcao = QStringLiteral("100")) {
        const QString saida = saidas.filePath(nome);
        QProcess p;
        p.start(ZavoDados, {QStringLiteral("imagem"), pasta->Dados(""), QStringLiteral("--indice"), QStringLiteral("0"),
                            QStringLiteral("--porcao"), porcao, saida});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            qWarning("zavo-dados imagem: %s", p.readAllStandardError().constData());
        return Conteudo(saida);
    }

    // The sheet as the window paints it, at the screen's pixels.
    QImage Mostrada() {
        QImage img = Rgb(form->Image1->grab().toImage());
        img.setDevicePixelRatio(1);  // compared pixel for pixel
        return img;
    }

    // The sheet drawn afresh at the screen's pixels, on white.
    QImage Fresca(double porcao) {
        QImage img(form->Image1->Imagem().size() * razao, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        TCanvasQt canvas(p, razao);
        form->DesFic(true, canvas, porcao);
        return img;
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X11 display (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
        QVERIFY(saidas.isValid());
    }

    // At 1x the screen shows the tool's image; finer, the screen's pixels hold text drawn at
    // them: the same cells and rules, doubled, and glyphs that are not 1x pixels doubled.
    void mostradaNosPixelsDaTela() {
        Abre();
        const QImage daFerramenta = Rgb(QImage::fromData(DaFerramenta(QStringLiteral("ficha.png"))));
        QVERIFY(!daFerramenta.isNull());
        QCOMPARE(Rgb(form->Image1->Imagem()), daFerramenta);
        const QImage mostrada = Mostrada();
        Captura(mostrada, QStringLiteral("ficha-escala-%1").arg(razao));
        if (razao == 1) {
            QCOMPARE(mostrada, daFerramenta);
            QVERIFY(form->Image1->ImagemFina().isNull());
            return;
        }
        QCOMPARE(mostrada.size(), daFerramenta.size() * razao);
        // The rules where the 1x ones are, each as thick as a 1x pixel.
        std::vector<int> dobradas;
        for (int y : Regras(daFerramenta))
            for (int i = 0; i < razao; ++i) dobradas.push_back(y * int(razao) + i);
        QCOMPARE(Regras(mostrada), dobradas);
        // Ink only inside the 1x text cells; and of the blocks of razao x razao pixels that hold
        // ink there, fewer than half are of one colour (all of them would be, doubled).
        const int k = int(razao);
        int comTinta = 0, uniformes = 0;
        for (int by = 0; by < daFerramenta.height(); ++by) {
            const bool regra = std::find(dobradas.begin(), dobradas.end(), by * k) != dobradas.end();
            if (regra) continue;
            for (int bx = 0; bx < daFerramenta.width(); ++bx) {
                int pretos = 0;
                for (int dy = 0; dy < k; ++dy)
                    for (int dx = 0; dx < k; ++dx) pretos += (mostrada.pixel(bx * k + dx, by * k + dy) & 0xffffff) == 0;
                if (pretos == 0) continue;
                QVERIFY2(NaCelula(by) && bx >= 4, qPrintable(QStringLiteral("ink at %1,%2").arg(bx).arg(by)));
                ++comTinta;
                uniformes += pretos == k * k;
            }
        }
        QVERIFY(comTinta > 1000);
        QVERIFY2(uniformes * 2 < comTinta, qPrintable(QStringLiteral("%1 of %2 uniform").arg(uniformes).arg(comTinta)));
        // What is shown is the finer bitmap, which is the sheet drawn afresh at those pixels.
        QCOMPARE(mostrada, Rgb(form->Image1->ImagemFina()));
        QCOMPARE(mostrada, Fresca(100));
        QVERIFY(erros.isEmpty());
    }

    // A new portion is drawn over the sheet as it stands, at 1x and at the screen's pixels
    // alike: the same as a sheet drawn afresh for that portion.
    void porcaoPorCima() {
        Abre();
        QuandoAtivo<TCadQuaForm>([](TCadQuaForm* d) {
            QTRY_VERIFY(d->PesLiqMaskEdit->hasFocus());
            QTest::keyClicks(d->PesLiqMaskEdit, QStringLiteral("25,5"));
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        });
        form->Teste1->trigger();
        QCOMPARE(form->GraPor, 25.5);
        QCOMPARE(Rgb(form->Image1->Imagem()),
                 Rgb(QImage::fromData(DaFerramenta(QStringLiteral("porcao.png"), QStringLiteral("25,5")))));
        QCOMPARE(Mostrada(), Fresca(25.5));
        QVERIFY(erros.isEmpty());
    }

    // "&Salva imagem" writes the 1x BMP, byte for byte the tool's, whatever the screen; the
    // sheet on screen stays as it was.
    void bmpComoA1x() {
        Abre();
        const QImage antes = Mostrada();
        const QString nome = saidas.filePath(QStringLiteral("salva.bmp"));
        bool visto = false;
        QuandoModal<QFileDialog>([&](QFileDialog* d) {
            visto = true;
            d->selectFile(nome);
            static_cast<QDialog*>(d)->accept();
        });
        form->Image2->trigger();
        QVERIFY(visto);
        const QByteArray salvo = Conteudo(nome);
        QVERIFY(!salvo.isEmpty());
        QCOMPARE(salvo, DaFerramenta(QStringLiteral("ficha.bmp")));
        QCOMPARE(Mostrada(), antes);
        QVERIFY(erros.isEmpty());
    }
};

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    TesteFichaHiDpi teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_fichahidpi.moc"
