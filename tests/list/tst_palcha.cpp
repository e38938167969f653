// The keyword dialog: its field, its three results and its look.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "../casos/CampoPalavras.h"
#include "ApoioLista.h"
#include "ProgramaTeste.h"
#include "CodPag.h"
#include "PalChaUnit.h"

using namespace zavo;
using namespace zavo::teste;

// Qt Test class for the keyword dialog TPalChaForm. Each slot builds its own dialog, and each slot
// ending in _data feeds the slot of the same name row by row.
class TesteDialogoPalavras : public QObject {
    Q_OBJECT

private:
    // Shows the dialog modally and runs acao once it is active; gives the modal result.
    static int Executa(TPalChaForm& d, std::function<void()> acao) {
        // The single-shot timer fires once exec() below has started the dialog's loop. If the
        // window never becomes active, the dialog ends with -1, a result that no way out gives,
        // instead of hanging the test.
        QTimer::singleShot(0, &d, [&d, acao] {
            if (!QTest::qWaitForWindowActive(&d)) {
                d.done(-1);
                return;
            }
            acao();
        });
        // The lambda holds d by reference; d lives until exec returns, and exec returns only when
        // acao or the -1 path ends the dialog.
        return d.exec();
    }

private slots:
    // Each row has typed text and what the field shows. Letters are upper-cased one by one,
    // accented ones included.
    void letrasDigitadasEmMaiusculas_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("a-z") << "arroz doce"
                             << "ARROZ DOCE";
        QTest::newRow("til") << QString::fromUtf8("feijão") << QString::fromUtf8("FEIJÃO");
        QTest::newRow("cedilha e agudos") << QString::fromUtf8("çéíóú") << QString::fromUtf8("ÇÉÍÓÚ");
        QTest::newRow("trema") << QString::fromUtf8("lingüiça") << QString::fromUtf8("LINGÜIÇA");
        QTest::newRow("y com trema") << QString::fromUtf8("ÿ") << QString::fromUtf8("Ÿ");
        // Upper cases that are two characters or outside the code page stay as typed.
        QTest::newRow("eszett") << QString::fromUtf8("ß") << QString::fromUtf8("ß");
        // The µ stays, while the g after it still becomes G, so one kept character does not stop
        // the rest.
        QTest::newRow("micro") << QString::fromUtf8("µg") << QString::fromUtf8("µG");
        // Digits, signs and blanks pass unchanged.
        QTest::newRow("sinais") << "1-2 ,x."
                                << "1-2 ,X.";
    }
    void letrasDigitadasEmMaiusculas() {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        TPalChaForm d;
        // The text is checked right after typing; the dialog is never shown.
        Digita(d.PalChaMaskEdit, digitado);
        QCOMPARE(d.PalChaMaskEdit->text(), mostrado);
    }

    // The field's table of cases, typed, pasted and dropped: the same text each way.
    void regrasDoCampo_data() {
        // Each case of the shared table gives a row name, the text to type and the text the field
        // must hold.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("texto");
        for (const auto& c : CasosCampoPalavras())
            QTest::newRow(c.nome) << QString::fromStdString(c.digitado) << QString::fromStdString(c.texto);
    }
    void regrasDoCampo() {
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        TPalChaForm d;
        TPalChaMaskEdit* campo = d.PalChaMaskEdit;
        Digita(campo, digitado);
        // Texto() is converted from CP1252 to UTF-8 for the comparison with the table's text.
        QCOMPARE(QString::fromStdString(Cp1252ParaUtf8(campo->Texto())), texto);

        // The field is cleared between the three ways, so each starts empty.
        campo->clear();
        QGuiApplication::clipboard()->setText(digitado);
        // The paste waits until the clipboard really holds the new text; pasting before that would
        // paste whatever was there.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), digitado);
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(QString::fromStdString(Cp1252ParaUtf8(campo->Texto())), texto);

        campo->clear();
        QMimeData dados;
        dados.setText(digitado);
        // A drag enter comes before the drop, so the field sees the same sequence of events as a
        // real drag.
        QDragEnterEvent entra(QPoint(2, 2), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &entra);
        QDropEvent solta(QPointF(2, 2), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &solta);
        QCOMPARE(QString::fromStdString(Cp1252ParaUtf8(campo->Texto())), texto);
    }

    void colarPeloMenuDeContexto() {
        TPalChaForm d;
        TPalChaMaskEdit* campo = d.PalChaMaskEdit;
        // The dialog is shown and exposed so the context menu has a window to pop up over.
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QGuiApplication::clipboard()->setText(QString::fromUtf8("maçã"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("maçã"));
        QContextMenuEvent pedido(QContextMenuEvent::Mouse, QPoint(5, 5), campo->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(campo, &pedido);
        QMenu* menu = nullptr;
        // The menu is found as the active popup. QTRY waits because it may open only after the
        // event has been handled.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QAction* colar = nullptr;
        // The paste item is found by its shortcut text, not by its label.
        for (QAction* a : menu->actions())
            if (a->text().endsWith(QStringLiteral("\tCtrl+V"))) colar = a;
        QVERIFY(colar);
        colar->trigger();
        // Closing the menu leaves no popup open for later slots.
        menu->close();
        // A paste through the menu is upper-cased like typed text.
        QCOMPARE(campo->text(), QString::fromUtf8("MAÇÃ"));
    }

    // A paste upper-cases what it puts in, not the text the program put there before.
    void colarNaoMudaOTextoDoPrograma() {
        TPalChaForm d;
        TPalChaMaskEdit* campo = d.PalChaMaskEdit;
        // setText puts in text as the program does, so the lower case stays.
        campo->setText(QString::fromUtf8("maçã"));
        campo->setCursorPosition(0);
        QGuiApplication::clipboard()->setText(QStringLiteral("x "));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("x "));
        // Pasting at position 0 upper-cases only the pasted "x ", not the "maçã" after it.
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(campo->text(), QString::fromUtf8("X maçã"));
        // end(false) moves the cursor to the end without selecting.
        campo->end(false);
        QGuiApplication::clipboard()->setText(QStringLiteral(" fuji"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" fuji"));
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(campo->text(), QString::fromUtf8("X maçã FUJI"));
        // One undo removes just the second paste, so each paste is one undo step.
        campo->undo();
        QCOMPARE(campo->text(), QString::fromUtf8("X maçã"));
    }

    // Text set by the program keeps its lower case and accent, which typing would have changed.
    void textoPostoPeloProgramaFicaComoEsta() {
        TPalChaForm d;
        const QString texto = QString::fromUtf8("arroz à grega");
        d.PalChaMaskEdit->setText(texto);
        QCOMPARE(d.PalChaMaskEdit->text(), texto);
    }

    void noMaximoQuarentaCaracteres() {
        TPalChaForm d;
        // Of the 45 letters typed, 40 are kept and upper-cased; the 5 past the limit are dropped.
        Digita(d.PalChaMaskEdit, QString(45, QLatin1Char('a')));
        QCOMPARE(d.PalChaMaskEdit->text(), QString(40, QLatin1Char('A')));
    }

    // saida picks the way out and resultado the expected modal result. The three menu items give
    // 1, 2 and 3, and both Escape and closing give what Cancela gives.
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
        // Each way out is taken inside exec, so r is the result the dialog actually ends with.
        const int r = Executa(d, [&d, saida] {
            switch (saida) {
                case 0:
                    d.TurnONFilter1->trigger();
                    break;
                case 1:
                    d.TurnOFFFilter2->trigger();
                    break;
                case 2:
                    d.Cancel1->trigger();
                    break;
                case 3:
                    QTest::keyClick(d.PalChaMaskEdit, Qt::Key_Escape);
                    break;
                default:
                    // close() stands for closing the window from outside, since the dialog offers
                    // no close button.
                    d.close();
                    break;
            }
        });
        QCOMPARE(r, resultado);
        // Every way out also hides the dialog.
        QVERIFY(!d.isVisible());
    }

    // The same dialog is opened twice. The field has focus at the first opening, and text typed
    // before Cancela is still there at the second.
    void campoComFocoETextoGuardadoEntreAberturas() {
        TPalChaForm d;
        bool focado = false;
        Executa(d, [&] {
            focado = d.PalChaMaskEdit->hasFocus();
            Digita(d.PalChaMaskEdit, QStringLiteral("ovo"));
            // Cancela ends the first run without clearing the typed "ovo".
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

    // Checks the caption, the menu items, the fixed geometry and the colours of the dialog.
    void aparencia() {
        TPalChaForm d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Digite as palavras para filtrar a lista de alimentos"));
        QStringList legendas;
        for (QAction* a : d.MainMenu1->actions()) legendas << a->text();
        QCOMPARE(legendas, (QStringList{"Liga filtro", "Desliga Filtro", "Cancela"}));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Shape3 fills the whole 599x48 area below the menu. The field sits inside it, 5 pixels
        // from the left and 20 from the top, and ends at x 577.
        QCOMPARE(d.Shape3->geometry(), QRect(0, 0, 599, 48));
        QCOMPARE(d.Shape3->parentWidget()->size(), QSize(599, 48));
        QCOMPARE(d.PalChaMaskEdit->geometry(), QRect(5, 20, 572, 22));
        QVERIFY(!d.PalChaMaskEdit->hasFrame());
        QVERIFY(d.PalChaMaskEdit->font().bold());
        QCOMPARE(d.PalChaMaskEdit->font().pixelSize(), 13);
        // Fixed size: the client below the menu bar, nothing to resize.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        // The window is exactly the menu bar plus the 48 pixels of Shape3.
        QCOMPARE(d.height() - d.MainMenu1->height(), 48);
        // Neither the system menu nor the close button is offered; the dialog is left through its
        // menu, Escape or a close from the program.
        QVERIFY(!(d.windowFlags() & Qt::WindowSystemMenuHint));
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        // The outline is black and the inside white.
        const QImage imagem = d.Shape3->grab().toImage();
        // Pixels (0,0) and (598,47) are on the outline's corners; (2,2) lies inside it.
        QCOMPARE(imagem.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(imagem.pixelColor(598, 47), QColor(Qt::black));
        QCOMPARE(imagem.pixelColor(2, 2), QColor(Qt::white));
    }
};

// RodaTestes gives qExec's result, or 1 when the temporary settings folder cannot be set up.
int main(int argc, char** argv) {
    return RodaTestes<TesteDialogoPalavras>(argc, argv);
}

#include "tst_palcha.moc"
