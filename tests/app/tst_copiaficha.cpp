// The numbers out of the window: "Copiar ficha" (Ctrl+C and the sheet's context menu) puts the
// sheet's rows on the clipboard as `zavo-dados ficha` prints them, plus the image; the sheet's
// image control carries those rows for screen readers. And the command line: `zavo [PASTA]`.
#include <unistd.h>

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QtTest>

#include "ProgramaTeste.h"
#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "CodPag.h"
#include "ConUnit.h"
#include "Execucao.h"
#include "Programa.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

const std::vector<std::string> Grupos = {"01|Frutas", "02|Cereais"};

// What `zavo-dados ficha PASTA --indice N` writes to a pipe.
QByteArray FichaDaFerramenta(const QString& pasta, int indice, const QString& porcao = QStringLiteral("100")) {
    QProcess p;
    p.start(QStringLiteral(ZAVO_BIN_DIR "/tools/zavo-dados"),
            {QStringLiteral("ficha"), pasta, QStringLiteral("--indice"), QString::number(indice),
             QStringLiteral("--porcao"), porcao});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning("zavo-dados ficha: %s", p.readAllStandardError().constData());
    return p.readAllStandardOutput();
}

}  // namespace

class TesteCopiaFicha : public QObject, public JanelaPrincipal<> {
    Q_OBJECT

    QStringList erros;

    void Abre(const std::vector<std::string>& alimentos) { QVERIFY(Mostra(alimentos, Grupos)); }

    QAccessibleInterface* Acessivel() { return QAccessible::queryAccessibleInterface(form->Image1); }

private slots:
    void init() {
        GravaRelatos(erros);
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() {
        Fecha();
        SoltaRelatos();
    }

    // Ctrl+C anywhere in the window: the rows as the tool prints them, and the image.
    void ctrlCCopiaAFicha() {
        Abre({Alimento(Utf8ParaCp1252("MAÇÃ FUJI"), "01"), Alimento("ARROZ", "02", "358")});
        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* dados = QGuiApplication::clipboard()->mimeData();
        QVERIFY(dados);
        const QByteArray daFerramenta = FichaDaFerramenta(pasta->Dados(""), 0);
        QVERIFY(daFerramenta.contains("Alimento : ARROZ"));
        QCOMPARE(dados->text().toUtf8(), daFerramenta);
        QCOMPARE(form->TextoFicha().toUtf8(), daFerramenta);
        QVERIFY(dados->hasImage());
        QCOMPARE(qvariant_cast<QImage>(dados->imageData()), form->Image1->Imagem());
        // The next food, with its accents, in UTF-8.
        form->Next1->trigger();
        QTest::keyClick(form->Image1, Qt::Key_C, Qt::ControlModifier);
        const QByteArray segunda = FichaDaFerramenta(pasta->Dados(""), 1);
        QVERIFY(segunda.contains("Alimento : MAÇÃ FUJI"));
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), segunda);
        QVERIFY(erros.isEmpty());
    }

    // The portion set in the window is the one copied.
    void copiaComAPorcao() {
        Abre({Alimento("MACA", "01")});
        form->GraPor = 250;
        form->CopiaFicha1->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), FichaDaFerramenta(pasta->Dados(""), 0, "250"));
    }

    // The context menu of the sheet holds the command; the menu bar does not change.
    void menuDeContexto() {
        Abre({Alimento("MACA", "01")});
        QCOMPARE(form->Image1->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(form->Image1->actions(),
                 (QList<QAction*>{form->CopiaFicha1, form->TabelaNutrientes, form->AdicionaRefeicao1}));
        QCOMPARE(form->CopiaFicha1->text(), QStringLiteral("Copiar ficha"));
        QCOMPARE(form->CopiaFicha1->shortcut(), QKeySequence(QKeySequence::Copy));
        // The seven commands and the menu "&Mais", which does not hold it either.
        QCOMPARE(form->menuBar()->actions().size(), 8);
        QVERIFY(!form->menuBar()->actions().contains(form->CopiaFicha1));
        QVERIFY(!form->Mais1->actions().contains(form->CopiaFicha1));
        QCOMPARE(form->Image1->geometry(), QRect(1, 1, 703, 444));
        QCOMPARE(form->centralWidget()->size(), QSize(703, 434));
    }

    // With no food there is nothing to copy: the drawing's own failure, the clipboard untouched.
    void tabelaVaziaNaoCopia() {
        Abre({});
        erros.clear();
        form->CopiaFicha1->trigger();
        QCOMPARE(erros, QStringList{"List index out of bounds (0)"});
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    }

    // A screen reader gets the food in the name and every row in the description, after every
    // drawing.
    void acessivel() {
        Abre({Alimento("PERA", "01"), Alimento("MACA", "01")});
        QAccessibleInterface* a = Acessivel();
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Ficha do alimento. Alimento : MACA"));
        QString esperado = QString::fromUtf8(FichaDaFerramenta(pasta->Dados(""), 0));
        esperado.chop(1);
        QCOMPARE(a->text(QAccessible::Description), esperado);
        QVERIFY(esperado.contains(QStringLiteral("Alimento : MACA")));
        QVERIFY(esperado.count(QLatin1Char('\n')) > 10);
        form->Next1->trigger();
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Ficha do alimento. Alimento : PERA"));
        esperado = QString::fromUtf8(FichaDaFerramenta(pasta->Dados(""), 1));
        esperado.chop(1);
        QCOMPARE(a->text(QAccessible::Description), esperado);
        form->Previous1->trigger();
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Ficha do alimento. Alimento : MACA"));
    }

    void acessivelSemAlimento() {
        Abre({});
        QAccessibleInterface* a = Acessivel();
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Ficha do alimento"));
        QVERIFY(a->text(QAccessible::Description).isEmpty());
    }

    // `zavo [PASTA]`.
    void linhaDeComando() {
        QTemporaryDir d;
        const QString p = d.path();
        auto a = AnalisaArgumentos({});
        QCOMPARE(a.acao, TLinhaComando::Executa);
        QVERIFY(a.pasta.isEmpty());
        a = AnalisaArgumentos({p + "/"});
        QCOMPARE(a.acao, TLinhaComando::Executa);
        QCOMPARE(a.pasta, p);
        // Qt's own options pass, with their values.
        a = AnalisaArgumentos({"-platform", "offscreen", p, "-reverse", "--style=Fusion"});
        QCOMPARE(a.acao, TLinhaComando::Executa);
        QCOMPARE(a.pasta, p);
        a = AnalisaArgumentos({"--", "-platform"});
        QCOMPARE(a.acao, TLinhaComando::Erro);
        QCOMPARE(a.mensagem, QStringLiteral("a pasta de dados \"-platform\" não existe"));
        QCOMPARE(AnalisaArgumentos({"--help"}).acao, TLinhaComando::Ajuda);
        QCOMPARE(AnalisaArgumentos({p, "-h"}).acao, TLinhaComando::Ajuda);
        QCOMPARE(AnalisaArgumentos({"--version"}).acao, TLinhaComando::Versao);
        a = AnalisaArgumentos({"--pasta"});
        QCOMPARE(a.acao, TLinhaComando::Erro);
        QCOMPARE(a.mensagem, QStringLiteral("opção desconhecida: --pasta"));
        a = AnalisaArgumentos({p, p});
        QCOMPARE(a.acao, TLinhaComando::Erro);
        QCOMPARE(a.mensagem, QStringLiteral("uma pasta de dados só (foram dadas 2)"));
        a = AnalisaArgumentos({p + "/nada"});
        QCOMPARE(a.acao, TLinhaComando::Erro);
        QCOMPARE(a.mensagem, QStringLiteral("a pasta de dados \"%1/nada\" não existe").arg(p));
        QFile f(p + "/ArqIng.dad");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        a = AnalisaArgumentos({f.fileName()});
        QCOMPARE(a.acao, TLinhaComando::Erro);
        QCOMPARE(a.mensagem, QStringLiteral("\"%1\" não é uma pasta").arg(f.fileName()));
        a = AnalisaArgumentos({""});
        QCOMPARE(a.acao, TLinhaComando::Erro);
        if (::geteuid() != 0) {
            QVERIFY(QDir(p).mkdir("fechada"));
            QFile::setPermissions(p + "/fechada", QFileDevice::WriteOwner);
            a = AnalisaArgumentos({p + "/fechada"});
            QCOMPARE(a.acao, TLinhaComando::Erro);
            QCOMPARE(a.mensagem,
                     QStringLiteral("a pasta de dados \"%1/fechada\" não pode ser lida (permissão negada)").arg(p));
        }
        QVERIFY(TextoAjuda().startsWith(QStringLiteral("uso: zavo [PASTA]\n")));
        QVERIFY(TextoVersao().startsWith(QStringLiteral("zavo (Tabela ZAVO) ")));
    }

    // The folder given travels with the table: the window's creation looks the folders up with it,
    // and its first activation reads that folder's tables.
    void pastaEscolhida() {
        pasta = std::make_unique<PastaPrograma>();
        pasta->Escreve({Alimento("MACA", "01")}, Grupos);
        const QString real = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
        DefinePastasDoPrograma();
        QCOMPARE(QString::fromStdString(PasDad), real + "/Dados/");
        auto tabela = std::make_shared<TTabela>();
        tabela->PasDad = CaminhoDeQString(pasta->Caminho("Dados"));
        con = std::make_unique<TConForm>();
        ConForm = con.get();
        form = std::make_unique<TCadIngForm>(tabela);
        QCOMPARE(QString::fromStdString(PasDad), pasta->Caminho("Dados") + "/");
        QCOMPARE(QString::fromStdString(PasPro), real + "/");
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(form->LisIng->Count(), 1);
        QVERIFY(form->TextoFicha().contains(QStringLiteral("Alimento : MACA")));
        QCOMPARE(QString::fromStdString(tabela->PasDad), pasta->Caminho("Dados") + "/");
        QVERIFY(form->LisIng.get() == tabela->LisIng.get());
        form->Exit1Click();
        QVERIFY(!tabela->LisIng && !tabela->ChaIng && !tabela->LisGru && !tabela->ChaGru);
        DefinePastasDoPrograma();
        QCOMPARE(QString::fromStdString(PasDad), real + "/Dados/");
    }
};

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    TesteCopiaFicha teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_copiaficha.moc"
