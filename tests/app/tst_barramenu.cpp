// The menu bars show where the keyboard is: Alt puts the first item in view as chosen, Right the
// next one, on the display's own pixels under X11 (the bar's painting elsewhere).
#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

#include "Aplicacao.h"
#include "ProgramaTeste.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

// The bar as the display shows it: the screen's pixels under X11, the bar's painting elsewhere
// (the offscreen platform has no screen to read).
QImage NaTela(QMenuBar* barra) {
    QImage imagem;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QPoint canto = barra->mapToGlobal(QPoint(0, 0));
        imagem = barra->screen()->grabWindow(0, canto.x(), canto.y(), barra->width(), barra->height()).toImage();
    } else {
        imagem = barra->grab().toImage();
    }
    return imagem.convertToFormat(QImage::Format_RGB32);
}

bool IguaisEm(const QImage& a, const QImage& b, const QRect& r) {
    return a.copy(r) == b.copy(r);
}

// Where ZAVO_CAPTURAS names a folder, the bar goes there for a person to see.
void Captura(const QImage& imagem, const QString& nome) {
    const QString pasta = qEnvironmentVariable("ZAVO_CAPTURAS");
    if (!pasta.isEmpty()) imagem.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

}  // namespace

class TesteBarraMenu : public TesteComPrograma {
    Q_OBJECT

    QTemporaryDir configuracao;

    // Alt, then Right: the first item and then the second changes its pixels, and only it; Escape
    // gives the bar back as it was.
    static void Percorre(QWidget* janela, QMenuBar* barra, const QString& nome) {
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela));
        const QList<QAction*> itens = barra->actions();
        QVERIFY(itens.size() >= 3);
        const QRect primeiro = barra->actionGeometry(itens[0]);
        const QRect segundo = barra->actionGeometry(itens[1]);
        const QRect terceiro = barra->actionGeometry(itens[2]);
        const QSize tamanho = barra->size();
        QImage antes;
        // Painted once the window is on the display.
        QTRY_VERIFY((antes = NaTela(barra)).size() == tamanho && antes == NaTela(barra));
        Captura(antes, nome + QStringLiteral("-antes"));

        QTest::keyClick(janela, Qt::Key_Alt);
        QCOMPARE(barra->activeAction(), itens[0]);
        QImage agora;
        const auto noPrimeiro = [&] {
            agora = NaTela(barra);
            return !IguaisEm(agora, antes, primeiro);
        };
        const bool realcouPrimeiro = QTest::qWaitFor(noPrimeiro, 5000);
        Captura(agora, nome + QStringLiteral("-alt"));
        QVERIFY2(realcouPrimeiro, "Alt: the first item looks as before");
        QVERIFY(IguaisEm(agora, antes, segundo));
        QVERIFY(IguaisEm(agora, antes, terceiro));

        QTest::keyClick(barra, Qt::Key_Right);
        QCOMPARE(barra->activeAction(), itens[1]);
        const auto noSegundo = [&] {
            agora = NaTela(barra);
            return !IguaisEm(agora, antes, segundo) && IguaisEm(agora, antes, primeiro);
        };
        const bool realcouSegundo = QTest::qWaitFor(noSegundo, 5000);
        Captura(agora, nome + QStringLiteral("-direita"));
        QVERIFY2(realcouSegundo, "Right: the highlight did not move to the second item");
        QVERIFY(IguaisEm(agora, antes, terceiro));
        QCOMPARE(barra->size(), tamanho);

        QTest::keyClick(barra, Qt::Key_Escape);
        QTRY_VERIFY(!barra->activeAction());
        QTRY_COMPARE(NaTela(barra), antes);
    }

private slots:
    void initTestCase() {
        QVERIFY(ConfiguracaoEm(configuracao));
        QVERIFY(programa.Abre({Alimento("ARROZ", "01"), Alimento("FEIJAO", "02")}, {"01|Cereais", "02|Leguminosas"}));
        Liga();
    }
    void cleanupTestCase() { Desliga(); }

    void janelaPrincipal() { Percorre(form, form->menuBar(), QStringLiteral("barra-principal")); }

    void listaDeAlimentos() {
        lista->PriAti = true;
        lista->LisIng = form->LisIng.get();
        lista->ChaIng = form->ChaIng.get();
        lista->PosIng = 0;
        lista->show();
        Percorre(lista, lista->MainMenu1, QStringLiteral("barra-lista"));
        lista->Retorna1->trigger();
        QVERIFY(!lista->isVisible());
    }

    void dialogoDePalavras() {
        palavras->show();
        Percorre(palavras, palavras->MainMenu1, QStringLiteral("barra-palavras"));
        palavras->Cancel1->trigger();
        QVERIFY(!palavras->isVisible());
    }
};

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    TesteBarraMenu teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_barramenu.moc"
