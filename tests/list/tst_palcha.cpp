// The keyword dialog: its field, its three results and its look.
#include <QAction>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "ApoioLista.h"
#include "PalChaUnit.h"

using namespace zavo;
using namespace zavo::teste;

class TesteDialogoPalavras : public QObject {
    Q_OBJECT

private:
    // Shows the dialog modally and runs acao once it is active; gives the modal result.
    static int Executa(TPalChaForm& d, std::function<void()> acao) {
        QTimer::singleShot(0, &d, [&d, acao] {
            if (!QTest::qWaitForWindowActive(&d)) {
                d.done(-1);
                return;
            }
            acao();
        });
        return d.exec();
    }

private slots:
    void letrasDigitadasEmMaiusculas_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("a-z") << "arroz doce" << "ARROZ DOCE";
        QTest::newRow("til") << QString::fromUtf8("feijão") << QString::fromUtf8("FEIJÃO");
        QTest::newRow("cedilha e agudos") << QString::fromUtf8("çéíóú") << QString::fromUtf8("ÇÉÍÓÚ");
        QTest::newRow("trema") << QString::fromUtf8("lingüiça") << QString::fromUtf8("LINGÜIÇA");
        QTest::newRow("y com trema") << QString::fromUtf8("ÿ") << QString::fromUtf8("Ÿ");
        // Upper cases that are two characters or outside the code page stay as typed.
        QTest::newRow("eszett") << QString::fromUtf8("ß") << QString::fromUtf8("ß");
        QTest::newRow("micro") << QString::fromUtf8("µg") << QString::fromUtf8("µG");
        QTest::newRow("sinais") << "1-2 ,x." << "1-2 ,X.";
    }
    void letrasDigitadasEmMaiusculas() {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        TPalChaForm d;
        Digita(d.PalChaMaskEdit, digitado);
        QCOMPARE(d.PalChaMaskEdit->text(), mostrado);
    }

    void textoPostoPeloProgramaFicaComoEsta() {
        TPalChaForm d;
        const QString texto = QString::fromUtf8("arroz à grega");
        d.PalChaMaskEdit->setText(texto);
        QCOMPARE(d.PalChaMaskEdit->text(), texto);
    }

    void noMaximoQuarentaCaracteres() {
        TPalChaForm d;
        Digita(d.PalChaMaskEdit, QString(45, QLatin1Char('a')));
        QCOMPARE(d.PalChaMaskEdit->text(), QString(40, QLatin1Char('A')));
    }

    void resultados_data() {
        QTest::addColumn<int>("saida");
        QTest::addColumn<int>("resultado");
        QTest::newRow("Liga filtro") << 0 << 1;
        QTest::newRow("Desliga Filtro") << 1 << 2;
        QTest::newRow("Cancela") << 2 << 3;
        QTest::newRow("Escape") << 3 << 3;
        QTest::newRow("fechar a janela") << 4 << 3;
    }
    void resultados() {
        QFETCH(int, saida);
        QFETCH(int, resultado);
        TPalChaForm d;
        const int r = Executa(d, [&d, saida] {
            switch (saida) {
            case 0: d.TurnONFilter1->trigger(); break;
            case 1: d.TurnOFFFilter2->trigger(); break;
            case 2: d.Cancel1->trigger(); break;
            case 3: QTest::keyClick(d.PalChaMaskEdit, Qt::Key_Escape); break;
            default: d.close(); break;
            }
        });
        QCOMPARE(r, resultado);
        QVERIFY(!d.isVisible());
    }

    void campoComFocoETextoGuardadoEntreAberturas() {
        TPalChaForm d;
        bool focado = false;
        Executa(d, [&] {
            focado = d.PalChaMaskEdit->hasFocus();
            Digita(d.PalChaMaskEdit, QStringLiteral("ovo"));
            d.Cancel1->trigger();
        });
        QVERIFY(focado);
        QString texto;
        Executa(d, [&] {
            texto = d.PalChaMaskEdit->text();
            d.Cancel1->trigger();
        });
        QCOMPARE(texto, QStringLiteral("OVO"));
    }

    void aparencia() {
        TPalChaForm d;
        QCOMPARE(d.windowTitle(),
                 QStringLiteral("Digite as palavras para filtrar a lista de alimentos"));
        QStringList legendas;
        for (QAction* a : d.MainMenu1->actions()) legendas << a->text();
        QCOMPARE(legendas, (QStringList{"Liga filtro", "Desliga Filtro", "Cancela"}));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.Shape3->geometry(), QRect(0, 0, 599, 48));
        QCOMPARE(d.Shape3->parentWidget()->size(), QSize(599, 48));
        QCOMPARE(d.PalChaMaskEdit->geometry(), QRect(5, 20, 572, 22));
        QVERIFY(!d.PalChaMaskEdit->hasFrame());
        QVERIFY(d.PalChaMaskEdit->font().bold());
        QCOMPARE(d.PalChaMaskEdit->font().pixelSize(), 13);
        // Fixed size: the client below the menu bar, nothing to resize.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QCOMPARE(d.height() - d.MainMenu1->height(), 48);
        QVERIFY(!(d.windowFlags() & Qt::WindowSystemMenuHint));
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        // The outline is black and the inside white.
        const QImage imagem = d.Shape3->grab().toImage();
        QCOMPARE(imagem.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(imagem.pixelColor(598, 47), QColor(Qt::black));
        QCOMPARE(imagem.pixelColor(2, 2), QColor(Qt::white));
    }
};

int main(int argc, char** argv) { return RodaTestes<TesteDialogoPalavras>(argc, argv); }

#include "tst_palcha.moc"
