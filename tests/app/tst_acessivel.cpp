// What a screen reader gets through Qt's accessibility interfaces: the sheet as a focusable
// read-only document whose lines are the sheet's rows, and every field named after its label.
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

#include "Aplicacao.h"
#include "PalChaUnit.h"
#include "TabNutUnit.h"
#include "ProgramaTeste.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

// What `zavo-dados ficha PASTA --indice N` writes, without its last line feed.
QString FichaDaFerramenta(const QString& pasta, int indice) {
    QProcess p;
    p.start(QStringLiteral(ZAVO_BIN_DIR "/tools/zavo-dados"),
            {QStringLiteral("ficha"), pasta, QStringLiteral("--indice"), QString::number(indice)});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning("zavo-dados ficha: %s", p.readAllStandardError().constData());
    QString texto = QString::fromUtf8(p.readAllStandardOutput());
    texto.chop(1);
    return texto;
}

// The lines of a text interface, read as a screen reader reads them: a line at the caret, then
// the line after it, until none is left.
QStringList Linhas(QAccessibleTextInterface* t) {
    QStringList linhas;
    int inicio = -1, fim = -1;
    QString linha = t->textAtOffset(0, QAccessible::LineBoundary, &inicio, &fim);
    while (!linha.isEmpty() && linhas.size() < 1000) {
        if (linha.endsWith(QLatin1Char('\n'))) linha.chop(1);
        linhas << linha;
        const int ultimo = fim;
        inicio = fim = -1;
        linha = t->textAfterOffset(ultimo > 0 ? ultimo - 1 : 0, QAccessible::LineBoundary, &inicio, &fim);
    }
    return linhas;
}

QString Nome(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QStringLiteral("(none)");
}

}  // namespace

class TesteAcessivel : public TesteComRelatos {
    Q_OBJECT

    void Abre() {
        QVERIFY(programa.Abre({Alimento("PERA", "01"), Alimento("MACA", "01")}, {"01|Frutas"}));
        Liga();
    }

private slots:
    // The sheet's text, a line a row, as `zavo-dados ficha` prints it; again after each drawing.
    void fichaEmLinhas() {
        Abre();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(form->Image1);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Document);
        QAccessibleTextInterface* t = a->textInterface();
        QVERIFY(t);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Ficha do alimento. Alimento : MACA"));
        const QString primeira = FichaDaFerramenta(pasta->Dados(""), 0);
        QVERIFY(primeira.contains(QStringLiteral("Alimento : MACA")));
        QCOMPARE(t->characterCount(), int(primeira.size()));
        QCOMPARE(t->text(0, t->characterCount()), primeira);
        const QStringList linhas = Linhas(t);
        QCOMPARE(linhas, primeira.split(QLatin1Char('\n')));
        QVERIFY(linhas.size() > 20);
        QVERIFY(a->state().readOnly);
        QVERIFY(a->state().multiLine);
        QVERIFY(a->state().focusable);

        form->Next1->trigger();
        QCOMPARE(t->text(0, t->characterCount()), FichaDaFerramenta(pasta->Dados(""), 1));
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Ficha do alimento. Alimento : PERA"));
        QVERIFY(erros.isEmpty());
    }

    // With no food the text is empty, like the sheet.
    void semAlimento() {
        QVERIFY(programa.Abre({}, {"01|Frutas"}));
        Liga();
        QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(form->Image1)->textInterface();
        QVERIFY(t);
        QCOMPARE(t->characterCount(), 0);
        QVERIFY(Linhas(t).isEmpty());
        QCOMPARE(erros, QStringList{"List index out of bounds (0)"});
    }

    // Tab gives the sheet the keyboard; its panel's frame shows it, the sheet's pixels do not
    // change; the arrow keys move the caret a line at a time.
    void tabAlcancaAFicha() {
        Abre();
        QVERIFY(form->Image1->focusPolicy() & Qt::TabFocus);
        const QImage ficha = form->Image1->grab().toImage();
        form->Image1->clearFocus();
        QTRY_VERIFY(!form->Image1->hasFocus());
        const QImage semFoco = form->Panel1->grab(QRect(0, 0, 40, 1)).toImage();
        QTest::keyClick(form, Qt::Key_Tab);
        QTRY_VERIFY(form->Image1->hasFocus());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(form->Image1);
        QVERIFY(a->state().focused);
        const QImage comFoco = form->Panel1->grab(QRect(0, 0, 40, 1)).toImage();
        QVERIFY(comFoco != semFoco);
        const QColor realce = form->palette().color(QPalette::Active, QPalette::Highlight);
        QCOMPARE(comFoco.pixelColor(20, 0).rgb(), realce.rgb());
        QCOMPARE(form->Image1->grab().toImage(), ficha);
        QCOMPARE(form->Image1->geometry(), QRect(1, 1, 703, 444));
        QCOMPARE(form->Panel1->geometry(), QRect(0, 0, 705, 446));

        QAccessibleTextInterface* t = a->textInterface();
        const QStringList linhas = Linhas(t);
        QCOMPARE(t->cursorPosition(), 0);
        int inicio = -1, fim = -1;
        QTest::keyClick(form->Image1, Qt::Key_Down);
        QCOMPARE(t->textAtOffset(t->cursorPosition(), QAccessible::LineBoundary, &inicio, &fim).trimmed(),
                 linhas[1].trimmed());
        QTest::keyClick(form->Image1, Qt::Key_Down);
        QTest::keyClick(form->Image1, Qt::Key_Up);
        inicio = fim = -1;
        QCOMPARE(t->textAtOffset(t->cursorPosition(), QAccessible::LineBoundary, &inicio, &fim).trimmed(),
                 linhas[1].trimmed());
        QTest::keyClick(form->Image1, Qt::Key_End, Qt::ControlModifier);
        inicio = fim = -1;
        QCOMPARE(t->textAtOffset(t->cursorPosition(), QAccessible::LineBoundary, &inicio, &fim), linhas.last());
        QTest::keyClick(form->Image1, Qt::Key_Down);  // no line below the last
        QCOMPARE(fim, t->characterCount());
        QTest::keyClick(form->Image1, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(t->cursorPosition(), 0);
        QTest::keyClick(form->Image1, Qt::Key_Up);
        QCOMPARE(t->cursorPosition(), 0);
        QVERIFY(erros.isEmpty());
    }

    // Every field is named after the words that label it, not read as its value.
    void camposComNome() {
        Abre();
        QCOMPARE(Nome(qua->PesLiqMaskEdit), QStringLiteral("Valores por … gramas de porção comestível."));
        QCOMPARE(Nome(palavras->PalChaMaskEdit), QStringLiteral("Palavras"));
        TTabNutForm tabela(form);
        tabela.Define(*form->Tabela);
        // A combo box's name is its choice on Linux; its label is its relation.
        QAccessibleInterface* grupo = QAccessible::queryAccessibleInterface(tabela.findChild<QComboBox*>("Grupo"));
        QStringList rotulos;
        for (const auto& [outra, relacao] : grupo->relations(QAccessible::Label))
            rotulos << outra->text(QAccessible::Name);
        QCOMPARE(rotulos, QStringList{"Grupo:"});
        QCOMPARE(Nome(tabela.findChild<QLineEdit*>(QStringLiteral("Palavras"))), QStringLiteral("Palavras"));
        QCOMPARE(Nome(tabela.findChild<QLineEdit*>(QStringLiteral("Porcao"))), QStringLiteral("Porção (g)"));
    }
};

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    TesteAcessivel teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_acessivel.moc"
