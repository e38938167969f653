// "Importar planilha...": a CSV analysed and what was understood shown before anything is
// written; cancelled, nothing is written; imported, the new table is written under the user's
// tables and opened; a CSV with problems cannot be imported.
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QtTest>

#include "Aplicacao.h"
#include "CfgUnit.h"
#include "DialogoTeste.h"
#include "ImpPlaUnit.h"
#include "ProgramaTeste.h"
#include "Tabelas.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

const std::vector<std::string> Alimentos1 = {Alimento("ARROZ", "01"), Alimento("FEIJAO", "02")};
const std::vector<std::string> Grupos1 = {"01|Cereais", "02|Leguminosas"};

// The columns in another order than the sheet's, one in kJ, an extra nutrient and one left out.
const char* const OutraOrdem =
    "Grupo;Energia (kJ);Alimento;Prote\xC3\xADnas (g);Sel\xC3\xAAnio (\xC2\xB5g);Cor\n"
    "Cereais;500;QUINOA;2,5;3;branco\n"
    "Cereais;1400;AVEIA;13,9;n.d.;bege\n";

}  // namespace

class TesteImportaPlanilha : public TesteComPrograma {
    Q_OBJECT

    QTemporaryDir configuracao;
    QTemporaryDir dadosUsuario;
    QTemporaryDir planilhas;
    QStringList erros;

    std::string Dados() const { return CaminhoDeQString(pasta->Dados(QString())); }

    // A CSV of the test's own.
    std::string Csv(const QString& nome, const std::string& bytes) {
        const QString caminho = planilhas.filePath(nome);
        PastaPrograma::Grava(caminho, bytes);
        return CaminhoDeQString(caminho);
    }

    // The user's tables folder: absent, or without anything in it.
    bool SemTabelasDoUsuario() const {
        const QDir pasta(CaminhoParaQString(PastaTabelasUsuario()));
        return !pasta.exists() || pasta.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    // The preview for that CSV, `acao` run on it once it is active; false when it never came up.
    bool Previa(const std::string& csv, const std::function<void(TImpPlaForm*)>& acao) {
        bool visto = false;
        QuandoAtivo<TImpPlaForm>([&](TImpPlaForm* d) {
            visto = true;
            acao(d);
            Fecha(d);
        });
        Protegido([&] { form->ImportaPlanilha(csv); });
        return visto;
    }

    // A check that failed leaves the dialog up: closed, so that the test goes on to its end.
    static void Fecha(TImpPlaForm* d) {
        if (d->isVisible() && QTest::currentTestFailed()) d->reject();
    }

    static QStringList Linha(const QTableWidget* t, int linha) {
        QStringList r;
        for (int j = 0; j < t->columnCount(); ++j) r << t->item(linha, j)->text();
        return r;
    }

    // What the preview of OutraOrdem shows; Escape closes it.
    static void Confere(TImpPlaForm* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Importar planilha"));
        QCOMPARE(d->LidoLabel->text(),
                 QStringLiteral("Codificação: UTF-8    Separador: \";\"    Decimal: vírgula    Cabeçalho: "
                                "linha 1\nAlimentos: 2    Grupos: 1"));
        const QTableWidget* t = d->ColunasTable;
        QCOMPARE(t->rowCount(), 6);
        const QStringList esperadas[] = {
            {"1", "Grupo", "Grupo", "", "", ""},
            {"2", "Energia (kJ)", "Energia (kcal)", "kJ", "÷ 4,184", ""},
            {"3", "Alimento", "Alimento", "", "", ""},
            {"4", "Proteínas (g)", "Proteínas (g)", "g", "", ""},
            {"5", "Selênio (µg)", "nutriente extra", "µg", "", ""},
            {"6", "Cor", "deixada de fora", "", "", ""},
        };
        for (int i = 0; i < 6; ++i) {
            QStringList linha = Linha(t, i);
            linha[5] = QString();  // the note's wording is the analysis's
            QCOMPARE(linha, esperadas[i]);
        }
        QVERIFY2(d->SemColunaLabel->text().startsWith(
                     QStringLiteral("Sem coluna, \"n.d.\" em todos os alimentos: Umidade (g); Lipídios (g)")),
                 qPrintable(d->SemColunaLabel->text()));
        QVERIFY(!d->SemColunaLabel->text().contains(QStringLiteral("Proteínas")));
        QCOMPARE(d->ExtrasLabel->text(), QStringLiteral("Nutrientes extras: Selênio (µg)"));
        QCOMPARE(d->ProblemasMemo->toPlainText(), QStringLiteral("nenhum"));
        QCOMPARE(d->NomeEdit->text(), QStringLiteral("Cereais novos"));
        QVERIFY(d->ImportaButton->isEnabled());
        QVERIFY(d->ImportaButton->isDefault());
        QTRY_COMPARE(QApplication::focusWidget(), d->NomeEdit);
        // Every control a stop of Tab.
        QList<QWidget*> paradas;
        for (int i = 0; i < 7; ++i) {
            paradas << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QWidget* w : {static_cast<QWidget*>(d->ColunasTable), static_cast<QWidget*>(d->NotasMemo),
                           static_cast<QWidget*>(d->ProblemasMemo), static_cast<QWidget*>(d->NomeEdit),
                           static_cast<QWidget*>(d->ImportaButton), static_cast<QWidget*>(d->CancelaButton)})
            QVERIFY2(paradas.contains(w), qPrintable(w->objectName()));
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            const QImage tela =
                d->screen()->grabWindow(0, d->geometry().x(), d->geometry().y(), d->width(), d->height()).toImage();
            const QString capturas = qEnvironmentVariable("ZAVO_CAPTURAS");
            if (!capturas.isEmpty()) QVERIFY(tela.save(capturas + QStringLiteral("/importar-planilha.png")));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

private slots:
    void initTestCase() {
        QVERIFY(configuracao.isValid() && dadosUsuario.isValid() && planilhas.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dadosUsuario.path()));
    }
    void init() {
        erros.clear();
        TAplicacao::DefineRelator([this](const QString& m) { erros << m; });
        QFile::remove(CaminhoParaQString(CaminhoCfg()));
        QDir(CaminhoParaQString(PastaTabelasUsuario())).removeRecursively();
        QVERIFY(programa.Abre(Alimentos1, Grupos1));
        Liga();
    }
    void cleanup() {
        Desliga();
        TAplicacao::DefineRelator({});
    }

    // From the menu, through the file dialog: what was read, each column's destination by the
    // sheet's fields (in the CSV's order), the fields left "n.d.", the extra nutrient; the name
    // offered is the file's. Escape cancels.
    void previaDeColunasEmOutraOrdem() {
        const std::string csv = Csv(QStringLiteral("Cereais novos.csv"), OutraOrdem);
        QStringList filtros;
        bool visto = false;
        QuandoModal<QFileDialog>([&](QFileDialog* f) {
            filtros = f->nameFilters();
            QuandoAtivo<TImpPlaForm>([&](TImpPlaForm* d) {
                visto = true;
                Confere(d);
                Fecha(d);
            });
            f->selectFile(CaminhoParaQString(csv));
            static_cast<QDialog*>(f)->accept();
        });
        form->ImportarPlanilha1->trigger();
        QVERIFY(visto);
        QCOMPARE(filtros, QStringList({"Planilhas CSV (*.csv *.txt)", "Todos os arquivos (*)"}));
        QVERIFY(SemTabelasDoUsuario());
        QCOMPARE(form->Tabela->PasDad, Dados());
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
    }

    // Escape or "&Cancela": nothing written, the open table as it was.
    void cancelaNaoGrava_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Cancela") << false;
    }
    void cancelaNaoGrava() {
        QFETCH(bool, escape);
        const QString antes = form->TextoFicha();
        QVERIFY(Previa(Csv(QStringLiteral("cereais.csv"), OutraOrdem), [&](TImpPlaForm* d) {
            if (escape)
                QTest::keyClick(d->NomeEdit, Qt::Key_Escape);
            else
                QTest::mouseClick(d->CancelaButton, Qt::LeftButton);
        }));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(SemTabelasDoUsuario());
        QCOMPARE(form->Tabela->PasDad, Dados());
        QCOMPARE(form->TextoFicha(), antes);
        QCOMPARE(LeTabelaLembrada(CaminhoCfg()), std::string());
        QVERIFY(erros.isEmpty());
    }

    // Enter imports: the folder under the user's tables by the name given, the new table open on
    // its first food, remembered.
    void importaGravaEAbre() {
        QVERIFY(Previa(Csv(QStringLiteral("cereais.csv"), OutraOrdem), [](TImpPlaForm* d) {
            d->NomeEdit->clear();
            Digita(d->NomeEdit, QStringLiteral("Meus cereais"));
            QTest::keyClick(d->NomeEdit, Qt::Key_Return);
        }));
        const std::string nova = PastaTabelasUsuario() + "Meus cereais/";
        for (const char* arquivo : {"ArqIng.dad", "ArqGruIng.dad", "ArqNutExt.dad"})
            QVERIFY2(QFileInfo(CaminhoParaQString(nova + arquivo)).isFile(), arquivo);
        QCOMPARE(form->Tabela->PasDad, nova);
        QCOMPARE(form->LisIng->Count(), 2);
        QCOMPARE(form->LisGru->Count(), 1);
        QCOMPARE(form->PosIng, 0);
        // The first by name, its kJ in kcal.
        QVERIFY2(form->TextoFicha().contains(QStringLiteral("Alimento : AVEIA")), qPrintable(form->TextoFicha()));
        QVERIFY(form->TextoFicha().contains(QStringLiteral("Energia (Kcal)............: 335 ")));
        QCOMPARE(LeTabelaLembrada(CaminhoCfg()), nova);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
    }

    // A name that cannot be a folder of its own is refused with a message, the dialog still up;
    // an existing folder is replaced only once the user says so.
    void nomeRecusadoEPastaExistente() {
        const std::string csv = Csv(QStringLiteral("cereais.csv"), OutraOrdem);
        QStringList avisos;
        QVERIFY(Previa(csv, [&](TImpPlaForm* d) {
            for (const char* nome : {"", "  ", "a/b", ".", ".."}) {
                d->NomeEdit->setText(QString::fromUtf8(nome));
                QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("MensagemInfo"); },
                            [&](QWidget* w) {
                                avisos << w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
                                qobject_cast<QDialog*>(w)->accept();
                            });
                QTest::keyClick(d->NomeEdit, Qt::Key_Return);
                QVERIFY(d->isVisible());
            }
            QTest::keyClick(d->NomeEdit, Qt::Key_Escape);
        }));
        QCOMPARE(avisos.size(), 5);
        for (const QString& a : avisos) QVERIFY2(a.contains(QStringLiteral("não pode ser vazio")), qPrintable(a));
        QVERIFY(SemTabelasDoUsuario());

        // The folder there already: "Não" keeps it as it is, "Sim" replaces its table.
        const std::string existente = PastaTabelasUsuario() + "cereais/";
        QVERIFY(QDir().mkpath(CaminhoParaQString(existente)));
        PastaPrograma::Grava(CaminhoParaQString(existente + "ArqIng.dad"),
                             CifLinhas(std::vector<std::string>{Alimento("VELHO", "01")}));
        PastaPrograma::Grava(CaminhoParaQString(existente + "ArqGruIng.dad"), "01|Antigos\r\n");
        const QByteArray velho = Conteudo(CaminhoParaQString(existente + "ArqIng.dad"));
        for (const char* resposta : {"Nao", "Sim"}) {
            QVERIFY(Previa(csv, [&](TImpPlaForm* d) {
                QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("ConfirmaSimNao"); },
                            [&](QWidget* w) { w->findChild<QPushButton*>(QLatin1String(resposta))->click(); });
                QTest::keyClick(d->NomeEdit, Qt::Key_Return);
                if (d->isVisible()) QTest::keyClick(d->NomeEdit, Qt::Key_Escape);
            }));
            if (QLatin1String(resposta) == QLatin1String("Nao")) {
                QCOMPARE(Conteudo(CaminhoParaQString(existente + "ArqIng.dad")), velho);
                QCOMPARE(form->Tabela->PasDad, Dados());
            }
        }
        QVERIFY(Conteudo(CaminhoParaQString(existente + "ArqIng.dad")) != velho);
        QCOMPARE(form->Tabela->PasDad, existente);
        QVERIFY(form->TextoFicha().contains(QStringLiteral("Alimento : AVEIA")));
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
    }

    // Problems by line, the analysis's and the table checks', keep "&Importa" off (Enter does
    // nothing); past 50, the total is said.
    void problemasImpedemImportar_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("dois") << QByteArray(
                                     "Grupo;Alimento;Energia (kcal)\nCereais;ARROZ;abc\nCereais;FEIJAO;12\n"
                                     "Cereais;MILHO;-3\n")
                              << QStringList({"linha 2: coluna 3 (Energia (kcal)): não é número nem \"n.d.\": \"abc\"",
                                              "linha 4: coluna 3 (Energia (kcal)): quantidade negativa: \"-3\""})
                              << QStringLiteral("&Problemas (2), a corrigir no CSV antes de importar:");
        // Read well, but two foods with one name: what valida would say of the folder.
        QTest::newRow("nome repetido")
            << QByteArray("Grupo;Alimento;Energia (kcal)\nCereais;ARROZ;1\nCereais;MILHO;2\nCereais;ARROZ;3\n")
            << QStringList({"linha 4: nome igual ao da linha 2: \"ARROZ\""})
            << QStringLiteral("&Problemas (1), a corrigir no CSV antes de importar:");
        QByteArray muitos("Grupo;Alimento;Energia (kcal)\n");
        for (int i = 0; i < 60; ++i) muitos += "Cereais;A" + QByteArray::number(i) + ";x\n";
        QTest::newRow("sessenta") << muitos
                                  << QStringList(
                                         {"linha 2: coluna 3 (Energia (kcal)): não é número nem \"n.d.\": \"x\"",
                                          "60 problemas ao todo; só os 50 primeiros foram informados"})
                                  << QStringLiteral("&Problemas (60), a corrigir no CSV antes de importar:");
    }
    void problemasImpedemImportar() {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, esperados);
        QFETCH(QString, rotulo);
        QVERIFY(Previa(Csv(QStringLiteral("ruim.csv"), csv.toStdString()), [&](TImpPlaForm* d) {
            QVERIFY(!d->ImportaButton->isEnabled());
            QCOMPARE(d->ProblemasLabel->text(), rotulo);
            const QStringList linhas = d->ProblemasMemo->toPlainText().split(QLatin1Char('\n'));
            QVERIFY2(linhas.contains(esperados[0]), qPrintable(linhas.join('\n')));
            QCOMPARE(linhas.last(), esperados.last());
            QVERIFY(linhas.size() <= 51);
            QTest::keyClick(d->NomeEdit, Qt::Key_Return);
            QVERIFY(d->isVisible());
            d->ImportaButtonClick();
            QVERIFY(d->isVisible());
            QTest::keyClick(d->NomeEdit, Qt::Key_Escape);
        }));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(SemTabelasDoUsuario());
        QCOMPARE(form->Tabela->PasDad, Dados());
        QVERIFY(erros.isEmpty());
    }

    // A write that fails: the system's reason, the open table as it was.
    void falhaAoGravar() {
        // A file where the user's tables folder would be.
        const QString usuario = CaminhoParaQString(PastaTabelasUsuario());
        QVERIFY(QDir().mkpath(QFileInfo(usuario.chopped(1)).path()));
        PastaPrograma::Grava(usuario.chopped(1), "x");
        QVERIFY(Previa(Csv(QStringLiteral("cereais.csv"), OutraOrdem),
                       [](TImpPlaForm* d) { QTest::keyClick(d->NomeEdit, Qt::Key_Return); }));
        QFile::remove(usuario.chopped(1));
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros[0].contains(QStringLiteral("Não foi possível criar a pasta")), qPrintable(erros[0]));
        QVERIFY2(
            erros[0].contains(QStringLiteral("Not a directory")) || erros[0].contains(QStringLiteral("File exists")),
            qPrintable(erros[0]));
        QVERIFY(erros[0].contains(QStringLiteral("A tabela aberta continua a mesma.")));
        QCOMPARE(form->Tabela->PasDad, Dados());
        QVERIFY(form->TextoFicha().contains(QStringLiteral("ARROZ")));
    }
};

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    TesteImportaPlanilha teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_importaplanilha.moc"
