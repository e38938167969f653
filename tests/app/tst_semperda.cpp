// Nothing is lost: a whole session of the real windows leaves both tables byte for byte as they
// were and the settings file holding exactly the five keys written; a settings write killed at
// any moment leaves a whole file, old or new, and no temporary files piling up beside it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <random>
#include <set>

#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "CadQuaUnit.h"
#include "CfgUnit.h"
#include "ConUnit.h"
#include "Execucao.h"
#include "Impressora.h"
#include "IniUnit.h"
#include "PalChaUnit.h"
#include "ProgramaTeste.h"
#include "VisLisIngUnit.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

QByteArray Resumo(const QString& caminho) {
    return QCryptographicHash::hash(Conteudo(caminho), QCryptographicHash::Sha256).toHex();
}

QStringList Entradas(const QString& pasta) {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QString TextoDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The keys of the list settings in the order the window writes them, each with its value in
// the two settings that the writer alternates.
struct Chave {
    const char* nome;
    std::string a, b;
};

}  // namespace

class TesteSemPerda : public QObject {
    Q_OBJECT

    QTemporaryDir pastaCfg;

private slots:
    void initTestCase() { QVERIFY(ConfiguracaoEm(pastaCfg)); }

    // Killed while it writes the settings again and again, the writer leaves the file as it stood
    // after one of its key writes: every line whole, every key either old or new, the other
    // sections kept. No temporary file is left for good.
    void gravacaoInterrompidaNaoTruncaOArquivo() {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const std::string cfg = CaminhoDeQString(pasta.filePath(QStringLiteral("CfgZAVO.ini")));
        const TCfgLista A{0, "FRUTAS E DERIVADOS", true, "MACA PERA", 7};
        const TCfgLista B{-1, "TODOS", false, "", -1};
        const std::vector<Chave> chaves = {{"AtiFil", "0", "-1"},
                                           {"GruFil", A.GruFil, B.GruFil},
                                           {"AtiFilPalCha", "1", "0"},
                                           {"PalCha", A.PalCha, B.PalCha},
                                           {"PosFilOrd", "7", "-1"}};
        const std::string outra = "[Outra]\r\nchave=valor que fica\r\n";

        // Every state the file can be in: from A, the first k keys written from B, and back.
        std::set<std::string> estados;
        {
            QTemporaryDir rascunho;
            const std::string r = CaminhoDeQString(rascunho.filePath(QStringLiteral("r.ini")));
            PastaPrograma::Grava(CaminhoParaQString(r), outra);
            GravaCfgLista(r, A);
            estados.insert(Le(r));
            TArqIni ini(r);
            for (int volta = 0; volta < 2; ++volta)
                for (const Chave& c : chaves) {
                    ini.WriteString("Lista Ingredientes", c.nome, volta == 0 ? c.b : c.a);
                    estados.insert(Le(r));
                }
            QCOMPARE(estados.size(), std::size_t{10});
        }

        PastaPrograma::Grava(CaminhoParaQString(cfg), outra);
        GravaCfgLista(cfg, A);
        std::mt19937 gerador(1729);
        std::set<std::string> vistos;
        int sobras = 0;
        const int voltas = 300;
        for (int volta = 0; volta < voltas; ++volta) {
            // The writer reports each key written and waits for the go-ahead; it is killed
            // right after the go-ahead for a random key, somewhere in the write that follows
            // (or after it). Waiting for the reports, not for time, keeps the kills spread.
            int feito[2], segue[2];
            QCOMPARE(::pipe(feito), 0);
            QCOMPARE(::pipe(segue), 0);
            const pid_t filho = ::fork();
            QVERIFY(filho >= 0);
            if (filho == 0) {
                ::close(feito[0]);
                ::close(segue[1]);
                try {
                    TArqIni ini(cfg);
                    for (unsigned n = 0;; ++n) {
                        const Chave& c = chaves[n % chaves.size()];
                        ini.WriteString("Lista Ingredientes", c.nome, (n / chaves.size()) % 2 == 0 ? c.b : c.a);
                        // The first whole setting (all of B) puts the file at a known place
                        // in the cycle of states.
                        char x = 'x';
                        if (n < chaves.size()) continue;
                        if (::write(feito[1], &x, 1) != 1 || ::read(segue[0], &x, 1) != 1) ::_exit(4);
                    }
                } catch (...) {
                    ::_exit(3);
                }
            }
            ::close(feito[1]);
            ::close(segue[0]);
            const int alvo = std::uniform_int_distribution<int>(1, 2 * static_cast<int>(chaves.size()))(gerador);
            bool pronto = true;
            for (int k = 1; k <= alvo && pronto; ++k) {
                char c = 0;
                pronto = ::read(feito[0], &c, 1) == 1 && ::write(segue[1], &c, 1) == 1;
            }
            ::kill(filho, SIGKILL);
            ::close(feito[0]);
            ::close(segue[1]);
            int status = 0;
            QCOMPARE(::waitpid(filho, &status, 0), filho);
            QVERIFY2(pronto, "the writer stopped before it was killed");
            QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

            const std::string agora = Le(cfg);
            QVERIFY2(estados.count(agora) == 1, agora.c_str());
            vistos.insert(agora);
            QStringList entradas = Entradas(pasta.path());
            QVERIFY(entradas.contains(QStringLiteral("CfgZAVO.ini")));
            // The writers' lock file stays beside the settings for good.
            entradas.removeAll(QStringLiteral("CfgZAVO.ini.lock"));
            sobras = static_cast<int>(entradas.size()) - 1;
            // A temporary file of a killed write may stay until the next write; never more.
            QVERIFY2(sobras <= 1, qPrintable(entradas.join(' ')));
        }
        // The kills fell at different moments.
        QVERIFY2(vistos.size() >= 4, qPrintable(QString::number(vistos.size())));
        // The next write clears what a killed one left.
        GravaCfgLista(cfg, A);
        QCOMPARE(Entradas(pasta.path()),
                 (QStringList{QStringLiteral("CfgZAVO.ini"), QStringLiteral("CfgZAVO.ini.lock")}));
        QCOMPARE(Le(cfg), outra +
                              "[Lista Ingredientes]\r\nAtiFil=0\r\nGruFil=FRUTAS E DERIVADOS\r\n"
                              "AtiFilPalCha=1\r\nPalCha=MACA PERA\r\nPosFilOrd=7\r\n");
    }

    // Browse, the list with a group and keywords, a food picked, a portion, the image saved, the
    // sheet printed, "&Fim": the tables are untouched and the settings hold the five keys.
    void sessaoCompleta() {
        PastaPrograma pasta;
        pasta.Escreve({Alimento("MACA", "01"), Alimento("BANANA", "01"), Alimento("MAMAO", "01"),
                       Alimento("ARROZ", "02"), Alimento("MANDIOCA", "02"), Alimento("FEIJAO", "02")},
                      {"01|Frutas", "02|Cereais"});
        const QString ing = pasta.Dados(QStringLiteral("ArqIng.dad"));
        const QString gru = pasta.Dados(QStringLiteral("ArqGruIng.dad"));
        const QByteArray ingAntes = Resumo(ing), gruAntes = Resumo(gru);
        const QFileInfo ingInfo(ing), gruInfo(gru);
        const QStringList dadosAntes = Entradas(pasta.Dados(QString()));
        QVERIFY(!QFile::exists(pastaCfg.filePath(QStringLiteral("CfgZAVO.ini"))));

        QTemporaryDir saida;
        const QString bmp = saida.filePath(QStringLiteral("ficha.bmp"));
        const QString pdf = saida.filePath(QStringLiteral("ficha.pdf"));
        DefineImpressora(std::make_unique<ImpressoraEmPdf>(pdf));
        QStringList erros;
        TAplicacao::DefineRelator([&erros](const QString& m) { erros << m; });

        // The program's own windows.
        auto janelas = std::make_unique<TJanelasPrograma>();
        TCadIngForm* form = janelas->CadIng.get();
        TVisLisIngForm* lista = janelas->VisLisIng.get();
        pasta.Aponta();
        janelas->Mostra();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(form->LisIng->Count(), 6);

        // Browse.
        form->Next1->trigger();
        form->Next1->trigger();
        form->Previous1->trigger();
        QCOMPARE(form->PosIng, 1);

        // The list: group "Frutas", the word "ma", the second name by a double click.
        QString legenda;
        QStringList nomes;
        QuandoModal(
            [](QWidget* w) {
                auto* l = qobject_cast<TVisLisIngForm*>(w);
                return l && !l->PriAti;
            },
            [&legenda, &nomes](QWidget* w) {
                QVERIFY(QTest::qWaitForWindowActive(w));
                auto* l = qobject_cast<TVisLisIngForm*>(w);
                for (QAction* a : l->MenuGrupos()->actions())
                    if (a->text() == QStringLiteral("Frutas")) a->trigger();
                QuandoAtivo<TPalChaForm>([](TPalChaForm* d) {
                    QTest::keyClicks(d->PalChaMaskEdit, QStringLiteral("ma"));
                    d->TurnONFilter1->trigger();
                });
                l->Filtraporpalavraschave1->trigger();
                legenda = l->windowTitle();
                QAbstractItemModel* m = l->LisFilOrdListBox->model();
                for (int i = 0; i < m->rowCount(); ++i) nomes << m->index(i, 0).data().toString();
                const QModelIndex segundo = m->index(1, 0);
                const QPoint ponto = l->LisFilOrdListBox->visualRect(segundo).center();
                QTest::mouseClick(l->LisFilOrdListBox->viewport(), Qt::LeftButton, {}, ponto);
                QTest::mouseDClick(l->LisFilOrdListBox->viewport(), Qt::LeftButton, {}, ponto);
            });
        form->List1->trigger();
        QCOMPARE(legenda,
                 QStringLiteral("USE DUPLO CLICK PARA SELECIONAR O ALIMENTO - GRUPO : Frutas - PALAVRAS : MA"));
        QCOMPARE(nomes, (QStringList{"MACA", "MAMAO"}));
        QVERIFY(!lista->isVisible());
        QCOMPARE(form->PosIng, 4);  // ARROZ BANANA FEIJAO MACA MAMAO MANDIOCA

        // A portion of 25 g.
        QuandoAtivo<TCadQuaForm>([](TCadQuaForm* d) {
            QTest::keyClicks(d->PesLiqMaskEdit, QStringLiteral("25"));
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        });
        form->Teste1->trigger();
        QCOMPARE(form->GraPor, 25.0);

        // The image saved.
        QuandoModal<QFileDialog>([bmp](QFileDialog* d) {
            d->selectFile(bmp);
            static_cast<QDialog*>(d)->accept();
        });
        form->Image2->trigger();
        QCOMPARE(QFileInfo(bmp).size(), qint64{39134});

        // The sheet printed.
        QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("ConfirmaSimNao"); },
                    [](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("Sim"))->click(); });
        form->Print1->trigger();
        const QString impresso = TextoDoPdf(pdf);
        QVERIFY2(impresso.contains(QStringLiteral("Alimento : MAMAO")), qPrintable(impresso));
        QVERIFY(impresso.contains(QStringLiteral("Composição do alimento por 25 gramas")));

        form->Exit1->trigger();
        QVERIFY(!form->isVisible());
        QVERIFY(!form->LisIng && !form->ChaIng && !form->LisGru && !form->ChaGru);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));

        janelas.reset();
        DefineImpressora(nullptr);
        TAplicacao::DefineRelator({});

        // The tables: the same bytes, the same files, nothing beside them.
        QCOMPARE(Resumo(ing), ingAntes);
        QCOMPARE(Resumo(gru), gruAntes);
        QCOMPARE(QFileInfo(ing).lastModified(), ingInfo.lastModified());
        QCOMPARE(QFileInfo(gru).lastModified(), gruInfo.lastModified());
        QCOMPARE(Entradas(pasta.Dados(QString())), dadosAntes);
        // The settings: the five keys written at the close, and nothing else. (Qt's file dialog
        // keeps its own history beside it, in QtProject.conf.)
        QStringList cfgs = Entradas(pastaCfg.path());
        cfgs.removeAll(QStringLiteral("QtProject.conf"));
        QVERIFY2(cfgs == (QStringList{QStringLiteral("CfgZAVO.ini"), QStringLiteral("CfgZAVO.ini.lock")}),
                 qPrintable(cfgs.join(' ')));
        QCOMPARE(Conteudo(pastaCfg.filePath(QStringLiteral("CfgZAVO.ini"))),
                 QByteArray("[Lista Ingredientes]\r\nAtiFil=0\r\nGruFil=Frutas\r\nAtiFilPalCha=1\r\n"
                            "PalCha=MA\r\nPosFilOrd=1\r\n"));
    }
};

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    TesteSemPerda teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_semperda.moc"
