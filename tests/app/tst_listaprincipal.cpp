// The main window and the food list together: the way from the menu to the chosen food.
#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "ConUnit.h"
#include "FicUnit.h"
#include "PalChaUnit.h"
#include "ProgramaTeste.h"
#include "VisLisIngUnit.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

// The list window once its set-up ran, or a message box; the step's window is closed if a
// failed check left it open.
void QuandoModal(std::function<void(QWidget*)> passo) {
    zavo::teste::QuandoModal(
        [](QWidget* w) {
            auto* l = qobject_cast<TVisLisIngForm*>(w);
            return !l || !l->PriAti;
        },
        [passo](QWidget* w) {
            passo(w);
            if (w->isVisible())
                if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        });
}

}  // namespace

class TesteListaPrincipal : public TesteComRelatos {
    Q_OBJECT

    QTemporaryDir configuracao;

    void Abre(const std::vector<std::string>& alimentos) {
        QVERIFY(programa.Abre(alimentos, {"01|Frutas", "02|Cereais"}));
        Liga();
    }

    std::string LinhaDoNome() {
        TCanvasTexto texto;
        form->DesFic(true, texto, form->GraPor);
        return texto.Linhas().at(1);
    }

    void AntesDoCaso() override { QFile::remove(ArquivoConfiguracao()); }

private slots:
    void initTestCase() { QVERIFY(ConfiguracaoEm(configuracao)); }

    // Open the list, pick a group, double-click a name: the main window shows it for 100 g.
    void estradaTipica() {
        Abre({Alimento("MACA", "01"), Alimento("ARROZ", "02"), Alimento("BANANA", "01"), Alimento("FEIJAO", "02")});
        form->Next1->trigger();  // BANANA, index 1
        form->GraPor = 250;
        bool viu = false;
        QuandoModal([&](QWidget* w) {
            auto* l = qobject_cast<TVisLisIngForm*>(w);
            QVERIFY(l);
            QCOMPARE(l->LisFilOrdListBox->ItemIndex(), 1);  // the food on show
            QAction* frutas = nullptr;
            for (QAction* a : l->MenuGrupos()->actions())
                if (a->text() == QStringLiteral("Frutas")) frutas = a;
            QVERIFY(frutas);
            frutas->trigger();
            QVERIFY(l->windowTitle().endsWith(QStringLiteral(" - GRUPO : Frutas")));
            QCOMPARE(l->LisFilOrdListBox->model()->rowCount(), 2);  // BANANA, MACA
            l->LisFilOrdListBox->SetItemIndex(1);
            viu = true;
            l->LisFilOrdListBoxDblClick();
        });
        form->List1->trigger();
        QVERIFY(viu);
        QVERIFY(!lista->isVisible());
        QCOMPARE(form->PosIng, 3);
        QCOMPARE(form->GraPor, 100.0);
        QCOMPARE(QString::fromStdString(LinhaDoNome()), QStringLiteral("Alimento : MACA"));
        QVERIFY(erros.isEmpty());
    }

    // Enter on the unfiltered list hands the food on show back, redrawn for 100 g.
    void enterDevolveOMesmo() {
        Abre({Alimento("MACA", "01"), Alimento("ARROZ", "02")});
        form->Next1->trigger();
        form->GraPor = 25.5;
        QuandoModal([](QWidget* w) {
            auto* l = qobject_cast<TVisLisIngForm*>(w);
            QVERIFY(l);
            l->LisFilOrdListBoxKeyPress('\r');
        });
        form->List1->trigger();
        QCOMPARE(form->PosIng, 1);
        QCOMPARE(form->GraPor, 100.0);
    }

    // An empty food table: "File empty!" and no list window.
    void tabelaVazia() {
        Abre({});
        QCOMPARE(erros.size(), 1);  // the blank sheet at start
        QString texto;
        QuandoModal([&](QWidget* w) {
            auto* caixa = qobject_cast<QMessageBox*>(w);
            QVERIFY(caixa);
            texto = caixa->text();
            caixa->accept();
        });
        form->List1->trigger();
        QCOMPARE(texto, QStringLiteral("File empty!"));
        QVERIFY(!lista->isVisible());
        QCOMPARE(erros.size(), 1);
    }
};

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    TesteListaPrincipal teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_listaprincipal.moc"
