// The meal window: foods found by words and added, grams edited, rows removed, undo and redo, two
// meals in a day, files saved and opened (and written by hand), a food the table lacks, copy and
// CSV, the report printed and as a PDF; its totals against `zavo-dados refeicao`.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QUndoStack>
#include <QtTest>

#include "Aplicacao.h"
#include "CodPag.h"
#include "Erros.h"
#include "Impressora.h"
#include "Nutrientes.h"
#include "PalChaUnit.h"
#include "ProgramaTeste.h"
#include "RefUnit.h"
#include "Recentes.h"
#include "DBUnit.h"
#include "Refeicao.h"
#include "TabNutUnit.h"
#include "../casos/Refeicao.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

// Runs the built tool; its standard output (UTF-8) split in rows of tab-separated cells.
std::vector<QStringList> Ferramenta(const QStringList& args, int* codigo = nullptr) {
    QProcess p;
    p.start(QStringLiteral(ZAVO_BIN_DIR "/tools/zavo-dados"), args);
    if (!p.waitForFinished(60000)) return {};
    if (codigo) *codigo = p.exitCode();
    std::vector<QStringList> linhas;
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& l : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        linhas.push_back(l.split(QLatin1Char('\t')));
    return linhas;
}

QString TextoDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Celula(const TRefeicaoForm* r, int linha, int coluna) {
    return QString::fromStdString(r->Modelo->Texto(linha, coluna));
}

}  // namespace

class TesteRefeicao : public TesteComRelatos {
    Q_OBJECT

    QTemporaryDir configuracao;
    TRefeicaoForm* ref = nullptr;

    void AntesDoCaso() override {
        QVERIFY(configuracao.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
        QFile::remove(CaminhoParaQString(CaminhoRecentes("refeicoes")));
        pasta = &programa.Cria();
        if (QTest::currentTestFunction() == QLatin1String("almocoNaTaco")) {
            // The shipped table as the build makes it.
            dados_ = QStringLiteral(ZAVO_BIN_DIR "/app/Dados/");
            QVERIFY(programa.Mostra(ZAVO_BIN_DIR "/app"));
        } else {
            // The shared greens and beans, with their extra nutrients.
            dados_ = pasta->Dados(QString());
            pasta->Escreve(AlimentosRanking(), GruposRanking());
            PastaPrograma::Grava(pasta->Dados(QStringLiteral("ArqNutExt.dad")), ArquivoExtras());
            QVERIFY(programa.Mostra());
        }
        Liga();
        form->Refeicao1->trigger();
        ref = form->RefeicaoForm1;
        QVERIFY(ref);
        QVERIFY(QTest::qWaitForWindowActive(ref));
        // What the main window's first showing left queued may activate it once more.
        QCoreApplication::processEvents();
        Ativa();
    }
    // A key of the window's shortcuts, once the window is the active one.
    void Tecla(QWidget* alvo, Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
        Ativa();
        QTest::keyClick(alvo, tecla, modificadores);
    }
    void Ativa() {
        if (!ref->isActiveWindow()) ref->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ref));
    }
    void DepoisDoCaso() override {
        ref = nullptr;
        DefineImpressora(nullptr);
    }

    QString Arquivo(const QString& nome) const { return pasta->Caminho(nome); }
    QString Dados() const { return dados_; }
    QString dados_;

    // Under ZAVO_CAPTURAS, an image saved there as NAME.png.
    static void Captura(const QImage& imagem, const QString& nome) {
        const QString pasta = qEnvironmentVariable("ZAVO_CAPTURAS");
        if (!pasta.isEmpty()) QVERIFY(imagem.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png")));
    }

    // Words typed in the search field, the answer to the last key waited for, Enter.
    void AcrescentaPorPalavras(const QString& palavras) {
        ref->Busca->setFocus();
        ref->Busca->clear();
        Digita(ref->Busca, palavras);
        QTRY_VERIFY(ref->AchadosEmDia() && ref->Achados->count() > 0);
        QTest::keyClick(ref->Busca, Qt::Key_Return);
    }

    // A grams cell edited with the keyboard: F2, the text, Enter.
    void EditaGramas(int linha, const QString& texto) {
        Ativa();
        ref->Tabela->setFocus();
        ref->Tabela->setCurrentIndex(ref->Modelo->index(linha, TModeloRefeicao::ColunaGramas));
        Tecla(ref->Tabela, Qt::Key_F2);
        QPointer<QWidget> editor = QApplication::focusWidget();
        QVERIFY(editor && editor->objectName() == QLatin1String("EditaGramas"));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        Digita(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text once back in the event loop.
        QTRY_VERIFY(!editor);
    }

    // A case's day built with the keyboard: its meals named, each food's words typed, its grams.
    void MontaPorTeclado(const CasoRefeicao& caso) {
        std::vector<TProblemaDados> problemas;
        const TDia dia = LeDia(caso.arquivo, problemas);
        QVERIFY(problemas.empty());
        for (std::size_t m = 0; m < dia.Refeicoes.size(); ++m) {
            if (m > 0)
                ref->NovaRefeicao(dia.Refeicoes[m].Nome);
            else
                ref->RenomeiaRefeicao(dia.Refeicoes[m].Nome);
            for (const TItemRefeicao& item : dia.Refeicoes[m].Itens) {
                AcrescentaPorPalavras(QString::fromStdString(item.Nome));
                const QString gramas = QString::number(item.Gramas, 'g', 15);
                if (item.Gramas != 100) EditaGramas(ref->Modelo->rowCount() - 1, gramas);
            }
        }
    }

    // The column of the window that a case names.
    int Coluna(const std::string& nome) const {
        for (int c = 0; c < ref->Modelo->columnCount(); ++c)
            if (ref->Modelo->Cabecalho(c) == nome) return c;
        return -1;
    }

    // The day's meals and totals as the case says.
    void ConfereCaso(const CasoRefeicao& caso) {
        QCOMPARE(ref->Dia().Refeicoes.size(), caso.refeicoes.size());
        const std::size_t n = caso.refeicoes.size();
        for (std::size_t m = 0; m < n; ++m) {
            QCOMPARE(ref->Dia().Refeicoes[m].Nome, caso.refeicoes[m]);
            QCOMPARE(ref->Dia().Refeicoes[m].Itens.size(), caso.itens[m]);
            ref->MostraRefeicao(static_cast<int>(m));
            QCOMPARE(ref->RefeicaoAtual(), static_cast<int>(m));
            for (const auto& [nome, totais] : caso.totais) {
                const int c = Coluna(nome);
                QVERIFY2(c >= 0, nome.c_str());
                QCOMPARE(ref->ModeloTotais->Texto(0, c), totais[m]);
                QCOMPARE(ref->ModeloTotais->Texto(1, c), totais[n > 1 ? n : 0]);
            }
        }
    }

    // The day's report saved as a PDF there, and its text as pdftotext reads it.
    QString TextoDoRelatorio(const QString& pdf) {
        ref->SalvaPdf(CaminhoDeQString(pdf));
        return TextoDoPdf(pdf);
    }

    // The tool's day total (its last column) for each nutrient of the table, by its name.
    QMap<QString, QString> TotaisDaFerramenta(const QString& arquivo) {
        int codigo = -1;
        const auto linhas = Ferramenta(
            {QStringLiteral("refeicao"), Dados(), arquivo, QStringLiteral("--formato"), QStringLiteral("tsv")},
            &codigo);
        QMap<QString, QString> totais;
        if (codigo != 0) return totais;
        for (std::size_t k = 1; k < linhas.size(); ++k) totais[linhas[k].first()] = linhas[k].last();
        return totais;
    }
    // The window's day totals, the same way.
    QMap<QString, QString> TotaisDaJanela() {
        QMap<QString, QString> totais;
        for (int c = TModeloRefeicao::PrimeiraColunaValor; c < ref->Modelo->columnCount(); ++c)
            totais[QString::fromStdString(ref->Modelo->Cabecalho(c))] =
                QString::fromStdString(ref->ModeloTotais->Texto(1, c));
        return totais;
    }

private slots:
    // "Refeição" is the last item of "&Mais" (Ctrl+R); the main window keeps its size.
    void abreDoMenuMais() {
        const QList<QAction*> mais = form->Mais1->actions();
        QCOMPARE(mais.last(), form->Refeicao1);
        QCOMPARE(form->Refeicao1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(form->centralWidget()->size(), QSize(703, 434));
        QCOMPARE(ref->Modelo->rowCount(), 0);
        QCOMPARE(ref->windowTitle(), QStringLiteral("Refeição - sem nome[*]"));
        // Opened again: the same window.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(form->RefeicaoForm1, ref);
        QTRY_VERIFY(ref->isActiveWindow());
    }

    // Words typed show the matches as they are typed; Enter adds the first at 100 g.
    void acrescentaPorPalavrasComEnter() {
        ref->Busca->setFocus();
        QTest::keyClicks(ref->Busca, QStringLiteral("feijao"));
        QTRY_VERIFY(ref->AchadosEmDia());
        QCOMPARE(ref->Achados->count(), 2);
        QCOMPARE(ref->ContagemAchados->text(), QStringLiteral("2 alimentos"));
        QTest::keyClicks(ref->Busca, QStringLiteral(" pre"));
        QTRY_VERIFY(ref->AchadosEmDia());
        QCOMPARE(ref->Achados->count(), 1);
        QCOMPARE(ref->Achados->item(0)->text(), QStringLiteral("FEIJAO PRETO"));
        QTest::keyClick(ref->Busca, Qt::Key_Return);
        QCOMPARE(ref->Modelo->rowCount(), 1);
        QCOMPARE(Celula(ref, 0, 0), QStringLiteral("FEIJAO PRETO"));
        QCOMPARE(Celula(ref, 0, 1), QStringLiteral("100"));
        // Down in the field moves to the second match; a double click adds as Enter does.
        ref->Busca->clear();
        QTest::keyClicks(ref->Busca, QStringLiteral("feijao"));
        QTRY_VERIFY(ref->AchadosEmDia());
        QCOMPARE(ref->Achados->count(), 2);
        QTest::keyClick(ref->Busca, Qt::Key_Down);
        QCOMPARE(ref->Achados->currentRow(), 1);
        QTest::keyClick(ref->Busca, Qt::Key_Return);
        QCOMPARE(Celula(ref, 1, 0), QStringLiteral("FEIJAO PRETO"));
        const QRect r = ref->Achados->visualItemRect(ref->Achados->item(0));
        // As a mouse gives it: a click, then the double click.
        QTest::mouseClick(ref->Achados->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(ref->Achados->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(ref->Modelo->rowCount(), 3);
        QCOMPARE(Celula(ref, 2, 0), QStringLiteral("FEIJAO BRANCO"));
        QVERIFY(ref->Modificado());
        QVERIFY(erros.isEmpty());
    }

    // Grams typed in place with a comma or a point; a text that is no amount is refused.
    void editaGramas() {
        AcrescentaPorPalavras(QStringLiteral("feijao preto"));
        EditaGramas(0, QStringLiteral("12.5"));
        QCOMPARE(Celula(ref, 0, 1), QStringLiteral("12,5"));
        const std::vector<TNutriente> colunas = NutrientesDe(form->Tabela->Extras.get());
        const std::string_view linha = (*form->Tabela->LisIng)[ref->Dia().Refeicoes[0].Itens[0].Linha];
        for (std::size_t k = 0; k < colunas.size(); ++k)
            QCOMPARE(Celula(ref, 0, TModeloRefeicao::PrimeiraColunaValor + static_cast<int>(k)),
                     QString::fromStdString(Cp1252ParaUtf8(ValorMostrado(colunas[k], linha, 12.5))));
        EditaGramas(0, QStringLiteral("80,25"));
        QCOMPARE(Celula(ref, 0, 1), QStringLiteral("80,25"));
        QVERIFY(erros.isEmpty());
        EditaGramas(0, QStringLiteral("1-2"));
        QTRY_COMPARE(erros.size(), 1);
        QVERIFY(erros[0].contains(QStringLiteral("não é uma quantidade em gramas")));
        QCOMPARE(Celula(ref, 0, 1), QStringLiteral("80,25"));
        QCOMPARE(ref->Dia().Refeicoes[0].Itens[0].Gramas, 80.25);
    }

    // Delete removes the row; every change undone and done again.
    void removeDesfazRefaz() {
        AcrescentaPorPalavras(QStringLiteral("feijao preto"));
        AcrescentaPorPalavras(QStringLiteral("couve"));
        EditaGramas(1, QStringLiteral("200"));
        ref->Tabela->setFocus();
        ref->Tabela->selectRow(0);
        Tecla(ref->Tabela, Qt::Key_Delete);
        QCOMPARE(ref->Modelo->rowCount(), 1);
        QCOMPARE(Celula(ref, 0, 0), QStringLiteral("COUVE"));
        Tecla(ref, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ref->Modelo->rowCount(), 2);
        QCOMPARE(Celula(ref, 0, 0), QStringLiteral("FEIJAO PRETO"));
        Tecla(ref, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Celula(ref, 1, 1), QStringLiteral("100"));
        Tecla(ref, Qt::Key_Z, Qt::ControlModifier);
        Tecla(ref, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ref->Modelo->rowCount(), 0);
        QVERIFY(!ref->Modificado());
        QVERIFY(!ref->Desfaz1->isEnabled());
        for (int k = 0; k < 3; ++k) Tecla(ref, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(ref->Modelo->rowCount(), 2);
        QCOMPARE(Celula(ref, 1, 1), QStringLiteral("200"));
        Tecla(ref, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(ref->Modelo->rowCount(), 1);
        QVERIFY(erros.isEmpty());
    }

    // The shared cases: the file written by hand opens with the case's meals and totals; the
    // same day built with the keyboard and saved gives them too, and `refeicao` on that file the
    // window's day totals.
    void casosCompartilhados_data() {
        QTest::addColumn<int>("caso");
        for (std::size_t k = 0; k < CasosRefeicao().size(); ++k)
            QTest::newRow(CasosRefeicao()[k].nome) << static_cast<int>(k);
    }
    void casosCompartilhados() {
        QFETCH(int, caso);
        const CasoRefeicao& c = CasosRefeicao()[static_cast<std::size_t>(caso)];
        const QString mao = Arquivo(QStringLiteral("mao.txt"));
        PastaPrograma::Grava(mao, c.arquivo);
        ref->Abre(CaminhoDeQString(mao));
        ConfereCaso(c);
        QCOMPARE(TotaisDaJanela(), TotaisDaFerramenta(mao));

        ref->NovoClick();
        QCOMPARE(ref->Modelo->rowCount(), 0);
        MontaPorTeclado(c);
        ConfereCaso(c);
        const QString salvo = Arquivo(QStringLiteral("salvo.txt"));
        ref->Salva(CaminhoDeQString(salvo));
        const QMap<QString, QString> ferramenta = TotaisDaFerramenta(salvo);
        QVERIFY(!ferramenta.isEmpty());
        QCOMPARE(TotaisDaJanela(), ferramenta);
        QVERIFY(erros.isEmpty());
    }

    // Two named meals: each its own rows and total, the day's total over both.
    void duasRefeicoes() {
        ref->RenomeiaRefeicao("Café da manhã");
        AcrescentaPorPalavras(QStringLiteral("couve"));
        ref->NovaRefeicao("Almoço");
        QCOMPARE(ref->RefeicaoAtual(), 1);
        QCOMPARE(ref->Modelo->rowCount(), 0);
        AcrescentaPorPalavras(QStringLiteral("feijao preto"));
        AcrescentaPorPalavras(QStringLiteral("rucula"));
        QCOMPARE(ref->Refeicoes->count(), 2);
        QCOMPARE(ref->Refeicoes->itemText(0), QStringLiteral("Café da manhã"));
        QCOMPARE(ref->Refeicoes->itemText(1), QStringLiteral("Almoço"));
        QCOMPARE(QString::fromStdString(ref->ModeloTotais->Texto(0, 0)), QStringLiteral("Total: Almoço"));
        const int energia = TModeloRefeicao::PrimeiraColunaValor;
        const QString almoco = QString::fromStdString(ref->ModeloTotais->Texto(0, energia));
        const QString dia = QString::fromStdString(ref->ModeloTotais->Texto(1, energia));
        Tecla(ref, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(ref->RefeicaoAtual(), 0);
        QCOMPARE(ref->Modelo->rowCount(), 1);
        const QString cafe = QString::fromStdString(ref->ModeloTotais->Texto(0, energia));
        QCOMPARE(QString::fromStdString(ref->ModeloTotais->Texto(1, energia)), dia);
        // Energy is a whole number in every food: the day is the sum of the two meals.
        QCOMPARE(dia.toInt(), almoco.toInt() + cafe.toInt());
        QVERIFY(dia.toInt() > almoco.toInt());
        // Undo takes back the meal's name too.
        ref->Desfazer->undo();
        ref->Desfazer->undo();
        ref->Desfazer->undo();
        QCOMPARE(ref->Refeicoes->count(), 1);
        QCOMPARE(ref->Modelo->rowCount(), 1);
        ref->Desfazer->undo();
        QCOMPARE(ref->Modelo->rowCount(), 0);
        QCOMPARE(ref->Refeicoes->itemText(0), QStringLiteral("Café da manhã"));
        ref->Desfazer->undo();
        QCOMPARE(ref->Refeicoes->itemText(0), QStringLiteral("Refeição 1"));
    }

    // Saved and opened again: the same meals and rows; the file is what `refeicao` reads.
    void salvaEReabre() {
        ref->RenomeiaRefeicao("Café da manhã");
        AcrescentaPorPalavras(QStringLiteral("couve"));
        EditaGramas(0, QStringLiteral("250"));
        ref->NovaRefeicao("Almoço");
        AcrescentaPorPalavras(QStringLiteral("feijao preto"));
        AcrescentaPorPalavras(QStringLiteral("agriao"));
        EditaGramas(1, QStringLiteral("120,5"));
        const TDia antes = ref->Dia();
        const QString arquivo = Arquivo(QStringLiteral("dia.txt"));
        ref->Salva(CaminhoDeQString(arquivo));
        QVERIFY(!ref->Modificado());
        QCOMPARE(ref->windowTitle(), QStringLiteral("Refeição - dia.txt[*]"));
        QCOMPARE(Conteudo(arquivo), QByteArray("[Café da manhã]\nCOUVE ; 250\n[Almoço]\nFEIJAO PRETO ; 100\n"
                                               "AGRIAO ; 120,5\n"));
        QCOMPARE(ref->Recentes().front(), CaminhoDeQString(arquivo));
        // Never in the settings file.
        QVERIFY(!QFile::exists(CaminhoParaQString(CaminhoCfg())) ||
                !Conteudo(CaminhoParaQString(CaminhoCfg())).contains("dia.txt"));
        ref->NovoClick();
        QCOMPARE(ref->Modelo->rowCount(), 0);
        ref->Abre(CaminhoDeQString(arquivo));
        QCOMPARE(ref->Dia().Refeicoes.size(), antes.Refeicoes.size());
        for (std::size_t m = 0; m < antes.Refeicoes.size(); ++m) {
            QCOMPARE(ref->Dia().Refeicoes[m].Nome, antes.Refeicoes[m].Nome);
            QCOMPARE(ref->Dia().Refeicoes[m].Itens.size(), antes.Refeicoes[m].Itens.size());
            for (std::size_t i = 0; i < antes.Refeicoes[m].Itens.size(); ++i) {
                QCOMPARE(ref->Dia().Refeicoes[m].Itens[i].Linha, antes.Refeicoes[m].Itens[i].Linha);
                QCOMPARE(ref->Dia().Refeicoes[m].Itens[i].Gramas, antes.Refeicoes[m].Itens[i].Gramas);
            }
        }
        QCOMPARE(ref->Refeicoes->itemText(1), QStringLiteral("Almoço"));
        QVERIFY(!ref->Modificado());
        QVERIFY(erros.isEmpty());
    }

    // A file written by hand (CR LF, comments, words for names, a point for decimals) opens with
    // the rows it names; `refeicao` gives the same totals.
    void arquivoEscritoAMao() {
        const QString arquivo = Arquivo(QStringLiteral("mao.txt"));
        PastaPrograma::Grava(arquivo,
                             "# almoço de segunda\r\n[Almoço]\r\n  feijao preto ; 150.5\r\nCOUVE;80\r\n"
                             "\r\nagriao ; 100\r\n");
        ref->Abre(CaminhoDeQString(arquivo));
        QCOMPARE(ref->Modelo->rowCount(), 3);
        QCOMPARE(Celula(ref, 0, 0), QStringLiteral("FEIJAO PRETO"));
        QCOMPARE(Celula(ref, 0, 1), QStringLiteral("150,5"));
        QCOMPARE(Celula(ref, 1, 0), QStringLiteral("COUVE"));
        QCOMPARE(Celula(ref, 1, 1), QStringLiteral("80"));
        QCOMPARE(Celula(ref, 2, 0), QStringLiteral("AGRIAO"));
        QCOMPARE(ref->Refeicoes->itemText(0), QStringLiteral("Almoço"));
        QVERIFY(ref->Aviso().isEmpty());
        QCOMPARE(TotaisDaJanela(), TotaisDaFerramenta(arquivo));
        // A line that cannot be read: the file is not opened, the day stays.
        PastaPrograma::Grava(Arquivo(QStringLiteral("ruim.txt")), "arroz branco ; muito\n");
        QString motivo;
        try {
            ref->Abre(CaminhoDeQString(Arquivo(QStringLiteral("ruim.txt"))));
        } catch (const EZavo& e) {
            motivo = QString::fromUtf8(e.what());
        }
        QVERIFY(motivo.contains(QStringLiteral("linha 1: gramas precisam de um número")));
        QCOMPARE(ref->Modelo->rowCount(), 3);
    }

    // A food the table lacks: shown with its name, out of the totals, said so, kept when saved.
    void alimentoQueFalta() {
        const QString arquivo = Arquivo(QStringLiteral("falta.txt"));
        PastaPrograma::Grava(arquivo, "COUVE ; 100\nPIZZA DE CALABRESA ; 150\n");
        ref->Abre(CaminhoDeQString(arquivo));
        QCOMPARE(ref->Modelo->rowCount(), 2);
        QCOMPARE(Celula(ref, 1, 0), QStringLiteral("PIZZA DE CALABRESA (não está na tabela)"));
        QCOMPARE(Celula(ref, 1, 1), QStringLiteral("150"));
        QCOMPARE(Celula(ref, 1, TModeloRefeicao::PrimeiraColunaValor), QString());
        QVERIFY(ref->AvisoFalta->isVisible());
        QVERIFY(ref->Aviso().contains(QStringLiteral("não está na tabela aberta")));
        // The totals are the juice's alone.
        const int energia = TModeloRefeicao::PrimeiraColunaValor;
        QCOMPARE(QString::fromStdString(ref->ModeloTotais->Texto(1, energia)), Celula(ref, 0, energia));
        EditaGramas(0, QStringLiteral("50"));
        ref->Salva(CaminhoDeQString(arquivo));
        QCOMPARE(Conteudo(arquivo), QByteArray("COUVE ; 50\nPIZZA DE CALABRESA ; 150\n"));
        QVERIFY(erros.isEmpty());
    }

    // Built with the keyboard, saved: `refeicao` on the file gives the window's totals; the PDF's
    // totals read back give them too.
    void contraAFerramentaEOPdf() {
        ref->RenomeiaRefeicao("Almoço");
        AcrescentaPorPalavras(QStringLiteral("alface"));
        EditaGramas(0, QStringLiteral("150"));
        AcrescentaPorPalavras(QStringLiteral("feijao preto"));
        EditaGramas(1, QStringLiteral("80,5"));
        AcrescentaPorPalavras(QStringLiteral("agriao"));
        AcrescentaPorPalavras(QStringLiteral("couve"));
        EditaGramas(3, QStringLiteral("200"));
        ref->NovaRefeicao("Jantar");
        AcrescentaPorPalavras(QStringLiteral("espinafre"));
        const QString arquivo = Arquivo(QStringLiteral("almoco.txt"));
        ref->Salva(CaminhoDeQString(arquivo));
        const QMap<QString, QString> ferramenta = TotaisDaFerramenta(arquivo);
        QVERIFY(!ferramenta.isEmpty());
        QCOMPARE(TotaisDaJanela(), ferramenta);
        // Some totals are lower bounds, some numbers.
        QVERIFY(std::any_of(ferramenta.begin(), ferramenta.end(), [](const QString& t) { return t.startsWith(u'≥'); }));

        SO_COM_POPPLER();
        const QString texto = TextoDoRelatorio(Arquivo(QStringLiteral("relatorio.pdf")));
        QVERIFY(texto.contains(QStringLiteral("Total do dia")));
        QVERIFY(texto.contains(QStringLiteral("ALFACE")));
        QVERIFY(texto.contains(QStringLiteral("80,5 g")));
        QVERIFY(texto.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
        int vistos = 0;
        for (const QString& linha : texto.split(QLatin1Char('\n'))) {
            const QStringList partes = linha.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
            if (partes.size() < 2 || !ferramenta.contains(partes.first())) continue;
            QCOMPARE(partes.last(), ferramenta[partes.first()]);
            ++vistos;
        }
        // Every nutrient with a total (the non-edible part has none).
        const auto comTotal =
            std::count_if(ferramenta.begin(), ferramenta.end(), [](const QString& t) { return !t.isEmpty(); });
        QCOMPARE(vistos, static_cast<int>(comTotal));
        QVERIFY(erros.isEmpty());
    }

    // Printed on the printer of the seam; a refusal is reported as the sheet's printing reports it.
    void imprime() {
        AcrescentaPorPalavras(QStringLiteral("feijao preto"));
        const QString pdf = Arquivo(QStringLiteral("impresso.pdf"));
        auto impressora = std::make_unique<ImpressoraEmPdf>(pdf);
        ImpressoraEmPdf* imp = impressora.get();
        DefineImpressora(std::move(impressora));
        ref->Imprime1->trigger();
        QVERIFY(erros.isEmpty());
#if !defined(_WIN32)
        QVERIFY(TextoDoPdf(pdf).contains(QStringLiteral("FEIJAO PRETO")));
#endif
        imp->recusa = "fila parada";
        ref->Imprime1->trigger();
        QCOMPARE(erros.size(), 1);
        QVERIFY(erros[0].startsWith(QString::fromUtf8(kRecusaImpressora)));
    }

    // The food on show in the sheet, at the sheet's portion, from its context menu.
    void adicionarDaFicha() {
        ref->close();
        QVERIFY(!ref->isVisible());
        form->activateWindow();
        form->Next1->trigger();
        form->GraPor = 37.5;
        QAction* adiciona = form->AdicionaRefeicao1;
        QVERIFY(form->Image1->actions().contains(adiciona));
        QCOMPARE(adiciona->text(), QStringLiteral("Adicionar à refeição"));
        adiciona->trigger();
        QVERIFY(ref->isVisible());
        QCOMPARE(ref->Modelo->rowCount(), 1);
        QCOMPARE(Celula(ref, 0, 0), QStringLiteral("ALFACE"));
        QCOMPARE(Celula(ref, 0, 1), QStringLiteral("37,5"));
    }

    // Closing with changes not saved asks; "Cancela" keeps the window, "Não salva" closes it.
    void fechaPerguntaSeSalva() {
        AcrescentaPorPalavras(QStringLiteral("couve"));
        QStringList vistos;
        for (const char* botao : {"Cancela", "NaoSalva"}) {
            QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("SalvaMudancas"); },
                        [&vistos, botao](QWidget* w) {
                            vistos << qobject_cast<QMessageBox*>(w)->text();
                            w->findChild<QPushButton*>(QLatin1String(botao))->click();
                        });
            Tecla(ref, Qt::Key_W, Qt::ControlModifier);
        }
        QCOMPARE(vistos, QStringList(2, QStringLiteral("Salvar as mudanças da refeição?")));
        QVERIFY(!ref->isVisible());
        // Opened again: a new day, nothing to ask about.
        form->Refeicao1->trigger();
        QCOMPARE(ref->Modelo->rowCount(), 0);
        QVERIFY(!ref->Modificado());
    }

    // "&Fim" in the main window asks about the meal's changes too; "Cancela" keeps both windows.
    void fimPerguntaPelaRefeicao() {
        AcrescentaPorPalavras(QStringLiteral("couve"));
        bool perguntou = false;
        QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("SalvaMudancas"); },
                    [&perguntou](QWidget* w) {
                        perguntou = true;
                        w->findChild<QPushButton*>(QStringLiteral("Cancela"))->click();
                    });
        form->Exit1->trigger();
        QVERIFY(perguntou);
        QVERIFY(form->isVisible());
        QVERIFY(ref->isVisible());
        QVERIFY(form->Tabela->Carregada());
        QCOMPARE(ref->Modelo->rowCount(), 1);
    }

    // Another table opened in the main window: the foods are found again in it, those it lacks
    // shown as missing, the values the new table's.
    void outraTabelaAberta() {
        AcrescentaPorPalavras(QStringLiteral("couve"));
        AcrescentaPorPalavras(QStringLiteral("feijao preto"));
        const std::string outra = CaminhoDeQString(Arquivo(QStringLiteral("Outra")));
        MontaPasta(outra, {AlimentoComFerro("COUVE", "V", "1,0")}, {"V|VERDURAS"});
        form->AbreTabela(outra);
        QCOMPARE(ref->Modelo->rowCount(), 2);
        QCOMPARE(Celula(ref, 0, 0), QStringLiteral("COUVE"));
        QCOMPARE(Celula(ref, 0, Coluna("Ferro (mg)")), QStringLiteral("1,0"));
        QCOMPARE(Celula(ref, 1, 0), QStringLiteral("FEIJAO PRETO (não está na tabela)"));
        QVERIFY(ref->AvisoFalta->isVisible());
        // Without the extras, the sheet's columns only.
        QCOMPARE(Coluna("Zinco (mg)"), -1);
        QCOMPARE(ref->ModeloTotais->Texto(1, Coluna("Ferro (mg)")), std::string("1,0"));
        AcrescentaPorPalavras(QStringLiteral("couve"));
        QCOMPARE(ref->Modelo->rowCount(), 3);
        QVERIFY(erros.isEmpty());
    }

    // Copy: the rows and both totals as tab-separated text; the CSV through the one writer.
    void copiaECsv() {
        AcrescentaPorPalavras(QStringLiteral("couve"));
        AcrescentaPorPalavras(QStringLiteral("feijao preto"));
        ref->Tabela->setFocus();
        Tecla(ref->Tabela, Qt::Key_C, Qt::ControlModifier);
        const QStringList linhas = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(linhas.size(), 5);
        QVERIFY(linhas[0].startsWith(QStringLiteral("Alimento\tGramas\tEnergia")));
        QVERIFY(linhas[1].startsWith(QStringLiteral("COUVE\t100\t")));
        QVERIFY(linhas[4].startsWith(QStringLiteral("Total do dia\t\t")));
        // The whole meal whatever the selection, from the menu as from the keys.
        QApplication::clipboard()->clear();
        ref->Tabela->selectRow(1);
        ref->Copia1->trigger();
        QCOMPARE(QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts), linhas);

        const QString csv = Arquivo(QStringLiteral("dia.csv"));
        ref->ExportaCsv(CaminhoDeQString(csv));
        const QByteArray bytes = Conteudo(csv);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBFRefei\xC3\xA7\xC3\xA3o;Alimento;Gramas;"));
        QVERIFY(bytes.contains("\r\nRefei\xC3\xA7\xC3\xA3o 1;COUVE;100;"));
        QVERIFY(bytes.contains("\r\n;Total do dia;;"));
        QVERIFY(erros.isEmpty());
    }

    // A lunch of four foods of the shipped table built with the keyboard: the tool's totals, and
    // the printed page's.
    void almocoNaTaco() {
        ref->RenomeiaRefeicao("Almoço");
        const std::vector<std::pair<QString, QString>> almoco = {
            {QStringLiteral("arroz tipo 1 cozido"), QStringLiteral("150")},
            {QStringLiteral("feijão carioca cozido"), QStringLiteral("80")},
            {QStringLiteral("patinho grelhado"), QStringLiteral("100")},
            {QStringLiteral("alface crespa"), QStringLiteral("30")}};
        for (const auto& [palavras, gramas] : almoco) {
            AcrescentaPorPalavras(palavras);
            if (gramas != QLatin1String("100")) EditaGramas(ref->Modelo->rowCount() - 1, gramas);
        }
        QCOMPARE(Celula(ref, 0, 0), QStringLiteral("Arroz, tipo 1, cozido"));
        QCOMPARE(Celula(ref, 1, 0), QStringLiteral("Feijão, carioca, cozido"));
        QCOMPARE(Celula(ref, 2, 0), QStringLiteral("Carne, bovina, patinho, sem gordura, grelhado"));
        QCOMPARE(Celula(ref, 3, 0), QStringLiteral("Alface, crespa, crua"));
        const QString arquivo = Arquivo(QStringLiteral("almoco.txt"));
        ref->Salva(CaminhoDeQString(arquivo));
        const QMap<QString, QString> ferramenta = TotaisDaFerramenta(arquivo);
        QVERIFY(!ferramenta.isEmpty());
        QCOMPARE(TotaisDaJanela(), ferramenta);
        ref->Tabela->setCurrentIndex(ref->Modelo->index(1, TModeloRefeicao::ColunaGramas));
        ref->Busca->setFocus();
        Captura(ref->grab().toImage(), QStringLiteral("refeicao-almoco"));

        const QString pdf = Arquivo(QStringLiteral("almoco.pdf"));
        SO_COM_POPPLER();
        const QString texto = TextoDoRelatorio(pdf);
        QVERIFY(texto.contains(QStringLiteral("TACO")));
        QVERIFY(texto.contains(QStringLiteral("Feijão, carioca, cozido")));
        QVERIFY(texto.contains(QStringLiteral("Energia (Kcal)")));
        const QString pasta = qEnvironmentVariable("ZAVO_CAPTURAS");
        if (!pasta.isEmpty()) {
            QProcess p;
            p.start(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                     pdf, pasta + QStringLiteral("/refeicao-relatorio")});
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
        }
        QVERIFY(erros.isEmpty());
    }

    // Every command of the window in its menus, with a mnemonic; the search field by Ctrl+L.
    void teclado() {
        for (QAction* menu : ref->menuBar()->actions()) {
            QVERIFY2(menu->text().contains(QLatin1Char('&')), qPrintable(menu->text()));
            for (QAction* a : menu->menu()->actions())
                if (!a->isSeparator()) QVERIFY2(a->text().contains(QLatin1Char('&')), qPrintable(a->text()));
        }
        ref->Tabela->setFocus();
        Tecla(ref, Qt::Key_L, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ref->Busca));
        QVERIFY(ref->Tabela->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(ref->Totais->focusPolicy() & Qt::TabFocus));
    }
};

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    TesteRefeicao teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_refeicao.moc"
