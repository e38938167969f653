// The main window: loading on first activation, browsing, the fresh sheet and its geometry,
// failures at start, and the progress window.
#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QtTest>

#include <algorithm>
#include <functional>

#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "CadQuaUnit.h"
#include "CanvasQt.h"
#include "ConUnit.h"
#include "Execucao.h"
#include "PalChaUnit.h"
#include "VisLisIngUnit.h"
#include "ProgramaTeste.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

// Counts how often a load shows the progress window.
class ConFormContador : public TConForm {
public:
    // Counts every call to Mostra, so a test can check that one load shows the progress window
    // once and that regaining the focus shows it no more.
    int mostras = 0;
    // Every value passed to Posicao, in call order, so the whole course of the bar can be checked
    // after the load.
    std::vector<int> posicoes;
    // Counts first, then forwards to the base so the real window still appears.
    void Mostra() override {
        ++mostras;
        TConForm::Mostra();
    }
    // Records, then forwards, so the real progress bar keeps following the load; carregaUmaVez
    // checks that the bar ends at 100.
    void Posicao(int p) override {
        posicoes.push_back(p);
        TConForm::Posicao(p);
    }
};

// Group rows in "code|name" form; the foods below use code "01" or "02", and code "99" in
// geometria matches neither.
const std::vector<std::string> Grupos = {"01|Frutas", "02|Cereais"};

}  // namespace

// The members form, con and pasta and the calls Mostra and Fecha used below come from
// JanelaPrincipal, here built with the counting progress window in place of the plain one.
class TesteCadIng : public QObject, public JanelaPrincipal<ConFormContador> {
    Q_OBJECT

    QStringList erros;

    // A main window on this table, shown and activated once.
    void Abre(const std::vector<std::string>& alimentos, const std::vector<std::string>& grupos = Grupos) {
        QVERIFY(Mostra(alimentos, grupos));
    }

    // The text rows of the sheet on show.
    std::vector<std::string> Linhas() {
        // TCanvasTexto collects what is drawn as text rows instead of pixels, so the sheet can be
        // checked by its content.
        TCanvasTexto texto;
        // Drawn with the current GraPor, so the rows match the portion the window shows.
        form->DesFic(true, texto, form->GraPor);
        return texto.Linhas();
    }

private slots:
    // Each case starts by capturing reports into erros, so it can assert either none or the exact
    // messages.
    void init() { GravaRelatos(erros); }
    void cleanup() {
        // Closing comes before SoltaRelatos, so any report raised while closing still lands in
        // erros.
        Fecha();
        SoltaRelatos();
    }

    void janelaEMenu() {
        Abre({Alimento("MACA", "01")});
        QCOMPARE(form->windowTitle(),
                 QStringLiteral("ZAVO - ESTUDO NACIONAL DA DESPESA FAMILIAR - TABELA DE COMPOSIÇÃO DE ALIMENTOS"));
        // Compared pairwise by index, so the order here must be the menu bar's order.
        const QStringList nomes = {"Previous1", "Next1", "List1", "Teste1", "Image2", "Print1", "Exit1"};
        const QStringList legendas = {"&Anterior", "&Próximo", "&Lista de alimentos", "&Gramas", "&Salva imagem",
                                      "&Imprime",  "&Fim"};
        const QList<QAction*> acoes = form->menuBar()->actions();
        // The seven commands, then the one menu "&Mais".
        QCOMPARE(acoes.size(), 8);
        // Only the first seven are plain commands with no submenu; the eighth is checked apart.
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(acoes[i]->objectName(), nomes[i]);
            QCOMPARE(acoes[i]->text(), legendas[i]);
            QVERIFY(!acoes[i]->menu());
        }
        QCOMPARE(acoes[7]->text(), QStringLiteral("&Mais"));
        QCOMPARE(acoes[7]->menu<QMenu*>(), form->Mais1);
        for (QAction* a : acoes) QVERIFY(a->isEnabled());
        QCOMPARE(form->centralWidget()->size(), QSize(703, 434));
        // Equal minimum and maximum sizes fix the window, which also has no maximize button.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        const Qt::WindowFlags f = form->windowFlags();
        QVERIFY(f & Qt::WindowMinimizeButtonHint);
        QVERIFY(f & Qt::WindowSystemMenuHint);
        QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->Panel1->frameStyle(), int(QFrame::Panel | QFrame::Raised));
        // Image1 sits one pixel inside Panel1's raised frame: 1 + 703 + 1 = 705 wide and 1 + 444 +
        // 1 = 446 high.
        QCOMPARE(form->Image1->geometry(), QRect(1, 1, 703, 444));
        QCOMPARE(form->Panel1->geometry(), QRect(0, 0, 705, 446));
        QCOMPARE(form->Image1->Imagem().size(), QSize(703, 444));
        // The painted image is the whole bitmap: its bottom rows reach past the client area.
        QVERIFY(form->Image1->visibleRegion().boundingRect().height() < 444);
        QVERIFY(erros.isEmpty());
    }

    // The program's own wiring: each window made once and known by its name, the list given the
    // progress window, the main window shown, active and loaded.
    void fiacaoDoPrograma() {
        // Built by hand rather than through Mostra, because the case checks the global window
        // pointers that TJanelasPrograma sets.
        pasta = std::make_unique<PastaPrograma>();
        pasta->Escreve({Alimento("MACA", "01"), Alimento("ARROZ", "02")}, Grupos);
        TJanelasPrograma janelas;
        // Each global window pointer must be the very instance janelas owns.
        QCOMPARE(CadIngForm, janelas.CadIng.get());
        QCOMPARE(ConForm, janelas.Con.get());
        QCOMPARE(VisLisIngForm, janelas.VisLisIng.get());
        QCOMPARE(CadQuaForm, janelas.CadQua.get());
        QCOMPARE(PalChaForm, janelas.PalCha.get());
        // The list window reports its progress through the progress window, seen through its
        // Progresso base.
        QCOMPARE(janelas.VisLisIng->ConForm, static_cast<Progresso*>(janelas.Con.get()));
        // Still hidden at this point, so no table is loaded yet; LisIng is checked only after the
        // window becomes active.
        QVERIFY(!janelas.CadIng->isVisible());
        pasta->Aponta();
        janelas.Mostra();
        QVERIFY(QTest::qWaitForWindowActive(janelas.CadIng.get()));
        QVERIFY(janelas.CadIng->LisIng);
        // Two foods were written, so the list holds 2, and by then the progress and list windows
        // are hidden again.
        QCOMPARE(janelas.CadIng->LisIng->Count(), 2);
        QVERIFY(!janelas.Con->isVisible());
        QVERIFY(!janelas.VisLisIng->isVisible());
        QVERIFY(erros.isEmpty());
    }

    // The program's icon at each size a window system asks for, from the program's own resources.
    void iconeDoPrograma() {
        const std::vector<QImage> imagens = ImagensIcone();
        // Seven images, each square and not null; the icon built from them then gives a pixmap of
        // exactly the side asked for, at 16, 32, 48 and 256.
        QCOMPARE(imagens.size(), std::size_t{7});
        for (const QImage& i : imagens) {
            QVERIFY(!i.isNull());
            QCOMPARE(i.width(), i.height());
        }
        const QIcon icone = IconePrograma(imagens);
        for (int lado : {16, 32, 48, 256}) QCOMPARE(icone.pixmap(lado).width(), lado);
    }

    void pastasDoExecutavel() {
        // Only constructed, never shown: PasPro is the executable's canonical folder ending in
        // "/", and PasDad is its "Dados/" subfolder.
        TCadIngForm f;
        const QString real = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
        QCOMPARE(QString::fromStdString(PasPro), real + "/");
        QCOMPARE(QString::fromStdString(PasDad), real + "/Dados/");
        // PriAti stays true until the first activation, the four tables are still null, and Image1
        // keeps its initial 701x502 instead of the 703x444 it has after a load.
        QVERIFY(f.PriAti);
        QVERIFY(!f.LisIng && !f.ChaIng && !f.LisGru && !f.ChaGru);
        QCOMPARE(f.Image1->size(), QSize(701, 502));
    }

    void carregaUmaVez() {
        Abre({Alimento("MACA", "01"), Alimento("ARROZ", "02"), Alimento("BANANA", "01")});
        // Three foods give one load and so exactly one showing.
        QCOMPARE(con->mostras, 1);
        // A position per line within the deciphering's share, then the sort's up to 100.
        QVERIFY(con->posicoes.size() > 3);
        // With three lines the deciphering reports 0, 7 and 13, all below kParteDecifra; the
        // fourth position already belongs to the sort.
        QCOMPARE(std::vector<int>(con->posicoes.begin(), con->posicoes.begin() + 3), (std::vector<int>{0, 7, 13}));
        QVERIFY(con->posicoes[3] > kParteDecifra && con->posicoes[3] < 100);
        QVERIFY(std::is_sorted(con->posicoes.begin() + 3, con->posicoes.end(), std::less_equal<int>()));
        QCOMPARE(con->posicoes.back(), 100);
        // The bar ends at 100, the progress window is hidden again, and PriAti is cleared so that
        // a later activation does not load a second time.
        QCOMPARE(con->ProgressBar->value(), 100);
        QVERIFY(!con->isVisible());
        QVERIFY(!form->PriAti);
        QCOMPARE(form->LisIng->Count(), 3);
        QCOMPARE(form->ChaIng->Count(), 3);
        QCOMPARE(form->LisGru->Count(), 2);
        QCOMPARE(form->PosIng, 0);
        QCOMPARE(form->GraPor, 100.0);
        // The list pointer and the image's cache key are kept to prove that refocusing neither
        // reloads nor redraws.
        const TLisLin* lista = form->LisIng.get();
        const qint64 chave = form->Image1->Imagem().cacheKey();

        // Another window takes the focus and gives it back: nothing is loaded or drawn again.
        QWidget outra;
        // A second top-level window, used only to take the activation away from form and hand it
        // back.
        outra.show();
        outra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&outra));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(con->mostras, 1);
        QCOMPARE(form->LisIng.get(), lista);
        QCOMPARE(form->Image1->Imagem().cacheKey(), chave);
        QVERIFY(erros.isEmpty());
    }

    void navegacao_data() {
        QTest::addColumn<int>("alimentos");
        QTest::addColumn<QString>("cliques");  // A = Anterior, P = Próximo
        QTest::addColumn<int>("posicao");
        // redesenhou tells whether the image's cache key must differ from the one taken right
        // after opening.
        QTest::addColumn<bool>("redesenhou");
        QTest::newRow("anterior no primeiro") << 3 << "A" << 0 << false;
        QTest::newRow("proximo") << 3 << "P" << 1 << true;
        QTest::newRow("ate o ultimo") << 3 << "PP" << 2 << true;
        // Still true after the third P: the earlier steps redrew, and the key is compared with the
        // one taken at opening.
        QTest::newRow("proximo no ultimo") << 3 << "PPP" << 2 << true;
        QTest::newRow("e de volta") << 3 << "PPAA" << 0 << true;
        // With one food, neither command moves from 0 or redraws.
        QTest::newRow("um so, proximo") << 1 << "P" << 0 << false;
        QTest::newRow("um so, anterior") << 1 << "A" << 0 << false;
    }
    void navegacao() {
        QFETCH(int, alimentos);
        QFETCH(QString, cliques);
        QFETCH(int, posicao);
        QFETCH(bool, redesenhou);
        const std::vector<std::string> nomes = {"ABACATE", "BANANA", "CAQUI"};
        std::vector<std::string> linhas;
        // Written in reverse (CAQUI, BANANA, ABACATE for three) yet position i shows nomes[i], so
        // the loaded list comes out in alphabetical order.
        for (int i = alimentos - 1; i >= 0; --i) linhas.push_back(Alimento(nomes[i], "01"));
        Abre(linhas);
        const qint64 chave = form->Image1->Imagem().cacheKey();
        // 'A' triggers Previous1; any other character triggers Next1.
        for (QChar c : cliques) (c == 'A' ? form->Previous1 : form->Next1)->trigger();
        QCOMPARE(form->PosIng, posicao);
        QCOMPARE(form->Image1->Imagem().cacheKey() != chave, redesenhou);
        // Row 1 of the text sheet is the food line.
        QCOMPARE(Linhas().at(1), "Alimento : " + nomes[posicao]);
        QVERIFY(erros.isEmpty());
    }

    // The portion goes back to 100 only when the food really changes: on the last food Next1 keeps
    // 250, while Previous1 moves and resets it.
    void trocaDeAlimentoVoltaA100() {
        Abre({Alimento("ABACATE", "01"), Alimento("BANANA", "01")});
        form->GraPor = 250;
        form->Next1->trigger();
        QCOMPARE(form->GraPor, 100.0);
        form->GraPor = 250;
        form->Next1->trigger();  // already on the last food
        QCOMPARE(form->GraPor, 250.0);
        form->Previous1->trigger();
        QCOMPARE(form->GraPor, 100.0);
    }

    void geometria_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("grupo");
        // regras are the y positions of the horizontal rules found in the image, and linhas is the
        // count of text rows.
        QTest::addColumn<QList<int>>("regras");
        QTest::addColumn<int>("linhas");
        const QString longo = QString("BOLO ") + QString(60, 'X') + " DE CHOCOLATE COM COBERTURA E RECHEIO";
        QTest::newRow("24 linhas") << "MACA"
                                   << "01" << QList<int>{18, 90, 396, 432} << 24;
        QTest::newRow("sem grupo") << "MACA"
                                   << "99" << QList<int>{18, 72, 378, 414} << 23;
        // The long name wraps to an extra row (25), moving the rules down 18: 108 and 414, while
        // 432 + 18 = 450 falls past the 444-pixel bitmap, so only three rules remain.
        QTest::newRow("nome quebrado") << longo << "01" << QList<int>{18, 108, 414} << 25;
        QTest::newRow("quebrado sem grupo") << longo << "99" << QList<int>{18, 90, 396, 432} << 24;
    }
    void geometria() {
        QFETCH(QString, nome);
        QFETCH(QString, grupo);
        QFETCH(QList<int>, regras);
        QFETCH(int, linhas);
        Abre({Alimento(nome.toStdString(), grupo.toStdString())});
        const QImage& img = form->Image1->Imagem();
        QCOMPARE(img.size(), QSize(703, 444));
        // The sheet is drawn only in black and white.
        QVERIFY(SoPretoEBranco(img));
        const std::vector<int> achadas = Regras(img);
        QCOMPARE(QList<int>(achadas.begin(), achadas.end()), regras);

        // On a grey bitmap the opaque cells show: row r's cells span y = 18r - 17 ... 18r - 2
        // from x = 4; the row above and the one below are not part of it.
        QImage cinza(703, 444, QImage::Format_RGB32);
        // On a grey background the white cell backgrounds stand out, so each row's extent can be
        // measured.
        cinza.fill(qRgb(128, 128, 128));
        {
            // The block ends the painter before any pixel is read.
            QPainter p(&cinza);
            TCanvasQt canvas(p);
            form->DesFic(true, canvas, 100);
        }
        const QRgb branco = qRgb(255, 255, 255);
        for (int r = 1; r <= linhas; ++r) {
            // Row 1 spans y 1 to 16 and row 2 spans 19 to 34; the two pixels between them are not
            // white.
            const int topo = 18 * r - 17;
            // With 25 rows, row 25 starts at 433, and 433 + 15 = 448 is past the bitmap, so the
            // loop stops there.
            if (topo + 15 >= 444) break;  // cut at the bitmap's edge
            QCOMPARE(cinza.pixel(4, topo), branco);
            QCOMPARE(cinza.pixel(4, topo + 15), branco);
            QVERIFY2(cinza.pixel(4, topo - 1) != branco, qPrintable(QString::number(r)));
            QVERIFY2(cinza.pixel(4, topo + 16) != branco, qPrintable(QString::number(r)));
            // x = 3 is left of the cells, which start at x = 4.
            QVERIFY(cinza.pixel(3, topo) != branco);
        }
        QVERIFY(erros.isEmpty());
    }

    void tabelaVazia() {
        // An empty table produces one index report at opening, an all-white image at full size,
        // and browsing adds no report and stays at 0.
        Abre({});
        QCOMPARE(erros, QStringList{"List index out of bounds (0)"});
        const QImage& img = form->Image1->Imagem();
        QCOMPARE(img.size(), QSize(703, 444));
        QVERIFY(TodaBranca(img));
        form->Next1->trigger();
        form->Previous1->trigger();
        QCOMPARE(form->PosIng, 0);
        QCOMPARE(erros.size(), 1);
    }

    void falhaDeCarga() {
        pasta = std::make_unique<PastaPrograma>();
        // A folder named ArqIng.dad makes opening the file fail: one "Cannot open file" report,
        // PriAti cleared, and Image1 left empty at its initial size.
        QVERIFY(QDir(pasta->Dados("")).mkdir("ArqIng.dad"));  // a folder where the file should be
        form = std::make_unique<TCadIngForm>();
        pasta->Aponta();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros[0].startsWith("Cannot open file "), qPrintable(erros[0]));
        QVERIFY(!form->PriAti);
        QCOMPARE(form->Image1->size(), QSize(701, 502));
        QVERIFY(form->Image1->Vazia());
        // Browsing stays harmless.
        form->Next1->trigger();
        QCOMPARE(erros.size(), 1);
    }

    void fim() {
        Abre({Alimento("MACA", "01")});
        // Exit1 releases all four tables and hides the window.
        form->Exit1->trigger();
        QVERIFY(!form->LisIng && !form->ChaIng && !form->LisGru && !form->ChaGru);
        QVERIFY(!form->isVisible());
        QVERIFY(erros.isEmpty());
    }

    void erroDeUmComandoVaiAoTratador() {
        Abre({Alimento("MACA", "01")});
        // A step to a food that is not there fails inside the handler: one report, nothing escapes.
        form->PosIng = 5;
        form->Previous1->trigger();
        QCOMPARE(erros, QStringList{"List index out of bounds (4)"});
    }

    void janelaDeProgresso() {
        TConForm c;
        QCOMPARE(c.windowTitle(), QStringLiteral("Please wait..."));
        // The progress window is fixed, cannot be closed and is white, and its bar fills it from 0
        // to 100.
        QCOMPARE(c.size(), QSize(436, 30));
        QVERIFY(FixaSemFechar(c));
        QCOMPARE(c.palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(c.ProgressBar->geometry(), QRect(0, 0, 436, 30));
        QCOMPARE(c.ProgressBar->minimum(), 0);
        QCOMPARE(c.ProgressBar->maximum(), 100);
        // Maximo moves the bar's maximum from 100 to 542, so position 271 is half of it.
        c.Maximo(542);
        c.Mostra();
        QVERIFY(c.isVisible());
        c.Posicao(271);
        QCOMPARE(c.ProgressBar->value(), 271);
        QCOMPARE(c.ProgressBar->maximum(), 542);
        c.Fecha();
        QVERIFY(!c.isVisible());
    }
};

int main(int argc, char** argv) {
    // The application object exists before any widget; qExec then runs every private slot in turn,
    // with init and cleanup around each.
    TAplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    TesteCadIng teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cadingform.moc"
