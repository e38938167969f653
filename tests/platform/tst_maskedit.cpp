// The masked edit: the classic mask notation on QLineEdit, the fixed-width field text, typing
// a literal, the key and exit handlers.
#include <QtTest>

#include "Aplicacao.h"
#include "MaskEdit.h"

using namespace zavo;

class TesteMaskEdit : public QObject {
    Q_OBJECT

private slots:
    // Qt mask letters differ from the classic ones. Classic 9 becomes 0 and 0 becomes 9, L/l
    // become A/a, C/c become X/x, A/a become N/n, "<>" becomes "!", and the ";1;_" tail and a
    // leading "!" are dropped. An escape is kept only where Qt would read the literal as a mask
    // letter: "\L" becomes L, while a plain h becomes "\h".
    void mascaraQt_data() {
        QTest::addColumn<QString>("classica");
        QTest::addColumn<QString>("qt");
        QTest::newRow("porcao") << "999999,9;1;_"
                                << "000000,0";
        QTest::newRow("obrigatorios e opcionais") << "00/99"
                                                  << "99/00";
        QTest::newRow("letras e maiusculas") << "!>LlCc;0;_"
                                             << ">AaXx";
        QTest::newRow("alfanumericos e caixa livre") << "Aa<>#"
                                                     << "Nn!#";
        QTest::newRow("literal escapado") << "\\9\\L-0"
                                          << "\\9L-9";
        QTest::newRow("literal que o Qt le como mascara") << "9h9"
                                                          << "0\\h0";
    }
    void mascaraQt() {
        QFETCH(QString, classica);
        QFETCH(QString, qt);
        QCOMPARE(TMaskEdit::MascaraQt(classica.toStdString()), qt);
    }

    void textoPosicional_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("cem") << "   100,0";
        QTest::newRow("modelo vazio") << "      , ";
        QTest::newRow("lacuna") << "2 5   ,5";
        QTest::newRow("cheio") << "123456,7";
    }
    // Text() keeps one character per position, with spaces in blank positions, and SetText takes
    // text in the same layout, gaps included. The widget displays those blanks as '_'.
    void textoPosicional() {
        QFETCH(QString, texto);
        TMaskEdit e;
        e.SetEditMask("999999,9;1;_");
        QCOMPARE(e.EditMask(), std::string("999999,9;1;_"));
        e.SetText(texto.toStdString());
        QCOMPARE(QString::fromStdString(e.Text()), texto);
        QString mostrado = texto;
        mostrado.replace(' ', '_');
        QCOMPARE(e.displayText(), mostrado);
    }

    void semLiterais() {
        TMaskEdit e;
        e.SetEditMask("99-99;0;_");
        QTest::keyClicks(&e, "12");
        // With save flag 0, Text() leaves out the literals: "12" typed into "99-99" gives "12"
        // plus two blanks, and no '-'.
        QCOMPARE(QString::fromStdString(e.Text()), QStringLiteral("12  "));
        TMaskEdit livre;
        // Without a mask, the one-byte text goes into the widget as à and comes back byte for
        // byte.
        livre.SetText("Arroz \xE0 grega");
        QCOMPARE(livre.text(), QStringLiteral("Arroz à grega"));
        QCOMPARE(livre.Text(), std::string("Arroz \xE0 grega"));
    }

    void digitacao_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<bool>("pontoViraVirgula");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("cursor");
        // Typing starts on "   100,0" with everything selected. Digits replace the selection from
        // the left. A comma jumps past the literal to position 7 without erasing what was typed,
        // and a comma alone clears the selection. '.' is refused, so "25.5" gives "255" with the
        // cursor at 3, unless the handler turns it into ','.
        QTest::newRow("digitos sobre a selecao") << "25" << false << "25    , " << 2;
        QTest::newRow("virgula salta sem apagar") << "25," << false << "25    , " << 7;
        QTest::newRow("virgula sobre a selecao") << "," << false << "      , " << 7;
        QTest::newRow("decimal") << "25,5" << false << "25    ,5" << 8;
        QTest::newRow("ponto nao eh digito") << "25.5" << false << "255   , " << 3;
        QTest::newRow("ponto trocado pelo tratador") << "25.5" << true << "25    ,5" << 8;
    }
    void digitacao() {
        QFETCH(QString, teclas);
        QFETCH(bool, pontoViraVirgula);
        QFETCH(QString, texto);
        QFETCH(int, cursor);
        TMaskEdit e;
        e.SetEditMask("999999,9;1;_");
        std::string vistos;
        e.OnKeyPress = [&](char& c) {
            // Records every character that reaches the handler, including those the mask then
            // refuses, so each key must pass OnKeyPress exactly once.
            vistos += c;
            if (pontoViraVirgula && c == '.') c = ',';
        };
        e.show();
        e.SetText("   100,0");
        e.selectAll();
        QTest::keyClicks(&e, teclas);
        QCOMPARE(QString::fromStdString(e.Text()), texto);
        QCOMPARE(e.cursorPosition(), cursor);
        QCOMPARE(QString::fromStdString(vistos), teclas);
    }

    // Digit positions take '0'-'9' alone, whether typed or pasted; other Unicode digits, the
    // blank character and letters stay out.
    void soDigitosNasPosicoesDeDigito_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sobrescritos e frações") << QString::fromUtf8("1²½5") << "15    , ";
        QTest::newRow("caractere branco") << "1_5"
                                          << "15    , ";
        QTest::newRow("letras") << "a1b"
                                << "1     , ";
        QTest::newRow("digitos arabes") << QString::fromUtf8("٣1") << "1     , ";
        // The comma moves typing to the decimal position, the superscript is refused there too,
        // and the 7 fills the decimal.
        QTest::newRow("decimal") << QString::fromUtf8("1,²7") << "1     ,7";
    }
    void soDigitosNasPosicoesDeDigito() {
        QFETCH(QString, teclas);
        QFETCH(QString, texto);
        TMaskEdit e;
        e.SetEditMask("999999,9;1;_");
        e.SetText("      , ");
        e.setCursorPosition(0);
        for (QChar c : teclas) {
            // Each character is sent as a key press with key code 0 and the character as its text,
            // so only the text decides what the field takes.
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&e, &tecla);
        }
        QCOMPARE(QString::fromStdString(e.Text()), texto);
    }

    void coladoSoComDigitos_data() {
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("texto");
        QTest::newRow("digitos") << "25"
                                 << "25    , ";
        // A digit the mask would take but '0'-'9' does not refuses the whole paste; a letter
        // is left out by the mask itself.
        QTest::newRow("sobrescrito recusado") << QString::fromUtf8("2²") << "      , ";
        QTest::newRow("letra deixada de fora") << "2x"
                                               << "2     , ";
    }
    void coladoSoComDigitos() {
        QFETCH(QString, colado);
        QFETCH(QString, texto);
        TMaskEdit e;
        e.SetEditMask("999999,9;1;_");
        e.SetText("      , ");
        e.setCursorPosition(0);
        e.insert(colado);  // what pasting and dropping do
        QCOMPARE(QString::fromStdString(e.Text()), texto);
    }

    // The field is never shown and so never gets focus events; only TerminaEdicao can call OnExit
    // here.
    void terminaEdicaoSemEventosDeFoco() {
        TMaskEdit e;
        e.SetEditMask("999999,9;1;_");
        int saidas = 0;
        e.OnExit = [&] { ++saidas; };
        e.TerminaEdicao();
        QCOMPARE(saidas, 0);  // never entered nor edited
        e.SetText("      , ");
        e.setCursorPosition(0);
        QTest::keyClicks(&e, "25");  // keys reach the field, focus events don't
        e.TerminaEdicao();
        QCOMPARE(saidas, 1);
        e.TerminaEdicao();
        QCOMPARE(saidas, 1);  // once for each entry
    }

    void tratadorDescartaCaractere() {
        TMaskEdit e;
        e.SetEditMask("999999,9;1;_");
        e.OnKeyPress = [](char& c) {
            // Setting the character to '\0' drops it: "171" leaves "11" in the first two
            // positions.
            if (c == '7') c = '\0';
        };
        e.SetText("      , ");
        e.setCursorPosition(0);
        QTest::keyClicks(&e, "171");
        QCOMPARE(e.Text(), std::string("11    , "));
    }

    void tratadorMudaOTextoAntesDaVirgula() {
        // The portion dialog's way: the field right-justified when the comma comes.
        TMaskEdit e;
        e.SetEditMask("999999,9;1;_");
        e.OnKeyPress = [&e](char& c) {
            // The handler rewrites the whole field while the comma is being handled. The comma
            // still moves to the decimal position afterwards, so the 5 lands at the end: "
            // 25,5".
            if (c == ',') e.SetText("    25, ");
        };
        e.SetText("      , ");
        e.setCursorPosition(0);
        QTest::keyClicks(&e, "25,5");
        QCOMPARE(e.Text(), std::string("    25,5"));
    }

    void saidaSoParaOutroControle() {
        QWidget janela;
        auto* campo = new TMaskEdit(&janela);
        auto* outro = new QLineEdit(&janela);
        // Placed below the field so the two controls do not overlap.
        outro->move(0, 30);
        int saidas = 0;
        campo->OnExit = [&] { ++saidas; };
        janela.show();
        // Focus changes only happen in the active window.
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        campo->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(campo->hasFocus());
        // Tab focus moving to another control in the same window must call OnExit once;
        // QTRY_COMPARE waits for the focus events to be delivered.
        outro->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(saidas, 1);
        campo->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(campo->hasFocus());
        // Another window taking the activation is no exit.
        QWidget segunda;
        segunda.show();
        segunda.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&segunda));
        // Losing activation to another window must not count as an exit, so the count stays at 1.
        QCOMPARE(saidas, 1);
    }
};

int main(int argc, char** argv) {
    // The application object must exist before any widget is created.
    TAplicacao app(argc, argv);
    TesteMaskEdit teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_maskedit.moc"
