// The nutrient table window: opened with Ctrl+T, filtered and sorted as the tool ranks, a food
// handed back to the main window, foods compared, copied and exported.
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include "../casos/Ranking.h"
#include "../list/ApoioLista.h"
#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "CodPag.h"
#include "DialogoTeste.h"
#include "EstDadUnit.h"
#include "Nutrientes.h"
#include "PalChaUnit.h"
#include "SubArq.h"
#include "TabNutUnit.h"
#include "TabelaTeste.h"
#include "Texto.h"

using namespace zavo;
using namespace zavo::teste;

class TesteTabNut : public TesteComPrograma {
    Q_OBJECT

    QTemporaryDir configuracao;
    QStringList erros;

    // Ctrl+T; `passo` runs on the window once it is active, then it closes unless `passo` closed it.
    void ComTabela(std::function<void(TTabNutForm*)> passo) {
        bool visto = false;
        QuandoModal<TTabNutForm>([&visto, passo](TTabNutForm* t) {
            visto = true;
            // Shortcuts go to the active window, which no window manager picks here.
            t->activateWindow();
            QTRY_VERIFY(QApplication::activeWindow() == t);
            passo(t);
            if (t->isVisible()) t->reject();
        });
        QTest::keyClick(form, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(visto);
    }

    // Where ZAVO_CAPTURAS names a folder, a picture of the window goes there for a person to see.
    static void Captura(QWidget* w, const char* nome) {
        const QString pasta = qEnvironmentVariable("ZAVO_CAPTURAS");
        if (!pasta.isEmpty()) w->grab().save(pasta + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png"));
    }

    static int ColunaDe(TTabNutForm* t, const std::string& nutriente) {
        const TNutriente* n = AchaNutriente(Utf8ParaCp1252(nutriente));
        for (int c = TModeloNutrientes::PrimeiraColunaValor; n && c < t->Modelo->columnCount(); ++c)
            if (t->Modelo->Cabecalho(c) == NomeNutriente(*n)) return c;
        return -1;
    }

    static void Seleciona(TTabNutForm* t, const std::vector<int>& linhas) {
        t->Tabela->clearSelection();
        for (int l : linhas)
            t->Tabela->selectionModel()->select(t->Modelo->index(l, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

private slots:
    void initTestCase() {
        QVERIFY(configuracao.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
    }
    void init() {
        erros.clear();
        TAplicacao::DefineRelator([this](const QString& m) { erros << m; });
        QVERIFY(programa.Abre(AlimentosRanking(), GruposRanking()));
        Liga();
    }
    void cleanup() {
        Desliga();
        TAplicacao::DefineRelator({});
    }

    void abreComTodosOsAlimentos() {
        ComTabela([](TTabNutForm* t) {
            QCOMPARE(t->windowTitle(), QStringLiteral("Tabela de nutrientes"));
            QCOMPARE(t->Modelo->rowCount(), 8);
            QCOMPARE(t->Modelo->columnCount(), 18);
            QCOMPARE(t->Modelo->headerData(11, Qt::Horizontal, Qt::DisplayRole).toString(),
                     QStringLiteral("Ferro (mg)"));
            QCOMPARE(t->Modelo->data(t->Modelo->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("AGRIAO"));
            QCOMPARE(t->Modelo->data(t->Modelo->index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("VERDURAS"));
            QCOMPARE(t->Modelo->data(t->Modelo->index(0, 11), Qt::DisplayRole).toString(), QStringLiteral("3,10"));
            QCOMPARE(t->Grupo->count(), 3);  // TODOS and the two groups
        });
        QVERIFY(erros.isEmpty());
        // Its choices are its own: the settings file stays as it was.
        QVERIFY(!QFile::exists(configuracao.filePath(QStringLiteral("CfgZAVO.ini"))) ||
                QFileInfo(configuracao.filePath(QStringLiteral("CfgZAVO.ini"))).size() == 0);
    }

    // The same cases as zavo-dados ranking: filters, portion and a click on the column header.
    void ordemComoORanking_data() {
        QTest::addColumn<int>("caso");
        for (std::size_t i = 0; i < CasosRanking().size(); ++i) QTest::newRow(CasosRanking()[i].nome) << int(i);
    }
    void ordemComoORanking() {
        QFETCH(int, caso);
        const CasoRanking& c = CasosRanking()[static_cast<std::size_t>(caso)];
        ComTabela([&c](TTabNutForm* t) {
            if (!c.grupo.empty()) {
                for (int i = 0; i < t->Grupo->count(); ++i)
                    if (t->Grupo->itemData(i).isValid() &&
                        CamTex(1, GruposRanking()[static_cast<std::size_t>(t->Grupo->itemData(i).toInt())]) == c.grupo)
                        t->Grupo->setCurrentIndex(i);
            }
            if (!c.palavras.empty()) Digita(t->Palavras, QString::fromStdString(c.palavras));
            if (!c.porcao.empty()) {
                t->Porcao->setText(QString::fromStdString(c.porcao));
                emit t->Porcao->editingFinished();
            }
            const int coluna = ColunaDe(t, c.nutriente);
            QVERIFY(coluna > 0);
            QHeaderView* cabecalho = t->Tabela->horizontalHeader();
            // A click sorts ascending, a second one descending.
            const int x = cabecalho->sectionViewportPosition(coluna) + 5;
            QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
            if (!c.crescente) QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
            QCOMPARE(cabecalho->sortIndicatorSection(), coluna);
            std::vector<std::vector<std::string>> vistas;
            for (int l = 0; l < t->Modelo->rowCount(); ++l)
                vistas.push_back({t->Modelo->Texto(l, 0), t->Modelo->Texto(l, coluna)});
            std::vector<std::vector<std::string>> esperadas;
            for (const auto& l : c.linhas) esperadas.push_back({l[1], l[2]});
            QCOMPARE(vistas, esperadas);
            Captura(t, c.nome);
            QCOMPARE(t->Contagem->text(), QStringLiteral("%1 alimentos").arg(esperadas.size()));
        });
        QVERIFY(erros.isEmpty());
    }

    void enterMostraAFichaDoAlimento() {
        form->Next1->trigger();
        form->GraPor = 250;
        ComTabela([](TTabNutForm* t) {
            t->Tabela->sortByColumn(11, Qt::DescendingOrder);  // Ferro: FEIJAO PRETO first
            t->Tabela->setCurrentIndex(t->Modelo->index(0, 0));
            QTest::keyClick(t->Tabela, Qt::Key_Return);
        });
        QCOMPARE(form->PosIng, 5);  // FEIJAO PRETO in the list's order
        QCOMPARE(form->GraPor, 100.0);
        QVERIFY(erros.isEmpty());
    }

    void fecharNaoMudaOAlimento() {
        form->Next1->trigger();
        ComTabela([](TTabNutForm* t) { QTest::keyClick(t, Qt::Key_Escape); });
        QCOMPARE(form->PosIng, 1);
    }

    void comparaTresAlimentosECopia() {
        ComTabela([](TTabNutForm* t) {
            Seleciona(t, {0, 2, 5});  // AGRIAO, COUVE, FEIJAO PRETO
            bool comparou = false;
            QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("Comparacao"); },
                        [&comparou](QWidget* w) {
                            auto* d = qobject_cast<QDialog*>(w);
                            comparou = true;
                            auto* grade = d->findChild<QTableWidget*>(QStringLiteral("Grade"));
                            QVERIFY(grade);
                            QCOMPARE(grade->columnCount(), 3);
                            QCOMPARE(grade->rowCount(), 16);
                            QCOMPARE(grade->horizontalHeaderItem(2)->text(), QStringLiteral("FEIJAO PRETO"));
                            QCOMPARE(grade->verticalHeaderItem(9)->text(), QStringLiteral("Ferro (mg)"));
                            QCOMPARE(grade->item(9, 0)->text(), QStringLiteral("3,10"));
                            QCOMPARE(grade->item(9, 2)->text(), QStringLiteral("6,5"));
                            Captura(d, "comparacao");
                            d->findChild<QPushButton*>(QStringLiteral("Copiar"))->click();
                            d->reject();
                        });
            QTest::keyClick(t, Qt::Key_K, Qt::ControlModifier);
            QVERIFY(comparou);
        });
        const QStringList linhas = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(linhas.value(0), QStringLiteral("nutriente\tAGRIAO\tCOUVE\tFEIJAO PRETO"));
        QCOMPARE(linhas.value(10), QStringLiteral("Ferro (mg)\t3,10\t2,50\t6,5"));
        QVERIFY(erros.isEmpty());
    }

    void copiaASelecaoComoTsv() {
        ComTabela([](TTabNutForm* t) {
            Seleciona(t, {1, 3});
            t->Tabela->setFocus();
            QTest::keyClick(t->Tabela, Qt::Key_C, Qt::ControlModifier);
        });
        const QStringList linhas = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(linhas.size(), 4);  // heading, two rows, and the end of the last
        QVERIFY(linhas[0].startsWith(QStringLiteral("Alimento\tGrupo\tEnergia (Kcal)\t")));
        QVERIFY(linhas[1].startsWith(QStringLiteral("ALFACE\tVERDURAS\t25\t")));
        QVERIFY(linhas[2].startsWith(QStringLiteral("ESPINAFRE\tVERDURAS\t25\t")));
        QCOMPARE(linhas[1].split('\t').size(), 18);
    }

    void exportaAVisaoComoCsv() {
        const QString csv = configuracao.filePath(QStringLiteral("nutrientes.csv"));
        std::string esperado;
        ComTabela([&](TTabNutForm* t) {
            Digita(t->Palavras, QStringLiteral("feijao"));
            esperado = t->VisaoCsv();
            QuandoModal<QFileDialog>([csv](QFileDialog* d) {
                d->selectFile(csv);
                static_cast<QDialog*>(d)->accept();
            });
            t->findChild<QPushButton*>(QStringLiteral("ExportaCsv"))->click();
        });
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().toStdString(), esperado);
        QVERIFY(QString::fromStdString(esperado).startsWith(QStringLiteral("Alimento,Grupo,Energia (Kcal),")));
        QCOMPARE(QString::fromStdString(esperado).count(QStringLiteral("\r\n")), 3);
        QVERIFY(erros.isEmpty());
    }

    // The sheet's context menu offers it too, with its shortcut.
    void menuDeContextoDaFicha() {
        QVERIFY(form->Image1->actions().contains(form->TabelaNutrientes));
        QCOMPARE(form->TabelaNutrientes->text(), QStringLiteral("Tabela de nutrientes"));
        QCOMPARE(form->TabelaNutrientes->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    }

    // On the shipped sample table, every value column in both directions orders as
    // zavo-dados ranking does, values as shown included.
    void amostraComoORankingEmTodaColuna() {
        programa.Fecha();
        QVERIFY(programa.Mostra(ZAVO_BIN_DIR "/app"));
        Liga();
        QVERIFY(form->LisIng && form->LisIng->Count() > 500);
        const QString dados = QStringLiteral(ZAVO_BIN_DIR "/app/Dados");
        ComTabela([&dados](TTabNutForm* t) {
            for (int c = TModeloNutrientes::PrimeiraColunaValor; c < t->Modelo->columnCount(); ++c) {
                for (bool crescente : {false, true}) {
                    QStringList args{QStringLiteral("ranking"),     dados,
                                     QStringLiteral("--nutriente"), ParaQString(t->Modelo->Cabecalho(c)),
                                     QStringLiteral("--formato"),   QStringLiteral("tsv")};
                    if (crescente) args << QStringLiteral("--crescente");
                    QProcess p;
                    p.start(QStringLiteral(ZAVO_BIN_DIR "/tools/zavo-dados"), args);
                    QVERIFY(p.waitForFinished(120000));
                    QCOMPARE(p.exitCode(), 0);
                    QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
                    linhas.removeFirst();  // the heading
                    t->Tabela->sortByColumn(c, crescente ? Qt::AscendingOrder : Qt::DescendingOrder);
                    QCOMPARE(t->Modelo->rowCount(), linhas.size());
                    for (int l = 0; l < linhas.size(); ++l) {
                        const QStringList campos = linhas[l].split('\t');
                        const QString daJanela =
                            ParaQString(t->Modelo->Texto(l, 0)) + '\t' + ParaQString(t->Modelo->Texto(l, c));
                        QCOMPARE(daJanela, campos.value(1) + '\t' + campos.value(3));
                    }
                }
            }
            // The ten foods richest in iron among the green leafy vegetables.
            for (int i = 0; i < t->Grupo->count(); ++i)
                if (t->Grupo->itemText(i) == QStringLiteral("Green Leafy Vegetables")) t->Grupo->setCurrentIndex(i);
            const int ferro = ColunaDe(t, "ferro");
            t->Tabela->sortByColumn(ferro, Qt::DescendingOrder);
            // For the picture, the value columns before iron are set aside: name, group and iron
            // side by side.
            for (int c = TModeloNutrientes::PrimeiraColunaValor; c < ferro; ++c) t->Tabela->hideColumn(c);
            t->Tabela->scrollTo(t->Modelo->index(0, 0));
            Captura(t, "amostra-ferro-folhosos");
            for (int c = TModeloNutrientes::PrimeiraColunaValor; c < ferro; ++c) t->Tabela->showColumn(c);
            QStringList dez;
            for (int l = 0; l < 10; ++l)
                dez << ParaQString(t->Modelo->Texto(l, 0)) + QStringLiteral(" ") +
                           ParaQString(t->Modelo->Texto(l, ColunaDe(t, "ferro")));
            if (!qEnvironmentVariableIsEmpty("ZAVO_CAPTURAS")) qInfo("%s", qPrintable(dez.join(QStringLiteral("; "))));
            QCOMPARE(dez.first(), QStringLiteral("Gogu leaves, red 9,56"));
        });
        QVERIFY(erros.isEmpty());
    }

    void tabelaVaziaAvisa() {
        programa.Fecha();
        QVERIFY(programa.Abre({}, GruposRanking()));
        Liga();
        erros.clear();
        QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("MensagemInfo"); },
                    [](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
        QTest::keyClick(form, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TesteTabNut)
#include "tst_tabnut.moc"
