// The food list window: opening, group and keyword filters, the hand-back and its settings.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTimer>
#include <QWidgetAction>
#include <QtTest>

#include <algorithm>
#include <functional>

#include "ApoioLista.h"
#include "ProgramaTeste.h"
#include "CfgUnit.h"
#include "PalChaUnit.h"
#include "VisLisIngUnit.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

// The caption with no filter on; a group filter and a keyword filter each add a suffix to it.
const QString kTitulo = QStringLiteral("USE DUPLO CLICK PARA SELECIONAR O ALIMENTO");

// Group table: the middle name ends with two blanks.
const std::string kGrupos = "01|CEREAIS E DERIVADOS\r\n02|LEGUMINOSAS  \r\n03|CARNES E DERIVADOS\r\n";

// Nine foods in CP1252 with mixed case, accents, hyphens and diaereses, so folding and matching
// have cases to tell apart. Then 40 "ALIMENTO nn" in group 03.
std::vector<std::pair<std::string, std::string>> Alimentos() {
    std::vector<std::pair<std::string, std::string>> a = {
        {"ARROZ BRANCO COZIDO", "01"},
        {"Arroz integral", "01"},
        {"P\xE3o de queijo", "01"},
        {"P\xE3o-de-l\xF3", "01"},
        {"Feij\xE3o preto", "02"},
        {"FEIJAO CARIOCA", "02"},
        {"Ling\xFCi\xE7"
         "a",
         "03"},
        {"LING\xDCI\xC7"
         "A DEFUMADA",
         "03"},
        {"FRANGO COM ARROZ", "03"},
    };
    // Enough names that the list scrolls.
    for (int i = 0; i < 40; ++i) {
        // 16 bytes hold "ALIMENTO 39", the longest name, with its terminator.
        char nome[16];
        std::snprintf(nome, sizeof nome, "ALIMENTO %02d", i);
        a.emplace_back(nome, "03");
    }
    return a;
}

// Converts the CP1252 text of the tests to a QString.
QString Q(const std::string& cp1252) {
    return ParaQString(cp1252);
}

// Records what a filter pass reports.
struct ProgressoGravado : Progresso {
    // Maximo, Mostra and Fecha are recorded in call order. Posicao keeps only its highest value,
    // since the test checks only how far a pass went.
    QStringList chamadas;
    int maiorPosicao = -1;
    void Maximo(int m) override { chamadas << QStringLiteral("Maximo %1").arg(m); }
    void Mostra() override { chamadas << QStringLiteral("Mostra"); }
    void Posicao(int p) override { maiorPosicao = std::max(maiorPosicao, p); }
    void Fecha() override { chamadas << QStringLiteral("Fecha"); }
};

}  // namespace

// Qt Test class for the food list window TVisLisIngForm. One temporary folder, one food table and
// one keyword dialog serve every slot, and init removes the settings file before each slot.
class TesteListaAlimentos : public QObject {
    Q_OBJECT

private:
    // Its path, plus "/bin/zavo", is what DefinePastas receives as the program's location.
    QTemporaryDir pasta_;
    std::unique_ptr<TabelaTeste> tabela_;
    // The program's keyword dialog. initTestCase checks that creating it sets the global
    // PalChaForm that the window uses.
    std::unique_ptr<TPalChaForm> palCha_;
    // Passed to GravaRelatos in initTestCase. Slots compare it with the failures they expect to be
    // reported, and init clears it.
    QStringList relatos_;

    // A path under the temporary folder, given to DefinePastas as the program's location.
    std::string Executavel() const { return CaminhoDeQString(pasta_.path()) + "/bin/zavo"; }
    static std::string Cfg() { return CamArqCfg(); }

    // A window as the program creates it, with the folders of the test.
    std::unique_ptr<TVisLisIngForm> NovaJanela() {
        // The folders are set after the window is built, so they hold when Abre shows the window
        // and it reads its files.
        auto f = std::make_unique<TVisLisIngForm>();
        DefinePastas(Executavel());
        return f;
    }

    // Opens the window as "&Lista de alimentos" does, without the modal run.
    static bool Abre(TVisLisIngForm& f, const TabelaTeste& t, int posIng) {
        // PriAti marks the coming activation as the first. Abre succeeds only if that activation
        // cleared PriAti and left a LisFil, which shows the window's setup ran.
        f.PriAti = true;
        f.LisIng = t.LisIng.get();
        f.ChaIng = t.ChaIng.get();
        f.PosIng = posIng;
        f.show();
        f.activateWindow();  // on X11 with no window manager nobody else does
        return QTest::qWaitForWindowActive(&f) && !f.PriAti && f.LisFil;
    }
    bool Abre(TVisLisIngForm& f, int posIng) { return Abre(f, *tabela_, posIng); }

    // Reads the names the view shows, row by row from its model.
    static QStringList Nomes(const TVisLisIngForm& f) {
        QStringList nomes;
        const QAbstractItemModel* m = f.LisFilOrdListBox->model();
        for (int i = 0; i < m->rowCount(); ++i) nomes << m->index(i, 0).data().toString();
        return nomes;
    }
    // Sorts a copy, for comparisons where order does not matter.
    static QStringList Ordenados(QStringList l) {
        std::sort(l.begin(), l.end());
        return l;
    }
    // Names of the table in its order, those of one group, or the ones given (CP1252).
    QStringList Todos() const {
        QStringList l;
        // The names in LisIng order. TabelaTeste sorts LisIng, so this is the order of the
        // unfiltered list.
        for (int i = 0; i < tabela_->LisIng->Count(); ++i) l << Q(tabela_->Nome(i));
        return l;
    }
    QStringList DoGrupo(const std::string& codigo) const {
        QStringList l;
        for (int i = 0; i < tabela_->LisIng->Count(); ++i)
            if (CamTex(20, (*tabela_->LisIng)[i]) == codigo) l << Q(tabela_->Nome(i));
        return l;
    }
    static QStringList Lista(std::initializer_list<const char*> nomes) {
        QStringList l;
        for (const char* n : nomes) l << Q(n);
        return l;
    }
    // The expected list written as "todos", "vazia", "grupo:CODE" or "nomes:A;B".
    QStringList Esperada(const QString& descricao) const {
        // Any other text is taken as "nomes:". Six characters are cut and the rest is split at
        // ';', so "nomes:A;B" gives A and B.
        if (descricao == QLatin1String("todos")) return Todos();
        if (descricao == QLatin1String("vazia")) return {};
        if (descricao.startsWith(QLatin1String("grupo:"))) return DoGrupo(DeQString(descricao.mid(6)));
        return descricao.mid(6).split(QLatin1Char(';'));
    }

    // The indexes of the checked items of the groups submenu; the slots expect one or none.
    static QList<int> Marcados(TVisLisIngForm& f) {
        QList<int> m;
        const QList<QAction*> itens = f.MenuGrupos()->actions();
        for (int i = 0; i < itens.size(); ++i)
            if (itens[i]->isChecked()) m << i;
        return m;
    }

    // Chooses "Filtra por &palavra" and answers the dialog: the field is emptied and the text
    // typed, then the menu item of that index is chosen (0 Liga, 1 Desliga, 2 Cancela).
    static void Palavras(TVisLisIngForm& f, const QString& digitado, int item, QString* campoAoAbrir = nullptr) {
        // The timer is set before the trigger below, whose handler runs the dialog modally. The
        // callback then finds the dialog as the active modal widget; with no dialog it does
        // nothing.
        QTimer::singleShot(0, &f, [&f, digitado, item, campoAoAbrir] {
            auto* d = qobject_cast<TPalChaForm*>(QApplication::activeModalWidget());
            if (!d) return;
            // A dialog that never becomes active is ended with 0, so the slot fails on its checks
            // instead of hanging.
            if (!QTest::qWaitForWindowActive(d)) return d->done(0);
            if (campoAoAbrir) *campoAoAbrir = d->PalChaMaskEdit->text();
            // Only Cancela with a null text leaves the field as it was; every other answer types
            // into an emptied field.
            if (item != 2 || !digitado.isNull()) d->PalChaMaskEdit->clear();
            Digita(d->PalChaMaskEdit, digitado);
            QAction* itens[] = {d->TurnONFilter1, d->TurnOFFFilter2, d->Cancel1};
            itens[item]->trigger();
        });
        f.Filtraporpalavraschave1->trigger();
    }

    static QStringList LinhasArquivo(const std::string& caminho) {
        // The settings file as lines, with CR LF turned into LF and empty lines dropped.
        QString texto = Q(Le(caminho));
        texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // true leaves only read permissions; false restores write for owner and user. Used to make
    // saving the settings fail.
    static void SoLeitura(const std::string& caminho, bool sim) {
        QFile::setPermissions(CaminhoParaQString(caminho),
                              sim ? QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther
                                  : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                        QFile::ReadGroup | QFile::ReadOther);
    }

    // The line with the focus frame (the view's current one) and the selected line, -1 for none.
    static std::pair<int, int> MolduraESelecao(const TVisLisIngForm& f) {
        // The view's current row is the focus frame; ItemIndex is the selection.
        return {f.LisFilOrdListBox->currentIndex().row(), f.LisFilOrdListBox->ItemIndex()};
    }

    // True when none of the four filter lists is held. Checked after each way out.
    static bool Livres(const TVisLisIngForm& f) { return !f.LisFil && !f.LisPal && !f.LisGru && !f.ChaGru; }

private slots:
    // Sets the folders, writes the group table, and builds the food table and the dialog once for
    // all slots.
    void initTestCase() {
        QVERIFY(pasta_.isValid());
        DefinePastas(Executavel());
        Grava(CamArqGru(PasDad), kGrupos);
        tabela_ = std::make_unique<TabelaTeste>(Alimentos());
        palCha_ = std::make_unique<TPalChaForm>();
        // Creating a TPalChaForm must make it the PalChaForm the window uses.
        QCOMPARE(PalChaForm, palCha_.get());
        // From here on, reported failures are recorded in relatos_ until cleanupTestCase releases
        // them.
        GravaRelatos(relatos_);
    }
    void init() {
        relatos_.clear();
        // Write permission is restored first, since saidas leaves the file read-only. Then the
        // file is removed, so each slot starts with no settings.
        const std::string cfg = Cfg();
        SoLeitura(cfg, false);
        QFile::remove(CaminhoParaQString(cfg));
        // A slot that destroyed the dialog gets a new one, so PalChaForm is set again.
        if (!PalChaForm) palCha_ = std::make_unique<TPalChaForm>();
    }
    void cleanupTestCase() { SoltaRelatos(); }

    // Checks the fixed 796x500 list below the menu, the bold 11-pixel Liberation Mono font, single
    // selection and the menu captions. Other slots rely on the 14-pixel rows to reason about
    // scrolling.
    void aparencia() {
        auto f = NovaJanela();
        QVERIFY(Abre(*f, 0));
        QCOMPARE(f->LisFilOrdListBox->size(), QSize(796, 500));
        QCOMPARE(f->height() - f->MainMenu1->height(), 500);
        QVERIFY(FixaSemFechar(*f));
        QVERIFY(!(f->windowFlags() & Qt::WindowMinimizeButtonHint));
        const QFontInfo fonte(f->LisFilOrdListBox->font());
        QCOMPARE(fonte.family(), QStringLiteral("Liberation Mono"));
        QVERIFY(fonte.bold());
        QCOMPARE(fonte.pixelSize(), 11);
        QCOMPARE(f->LisFilOrdListBox->sizeHintForRow(0), 14);
        // The step between the first two laid-out rows must also be 14, not just the size hint.
        QCOMPARE(f->LisFilOrdListBox->visualRect(f->LisFilOrdListBox->model()->index(1, 0)).top() -
                     f->LisFilOrdListBox->visualRect(f->LisFilOrdListBox->model()->index(0, 0)).top(),
                 14);
        QCOMPARE(f->LisFilOrdListBox->selectionMode(), QAbstractItemView::SingleSelection);
        QStringList legendas;
        for (QAction* a : f->MainMenu1->actions()) legendas << a->text();
        QCOMPARE(legendas, (QStringList{"Filtra por &grupo", "Filtra por &palavra", "&Retorna"}));
        f->Retorna1->trigger();
    }

    // Opening with no settings: every food is listed, and the given one is selected and scrolled
    // into view, with no group chosen.
    void abreSemFiltrosComOAlimentoMostrado() {
        auto f = NovaJanela();
        const int pos = tabela_->Indice("P\xE3o de queijo");
        // With 14-pixel rows, an index of 36 or more starts below the first 500 pixels, so it is
        // seen only after scrolling.
        QVERIFY(pos * 14 > 500);  // only in view after scrolling
        QVERIFY(Abre(*f, pos));
        QCOMPARE(f->windowTitle(), kTitulo);
        QCOMPARE(Nomes(*f), Todos());
        QCOMPARE(f->LisFilOrdListBox->ItemIndex(), pos);
        const QModelIndex i = f->LisFilOrdListBox->model()->index(pos, 0);
        QVERIFY(f->LisFilOrdListBox->viewport()->rect().contains(f->LisFilOrdListBox->visualRect(i)));
        QCOMPARE(f->IndGru, -1);
        QVERIFY(Marcados(*f).isEmpty());

        // Enter hands back the selected food as its table index and closes the window.
        QTest::keyClick(f->LisFilOrdListBox, Qt::Key_Return);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->PosIng, pos);
        QVERIFY(Livres(*f));
        QVERIFY(relatos_.isEmpty());
        // First run: the defaults are written, with the selected line.
        QCOMPARE(LinhasArquivo(Cfg()), (QStringList{"[Lista Ingredientes]", "AtiFil=-1", "GruFil=", "AtiFilPalCha=0",
                                                    "PalCha=", QStringLiteral("PosFilOrd=%1").arg(pos)}));
    }

    void grupoEscolhidoEDesmarcado() {
        auto f = NovaJanela();
        QVERIFY(Abre(*f, 0));
        QList<QAction*> itens = f->MenuGrupos()->actions();
        // One menu item per line of kGrupos, in file order.
        QCOMPARE(itens.size(), 3);
        QCOMPARE(itens[1]->text(), QStringLiteral("LEGUMINOSAS  "));

        itens[2]->trigger();
        QCOMPARE(Marcados(*f), QList<int>{2});
        QCOMPARE(f->windowTitle(), kTitulo + " - GRUPO : CARNES E DERIVADOS");
        QCOMPARE(Nomes(*f), DoGrupo("03"));
        // After a group filter, no line is selected.
        QCOMPARE(f->LisFilOrdListBox->ItemIndex(), -1);

        // Another group moves the check mark; the caption drops the name's trailing blanks.
        itens[1]->trigger();
        QCOMPARE(Marcados(*f), QList<int>{1});
        QCOMPARE(f->windowTitle(), kTitulo + " - GRUPO : LEGUMINOSAS");
        QCOMPARE(Nomes(*f), DoGrupo("02"));

        // The checked group again: no group filter.
        itens[1]->trigger();
        QVERIFY(Marcados(*f).isEmpty());
        QCOMPARE(f->windowTitle(), kTitulo);
        QCOMPARE(Nomes(*f), Todos());
        QCOMPARE(f->IndGru, -1);
        QCOMPARE(f->NomGru, std::string("TODOS"));
        QCOMPARE(f->CodGru, std::string());

        f->Retorna1->trigger();
        const TCfgLista cfg = LeCfgLista(Cfg());
        QCOMPARE(cfg.AtiFil, -1);
        QCOMPARE(cfg.GruFil, std::string("TODOS"));

        auto g = NovaJanela();
        // A new window reads those settings: no group, so the given index 3 stays selected.
        QVERIFY(Abre(*g, 3));
        QCOMPARE(g->windowTitle(), kTitulo);
        QVERIFY(Marcados(*g).isEmpty());
        QCOMPARE(Nomes(*g), Todos());
        QCOMPARE(g->LisFilOrdListBox->ItemIndex(), 3);
        g->Retorna1->trigger();
    }

    // A group name of 3 MB: the caption and the menu item get a cut text (the window system
    // refuses one that long, and a menu lays out every character); the filter and the name
    // kept for the settings are the whole one.
    void nomeDeGrupoLongo() {
        // The name is 3,000,010 characters long: "GRUPO ", three million X and " FIM".
        const std::string nome = "GRUPO " + std::string(3'000'000, 'X') + " FIM";
        Grava(CamArqGru(PasDad), "01|" + nome + "\r\n02|LEGUMINOSAS  \r\n");
        // The guard writes kGrupos back when the slot ends, pass or fail, so later slots see the
        // usual groups.
        const auto volta = qScopeGuard([] { Grava(CamArqGru(PasDad), kGrupos); });
        auto f = NovaJanela();
        QVERIFY(Abre(*f, 0));
        const QList<QAction*> itens = f->MenuGrupos()->actions();
        QCOMPARE(itens.size(), 2);
        // The item text is cut to kMaxTextoJanela characters, the last one an ellipsis (U+2026).
        QCOMPARE(itens[0]->text().size(), kMaxTextoJanela);
        QVERIFY(itens[0]->text().startsWith(QStringLiteral("GRUPO XXXX")));
        QCOMPARE(itens[0]->text().back(), QChar(0x2026));
        QCOMPARE(itens[1]->text(), QStringLiteral("LEGUMINOSAS  "));

        // The submenu laid out and shown, as Alt+G shows it.
        f->MenuGrupos()->popup(f->mapToGlobal(QPoint(0, 0)));
        // The submenu is laid out and shown; its width must stay below 100000 pixels.
        QVERIFY(QTest::qWaitForWindowExposed(f->MenuGrupos()));
        QVERIFY(f->MenuGrupos()->sizeHint().width() < 100000);
        f->MenuGrupos()->hide();

        itens[0]->trigger();
        QCOMPARE(f->windowTitle().size(), kMaxTextoJanela);
        QVERIFY(f->windowTitle().startsWith(kTitulo + " - GRUPO : GRUPO XXXX"));
        // NomGru and the saved settings keep the whole name, not the cut caption.
        QCOMPARE(f->NomGru, nome);
        QCOMPARE(f->CodGru, std::string("01"));
        QCOMPARE(Nomes(*f), DoGrupo("01"));
        QVERIFY(!Nomes(*f).isEmpty());
        f->Retorna1->trigger();
        // AtiFil stores the position of the chosen group in the menu, 0 here.
        QCOMPARE(LeCfgLista(Cfg()).AtiFil, 0);
    }

    // The group chosen in one opening is checked again when the same window reopens, in a submenu
    // built again from the group file.
    void submenuReconstruidoACadaAbertura() {
        auto f = NovaJanela();
        QVERIFY(Abre(*f, 0));
        f->MenuGrupos()->actions()[0]->trigger();
        f->Retorna1->trigger();
        QVERIFY(Abre(*f, 0));
        const QList<QAction*> itens = f->MenuGrupos()->actions();
        QStringList legendas;
        for (QAction* a : itens) legendas << a->text();
        QCOMPARE(legendas, (QStringList{"CEREAIS E DERIVADOS", "LEGUMINOSAS  ", "CARNES E DERIVADOS"}));
        QCOMPARE(Marcados(*f), QList<int>{0});
        QCOMPARE(Nomes(*f), DoGrupo("01"));
        f->Retorna1->trigger();
    }

    // More groups than a menu takes: the submenu shows them as a list, in order, with the check
    // mark; a click, Enter and a second click on the checked one work as on the menu's items;
    // reopening builds it anew.
    void submenuDeMuitosGrupos() {
        // One group past kMaximoItensMenu, the smallest count that turns the submenu into a list.
        const int n = TVisLisIngForm::kMaximoItensMenu + 1;
        std::string grupos;
        for (int i = 1; i <= n; ++i) {
            char linha[40];
            // Codes and names have four digits, so row i shows GRUPO i+1: code 0500 is row 499 and
            // 0501 is row 500.
            std::snprintf(linha, sizeof linha, "%04d|GRUPO %04d\r\n", i, i);
            grupos += linha;
        }
        Grava(CamArqGru(PasDad), grupos);
        const auto volta = qScopeGuard([] { Grava(CamArqGru(PasDad), kGrupos); });
        // A table of its own, with foods only in groups 0500 and 0501.
        TabelaTeste t({{"ARROZ", "0500"}, {"FEIJAO", "0501"}, {"MILHO", "0501"}});
        auto f = NovaJanela();
        QVERIFY(Abre(*f, t, 0));
        QMenu* menu = f->MenuGrupos();
        TListaGrupos* lista = f->ListaGrupos;
        // The submenu holds a single widget action whose widget is the window's ListaGrupos.
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(qobject_cast<QWidgetAction*>(menu->actions()[0])->defaultWidget(), lista);
        const QAbstractItemModel* m = lista->model();
        QCOMPARE(m->rowCount(), n);
        // Checks the first, second, 500th and last rows.
        for (int i : {0, 1, 499, n - 1})
            QCOMPARE(m->index(i, 0).data().toString(), QStringLiteral("GRUPO %1").arg(i + 1, 4, 10, QLatin1Char('0')));
        // The rows whose check state is Checked, read from the list's model.
        const auto marcadas = [m] {
            QList<int> r;
            for (int i = 0; i < m->rowCount(); ++i)
                if (m->index(i, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked) r << i;
            return r;
        };
        QVERIFY(marcadas().isEmpty());

        // A click on a row, the submenu open.
        menu->popup(f->mapToGlobal(QPoint(0, 0)));
        // The submenu is popped up first, so the click reaches a visible list.
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY(lista->isVisible());
        const QModelIndex quinhentos = m->index(499, 0);
        // The row is scrolled into view before its centre is clicked; otherwise the click would
        // miss it.
        lista->scrollTo(quinhentos);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(quinhentos).center());
        // The click chooses the group and closes the submenu; QTRY waits for the close.
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(f->IndGru, 499);
        QCOMPARE(f->CodGru, std::string("0500"));
        QCOMPARE(f->windowTitle(), kTitulo + " - GRUPO : GRUPO 0500");
        // Row 499 is group 0500, which holds only ARROZ.
        QCOMPARE(Nomes(*f), QStringList{"ARROZ"});
        QCOMPARE(marcadas(), QList<int>{499});

        // Enter on the next row: the list starts at the checked one.
        menu->popup(f->mapToGlobal(QPoint(0, 0)));
        // On reopening, the list's current row is the checked one.
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QCOMPARE(lista->currentIndex().row(), 499);
        // Where ZAVO_CAPTURAS names a folder, the open submenu goes there for a person to see.
        if (const QString pasta = qEnvironmentVariable("ZAVO_CAPTURAS"); !pasta.isEmpty())
            menu->grab().save(pasta + QStringLiteral("/submenu-muitos-grupos.png"));
        // Down then Return chooses row 500, group 0501.
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(f->IndGru, 500);
        QCOMPARE(Nomes(*f), (QStringList{"FEIJAO", "MILHO"}));
        QCOMPARE(marcadas(), QList<int>{500});
        f->Retorna1->trigger();
        // The saved AtiFil is the row, 500.
        QCOMPARE(LeCfgLista(Cfg()).AtiFil, 500);

        // Reopened: the same rows, the stored group checked; its row clicked again switches it off.
        // As when the main window took the activation back in between.
        QWidget outra;
        // Another window takes the activation first, so the reopening goes through a new
        // activation, which Abre needs to see the setup run.
        outra.show();
        outra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&outra));
        QVERIFY(Abre(*f, t, 0));
        // Reopening leaves one widget action and the same rows, not a second list.
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(m->rowCount(), n);
        QCOMPARE(marcadas(), QList<int>{500});
        QCOMPARE(Nomes(*f), (QStringList{"FEIJAO", "MILHO"}));
        menu->popup(f->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QModelIndex quinhentosEUm = m->index(500, 0);
        lista->scrollTo(quinhentosEUm);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(quinhentosEUm).center());
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(f->IndGru, -1);
        QCOMPARE(f->NomGru, std::string("TODOS"));
        QVERIFY(marcadas().isEmpty());
        QCOMPARE(Nomes(*f), (QStringList{"ARROZ", "FEIJAO", "MILHO"}));
        f->Retorna1->trigger();
    }

    // A saved group makes the opening select nothing. Enter still closes the window, hands back 0
    // and saves PosFilOrd -1.
    void enterSemSelecaoDevolveOPrimeiro() {
        Grava(Cfg(), "[Lista Ingredientes]\r\nAtiFil=0\r\nGruFil=CEREAIS E DERIVADOS\r\n");
        auto f = NovaJanela();
        QVERIFY(Abre(*f, 5));
        QCOMPARE(f->LisFilOrdListBox->ItemIndex(), -1);
        QTest::keyClick(f->LisFilOrdListBox, Qt::Key_Return);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->PosIng, 0);
        QCOMPARE(LeCfgLista(Cfg()).PosFilOrd, -1);
    }

    // The framed line (the current one) and the selected line are one: after an opening with
    // saved filters, after a rebuild and after a deselection, none; the keys go from there.
    void molduraSoNaLinhaSelecionada() {
        using Par = std::pair<int, int>;
        // A saved group makes the opening a filter pass, which leaves no line framed or selected.
        Grava(Cfg(), "[Lista Ingredientes]\r\nAtiFil=0\r\nGruFil=CEREAIS E DERIVADOS\r\n");
        auto f = NovaJanela();
        TLisFilOrdListBox* lista = f->LisFilOrdListBox;
        QVERIFY(Abre(*f, 5));
        QTRY_VERIFY(lista->hasFocus());
        QCOMPARE(MolduraESelecao(*f), Par(-1, -1));
        // Down from no line goes to row 0 and selects it.
        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(MolduraESelecao(*f), Par(0, 0));
        // Ctrl+Space deselects, and the frame goes with the selection.
        QTest::keyClick(lista, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(MolduraESelecao(*f), Par(-1, -1));
        // From no line again, two Downs reach row 1, because the first Down starts at row 0.
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(MolduraESelecao(*f), Par(1, 1));
        // Ctrl+Down must not separate the frame from the selection.
        QTest::keyClick(lista, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(MolduraESelecao(*f).first, MolduraESelecao(*f).second);

        // A rebuild by the keyword dialog, the focus coming back to the list.
        Palavras(*f, QStringLiteral("ARROZ"), 0);
        f->activateWindow();  // what a window manager does when the dialog goes
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QTRY_VERIFY(lista->hasFocus());
        // Liga with ARROZ rebuilt the list under group 01 and the word, and the rebuild leaves no
        // line framed or selected.
        QCOMPARE(Nomes(*f), Lista({"ARROZ BRANCO COZIDO", "Arroz integral"}));
        QCOMPARE(MolduraESelecao(*f), Par(-1, -1));
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(MolduraESelecao(*f), Par(1, 1));
        QTest::keyClick(lista, Qt::Key_Return);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->PosIng, tabela_->Indice("Arroz integral"));
        // PosFilOrd saves the row in the filtered list, 1, while PosIng is the food's table index.
        QCOMPARE(LeCfgLista(Cfg()).PosFilOrd, 1);

        // Without filters the food on show is both.
        QFile::remove(CaminhoParaQString(Cfg()));
        // The same window reopens with no settings file, so index 7 is both shown and selected.
        QVERIFY(Abre(*f, 7));
        QTRY_VERIFY(lista->hasFocus());
        QCOMPARE(MolduraESelecao(*f), Par(7, 7));
        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(MolduraESelecao(*f), Par(8, 8));
        f->Retorna1->trigger();
        // With no filter, the row moved to, 8, is also the table index handed back.
        QCOMPARE(f->PosIng, 8);
    }

    // The full modal run: exec shows the window, and the timer's keys move from 10 to 11 and press
    // Enter to end it.
    void execDevolveOEscolhido() {
        auto f = NovaJanela();
        f->PriAti = true;
        f->LisIng = tabela_->LisIng.get();
        f->ChaIng = tabela_->ChaIng.get();
        f->PosIng = 10;
        QTimer::singleShot(0, f.get(), [&f] {
            // If the activation never comes, done(0) ends exec so the slot fails on its checks
            // instead of hanging.
            if (!QTest::qWaitForWindowActive(f.get())) return f->done(0);
            QTest::keyClick(f->LisFilOrdListBox, Qt::Key_Down);
            QTest::keyClick(f->LisFilOrdListBox, Qt::Key_Return);
        });
        f->exec();
        QVERIFY(!f->isVisible());
        QCOMPARE(f->PosIng, 11);
        QVERIFY(Livres(*f));
    }

    // Every way out hands back the selected food once, also when the settings cannot be
    // written: that is reported once and the window closes all the same.
    void saidas_data() {
        // Each of the five exits runs twice, once with a writable settings file and once with a
        // read-only one.
        QTest::addColumn<int>("saida");
        QTest::addColumn<bool>("soLeitura");
        const char* nomes[] = {"Enter", "Retorna", "Escape", "fechar", "duplo clique"};
        for (int s = 0; s < 5; ++s) {
            QTest::addRow("%s", nomes[s]) << s << false;
            QTest::addRow("%s, arquivo somente leitura", nomes[s]) << s << true;
        }
    }
    void saidas() {
        QFETCH(int, saida);
        QFETCH(bool, soLeitura);
        const std::string antes = "[Lista Ingredientes]\r\nAtiFil=0\r\nGruFil=CEREAIS E DERIVADOS\r\n";
        Grava(Cfg(), antes);
        // A read-only file makes saving the settings fail.
        if (soLeitura) SoLeitura(Cfg(), true);
        auto f = NovaJanela();
        QVERIFY(Abre(*f, 0));
        const int linha = 2;
        const QModelIndex i = f->LisFilOrdListBox->model()->index(linha, 0);
        const std::string nome = DeQString(i.data().toString());
        const int esperado = tabela_->Indice(nome);
        // In the group 01 list, row 2 is a food whose table index is not 2, so the checks tell a
        // row apart from a table index.
        QVERIFY(esperado != linha);
        // The double click selects its row itself; every other exit needs the row selected first.
        if (saida != 4) f->LisFilOrdListBox->SetItemIndex(linha);

        switch (saida) {
            case 0:
                QTest::keyClick(f->LisFilOrdListBox, Qt::Key_Return);
                break;
            case 1:
                f->Retorna1->trigger();
                break;
            case 2:
                QTest::keyClick(f->LisFilOrdListBox, Qt::Key_Escape);
                break;
            case 3:
                f->close();
                break;
            default:
                // A double click is a click followed by the double-click event.
                QTest::mouseClick(f->LisFilOrdListBox->viewport(), Qt::LeftButton, {},
                                  f->LisFilOrdListBox->visualRect(i).center());
                QTest::mouseDClick(f->LisFilOrdListBox->viewport(), Qt::LeftButton, {},
                                   f->LisFilOrdListBox->visualRect(i).center());
                break;
        }
        QVERIFY(!f->isVisible());
        QCOMPARE(f->PosIng, esperado);
        QVERIFY(Livres(*f));
        // A failed save is reported once, naming the file, and the file keeps its old text.
        if (soLeitura) {
            QCOMPARE(relatos_, QStringList{"Unable to write to " + CaminhoParaQString(Cfg())});
            QCOMPARE(Le(Cfg()), antes);
        } else {
            QVERIFY(relatos_.isEmpty());
            const TCfgLista cfg = LeCfgLista(Cfg());
            // Otherwise, the selected row and the group's position are saved.
            QCOMPARE(cfg.PosFilOrd, linha);
            QCOMPARE(cfg.AtiFil, 0);
        }
    }

    // Each row picks one of two spellings that the comparison takes as equal.
    void nomesIguaisSobAComparacao_data() {
        QTest::addColumn<QString>("escolhido");
        QTest::newRow("maiusculas") << "FEIJAO";
        QTest::newRow("minusculas") << "feijao";
    }
    void nomesIguaisSobAComparacao() {
        QFETCH(QString, escolhido);
        const TabelaTeste t({{"FEIJAO", "02"}, {"feijao", "02"}, {"ARROZ", "01"}, {"ZEBU", "03"}});
        // The key list holds one entry for FEIJAO and feijao, so it is one shorter than the food
        // list.
        QCOMPARE(t.ChaIng->Count(), t.LisIng->Count() - 1);
        auto f = NovaJanela();
        QVERIFY(Abre(*f, t, 0));
        const QStringList nomes = Nomes(*f);
        QCOMPARE(nomes.size(), 4);
        const int linha = static_cast<int>(nomes.indexOf(escolhido));
        QVERIFY(linha >= 0);
        // Both spellings are still listed, as rows of their own.
        QVERIFY(nomes.contains(escolhido == "FEIJAO" ? "feijao" : "FEIJAO"));
        f->LisFilOrdListBox->SetItemIndex(linha);
        f->Retorna1->trigger();
        // Either row hands back the single index that the key search gives both names.
        QCOMPARE(f->PosIng, t.Indice("FEIJAO"));
        QCOMPARE(f->PosIng, t.Indice("feijao"));
    }

    // digitado is typed and Liga chosen; campo is the field afterwards, and nomes the foods
    // listed.
    void palavras_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("nomes");
        const QStringList arroz = Lista({"ARROZ BRANCO COZIDO", "Arroz integral", "FRANGO COM ARROZ"});
        QTest::newRow("uma palavra") << "arroz"
                                     << "ARROZ" << arroz;
        // After Liga, the field holds the folded words: the typed ã comes back as A, and the word
        // matches the name with or without the accent.
        QTest::newRow("acento na palavra e nos nomes")
            << QString::fromUtf8("feijão") << "FEIJAO" << Lista({"FEIJAO CARIOCA", "Feij\xE3o preto"});
        QTest::newRow("dentro de outra palavra") << "oz"
                                                 << "OZ" << arroz;
        // Trailing blanks stay in the field and still match.
        QTest::newRow("brancos no fim") << "arroz  "
                                        << "ARROZ  " << arroz;
        // A leading blank, or two blanks in a row, matches nothing.
        QTest::newRow("branco no inicio") << " arroz"
                                          << " ARROZ" << QStringList();
        QTest::newRow("dois brancos") << "arroz  frango"
                                      << "ARROZ  FRANGO" << QStringList();
        QTest::newRow("duas palavras") << "frango arroz"
                                       << "FRANGO ARROZ" << Lista({"FRANGO COM ARROZ"});
        // A repeated word matches like a single one.
        QTest::newRow("palavra repetida") << "arroz arroz"
                                          << "ARROZ ARROZ" << arroz;
        // The hyphen in PAO-DE matches both the blank of "Pão de" and the hyphen of "Pão-de".
        QTest::newRow("hifen casa com branco e hifen")
            << QString::fromUtf8("pão-de") << "PAO-DE" << Lista({"P\xE3o de queijo", "P\xE3o-de-l\xF3"});
        // Without the diaeresis, LINGUICA matches neither name.
        QTest::newRow("u com trema minusculo nao casa") << QString::fromUtf8("linguiça") << "LINGUICA" << QStringList();
        // The typed Ü is kept by the folding and matches only the name written with a capital Ü.
        QTest::newRow("U com trema digitado") << QString::fromUtf8("lingüiça") << QString::fromUtf8("LINGÜICA")
                                              << Lista({"LING\xDCI\xC7"
                                                        "A DEFUMADA"});
        // The part before the Ü matches both spellings.
        QTest::newRow("parte antes do trema") << "ling"
                                              << "LING"
                                              << Lista({"Ling\xFCi\xE7"
                                                        "a",
                                                        "LING\xDCI\xC7"
                                                        "A DEFUMADA"});
        // An empty field filters nothing, although the filter counts as on.
        QTest::newRow("campo vazio") << ""
                                     << "" << Todos();
    }
    void palavras() {
        QFETCH(QString, digitado);
        QFETCH(QString, campo);
        QFETCH(QStringList, nomes);
        auto f = NovaJanela();
        QVERIFY(Abre(*f, 0));
        Palavras(*f, digitado, 0);
        // FilPal is on after Liga, whatever the text.
        QVERIFY(f->FilPal);
        QCOMPARE(PalChaForm->PalChaMaskEdit->text(), campo);
        QCOMPARE(f->windowTitle(), kTitulo + " - PALAVRAS : " + campo);
        const QStringList mostrados = Nomes(*f);
        QCOMPARE(Ordenados(mostrados), Ordenados(nomes));
        // Whole lines are sorted, so the names keep the food table's order.
        const QStringList todos = Todos();
        // Each shown name must come later in the table than the one before it.
        for (int i = 1; i < mostrados.size(); ++i)
            QVERIFY(todos.indexOf(mostrados[i - 1]) < todos.indexOf(mostrados[i]));
        f->Retorna1->trigger();
        const TCfgLista cfg = LeCfgLista(Cfg());
        QVERIFY(cfg.AtiFilPalCha);
        // The saved words are the field's text.
        QCOMPARE(Q(cfg.PalCha), campo);
    }

    // Cancela leaves the filter, caption and list as they were, but keeps the typed, unfolded
    // FEIJÃO in the field.
    void cancelaGuardaOTextoDigitado() {
        auto f = NovaJanela();
        QVERIFY(Abre(*f, 0));
        Palavras(*f, "arroz", 0);
        const QStringList comArroz = Nomes(*f);
        const QString titulo = f->windowTitle();

        Palavras(*f, QString::fromUtf8("feijão"), 2);
        QCOMPARE(PalChaForm->PalChaMaskEdit->text(), QString::fromUtf8("FEIJÃO"));
        QVERIFY(f->FilPal);
        QCOMPARE(f->windowTitle(), titulo);
        QCOMPARE(Nomes(*f), comArroz);

        // The next rebuild shows the typed text; the words in force are still ARROZ.
        f->MenuGrupos()->actions()[2]->trigger();
        QCOMPARE(f->windowTitle(), kTitulo + QString::fromUtf8(" - GRUPO : CARNES E DERIVADOS - PALAVRAS : FEIJÃO"));
        // Group 03 under the word ARROZ leaves only FRANGO COM ARROZ.
        QCOMPARE(Nomes(*f), Lista({"FRANGO COM ARROZ"}));
        f->Retorna1->trigger();
        // The field's unfolded text is what gets saved.
        QCOMPARE(LeCfgLista(Cfg()).PalCha, std::string("FEIJ\xC3O"));

        // Stored unfolded, so at the next opening no folded name holds it.
        auto g = NovaJanela();
        QVERIFY(Abre(*g, 0));
        QCOMPARE(PalChaForm->PalChaMaskEdit->text(), QString::fromUtf8("FEIJÃO"));
        // Read back, the unfolded words match no folded name, so the list is empty and Retorna
        // hands back 0.
        QVERIFY(Nomes(*g).isEmpty());
        g->Retorna1->trigger();
        QCOMPARE(g->PosIng, 0);
    }

    // Desliga turns the words off and empties the field, and the dialog then opens empty.
    void desligaFiltroEsvaziaOCampo() {
        auto f = NovaJanela();
        QVERIFY(Abre(*f, 0));
        Palavras(*f, "arroz", 0);
        QCOMPARE(Nomes(*f).size(), 3);
        Palavras(*f, QString(), 1);
        QVERIFY(!f->FilPal);
        QCOMPARE(PalChaForm->PalChaMaskEdit->text(), QString());
        QCOMPARE(f->windowTitle(), kTitulo);
        QCOMPARE(Nomes(*f), Todos());
        QString campoAoAbrir = QStringLiteral("x");
        // campoAoAbrir starts as "x", so an empty value proves the field was read when the dialog
        // opened.
        Palavras(*f, QString(), 2, &campoAoAbrir);
        QCOMPARE(campoAoAbrir, QString());
        f->Retorna1->trigger();
        const TCfgLista cfg = LeCfgLista(Cfg());
        QVERIFY(!cfg.AtiFilPalCha);
        QCOMPARE(cfg.PalCha, std::string());
    }

    void configuracaoLida_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("indGru");
        QTest::addColumn<QString>("sufixo");
        QTest::addColumn<bool>("filPal");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("atiFilGravado");
        QTest::addColumn<QString>("gruFilGravado");
        const QByteArray s = "[Lista Ingredientes]\r\n";
        QTest::newRow("sem arquivo") << QByteArray() << -1 << "" << false << ""
                                     << "todos" << -1 << "";
        // PosFilOrd alone restores nothing.
        QTest::newRow("PosFilOrd nao conta") << s + "PosFilOrd=3\r\n"
                                             << -1 << "" << false << ""
                                             << "todos" << -1 << "";
        QTest::newRow("grupo guardado") << s + "AtiFil=2\r\nGruFil=CARNES E DERIVADOS\r\n"
                                        << 2 << " - GRUPO : CARNES E DERIVADOS" << false << ""
                                        << "grupo:03" << 2 << "CARNES E DERIVADOS";
        // AtiFil is read as hexadecimal too, and a quoted name keeps its trailing blanks.
        QTest::newRow("hexadecimal, nome com brancos") << s + "AtiFil=0x1\r\nGruFil=\"LEGUMINOSAS  \"\r\n"
                                                       << 1 << " - GRUPO : LEGUMINOSAS" << false << ""
                                                       << "grupo:02" << 1 << "LEGUMINOSAS  ";
        // The group is found by its name: position 0 saved with the name of group 03 gives 2.
        QTest::newRow("nome em outra posicao") << s + "AtiFil=0\r\nGruFil=CARNES E DERIVADOS\r\n"
                                               << 2 << " - GRUPO : CARNES E DERIVADOS" << false << ""
                                               << "grupo:03" << 2 << "CARNES E DERIVADOS";
        // An unknown name, or one without the group's trailing blanks, gives no group and saves -1
        // with an empty name.
        QTest::newRow("nome desconhecido") << s + "AtiFil=1\r\nGruFil=PEIXES\r\n"
                                           << -1 << "" << false << ""
                                           << "todos" << -1 << "";
        QTest::newRow("nome sem os brancos do grupo") << s + "AtiFil=1\r\nGruFil=LEGUMINOSAS\r\n"
                                                      << -1 << "" << false << ""
                                                      << "todos" << -1 << "";
        // With AtiFil -1, no group is applied, but the saved name is written back.
        QTest::newRow("sem grupo, nome guardado") << s + "AtiFil=-1\r\nGruFil=CARNES E DERIVADOS\r\n"
                                                  << -1 << "" << false << ""
                                                  << "todos" << -1 << "CARNES E DERIVADOS";
        // Values that are not numbers count as off, yet the text values are still kept.
        QTest::newRow("lixo") << s + "AtiFil=dois\r\nGruFil=CARNES E DERIVADOS\r\nAtiFilPalCha=sim\r\nPalCha=OVO\r\n"
                              << -1 << "" << false << "OVO"
                              << "todos" << -1 << "CARNES E DERIVADOS";
        // Words on with an empty text still add the caption suffix and filter nothing.
        QTest::newRow("palavras ligadas sem texto") << s + "AtiFilPalCha=1\r\nPalCha=\r\n"
                                                    << -1 << " - PALAVRAS : " << true << ""
                                                    << "todos" << -1 << "";
        // Lower-case saved words are shown as saved and match no name.
        QTest::newRow("palavras em minusculas") << s + "AtiFilPalCha=0x1\r\nPalCha=arroz\r\n"
                                                << -1 << " - PALAVRAS : arroz" << true << "arroz"
                                                << "vazia" << -1 << "";
        // Words that are off still put their text in the field.
        QTest::newRow("palavras desligadas") << s + "AtiFilPalCha=0\r\nPalCha=ARROZ\r\n"
                                             << -1 << "" << false << "ARROZ"
                                             << "todos" << -1 << "";
        QTest::newRow("grupo e palavras")
            << s + "AtiFil=2\r\nGruFil=CARNES E DERIVADOS\r\nAtiFilPalCha=1\r\nPalCha=ARROZ\r\n"
            << 2 << " - GRUPO : CARNES E DERIVADOS - PALAVRAS : ARROZ" << true << "ARROZ"
            << "nomes:FRANGO COM ARROZ" << 2 << "CARNES E DERIVADOS";
    }
    void configuracaoLida() {
        QFETCH(QByteArray, ini);
        QFETCH(int, indGru);
        QFETCH(QString, sufixo);
        QFETCH(bool, filPal);
        QFETCH(QString, campo);
        QFETCH(QString, lista);
        QFETCH(int, atiFilGravado);
        QFETCH(QString, gruFilGravado);
        if (!ini.isNull()) Grava(Cfg(), ini.toStdString());
        // RESTO in the field beforehand shows that the opening replaces it with the saved words,
        // even empty ones.
        PalChaForm->PalChaMaskEdit->setText(QStringLiteral("RESTO"));
        auto f = NovaJanela();
        const int pos = 7;
        QVERIFY(Abre(*f, pos));
        QCOMPARE(f->IndGru, indGru);
        QCOMPARE(Marcados(*f), indGru >= 0 ? QList<int>{indGru} : QList<int>{});
        QCOMPARE(f->windowTitle(), kTitulo + sufixo);
        QCOMPARE(f->FilPal, filPal);
        QCOMPARE(PalChaForm->PalChaMaskEdit->text(), campo);
        QCOMPARE(Nomes(*f), Esperada(lista));
        // A filter pass happens with a group, or with non-empty words on. Then nothing is selected
        // and PosFilOrd -1 is saved; otherwise index 7 stays selected and is saved.
        const bool passagem = indGru >= 0 || (filPal && !campo.isEmpty());
        QCOMPARE(f->LisFilOrdListBox->ItemIndex(), passagem ? -1 : pos);

        f->Retorna1->trigger();
        const TCfgLista cfg = LeCfgLista(Cfg());
        QCOMPARE(cfg.AtiFil, atiFilGravado);
        QCOMPARE(Q(cfg.GruFil), gruFilGravado);
        QCOMPARE(cfg.AtiFilPalCha, filPal);
        QCOMPARE(Q(cfg.PalCha), campo);
        QCOMPARE(cfg.PosFilOrd, passagem ? -1 : pos);
    }

    // A group and words chosen in one window come back in a new window.
    void filtrosVoltamEmNovaJanela() {
        {
            auto f = NovaJanela();
            QVERIFY(Abre(*f, 0));
            f->MenuGrupos()->actions()[1]->trigger();
            Palavras(*f, QString::fromUtf8("feijão"), 0);
            QCOMPARE(Nomes(*f), Lista({"FEIJAO CARIOCA", "Feij\xE3o preto"}));
            f->LisFilOrdListBox->SetItemIndex(1);
            f->Retorna1->trigger();
            // Row 1 of the filtered list is "Feijão preto", handed back as its table index.
            QCOMPARE(f->PosIng, tabela_->Indice("Feij\xE3o preto"));
        }
        // The field is emptied, so the FEIJAO shown in the new window must come from the saved
        // settings.
        PalChaForm->PalChaMaskEdit->clear();
        auto g = NovaJanela();
        QVERIFY(Abre(*g, 4));
        QCOMPARE(Marcados(*g), QList<int>{1});
        QCOMPARE(g->windowTitle(), kTitulo + " - GRUPO : LEGUMINOSAS - PALAVRAS : FEIJAO");
        QCOMPARE(Nomes(*g), Lista({"FEIJAO CARIOCA", "Feij\xE3o preto"}));
        // The restored filters make the opening a pass, so index 4 is not selected and Retorna
        // hands back 0.
        QCOMPARE(g->LisFilOrdListBox->ItemIndex(), -1);
        QCOMPARE(PalChaForm->PalChaMaskEdit->text(), QStringLiteral("FEIJAO"));
        g->Retorna1->trigger();
        QCOMPARE(g->PosIng, 0);
    }

    // Opening with words on but empty runs no pass and reports nothing. Choosing a group runs one:
    // the food count, showing, positions up to n-1, then closing.
    void progressoSoNasPassagens() {
        ProgressoGravado p;
        Grava(Cfg(), "[Lista Ingredientes]\r\nAtiFilPalCha=1\r\nPalCha=\r\n");
        auto f = NovaJanela();
        // ConForm receives the progress reports of the pass.
        f->ConForm = &p;
        QVERIFY(Abre(*f, 0));
        QVERIFY(p.chamadas.isEmpty());
        f->MenuGrupos()->actions()[0]->trigger();
        const int n = tabela_->LisIng->Count();
        QCOMPARE(p.chamadas, (QStringList{QStringLiteral("Maximo %1").arg(n), "Mostra", "Fecha"}));
        QCOMPARE(p.maiorPosicao, n - 1);
        f->Retorna1->trigger();
    }

    // With PalChaForm gone, the window asks for the words through a dialog of its own.
    void semDialogoDoProgramaUsaUmProprio() {
        palCha_.reset();
        QVERIFY(!PalChaForm);
        auto f = NovaJanela();
        QVERIFY(Abre(*f, 0));
        Palavras(*f, "frango", 0);
        QCOMPARE(Nomes(*f), Lista({"FRANGO COM ARROZ"}));
        f->Retorna1->trigger();
        QCOMPARE(f->PosIng, 0);
        QCOMPARE(LeCfgLista(Cfg()).PalCha, std::string("FRANGO"));
    }
};

// RodaTestes gives qExec's result, or 1 when the temporary settings folder cannot be set up.
int main(int argc, char** argv) {
    return RodaTestes<TesteListaAlimentos>(argc, argv);
}

#include "tst_vislising.moc"
