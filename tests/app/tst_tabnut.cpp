// The nutrient table window: opened with Ctrl+T, filtered and sorted as the tool ranks, a food
// handed back to the main window, foods compared, copied and exported.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <memory>
#include <thread>

#include "../casos/Extras.h"
#include "../casos/Porcao.h"
#include "../casos/Ranking.h"
#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "CodPag.h"
#include "EstDadUnit.h"
#include "Nutrientes.h"
#include "PalChaUnit.h"
#include "SubArq.h"
#include "TabNutUnit.h"
#include "ProgramaTeste.h"
#include "Texto.h"

using namespace zavo;
using namespace zavo::teste;

// Qt Test class whose private slots are the test cases; AntesDoCaso, an override of the base's
// hook, opens the program on the ranking foods and groups and calls Liga. Cases that need other
// data (AbreComExtras, comparacaoLargaOBastante, amostraComoORankingEmTodaColuna,
// tabelaVaziaAvisa) close or recreate the program themselves before opening the table.
class TesteTabNut : public TesteComRelatos {
    Q_OBJECT

    QTemporaryDir configuracao;

    // Ctrl+T; `passo` runs on the window once it is active, then it closes unless `passo` closed it.
    void ComTabela(std::function<void(TTabNutForm*)> passo) {
        // Once a dialog has closed, no window manager makes the main window active again.
        form->activateWindow();
        // The Ctrl+T below is sent to the main form, so it must be the active window first;
        // QTRY_VERIFY polls until it is, failing after the QtTest timeout.
        QTRY_VERIFY(QApplication::activeWindow() == form);
        bool visto = false;
        // The handler is registered before the key is sent, so it is in place when the table
        // window appears.
        QuandoModal<TTabNutForm>([&visto, passo](TTabNutForm* t) {
            visto = true;
            // Shortcuts go to the active window, which no window manager picks here.
            t->activateWindow();
            QTRY_VERIFY(QApplication::activeWindow() == t);
            // `passo` may close the window itself, by Return on a row, Escape or a button, and the
            // check on the next line then leaves it alone.
            passo(t);
            // reject closes without handing a food back to the main window; fecharNaoMudaOAlimento
            // relies on that.
            if (t->isVisible()) t->reject();
        });
        // Ctrl+T is the shortcut of form->TabelaNutrientes, as menuDeContextoDaFicha checks.
        QTest::keyClick(form, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(visto);
    }

    // Where ZAVO_CAPTURAS names a folder, a picture of the window goes there for a person to see.
    static void Captura(QWidget* w, const char* nome) {
        // Unset or empty means no capture, so ordinary runs write no files.
        const QString pasta = qEnvironmentVariable("ZAVO_CAPTURAS");
        if (pasta.isEmpty()) return;
        // The widget's own rendering, named after `nome`: with ZAVO_CAPTURAS=/tmp/c and nome
        // "comparacao" the file is /tmp/c/comparacao.png.
        w->grab().save(pasta + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png"));
        // On a real display, the display's own pixels as well.
        if (QGuiApplication::platformName() == QLatin1String("xcb") && w->screen()) {
            // Lets pending paint events reach the screen before its pixels are read.
            QCoreApplication::processEvents();
            // The frame geometry includes the window manager's decorations, so the second picture
            // shows the window as a user sees it.
            const QRect q = w->frameGeometry();
            w->screen()
                ->grabWindow(0, q.x(), q.y(), q.width(), q.height())
                .save(pasta + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral("-tela.png"));
        }
    }

    // "Exporta CSV..." to a file that exists: the dialog asks whether to replace it.
    static void Exporta(TTabNutForm* t, const QString& destino) {
        // The message-box handler is registered from inside the file dialog's handler because the
        // replace question is only raised by that dialog's accept below.
        QuandoModal<QFileDialog>([destino](QFileDialog* d) {
            QuandoModal<QMessageBox>([](QMessageBox* m) { m->button(QMessageBox::Yes)->click(); });
            // Picks the destination by path, so the test never depends on the dialog's current
            // folder.
            d->selectFile(destino);
            // QFileDialog's accept override is protected; calling it through QDialog's public
            // accept still dispatches to the override, so the dialog's own checks, including the
            // replace question, run.
            static_cast<QDialog*>(d)->accept();
        });
        // Found by object name; the click opens the file dialog that the handler above answers.
        t->findChild<QPushButton*>(QStringLiteral("ExportaCsv"))->click();
    }

    // Returns the model column of a nutrient named in UTF-8, or -1. The name is converted to
    // CP-1252, as the model's texts are stored (Cp1252ParaUtf8 reads them back), looked up among
    // the model's nutrients, and then each value column's heading is compared with that nutrient's
    // name.
    static int ColunaDe(TTabNutForm* t, const std::string& nutriente) {
        const TNutriente* n = AchaNutriente(Utf8ParaCp1252(nutriente), t->Modelo->Nutrientes());
        // The `n &&` in the condition ends the loop before its first pass when the nutrient is
        // unknown, so an unknown name gives -1, never a crash.
        for (int c = TModeloNutrientes::PrimeiraColunaValor; n && c < t->Modelo->columnCount(); ++c)
            if (t->Modelo->Cabecalho(c) == NomeNutriente(*n)) return c;
        return -1;
    }

    // Selects whole rows through the selection model only, so the current index is left as it was;
    // row numbers are model rows, i.e. after any filter and sort in force.
    static void Seleciona(TTabNutForm* t, const std::vector<int>& linhas) {
        // Clearing first makes the selection exactly `linhas`, whatever an earlier step selected.
        t->Tabela->clearSelection();
        for (int l : linhas)
            t->Tabela->selectionModel()->select(t->Modelo->index(l, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Each case starts from the eight ranking foods, so row numbers and counts below are fixed.
    void AntesDoCaso() override {
        QVERIFY(programa.Abre(AlimentosRanking(), GruposRanking()));
        Liga();
    }

private slots:
    // Points the program's settings at the temporary folder, so no case reads or writes the user's
    // own settings; abreComTodosOsAlimentos inspects CfgZAVO.ini there.
    void initTestCase() { QVERIFY(ConfiguracaoEm(configuracao)); }

    void abreComTodosOsAlimentos() {
        ComTabela([](TTabNutForm* t) {
            QCOMPARE(t->windowTitle(), QStringLiteral("Tabela de nutrientes"));
            // Eight foods from AlimentosRanking; 18 columns, the name and group columns before the
            // value columns.
            QCOMPARE(t->Modelo->rowCount(), 8);
            QCOMPARE(t->Modelo->columnCount(), 18);
            // Column 11 is iron; the tooltip holds the heading on one line, while its display text
            // is split over two lines (cabecalhosInteirosComDica).
            QCOMPARE(t->Modelo->headerData(11, Qt::Horizontal, Qt::ToolTipRole).toString(),
                     QStringLiteral("Ferro (mg)"));
            QCOMPARE(t->Modelo->data(t->Modelo->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("AGRIAO"));
            QCOMPARE(t->Modelo->data(t->Modelo->index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("VERDURAS"));
            // Values are shown with a decimal comma and as stored, "3,10" keeping its trailing
            // zero.
            QCOMPARE(t->Modelo->data(t->Modelo->index(0, 11), Qt::DisplayRole).toString(), QStringLiteral("3,10"));
            // One entry for all groups plus one per group in GruposRanking.
            QCOMPARE(t->Grupo->count(), 3);  // TODOS and the two groups
        });
        // Opening, looking and closing must add nothing to `erros`.
        QVERIFY(erros.isEmpty());
        // Its choices are its own: the settings file stays as it was.
        QVERIFY(!QFile::exists(configuracao.filePath(QStringLiteral("CfgZAVO.ini"))) ||
                QFileInfo(configuracao.filePath(QStringLiteral("CfgZAVO.ini"))).size() == 0);
    }

private:
    // The program opened again on the small table with its extra nutrients file.
    void AbreComExtras() {
        // Desliga before the program folder is recreated and Liga after it is shown, mirroring
        // what AntesDoCaso does on opening.
        Desliga();
        PastaPrograma& p = programa.Cria();
        p.Escreve(AlimentosRanking(), GruposRanking());
        // The extra nutrients file is written next to the foods and groups, in the program's Dados
        // folder.
        PastaPrograma::Grava(p.Dados(QStringLiteral("ArqNutExt.dad")), ArquivoExtras());
        QVERIFY(programa.Mostra());
        Liga();
    }

    // A ranking case: filters, portion and a click on the column header.
    void ConfereOrdem(const CasoRanking& c) {
        // `c` is captured by reference; ComTabela runs the lambda before returning, so the case
        // outlives it.
        ComTabela([&c](TTabNutForm* t) {
            // An empty group leaves the filter on every group. The entry for all groups has no
            // valid item data and is skipped; the others hold an index into GruposRanking whose
            // second field is compared with the case's group, and the last match wins.
            if (!c.grupo.empty()) {
                for (int i = 0; i < t->Grupo->count(); ++i)
                    if (t->Grupo->itemData(i).isValid() &&
                        CamTex(1, GruposRanking()[static_cast<std::size_t>(t->Grupo->itemData(i).toInt())]) == c.grupo)
                        t->Grupo->setCurrentIndex(i);
            }
            // AplicaPalavras is called so the filter takes effect at once instead of after the
            // typing pause that digitarEsperaUmaPausa checks.
            if (!c.palavras.empty()) {
                Digita(t->Palavras, QString::fromStdString(c.palavras));
                t->AplicaPalavras();
            }
            // setText does not emit editingFinished, so it is emitted by hand to make the window
            // read the new portion.
            if (!c.porcao.empty()) {
                t->Porcao->setText(QString::fromStdString(c.porcao));
                emit t->Porcao->editingFinished();
            }
            const int coluna = ColunaDe(t, c.nutriente);
            // `coluna > 0` also fails the case on -1, an unknown nutrient.
            QVERIFY(coluna > 0);
            QHeaderView* cabecalho = t->Tabela->horizontalHeader();
            // A first click sorts the richest first, a second one reverses.
            const int x = cabecalho->sectionViewportPosition(coluna) + 5;
            QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
            // The first click must give descending order whatever order the header showed before.
            QCOMPARE(cabecalho->sortIndicatorOrder(), Qt::DescendingOrder);
            // A second click on the same point flips to ascending order for the cases that rank
            // from the poorest.
            if (c.crescente) QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
            QCOMPARE(cabecalho->sortIndicatorSection(), coluna);
            // Name and value are compared as text, so the formatting shown in the window (decimal
            // comma, "Tr", "n.d.") must match the tool's as well as the order.
            std::vector<std::vector<std::string>> vistas;
            for (int l = 0; l < t->Modelo->rowCount(); ++l)
                vistas.push_back({t->Modelo->Texto(l, 0), t->Modelo->Texto(l, coluna)});
            std::vector<std::vector<std::string>> esperadas;
            // Each expected row keeps its second and third fields, the food's name and the
            // nutrient's value.
            for (const auto& l : c.linhas) esperadas.push_back({l[1], l[2]});
            QCOMPARE(vistas, esperadas);
            Captura(t, c.nome);
            // The count label follows the filtered rows, e.g. "3 alimentos" for a case with three
            // expected rows.
            QCOMPARE(t->Contagem->text(), QStringLiteral("%1 alimentos").arg(esperadas.size()));
        });
        QVERIFY(erros.isEmpty());
    }

private slots:

    // The same cases as zavo-dados ranking.
    void ordemComoORanking_data() {
        // One data row per case, named after it; only the index is stored, and the test looks the
        // case up again.
        QTest::addColumn<int>("caso");
        for (std::size_t i = 0; i < CasosRanking().size(); ++i) QTest::newRow(CasosRanking()[i].nome) << int(i);
    }
    void ordemComoORanking() {
        QFETCH(int, caso);
        ConfereOrdem(CasosRanking()[static_cast<std::size_t>(caso)]);
    }

    // A table's extra nutrients: columns after the sheet's, sorted as zavo-dados ranks them.
    void ordemDosExtras_data() {
        QTest::addColumn<int>("caso");
        for (std::size_t i = 0; i < CasosRankingExtras().size(); ++i)
            QTest::newRow(CasosRankingExtras()[i].nome) << int(i);
    }
    void ordemDosExtras() {
        QFETCH(int, caso);
        // AntesDoCaso opened the program without the extras file, so each row reopens it with the
        // file before ranking.
        AbreComExtras();
        ConfereOrdem(CasosRankingExtras()[static_cast<std::size_t>(caso)]);
    }

    // Their values as stored, out of the names' view, in the copy, the CSV and the comparison.
    void extrasNaCopiaNoCsvENaComparacao() {
        AbreComExtras();
        // The first extra column comes right after a value column for every nutrient in
        // Nutrientes().
        const int primeira = TModeloNutrientes::PrimeiraColunaValor + static_cast<int>(Nutrientes().size());
        ComTabela([primeira](TTabNutForm* t) {
            // Three extra nutrients, in the order of the extras file.
            QCOMPARE(t->Modelo->columnCount(), primeira + 3);
            QCOMPARE(t->Modelo->headerData(primeira, Qt::Horizontal, Qt::ToolTipRole).toString(),
                     QStringLiteral("Sódio (mg)"));
            // Each extra value is shown exactly as stored: converted back from CP-1252, it equals
            // the UTF-8 text in ValoresExtras.
            for (int l = 0; l < t->Modelo->rowCount(); ++l)
                for (int j = 0; j < 3; ++j)
                    QCOMPARE(Cp1252ParaUtf8(t->Modelo->Texto(l, primeira + j)),
                             ValoresExtras()[static_cast<std::size_t>(l)][static_cast<std::size_t>(j)]);
            // Tabela->Nomes hides every column but the first, so it shows only the food names over
            // the scrolled table (nomeAVistaAoRolarParaADireita).
            for (int c = 1; c < t->Modelo->columnCount(); ++c) QVERIFY(t->Tabela->Nomes->isColumnHidden(c));
            // The first extra column is at least as wide as its heading needs, so an added
            // nutrient's heading is not cut.
            QVERIFY(t->Tabela->columnWidth(primeira) >= t->Tabela->horizontalHeader()->sectionSizeHint(primeira));

            // Model rows 2 and 6 in the unsorted view of the eight foods.
            Seleciona(t, {2, 6});  // COUVE, REPOLHO
            // The copy starts with a heading line, then one line per selected row.
            const QStringList tsv = t->SelecaoTsv().split('\n');
            QVERIFY(
                tsv.value(0).endsWith(QStringLiteral("\tVitamina C (mg)\tParte não comestível (%)\tSódio "
                                                     "(mg)\tColesterol (mg)\tZinco (mg)")));
            // COUVE's last three fields are its three extras: Sódio 12,5, Colesterol "Tr" and
            // Zinco 0,3, exactly as stored.
            QVERIFY(tsv.value(1).endsWith(QStringLiteral("\t12,5\tTr\t0,3")));
            // REPOLHO has no extra values; each shows as "n.d." rather than as zero.
            QVERIFY(tsv.value(2).endsWith(QStringLiteral("\tn.d.\tn.d.\tn.d.")));
            const QStringList csv = QString::fromStdString(t->VisaoCsv()).split('\n');
            QVERIFY(csv.value(1).endsWith(QStringLiteral(";Sódio (mg);Colesterol (mg);Zinco (mg)\r")));
            QVERIFY(csv.value(2).startsWith(QStringLiteral("AGRIAO;")));
            QVERIFY(csv.value(2).endsWith(QStringLiteral(";37;0;0,4\r")));

            // A 200 g portion doubles the stored per-100 g values in the comparison: COUVE's
            // sodium 12,5 becomes 25,0 and its zinc 0,3 becomes 0,6.
            t->Porcao->setText(QStringLiteral("200"));
            emit t->Porcao->editingFinished();
            bool comparou = false;
            QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("Comparacao"); },
                        [&comparou](QWidget* w) {
                            comparou = true;
                            auto* grade = w->findChild<QTableWidget*>(QStringLiteral("Grade"));
                            QVERIFY(grade);
                            // 19 rows: the 16 value columns of the sheet plus the three extras;
                            // row 16 is sodium and row 18 zinc.
                            QCOMPARE(grade->rowCount(), 19);
                            QCOMPARE(grade->verticalHeaderItem(16)->text(), QStringLiteral("Sódio (mg)"));
                            QCOMPARE(grade->item(16, 0)->text(), QStringLiteral("25,0"));
                            // A missing value stays "n.d." at any portion instead of being scaled
                            // as a zero.
                            QCOMPARE(grade->item(16, 1)->text(), QStringLiteral("n.d."));
                            QCOMPARE(grade->item(18, 0)->text(), QStringLiteral("0,6"));
                            qobject_cast<QDialog*>(w)->reject();
                        });
            QTest::keyClick(t, Qt::Key_K, Qt::ControlModifier);
            QVERIFY(comparou);
        });
        QVERIFY(erros.isEmpty());
    }

    void enterMostraAFichaDoAlimento() {
        // Moving the main window off its first food makes a handed-back food visible as a change
        // of PosIng.
        form->Next1->trigger();
        // A portion other than 100, so the reset to 100 g on a handed-back food can be seen.
        form->GraPor = 250;
        ComTabela([](TTabNutForm* t) {
            // Column 11 is iron; descending puts the richest first.
            t->Tabela->sortByColumn(11, Qt::DescendingOrder);  // Ferro: FEIJAO PRETO first
            t->Tabela->setCurrentIndex(t->Modelo->index(0, 0));
            // Return on a row hands that food to the main window and closes the table, so
            // ComTabela has nothing left to reject.
            QTest::keyClick(t->Tabela, Qt::Key_Return);
        });
        // The food's position in the main list, independent of the table's sort.
        QCOMPARE(form->PosIng, 5);  // FEIJAO PRETO in the list's order
        QCOMPARE(form->GraPor, 100.0);
        QVERIFY(erros.isEmpty());
    }

    void fecharNaoMudaOAlimento() {
        form->Next1->trigger();
        ComTabela([](TTabNutForm* t) { QTest::keyClick(t, Qt::Key_Escape); });
        // Escape leaves the main window on the food Next1 moved it to.
        QCOMPARE(form->PosIng, 1);
    }

    void comparaTresAlimentosECopia() {
        ComTabela([](TTabNutForm* t) {
            t->Porcao->setText(QStringLiteral("250"));
            emit t->Porcao->editingFinished();
            // Model rows 0, 2 and 5 in the unsorted view; the grid's columns follow this order.
            Seleciona(t, {0, 2, 5});  // AGRIAO, COUVE, FEIJAO PRETO
            bool comparou = false;
            QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("Comparacao"); },
                        [&comparou](QWidget* w) {
                            auto* d = qobject_cast<QDialog*>(w);
                            comparou = true;
                            auto* grade = d->findChild<QTableWidget*>(QStringLiteral("Grade"));
                            QVERIFY(grade);
                            QCOMPARE(grade->columnCount(), 3);
                            // 16 rows, one per value column: 18 columns less name and group.
                            QCOMPARE(grade->rowCount(), 16);
                            QCOMPARE(grade->horizontalHeaderItem(2)->text(), QStringLiteral("FEIJAO PRETO"));
                            QCOMPARE(grade->verticalHeaderItem(9)->text(), QStringLiteral("Ferro (mg)"));
                            QCOMPARE(grade->item(9, 0)->text(), QStringLiteral("7,75"));
                            QCOMPARE(grade->item(9, 2)->text(), QStringLiteral("16,3"));
                            auto* porcao = d->findChild<QLabel*>(QStringLiteral("Porcao"));
                            QVERIFY(porcao && porcao->isVisible());
                            QCOMPARE(porcao->text(), QStringLiteral("Valores por 250 g"));
                            Captura(d, "comparacao");
                            // Copiar puts the grid on the clipboard; it is read once ComTabela has
                            // returned.
                            d->findChild<QPushButton*>(QStringLiteral("Copiar"))->click();
                            d->reject();
                        });
            QTest::keyClick(t, Qt::Key_K, Qt::ControlModifier);
            QVERIFY(comparou);
        });
        const QStringList linhas = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(linhas.value(0), QStringLiteral("Valores por 250 g"));
        QCOMPARE(linhas.value(1), QStringLiteral("nutriente\tAGRIAO\tCOUVE\tFEIJAO PRETO"));
        // COUVE's 6,25 is 2,50 × 2.5 with the same portion of 250 g.
        QCOMPARE(linhas.value(11), QStringLiteral("Ferro (mg)\t7,75\t6,25\t16,3"));
        QVERIFY(erros.isEmpty());
    }

    void copiaASelecaoComoTsv() {
        ComTabela([](TTabNutForm* t) {
            // Model rows 1 and 3, ALFACE and ESPINAFRE, as the lines below show.
            Seleciona(t, {1, 3});
            t->Tabela->setFocus();
            // Ctrl+C copies the selection only when the table has the focus, hence the setFocus
            // above.
            QTest::keyClick(t->Tabela, Qt::Key_C, Qt::ControlModifier);
        });
        const QStringList linhas = QGuiApplication::clipboard()->text().split('\n');
        // The copy ends with a newline, so splitting it leaves an empty fourth piece after the two
        // rows.
        QCOMPARE(linhas.size(), 4);  // heading, two rows, and the end of the last
        QVERIFY(linhas[0].startsWith(QStringLiteral("Alimento\tGrupo\tEnergia (Kcal)\t")));
        QVERIFY(linhas[1].startsWith(QStringLiteral("ALFACE\tVERDURAS\t25\t")));
        QVERIFY(linhas[2].startsWith(QStringLiteral("ESPINAFRE\tVERDURAS\t25\t")));
        // Every one of the 18 columns is copied, names and groups included.
        QCOMPARE(linhas[1].split('\t').size(), 18);
    }

    void exportaAVisaoComoCsv() {
        // A new file in the temporary folder, so the file dialog raises no replace question here,
        // unlike in Exporta.
        const QString csv = configuracao.filePath(QStringLiteral("nutrientes.csv"));
        std::string esperado;
        ComTabela([&](TTabNutForm* t) {
            Digita(t->Palavras, QStringLiteral("feijao"));
            t->AplicaPalavras();
            // Taken after the filter, so the file must hold the filtered view and not every food.
            esperado = t->VisaoCsv();
            QuandoModal<QFileDialog>([csv](QFileDialog* d) {
                d->selectFile(csv);
                static_cast<QDialog*>(d)->accept();
            });
            t->findChild<QPushButton*>(QStringLiteral("ExportaCsv"))->click();
        });
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file's bytes equal VisaoCsv byte for byte, byte-order mark and CRLFs included.
        QCOMPARE(f.readAll().toStdString(), esperado);
        // The dialect of zavo-dados exporta, after the line that names the portion.
        QVERIFY2(esperado.starts_with("\xEF\xBB\xBFValores por 100 g\r\nAlimento;Grupo;Energia (Kcal);"),
                 esperado.c_str());
        QVERIFY(QString::fromStdString(esperado).contains(QStringLiteral("\r\nFEIJAO PRETO;LEGUMINOSAS;25;")));
        // Four CRLFs: the portion line, the heading and the two FEIJAO rows the filter leaves,
        // each line ending with one.
        QCOMPARE(QString::fromStdString(esperado).count(QStringLiteral("\r\n")), 4);
        QVERIFY(erros.isEmpty());
    }

    // Enter in a field applies that field; only Enter on "Comparar" compares.
    void enterNosCamposNaoCompara() {
        ComTabela([](TTabNutForm* t) {
            auto vigia = std::make_shared<bool>(true);
            auto abriu = std::make_shared<QString>();
            QuandoModal(
                [vigia](QWidget* w) {
                    return *vigia && (w->objectName() == QLatin1String("Comparacao") ||
                                      w->objectName() == QLatin1String("MensagemInfo"));
                },
                [abriu](QWidget* w) {
                    *abriu = w->objectName();
                    qobject_cast<QDialog*>(w)->reject();
                });
            // Two selected rows, so a stray comparison would have something to compare.
            Seleciona(t, {0, 2});
            t->Palavras->setFocus();
            QTest::keyClicks(t->Palavras, QStringLiteral("feijao"));
            QTest::keyClick(t->Palavras, Qt::Key_Return);
            // Return applies the words at once: FEIJAO's two rows, without waiting for the typing
            // pause.
            QCOMPARE(t->Modelo->rowCount(), 2);  // applied at once, no pause waited for
            // The filter reset the model, so rows are selected again, now among the two left.
            Seleciona(t, {0, 1});
            t->Porcao->setFocus();
            t->Porcao->selectAll();
            QTest::keyClicks(t->Porcao, QStringLiteral("50"));
            // Keypad Enter applies the portion like Return does.
            QTest::keyClick(t->Porcao, Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(t->Modelo->Porcao(), 50.0);
            // A second Return, with the portion already in force, must neither compare nor close
            // the window.
            QTest::keyClick(t->Porcao, Qt::Key_Return);
            QVERIFY(t->isVisible());
            QCOMPARE(*abriu, QString());
            *vigia = false;

            auto* compara = t->findChild<QPushButton*>(QStringLiteral("Comparar"));
            // Not the default button, otherwise Return in any field would press it.
            QVERIFY(!compara->isDefault());
            bool comparou = false;
            QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("Comparacao"); },
                        [&comparou](QWidget* w) {
                            comparou = true;
                            qobject_cast<QDialog*>(w)->reject();
                        });
            compara->setFocus();
            // Return on the focused button presses it, which opens the comparison.
            QTest::keyClick(compara, Qt::Key_Return);
            QVERIFY(comparou);
        });
        QVERIFY(erros.isEmpty());
    }

    // The field reads portions as the store does, whatever the locale: a refused text puts the
    // portion in force back, with a decimal comma.
    void porcaoComoOsCasos_data() {
        // Each portion case runs under the C locale and under Brazilian Portuguese, named like
        // "C/<case>", since the field must read the same under both.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QByteArray>("local");
        for (const char* local : {"C", "pt_BR.UTF-8"})
            for (std::size_t i = 0; i < CasosPorcao().size(); ++i)
                QTest::addRow("%s/%s", local, CasosPorcao()[i].Nome) << int(i) << QByteArray(local);
    }
    void porcaoComoOsCasos() {
        QFETCH(int, caso);
        QFETCH(QByteArray, local);
        const TCasoPorcao& c = CasosPorcao()[static_cast<std::size_t>(caso)];
        // Saved so the locale can be put back after the case, before the next one runs.
        const QByteArray antes = qgetenv("LC_ALL");
        // Set before the window opens, so it opens under that locale.
        qputenv("LC_ALL", local);
        ComTabela([&c](TTabNutForm* t) {
            t->Porcao->setFocus();
            // A known portion in force, so a refused text can be seen to bring back 12,5.
            t->Porcao->setText(QStringLiteral("12,5"));
            QTest::keyClick(t->Porcao, Qt::Key_Return);
            QCOMPARE(t->Modelo->Porcao(), 12.5);
            t->Porcao->setText(QString::fromUtf8(c.Texto));
            QTest::keyClick(t->Porcao, Qt::Key_Return);
            // A valid text sets the portion to the case's value; a refused one leaves the model at
            // 12,5 and puts "12,5" back in the field.
            if (c.Valida) {
                QCOMPARE(t->Modelo->Porcao(), c.Valor);
            } else {
                QCOMPARE(t->Modelo->Porcao(), 12.5);
                QCOMPARE(t->Porcao->text(), QStringLiteral("12,5"));
            }
        });
        qputenv("LC_ALL", antes);
        QVERIFY(erros.isEmpty());
    }

    // Scrolled fully right, the rows still show whose values they are.
    void nomeAVistaAoRolarParaADireita() {
        ComTabela([](TTabNutForm* t) {
            QScrollBar* barra = t->Tabela->horizontalScrollBar();
            // A positive maximum shows the columns are wider than the window, so the scroll below
            // moves anything at all.
            QVERIFY(barra->maximum() > 0);
            barra->setValue(barra->maximum());
            // A negative position shows the name column itself is out of view, so any name seen at
            // the left comes from another view.
            QVERIFY(t->Tabela->columnViewportPosition(0) < 0);  // the column itself scrolled away
            // The first row visible at the top of the viewport.
            const int linha = t->Tabela->rowAt(0);
            QVERIFY(linha >= 0);
            // What the user sees at the left of the first visible row is that row's name.
            const QPoint p = t->Tabela->viewport()->mapTo(t, QPoint(10, t->Tabela->rowViewportPosition(linha) + 5));
            // The topmost widget at that point, which must be the names view's viewport laid over
            // the table.
            QWidget* w = t->childAt(p);
            auto* vista = w ? qobject_cast<QAbstractItemView*>(w->parentWidget()) : nullptr;
            QVERIFY(vista && w == vista->viewport() && w->isVisible());
            // The index under that point in the names view, in its viewport's coordinates.
            const QModelIndex i = vista->indexAt(w->mapFrom(t, p));
            QCOMPARE(i.row(), linha);
            QCOMPARE(i.data().toString(), ParaQString(t->Modelo->Texto(linha, 0)));
            // The name cell ends inside the viewport, so the name is not cut at the right.
            QVERIFY(vista->visualRect(i).right() < w->width());
            // Its heading too, and it sorts as the table's.
            auto* nomes = qobject_cast<QTableView*>(vista);
            QVERIFY(nomes);
            // Equal header heights keep the names' rows aligned with the table's.
            QCOMPARE(nomes->horizontalHeader()->height(), t->Tabela->horizontalHeader()->height());
            // Clicking the names heading sorts the table by column 0, descending on a first click,
            // which puts RUCULA, last in alphabetical order, first.
            QTest::mouseClick(nomes->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
            QCOMPARE(t->Tabela->horizontalHeader()->sortIndicatorSection(), 0);
            QCOMPARE(t->Tabela->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
            QCOMPARE(t->Modelo->Texto(0, 0), std::string("RUCULA"));
            Captura(t, "nomes-a-vista");
        });
        QVERIFY(erros.isEmpty());
    }

    // Every heading fits its column (name over unit), and its tooltip holds it on one line.
    void cabecalhosInteirosComDica() {
        ComTabela([](TTabNutForm* t) {
            QHeaderView* h = t->Tabela->horizontalHeader();
            // The heading's own font and margin, so the measure matches what the header draws.
            const QFontMetrics fm(h->font());
            const int margem = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int c = 0; c < t->Modelo->columnCount(); ++c) {
                const QString texto = t->Modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                // A large box measures the heading without wrapping; AlignCenter honours its '\n',
                // so a two-line heading gets its full height.
                const QRect precisa = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignCenter, texto);
                // The text's width plus the margin on both sides must fit the section's width.
                QVERIFY2(precisa.width() + 2 * margem <= h->sectionSize(c), qPrintable(texto));
                QVERIFY2(precisa.height() <= h->height(), qPrintable(texto));
                const QString dica = t->Modelo->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
                // The tooltip is the model's one-line heading.
                QCOMPARE(dica, ParaQString(t->Modelo->Cabecalho(c)));
                // The displayed heading differs only by line breaks: "Ferro\n(mg)" becomes "Ferro
                // (mg)".
                QCOMPARE(QString(texto).replace(QLatin1Char('\n'), QLatin1Char(' ')), dica);
            }
            QCOMPARE(t->Modelo->headerData(11, Qt::Horizontal, Qt::DisplayRole).toString(),
                     QStringLiteral("Ferro\n(mg)"));
            QCOMPARE(t->Modelo->headerData(17, Qt::Horizontal, Qt::ToolTipRole).toString(),
                     QStringLiteral("Parte não comestível (%)"));
            Captura(t, "cabecalhos");
        });
    }

    // Long names: the comparison opens with every column in view.
    void comparacaoLargaOBastante() {
        // Reopened on three foods with long names, the case where a comparison risks being too
        // narrow.
        programa.Fecha();
        QVERIFY(programa.Abre(
            {AlimentoComFerro("ARROZ INTEGRAL COZIDO", "V", "1,0"), AlimentoComFerro("BATATA DOCE ASSADA", "V", "2,0"),
             AlimentoComFerro("COUVE MANTEIGA CRUA", "V", "3,0")},
            GruposRanking()));
        Liga();
        ComTabela([](TTabNutForm* t) {
            Seleciona(t, {0, 1, 2});
            bool viu = false;
            int falta = -1;
            QRect quadro, livre;
            QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("Comparacao"); },
                        [&](QWidget* w) {
                            viu = true;
                            auto* grade = w->findChild<QTableWidget*>(QStringLiteral("Grade"));
                            // A scroll maximum of zero means every column of the comparison fits
                            // its width.
                            falta = grade->horizontalScrollBar()->maximum();
                            quadro = w->frameGeometry();
                            // The screen's area less panels, which the comparison window must stay
                            // within.
                            livre = w->screen()->availableGeometry();
                            Captura(w, "comparacao-larga");
                            qobject_cast<QDialog*>(w)->reject();
                        });
            QTest::keyClick(t, Qt::Key_K, Qt::ControlModifier);
            QVERIFY(viu);
            QCOMPARE(falta, 0);  // no column out of view
            // The window, frame included, must not spill off the usable area while widening to fit
            // its columns.
            QVERIFY(livre.contains(quadro));
        });
        QVERIFY(erros.isEmpty());
    }

    // The window within the screen it opens on, its buttons within the window: at
    // QT_SCALE_FACTOR=2 on a 1920x1080 screen too (tst_tabnut_escala2).
    void janelaCabeNaTela() {
        ComTabela([](TTabNutForm* t) {
            const QRect livre = t->screen()->availableGeometry();
            // On failure the message gives the frame's size and position and the usable area's
            // size.
            QVERIFY2(livre.contains(t->frameGeometry()), qPrintable(QStringLiteral("%1x%2+%3+%4 in %5x%6")
                                                                        .arg(t->frameGeometry().width())
                                                                        .arg(t->frameGeometry().height())
                                                                        .arg(t->frameGeometry().x())
                                                                        .arg(t->frameGeometry().y())
                                                                        .arg(livre.width())
                                                                        .arg(livre.height())));
            // Only visible buttons count; each must lie within the window's rectangle.
            for (QPushButton* b : t->findChildren<QPushButton*>()) {
                if (!b->isVisible()) continue;
                // The button's rectangle in the window's coordinates, comparable with t->rect().
                const QRect r(b->mapTo(t, QPoint(0, 0)), b->size());
                QVERIFY2(t->rect().contains(r), qPrintable(b->text()));
            }
            Captura(t, "na-tela");
        });
    }

    // Typing waits for a pause: the table is filtered once, not at every key.
    void digitarEsperaUmaPausa() {
        ComTabela([](TTabNutForm* t) {
            int filtragens = 0;
            // A model reset counts as one filtering.
            connect(t->Modelo, &QAbstractItemModel::modelReset, t, [&filtragens] { ++filtragens; });
            Digita(t->Palavras, QStringLiteral("feijao"));
            // Right after typing nothing has been filtered yet and all eight rows remain.
            QCOMPARE(filtragens, 0);
            QCOMPARE(t->Modelo->rowCount(), 8);
            // QTRY_COMPARE waits through the pause until the filter applies.
            QTRY_COMPARE(t->Modelo->rowCount(), 2);
            // Exactly one reset for six typed keys.
            QCOMPARE(filtragens, 1);
            QCOMPARE(t->Contagem->text(), QStringLiteral("2 alimentos"));
        });
        QVERIFY(erros.isEmpty());
    }

    // "Exporta CSV..." through the guarded output: a FIFO is streamed into, a device stays one.
    void exportaParaFifoEDispositivo() {
        const QString fifo = configuracao.filePath(QStringLiteral("fifo.csv"));
        const QByteArray f = QFile::encodeName(fifo);
        // A FIFO in the temporary folder, readable and writable by the owner only.
        QCOMPARE(::mkfifo(f.constData(), 0600), 0);
        std::string lido;
        // The reader collects all bytes written until every writer has closed its end.
        std::thread leitor([&lido, f] {
            const int fd = ::open(f.constData(), O_RDONLY);  // waits for a writer
            char b[4096];
            // read returns 0 once no writer holds the FIFO open, which ends the loop.
            for (ssize_t n; (n = ::read(fd, b, sizeof b)) > 0;) lido.append(b, static_cast<std::size_t>(n));
            ::close(fd);
        });
        // A writer of the test's own, open once the reader is there, keeps it reading until the
        // window has written.
        int nosso = -1;
        // A non-blocking open for writing fails while no reader has the FIFO open, so it succeeds
        // only once the reader thread's open is in place; the descriptor is kept and reused.
        const auto abre = [&nosso, f] {
            if (nosso < 0) nosso = ::open(f.constData(), O_WRONLY | O_NONBLOCK);
            return nosso >= 0;
        };
        // Retried until the reader is there; holding this writer open keeps the reader from seeing
        // an end of file after the window's writer closes.
        QTRY_VERIFY(abre());
        std::string esperado;
        ComTabela([&](TTabNutForm* t) {
            // The whole view, since no filter is set.
            esperado = t->VisaoCsv();
            // The FIFO already exists, so Exporta answers the replace question.
            Exporta(t, fifo);
        });
        ::close(nosso);
        // Joined once the test's writer has closed, which ends the reader's loop.
        leitor.join();
        QCOMPARE(lido, esperado);
        struct stat st {};
        QCOMPARE(::stat(f.constData(), &st), 0);
        // Still a FIFO afterwards: the export wrote into it rather than replacing it with a
        // regular file.
        QVERIFY(S_ISFIFO(st.st_mode));
        // /dev/null also exists and is answered the same way; it must stay a character device.
        ComTabela([&](TTabNutForm* t) { Exporta(t, QStringLiteral("/dev/null")); });
        QCOMPARE(::stat("/dev/null", &st), 0);
        QVERIFY(S_ISCHR(st.st_mode));
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));

        // Without a reader it is refused at once, with the window's message, and stays a FIFO.
        ComTabela([&](TTabNutForm* t) { Exporta(t, fifo); });
        // With no reader the export is refused, and its only error is this message naming the
        // file.
        QCOMPARE(erros, QStringList{QStringLiteral("Cannot create file ") + fifo});
        QCOMPARE(::stat(f.constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }

    // The sheet's context menu offers it too, with its shortcut.
    void menuDeContextoDaFicha() {
        // The action is among the sheet image's actions, with the title and shortcut ComTabela
        // relies on.
        QVERIFY(form->Image1->actions().contains(form->TabelaNutrientes));
        QCOMPARE(form->TabelaNutrientes->text(), QStringLiteral("Tabela de nutrientes"));
        QCOMPARE(form->TabelaNutrientes->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    }

    // On the shipped sample table, every value column in both directions orders as
    // zavo-dados ranking does, values as shown included.
    void amostraComoORankingEmTodaColuna() {
        programa.Fecha();
        // The built program folder with its shipped sample data.
        QVERIFY(programa.Mostra(ZAVO_BIN_DIR "/app"));
        Liga();
        // More than 500 foods, so the comparison below covers the full sample.
        QVERIFY(form->LisIng && form->LisIng->Count() > 500);
        const QString dados = QStringLiteral(ZAVO_BIN_DIR "/app/Dados");
        ComTabela([&dados](TTabNutForm* t) {
            for (int c = TModeloNutrientes::PrimeiraColunaValor; c < t->Modelo->columnCount(); ++c) {
                for (bool crescente : {false, true}) {
                    // The tool ranks the same folder by this column's heading and writes
                    // tab-separated lines.
                    QStringList args{QStringLiteral("ranking"),     dados,
                                     QStringLiteral("--nutriente"), ParaQString(t->Modelo->Cabecalho(c)),
                                     QStringLiteral("--formato"),   QStringLiteral("tsv")};
                    if (crescente) args << QStringLiteral("--crescente");
                    QProcess p;
                    p.start(QStringLiteral(ZAVO_BIN_DIR "/tools/zavo-dados"), args);
                    // Two minutes per run, for a large table.
                    QVERIFY(p.waitForFinished(120000));
                    QCOMPARE(p.exitCode(), 0);
                    // Empty lines, such as after the final newline, are dropped before the heading
                    // is removed.
                    QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
                    linhas.removeFirst();  // the heading
                    // Sorted the same way; the row counts must then agree before rows are
                    // compared.
                    t->Tabela->sortByColumn(c, crescente ? Qt::AscendingOrder : Qt::DescendingOrder);
                    QCOMPARE(t->Modelo->rowCount(), linhas.size());
                    for (int l = 0; l < linhas.size(); ++l) {
                        const QStringList campos = linhas[l].split('\t');
                        const QString daJanela =
                            ParaQString(t->Modelo->Texto(l, 0)) + '\t' + ParaQString(t->Modelo->Texto(l, c));
                        // The tool's second field is the name and its fourth the value, compared
                        // as text with the window's row at the same position.
                        QCOMPARE(daJanela, campos.value(1) + '\t' + campos.value(3));
                    }
                }
            }
            // The ten foods richest in iron among the vegetables (TACO's group 02).
            const int verduras = t->Grupo->findText(QStringLiteral("Verduras, hortali\u00E7as e derivados"));
            // findText gives -1 when no group has that name, which fails here.
            QVERIFY(verduras >= 0);
            t->Grupo->setCurrentIndex(verduras);
            // The heading of the iron column, looked up from its lowercase name.
            const int ferro = ColunaDe(t, "ferro");
            t->Tabela->sortByColumn(ferro, Qt::DescendingOrder);
            // For the picture, the value columns before iron are set aside: name, group and iron
            // side by side.
            for (int c = TModeloNutrientes::PrimeiraColunaValor; c < ferro; ++c) t->Tabela->hideColumn(c);
            // The top of the sorted list, so the picture shows the richest first.
            t->Tabela->scrollTo(t->Modelo->index(0, 0));
            Captura(t, "amostra-ferro-folhosos");
            // Shown again before the rows are read, so later code sees every column.
            for (int c = TModeloNutrientes::PrimeiraColunaValor; c < ferro; ++c) t->Tabela->showColumn(c);
            QStringList dez;
            // The first ten rows after the group filter and iron sort.
            for (int l = 0; l < 10; ++l)
                dez << ParaQString(t->Modelo->Texto(l, 0)) + QStringLiteral(" ") +
                           ParaQString(t->Modelo->Texto(l, ColunaDe(t, "ferro")));
            // Printed only when pictures are taken, for a person to read beside them.
            if (!qEnvironmentVariableIsEmpty("ZAVO_CAPTURAS")) qInfo("%s", qPrintable(dez.join(QStringLiteral("; "))));
            QCOMPARE(dez.first(), QStringLiteral("Coentro, folhas desidratadas 81,4"));
            QCOMPARE(dez.at(1), QStringLiteral("Caruru, cru 4,5"));
        });
        QVERIFY(erros.isEmpty());
    }

    void tabelaVaziaAvisa() {
        programa.Fecha();
        // A program with no foods at all.
        QVERIFY(programa.Abre({}, GruposRanking()));
        Liga();
        // Emptied so that anything reported below comes from opening the empty table.
        erros.clear();
        // The information message is accepted as soon as it appears.
        QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("MensagemInfo"); },
                    [](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
        QTest::keyClick(form, Qt::Key_T, Qt::ControlModifier);
        // No modal widget is left, so the message closed and no table window opened.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TesteTabNut)
#include "tst_tabnut.moc"
