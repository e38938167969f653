// "&Gramas": the portion dialog, its masked field and the redraw for the portion typed.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QtTest>

#include <optional>

#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "CadQuaUnit.h"
#include "CanvasQt.h"
#include "ConUnit.h"
#include "ProgramaTeste.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

// The value of the heading row: what stands between "por " and " gramas".
QString PorcaoNoCabecalho(TCadIngForm& form) {
    // Draws the sheet as text at the current portion and cuts the heading row, so "Composição do
    // alimento por 25,5 gramas" gives "25,5"; with no heading row the result is empty.
    TCanvasTexto texto;
    form.DesFic(true, texto, form.GraPor);
    for (const auto& l : texto.Linhas()) {
        const QString s = ParaQString(l);
        if (s.startsWith(QStringLiteral("Composição do alimento por ")))
            return s.section(QStringLiteral(" por "), 1).section(QStringLiteral(" gramas"), 0, 0);
    }
    return {};
}

}  // namespace

// erros, programa, form, qua, Liga and QuandoAtivo come from TesteComRelatos, and DepoisDoCaso
// overrides its hook run after each case.
class TesteCadQua : public TesteComRelatos {
    Q_OBJECT

    std::optional<Ambiente> localidade;  // LC_ALL for one case; a null locale unsets it

    void Abre(const std::vector<std::string>& alimentos) {
        QVERIFY(programa.Abre(alimentos, {"01|Frutas"}));
        Liga();
    }

    // "&Gramas", with `acao` done on the dialog while it is up.
    void Gramas(std::function<void(TCadQuaForm*)> acao) {
        bool feito = false;
        // The callback is registered before the trigger because the dialog comes up and is dealt
        // with during trigger; feito proves that it really came up, and acao is captured by copy.
        QuandoAtivo<TCadQuaForm>([&, acao](TCadQuaForm* d) {
            feito = true;
            acao(d);
        });
        form->Teste1->trigger();
        QVERIFY(feito);
        // By the time trigger returns, the dialog is closed again.
        QVERIFY(!qua->isVisible());
    }

    // '>' presses Right, '~' Delete and '\n' Return; any other character is typed as it is.
    static void Digita(TCadQuaForm* d, const QString& teclas) {
        for (QChar c : teclas) {
            if (c == '>')
                QTest::keyClick(d->PesLiqMaskEdit, Qt::Key_Right);
            else if (c == '~')
                QTest::keyClick(d->PesLiqMaskEdit, Qt::Key_Delete);
            else if (c == '\n')
                QTest::keyClick(d->PesLiqMaskEdit, Qt::Key_Return);
            else
                QTest::keyClicks(d->PesLiqMaskEdit, QString(c));
        }
    }

    // Resetting the optional drops the Ambiente, which puts LC_ALL back after each case.
    void DepoisDoCaso() override { localidade.reset(); }

private slots:
    void dialogo() {
        TCadQuaForm d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Digite a gramagem desejada "));
        // Two 200-wide buttons sit side by side on top, and Shape1 fills the 32 pixels below them:
        // 25 + 32 = 57.
        QCOMPARE(d.size(), QSize(400, 57));
        QVERIFY(FixaSemFechar(d));
        QCOMPARE(d.BitBtn1->geometry(), QRect(0, 0, 200, 25));
        QCOMPARE(d.BitBtn2->geometry(), QRect(200, 0, 200, 25));
        QCOMPARE(d.Shape1->geometry(), QRect(0, 25, 400, 32));
        QCOMPARE(d.Label1->geometry(), QRect(5, 32, 82, 16));
        QCOMPARE(d.PesLiqMaskEdit->geometry(), QRect(99, 32, 70, 16));
        QCOMPARE(d.Label2->geometry(), QRect(176, 32, 211, 16));
        QCOMPARE(d.BitBtn1->text(), QStringLiteral("Ok"));
        QCOMPARE(d.BitBtn2->text(), QStringLiteral("Cancela"));
        QCOMPARE(d.Label1->text(), QStringLiteral("Valores por"));
        QCOMPARE(d.Label2->text(), QStringLiteral("gramas de porção comestível."));
        QVERIFY(d.BitBtn1->font().bold() && d.Label1->font().bold() && d.PesLiqMaskEdit->font().bold());
        // The fixed-size labels hold their whole text in the font found.
        for (QLabel* l : {d.Label1, d.Label2})
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
        // No button is default or autoDefault, so Return in the field clicks nothing;
        // soOsBotoesFecham relies on this.
        QVERIFY(!d.BitBtn1->isDefault() && !d.BitBtn1->autoDefault());
        QVERIFY(!d.BitBtn2->isDefault() && !d.BitBtn2->autoDefault());
        QVERIFY(!d.PesLiqMaskEdit->hasFrame());
        // The mask allows six integer digits, a comma and one decimal; Text() gives blanks as
        // spaces.
        QCOMPARE(d.PesLiqMaskEdit->EditMask(), std::string("999999,9;1;_"));
        QCOMPARE(d.PesLiqMaskEdit->Text(), std::string("      , "));
        // Each icon must change when disabled and have more than ten opaque, strongly red pixels,
        // and Ok and Cancela must differ from each other.
        for (const QIcon& icone : {FiguraOk(), FiguraCancela()}) {
            const QImage normal = icone.pixmap(16, 16, QIcon::Normal).toImage();
            const QImage cinza = icone.pixmap(16, 16, QIcon::Disabled).toImage();
            QCOMPARE(normal.size(), QSize(16, 16));
            QVERIFY(normal != cinza);
            int vermelhos = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const QColor c = normal.pixelColor(x, y);
                    if (c.alpha() == 255 && c.red() > 150 && c.green() < 50 && c.blue() < 50) ++vermelhos;
                }
            QVERIFY(vermelhos > 10);
        }
        QVERIFY(FiguraOk().pixmap(16, 16).toImage() != FiguraCancela().pixmap(16, 16).toImage());
    }

    void abreCom100Selecionado() {
        Abre({Alimento("MACA", "01")});
        // The dialog opens with "100,0" selected and focused whatever GraPor is; 250 here proves
        // it does not take the current portion.
        form->GraPor = 250;
        QString texto, selecionado;
        bool foco = false;
        Gramas([&](TCadQuaForm* d) {
            texto = ParaQString(d->PesLiqMaskEdit->Text());
            selecionado = d->PesLiqMaskEdit->selectedText();
            foco = d->focusWidget() == d->PesLiqMaskEdit;
            QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
        });
        QCOMPARE(texto, QStringLiteral("   100,0"));
        // The selected text shows blanks as '_', so "   100,0" reads "___100,0".
        QCOMPARE(selecionado, d_mostrado("   100,0"));
        QVERIFY(foco);
    }

    void digitacao_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("teclas");  // '>' right arrow, '~' delete
        QTest::addColumn<QString>("campo");   // the field when the dialog closed
        QTest::addColumn<double>("porcao");
        QTest::addColumn<QString>("cabecalho");
        // Each row runs under pt_BR.UTF-8 and under C: the field always holds a comma, while the
        // heading uses the locale's separator.
        for (const QByteArray& loc : {QByteArray("pt_BR.UTF-8"), QByteArray("C")}) {
            const QString sep = loc == "C" ? "." : ",";
            const QByteArray n = " (" + loc + ")";
            QTest::newRow("25" + n) << loc << "25"
                                    << "    25,0" << 25.0 << "25";
            // A typed point becomes the field's comma.
            QTest::newRow("25 ponto 5" + n) << loc << "25.5"
                                            << "    25,5" << 25.5 << "25" + sep + "5";
            QTest::newRow("25 virgula 5" + n) << loc << "25,5"
                                              << "    25,5" << 25.5 << "25" + sep + "5";
            QTest::newRow("so virgula e 5" + n) << loc << ",5"
                                                << "     0,5" << 0.5 << "0" + sep + "5";
            // Delete clears the selected field to "      , ", which gives portion 0 and heading
            // "0".
            QTest::newRow("campo esvaziado" + n) << loc << "~"
                                                 << "      , " << 0.0 << "0";
            // A blank between 2 and 5 leaves the integer part unreadable, and the portion becomes
            // 100, not the 250 set before.
            QTest::newRow("lacuna na parte inteira" + n) << loc << "2>5"
                                                         << "   2 5,0" << 100.0 << "100";
            // The largest value the mask can hold.
            QTest::newRow("seis noves" + n) << loc << "999999,9"
                                            << "999999,9" << 999999.9 << "999999" + sep + "9";
        }
    }
    void digitacao() {
        QFETCH(QByteArray, locale);
        QFETCH(QString, teclas);
        QFETCH(QString, campo);
        QFETCH(double, porcao);
        QFETCH(QString, cabecalho);
        // emplace replaces any earlier setting, and a null locale unsets LC_ALL.
        localidade.emplace("LC_ALL", locale.isNull() ? nullptr : locale.constData());
        Abre({Alimento("MACA", "01")});
        form->GraPor = 250;
        QString fechou;
        Gramas([&](TCadQuaForm* d) {
            Digita(d, teclas);
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            fechou = ParaQString(d->PesLiqMaskEdit->Text());
        });
        QCOMPARE(fechou, campo);
        QCOMPARE(form->GraPor, porcao);
        QCOMPARE(PorcaoNoCabecalho(*form), cabecalho);
        // The image must equal a freshly drawn sheet for that portion, so nothing from the earlier
        // drawing remains.
        QCOMPARE(form->Image1->Imagem(), FichaLimpa(*form, porcao));
        QVERIFY(erros.isEmpty());
    }

    // A paste is typing: each pasted character follows the typing rules, so a decimal point
    // becomes the comma instead of being dropped (which made "12.5" read as 125).
    void colagem_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<double>("porcao");
        for (const QByteArray& loc : {QByteArray("pt_BR.UTF-8"), QByteArray("C")}) {
            const QByteArray n = " (" + loc + ")";
            QTest::newRow("ponto" + n) << loc << "12.5"
                                       << "    12,5" << 12.5;
            QTest::newRow("virgula" + n) << loc << "12,5"
                                         << "    12,5" << 12.5;
            // Only one decimal fits: "7.25" becomes 7,2, cut rather than rounded.
            QTest::newRow("decimais demais" + n) << loc << "7.25"
                                                 << "     7,2" << 7.2;
            // Line breaks are dropped, so "1\n2\n" types 12.
            QTest::newRow("quebra de linha" + n) << loc << "1\n2\n"
                                                 << "    12,0" << 12.0;
            // No letter is taken, so the field keeps "   100,0".
            QTest::newRow("letras" + n) << loc << "abc"
                                        << "   100,0" << 100.0;
        }
    }
    void colagem() {
        QFETCH(QByteArray, locale);
        QFETCH(QString, colado);
        QFETCH(QString, campo);
        QFETCH(double, porcao);
        localidade.emplace("LC_ALL", locale.isNull() ? nullptr : locale.constData());
        Abre({Alimento("MACA", "01")});
        QGuiApplication::clipboard()->setText(colado);
        // Waits until the clipboard really reports the text before pasting.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), colado);
        QString fechou;
        Gramas([&](TCadQuaForm* d) {
            QTest::keyClick(d->PesLiqMaskEdit, Qt::Key_V, Qt::ControlModifier);
            // Where ZAVO_CAPTURAS names a folder, the dialog after the paste goes there.
            if (const QString pasta = qEnvironmentVariable("ZAVO_CAPTURAS"); !pasta.isEmpty())
                d->grab().save(pasta + QStringLiteral("/colagem-") + QString::fromLatin1(QTest::currentDataTag()) +
                               QStringLiteral(".png"));
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            fechou = ParaQString(d->PesLiqMaskEdit->Text());
        });
        QCOMPARE(fechou, campo);
        QCOMPARE(form->GraPor, porcao);
        QCOMPARE(form->Image1->Imagem(), FichaLimpa(*form, porcao));
        QVERIFY(erros.isEmpty());
    }

    // A button pressed without the field losing the focus (the window system sends no focus
    // events to an inactive window) still leaves the field first.
    void botaoSemEventosDeFocoSaiDoCampo() {
        Abre({Alimento("MACA", "01")});
        QString fechou;
        Gramas([&](TCadQuaForm* d) {
            Digita(d, "25");
            // click() presses Ok with no mouse or focus events, yet the typed value is still read.
            d->BitBtn1->click();
            fechou = ParaQString(d->PesLiqMaskEdit->Text());
        });
        QCOMPARE(fechou, QStringLiteral("    25,0"));
        QCOMPARE(form->GraPor, 25.0);
    }

    void cancelaNaoMudaNada() {
        Abre({Alimento("MACA", "01")});
        form->GraPor = 250;
        const qint64 chave = form->Image1->Imagem().cacheKey();
        Gramas([&](TCadQuaForm* d) {
            Digita(d, "25");
            QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
        });
        // Cancela leaves both the portion and the image's cache key as they were.
        QCOMPARE(form->GraPor, 250.0);
        QCOMPARE(form->Image1->Imagem().cacheKey(), chave);
    }

    void soOsBotoesFecham() {
        Abre({Alimento("MACA", "01")});
        bool abertoDepois = false;
        Gramas([&](TCadQuaForm* d) {
            // Escape and Return in the field, Escape on the dialog and close() all leave it open;
            // processEvents lets any close request be handled first.
            QTest::keyClick(d->PesLiqMaskEdit, Qt::Key_Escape);
            QTest::keyClick(d->PesLiqMaskEdit, Qt::Key_Return);
            QTest::keyClick(d, Qt::Key_Escape);
            d->close();
            QCoreApplication::processEvents();
            abertoDepois = d->isVisible();
            // Enter on the focused button does click it.
            d->BitBtn1->setFocus(Qt::TabFocusReason);
            // Return on the focused Ok then closes the dialog with the untouched 100.
            QTest::keyClick(d->BitBtn1, Qt::Key_Return);
        });
        QVERIFY(abertoDepois);
        QCOMPARE(form->GraPor, 100.0);
    }

    void cinquentaSobreMilNaoDeixaRastro() {
        // After drawing the large value at 1000 g, the 50 g sheet must equal a clean drawing, so
        // nothing of the previous one is left behind.
        Abre({Alimento("MACA", "01", "123456,78")});
        Gramas([](TCadQuaForm* d) {
            Digita(d, "1000");
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(form->GraPor, 1000.0);
        const QImage mil = form->Image1->Imagem();
        Gramas([](TCadQuaForm* d) {
            Digita(d, "50");
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(form->GraPor, 50.0);
        QVERIFY(form->Image1->Imagem() != mil);
        QCOMPARE(form->Image1->Imagem(), FichaLimpa(*form, 50));
    }

    void proximoVoltaA100() {
        Abre({Alimento("ABACATE", "01"), Alimento("BANANA", "01")});
        Gramas([](TCadQuaForm* d) {
            Digita(d, "25");
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(form->GraPor, 25.0);
        form->Next1->trigger();
        QCOMPARE(form->GraPor, 100.0);
        QCOMPARE(PorcaoNoCabecalho(*form), QStringLiteral("100"));
        QCOMPARE(form->Image1->Imagem(), FichaLimpa(*form, 100));
    }

    // The empty table reports once at opening, and Ok with 25 redraws, fails the same way again
    // and leaves GraPor at 100.
    void tabelaVaziaRelataASegundaFalha() {
        Abre({});
        QCOMPARE(erros.size(), 1);
        form->GraPor = 250;
        Gramas([](TCadQuaForm* d) {
            Digita(d, "25");
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(erros, (QStringList{"List index out of bounds (0)", "List index out of bounds (0)"}));
        QCOMPARE(form->GraPor, 100.0);
    }

private:
    // Blanks shown as underscores, as a selection of the masked field reads.
    static QString d_mostrado(QString s) { return s.replace(' ', '_'); }
};

int main(int argc, char** argv) {
    // The application object comes first; qExec then runs every private slot in turn.
    TAplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    TesteCadQua teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cadquaform.moc"
