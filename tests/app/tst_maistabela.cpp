// The menu "&Mais": another table opened in the running program ("Abrir tabela..."), a folder
// that is no table refused, the table remembered for the next start, the list's filters kept per
// table, and "Sobre a tabela".
#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include "AbrTabUnit.h"
#include "Aplicacao.h"
#include "CfgUnit.h"
#include "DialogoTeste.h"
#include "SobTabUnit.h"
#include "TabNutUnit.h"
#include "ProgramaTeste.h"
#include "Tabelas.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

const std::vector<std::string> Alimentos1 = {Alimento("ARROZ", "01"), Alimento("FEIJAO", "02")};
const std::vector<std::string> Grupos1 = {"01|Cereais", "02|Leguminosas"};
const std::vector<std::string> Alimentos2 = {Alimento("ABACATE", "01"), Alimento("BANANA", "01"),
                                             Alimento("CAJU", "01")};
const std::vector<std::string> Grupos2 = {"01|Frutas"};
const char* const Fonte2 =
    "Segunda Tabela\r\nFulano F. Tabela de teste. Cidade: Editora, 2020.\r\n\r\n"
    "Licença: CC BY 4.0, desde que a fonte seja citada em toda reprodução, total ou parcial.\r\n";

// The window as the display shows it (with the menus over it): the screen's pixels under X11, the
// window's painting elsewhere.
QImage NaTela(QWidget* janela, const QRect& area) {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return janela->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    return janela->grab().toImage();
}

void Captura(const QImage& imagem, const QString& nome) {
    const QString pasta = qEnvironmentVariable("ZAVO_CAPTURAS");
    if (!pasta.isEmpty()) QVERIFY(imagem.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png")));
}

}  // namespace

class TesteMaisTabela : public TesteComPrograma {
    Q_OBJECT

    QTemporaryDir configuracao;
    QTemporaryDir dadosUsuario;
    QStringList erros;
    std::string segunda;  // the user's second table, ending with the separator

    std::string Cfg() const { return CaminhoCfg(); }
    std::string Dados() const { return CaminhoDeQString(pasta->Dados(QString())); }

    bool Abre() {
        if (!programa.Abre(Alimentos1, Grupos1)) return false;
        Liga();
        return true;
    }

    // The list window opened from the menu; `acao` runs on it once it is up, then it is handed
    // back with "&Retorna".
    void NaLista(const std::function<void(TVisLisIngForm*)>& acao) {
        bool visto = false;
        // Once it is active and its set-up is over: a filter pass shows the progress window, which
        // may let this timer in before the pass has filled the list.
        QuandoModal(
            [this](QWidget* w) {
                auto* l = qobject_cast<TVisLisIngForm*>(w);
                return l && QApplication::activeWindow() == l && !l->PriAti && !con->isVisible();
            },
            [&](QWidget* w) {
                auto* l = qobject_cast<TVisLisIngForm*>(w);
                visto = true;
                acao(l);
                l->Retorna1->trigger();
            });
        form->List1->trigger();
        QVERIFY(visto);
        QVERIFY(!lista->isVisible());
    }

    // The food on show, by the sheet's row.
    bool MostraAlimento(const char* nome) { return form->TextoFicha().contains(QLatin1String(nome)); }

private slots:
    void initTestCase() {
        QVERIFY(configuracao.isValid() && dadosUsuario.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dadosUsuario.path()));
        segunda = PastaTabelasUsuario() + "Segunda/";
        QVERIFY(QDir().mkpath(CaminhoParaQString(segunda)));
        PastaPrograma::Grava(CaminhoParaQString(segunda + "ArqIng.dad"), CifLinhas(Alimentos2));
        PastaPrograma::Grava(CaminhoParaQString(segunda + "ArqGruIng.dad"), "01|Frutas\r\n");
        PastaPrograma::Grava(CaminhoParaQString(segunda + "Fonte.txt"), Fonte2);
    }
    void init() {
        erros.clear();
        TAplicacao::DefineRelator([this](const QString& m) { erros << m; });
        QFile::remove(CaminhoParaQString(Cfg()));
        QVERIFY(Abre());
    }
    void cleanup() {
        Desliga();
        TAplicacao::DefineRelator({});
    }

    // The seven commands stay as they were, in one row with "&Mais" after them; the client area
    // keeps its size.
    void menuMais() {
        QMenuBar* barra = form->menuBar();
        const QList<QAction*> acoes = barra->actions();
        QCOMPARE(acoes.size(), 8);
        const QStringList legendas = {
            "&Anterior", "&Próximo", "&Lista de alimentos", "&Gramas", "&Salva imagem", "&Imprime", "&Fim", "&Mais"};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(acoes[i]->text(), legendas[i]);
            QCOMPARE(acoes[i]->menu() != nullptr, i == 7);
            // One row: every item at the first one's height, each after the one before.
            QCOMPARE(barra->actionGeometry(acoes[i]).top(), barra->actionGeometry(acoes[0]).top());
            if (i > 0) QVERIFY(barra->actionGeometry(acoes[i]).left() > barra->actionGeometry(acoes[i - 1]).left());
        }
        QVERIFY(barra->actionGeometry(acoes[7]).right() < barra->width());
        QCOMPARE(form->size(), QSize(703, barra->height() + 434));
        QCOMPARE(form->centralWidget()->size(), QSize(703, 434));
        QCOMPARE(form->minimumSize(), form->maximumSize());

        const QList<QAction*> mais = form->Mais1->actions();
        QCOMPARE(mais.size(), 5);
        QCOMPARE(mais[0], form->TabelaNutrientes);
        QCOMPARE(mais[0]->text(), QStringLiteral("Tabela de nutrientes"));
        QCOMPARE(mais[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        QCOMPARE(mais[1]->text(), QStringLiteral("Abrir tabela..."));
        QCOMPARE(mais[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(mais[2], form->ImportarPlanilha1);
        QCOMPARE(mais[2]->text(), QStringLiteral("Importar planilha..."));
        QCOMPARE(mais[3]->text(), QStringLiteral("Sobre a tabela"));
        QCOMPARE(mais[4], form->Refeicao1);
        QCOMPARE(mais[4]->text(), QStringLiteral("Refeição"));
        QCOMPARE(mais[4]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));

        // Alt+M opens it from the keyboard; Escape closes it.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
        if (x11) {
            // On the display, the sheet as drawn, before the menu covers part of it.
            const QRect folha(form->Image1->mapToGlobal(QPoint(0, 0)),
                              form->Image1->visibleRegion().boundingRect().size());
            const QImage desenho = form->Image1->Imagem().copy(QRect(QPoint(0, 0), folha.size()));
            QTRY_COMPARE(NaTela(form, folha).convertToFormat(QImage::Format_RGB32),
                         desenho.convertToFormat(QImage::Format_RGB32));
        }
        QTest::keyClick(form, Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(form->Mais1->isVisible());
        if (x11) {
            // And the open menu as it paints itself.
            QTRY_COMPARE(NaTela(form, form->Mais1->geometry()).convertToFormat(QImage::Format_RGB32),
                         form->Mais1->grab().toImage().convertToFormat(QImage::Format_RGB32));
        }
        const QImage aberto = NaTela(form, form->frameGeometry().united(form->Mais1->geometry()));
        Captura(aberto, QStringLiteral("mais-menu"));
        QTest::keyClick(form->Mais1, Qt::Key_Escape);
        QTRY_VERIFY(!form->Mais1->isVisible());
        QVERIFY(erros.isEmpty());
    }

    // Ctrl+O lists the tables there are, by name and folder; Enter on the second one opens it.
    void abreOutraTabela() {
        QVERIFY(MostraAlimento("ARROZ"));
        QStringList linhas;
        QuandoAtivo<TAbrTabForm>([&](TAbrTabForm* d) {
            for (int i = 0; i < d->TabLisListBox->count(); ++i) linhas << d->TabLisListBox->item(i)->text();
            // The open table is the selected line.
            QCOMPARE(d->TabLisListBox->currentRow(), 0);
            for (int i = 0; i < d->TabLisListBox->count(); ++i)
                if (d->TabLisListBox->item(i)->data(Qt::UserRole).toString() == CaminhoParaQString(segunda))
                    d->TabLisListBox->setCurrentRow(i);
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                QTRY_COMPARE(NaTela(d, d->geometry()).convertToFormat(QImage::Format_RGB32),
                             d->grab().toImage().convertToFormat(QImage::Format_RGB32));
            Captura(NaTela(d, d->geometry()), QStringLiteral("abrir-tabela"));
            QTest::keyClick(d->TabLisListBox, Qt::Key_Return);
        });
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(form->Tabela->PasDad, segunda);
        QCOMPARE(linhas.size(), 2);
        QVERIFY2(linhas[0].startsWith(QStringLiteral("Dados (do programa)\n")), qPrintable(linhas[0]));
        QVERIFY2(linhas[0].contains(CaminhoParaQString(Dados())), qPrintable(linhas[0]));
        QVERIFY2(linhas[1].startsWith(QStringLiteral("Segunda Tabela (sua)\n")), qPrintable(linhas[1]));
        QVERIFY(linhas[1].contains(CaminhoParaQString(segunda)));

        // Its first food at 100 g, from its lists.
        QVERIFY(MostraAlimento("ABACATE"));
        QCOMPARE(form->PosIng, 0);
        QCOMPARE(form->GraPor, 100.0);
        QCOMPARE(form->LisIng->Count(), 3);
        QCOMPARE(form->LisGru->Count(), 1);
        QCOMPARE(PasDad, segunda);
        // Browsing stays within it.
        form->Next1->trigger();
        form->Next1->trigger();
        form->Next1->trigger();
        QVERIFY(MostraAlimento("CAJU"));
        // The list window opens on it.
        NaLista([](TVisLisIngForm* l) {
            QCOMPARE(l->LisFil->Count(), 3);
            QCOMPARE(l->ChaGru->Count(), 1);
        });
        // And so does the nutrient table.
        bool nutrientes = false;
        QuandoModal<TTabNutForm>([&](TTabNutForm* t) {
            nutrientes = true;
            QCOMPARE(t->Modelo->rowCount(), 3);
            t->reject();
        });
        form->TabelaNutrientes->trigger();
        QVERIFY(nutrientes);
        QCOMPARE(LeTabelaLembrada(Cfg()), segunda);
        QVERIFY(erros.isEmpty());
    }

    // A folder with no food table, given through "Outra pasta...": refused with a message, the
    // open table as it was.
    void recusaPastaQueNaoETabela() {
        QTemporaryDir naoETabela;
        QVERIFY(naoETabela.isValid());
        form->Next1->trigger();
        const QString antes = form->TextoFicha();
        TTabela* tabela = form->Tabela.get();
        QuandoAtivo<TAbrTabForm>([&](TAbrTabForm* d) {
            QuandoModal<QFileDialog>([&](QFileDialog* f) {
                f->setDirectory(naoETabela.path());
                f->selectFile(naoETabela.path());
                static_cast<QDialog*>(f)->accept();
            });
            d->OutPasButton->click();
        });
        form->AbrirTabela1->trigger();
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros[0].contains(QStringLiteral("não é uma tabela de alimentos")), qPrintable(erros[0]));
        QVERIFY(erros[0].contains(naoETabela.path()));
        QCOMPARE(form->Tabela.get(), tabela);
        QCOMPARE(form->Tabela->PasDad, Dados());
        QCOMPARE(form->TextoFicha(), antes);
        QCOMPARE(form->PosIng, 1);
        QCOMPARE(form->LisIng->Count(), 2);
        QCOMPARE(LeTabelaLembrada(Cfg()), std::string());
        // Cancelling the dialog changes nothing either.
        QuandoAtivo<TAbrTabForm>([](TAbrTabForm* d) { QTest::keyClick(d->TabLisListBox, Qt::Key_Escape); });
        form->AbrirTabela1->trigger();
        QCOMPARE(form->Tabela->PasDad, Dados());
        QCOMPARE(erros.size(), 1);
    }

    // The next start opens the table chosen last; once that folder is no table, the shipped one.
    void tabelaLembradaNaProximaPartida() {
        form->AbreTabela(segunda);
        QVERIFY(MostraAlimento("ABACATE"));
        const std::string programaDe = CaminhoDeQString(pasta->Caminho(QStringLiteral("zavo")));
        Janelas().reset();

        auto tabela = std::make_shared<TTabela>();
        tabela->PasDad = PastaInicial({}, TabelaLembrada());
        QCOMPARE(tabela->PasDad, segunda);
        {
            TJanelasPrograma janelas(tabela);
            DefinePastas(programaDe, tabela->PasDad);
            janelas.Mostra();
            QVERIFY(QTest::qWaitForWindowActive(janelas.CadIng.get()));
            QVERIFY(janelas.CadIng->TextoFicha().contains(QLatin1String("ABACATE")));
            QCOMPARE(janelas.CadIng->Tabela->PasDad, segunda);
        }
        QVERIFY(erros.isEmpty());
    }

    // Each table keeps its own filters; the shipped one's stay in "Lista Ingredientes", untouched
    // by the other's. A saved group that a table lacks means no group filter.
    void filtrosPorTabela() {
        NaLista([](TVisLisIngForm* l) { l->MenuGrupos()->actions()[1]->trigger(); });
        QCOMPARE(LeCfgLista(Cfg()).GruFil, std::string("Leguminosas"));
        const std::string primeiro = Le(Cfg());
        QVERIFY(primeiro.rfind("[Lista Ingredientes]", 0) == 0);

        form->AbreTabela(segunda);
        NaLista([](TVisLisIngForm* l) {
            QCOMPARE(l->IndGru, -1);  // its own section: none yet
            QCOMPARE(l->LisFil->Count(), 3);
            l->MenuGrupos()->actions()[0]->trigger();
            QCOMPARE(l->NomGru, std::string("Frutas"));
        });
        const std::string secao = SecaoCfgLista(segunda, Dados());
        QVERIFY(secao != "Lista Ingredientes");
        QCOMPARE(LeCfgLista(Cfg(), secao).GruFil, std::string("Frutas"));
        QCOMPARE(LeCfgLista(Cfg(), secao).AtiFil, 0);
        // The first table's section, byte for byte.
        QCOMPARE(Le(Cfg()).substr(0, primeiro.size()), primeiro);

        form->AbreTabela(Dados());
        NaLista([](TVisLisIngForm* l) {
            QCOMPARE(l->IndGru, 1);
            QCOMPARE(l->LisFil->Count(), 1);
            QVERIFY(l->windowTitle().contains(QStringLiteral("GRUPO : Leguminosas")));
            QVERIFY(l->MenuGrupos()->actions()[1]->isChecked());
        });

        // The second table's section naming a group it does not have.
        TCfgLista outra;
        outra.AtiFil = 1;
        outra.GruFil = "Leguminosas";
        GravaCfgLista(Cfg(), outra, secao);
        form->AbreTabela(segunda);
        NaLista([](TVisLisIngForm* l) {
            QCOMPARE(l->IndGru, -1);
            QCOMPARE(l->CodGru, std::string());
            QCOMPARE(l->LisFil->Count(), 3);
            for (QAction* a : l->MenuGrupos()->actions()) QVERIFY(!a->isChecked());
        });
        QVERIFY(erros.isEmpty());
    }

    // Its name, the rest of Fonte.txt, the counts and the folder; Enter closes it.
    void sobreATabela() {
        form->AbreTabela(segunda);
        bool visto = false;
        QuandoAtivo<TSobTabForm>([&](TSobTabForm* d) {
            visto = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Sobre a tabela"));
            QCOMPARE(d->NomTabLabel->text(), QStringLiteral("Segunda Tabela"));
            QCOMPARE(
                d->FonTabMemo->toPlainText(),
                QStringLiteral("Fulano F. Tabela de teste. Cidade: Editora, 2020.\n\nLicença: CC BY 4.0, desde que a "
                               "fonte seja citada em toda reprodução, total ou parcial."));
            // Each of the file's lines on one line of the box: the screen has room for them.
            for (QTextBlock b = d->FonTabMemo->document()->begin(); b.isValid(); b = b.next())
                QCOMPARE(b.layout()->lineCount(), 1);
            QVERIFY(d->FonTabMemo->isReadOnly());
            QCOMPARE(d->ConTabLabel->text(), QStringLiteral("Alimentos: 3    Grupos: 1"));
            QCOMPARE(d->PasTabLabel->text(), QStringLiteral("Pasta: ") + CaminhoParaQString(segunda));
            // On the display as it paints itself.
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                QTRY_COMPARE(NaTela(d, d->geometry()).convertToFormat(QImage::Format_RGB32),
                             d->grab().toImage().convertToFormat(QImage::Format_RGB32));
            Captura(NaTela(d, d->geometry()), QStringLiteral("sobre-a-tabela"));
            QCOMPARE(QApplication::focusWidget(), d->FechaButton);
            QTest::keyClick(d->FechaButton, Qt::Key_Return);
        });
        form->SobreTabela1->trigger();
        QVERIFY(visto);

        // The shipped table has no Fonte.txt: its folder's name, and the source not given.
        form->AbreTabela(Dados());
        visto = false;
        QuandoAtivo<TSobTabForm>([&](TSobTabForm* d) {
            visto = true;
            QCOMPARE(d->NomTabLabel->text(), QStringLiteral("Dados"));
            QCOMPARE(d->FonTabMemo->toPlainText(), QStringLiteral("fonte não informada"));
            QCOMPARE(d->ConTabLabel->text(), QStringLiteral("Alimentos: 2    Grupos: 2"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        form->SobreTabela1->trigger();
        QVERIFY(visto);
        QVERIFY(erros.isEmpty());
    }

private:
    std::unique_ptr<TJanelasPrograma>& Janelas() { return programa.Janelas; }
};

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    TesteMaisTabela teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_maistabela.moc"
