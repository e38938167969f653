// Bad input at the windows: table files and settings files written by hand or by other programs,
// a data folder that cannot be made, a table that the user may not read, a print that cannot
// start. Each case gives its one report (or none) and leaves the program usable: the main window
// still browses and the food list still opens and hands a food back.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <functional>

#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "CadQuaUnit.h"
#include "CfgUnit.h"
#include "ConUnit.h"
#include "Impressora.h"
#include "PalChaUnit.h"
#include "ProgramaTeste.h"
#include "VisLisIngUnit.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

const std::vector<std::string> kGrupos = {"01|Frutas", "02|Cereais"};

// Bytes as the test's table and settings columns hold them.
QByteArray Bytes(const std::string& s) {
    return QByteArray::fromStdString(s);
}

QString Substitui(QString texto, const QString& dados, const QString& cfg) {
    return texto.replace(QLatin1String("%D"), dados).replace(QLatin1String("%C"), cfg);
}

QStringList Substitui(QStringList textos, const QString& dados, const QString& cfg) {
    for (QString& t : textos) t = Substitui(t, dados, cfg);
    return textos;
}

// A printer whose document cannot begin: its PDF would go where nothing can be written.
class ImpressoraQueNaoAbre : public TImpressora {
public:
    ImpressoraQueNaoAbre() {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(QStringLiteral("/proc/zavo-nao-existe/ficha.pdf"));
    }
    QPrinter& Printer() override { return printer_; }

private:
    QPrinter printer_{QPrinter::HighResolution};
};

// The helper run as another user: a main window on the program folder given; prints every
// report, then browses and prints the position reached.
int Ajudante(int argc, char** argv, const QString& programa) {
    TAplicacao app(argc, argv);
    QStringList erros;
    TAplicacao::DefineRelator([&erros](const QString& m) { erros << m; });
    TCadIngForm form;
    TConForm con;
    DefinePastas(CaminhoDeQString(programa + QStringLiteral("/zavo")));
    form.show();
    if (!QTest::qWaitForWindowActive(&form)) return 3;
    const qsizetype aoAbrir = erros.size();
    form.Next1->trigger();
    form.Previous1->trigger();
    for (const QString& e : erros) std::printf("erro: %s\n", qPrintable(e));
    std::printf("depois de navegar: %d erros, PosIng %d, alimentos %d\n", int(erros.size() - aoAbrir), form.PosIng,
                form.LisIng ? form.LisIng->Count() : -1);
    return 0;
}

}  // namespace

class TesteEntradasRuins : public TesteComRelatos {
    Q_OBJECT

    QTemporaryDir pastaCfg;

    QString Cfg() const { return pastaCfg.filePath(QStringLiteral("CfgZAVO.ini")); }

    // The windows in the program's order, on the program folder `outraPasta` (empty: the test's
    // own), shown and activated once.
    void Abre(const std::string& outraPasta = {}) {
        QVERIFY(programa.Mostra(outraPasta));
        Liga();
    }

    // "&Lista de alimentos": `passo` runs on the list window once it is set up, then "&Retorna"
    // closes it. Gives "lista" when the list opened, the text of the message box otherwise.
    QString Lista(std::function<void(TVisLisIngForm*)> passo = {}) {
        QString visto;
        QuandoModal(
            [this](QWidget* w) {
                auto* l = qobject_cast<TVisLisIngForm*>(w);
                // Set up means its filter pass is over too: the progress window waits for its
                // exposure with events running, and this very timer may fire then.
                return (l && !l->PriAti && !con->isVisible()) || w->objectName() == QLatin1String("MensagemInfo");
            },
            [&visto, passo](QWidget* w) {
                if (auto* l = qobject_cast<TVisLisIngForm*>(w)) {
                    visto = QStringLiteral("lista");
                    if (passo) passo(l);
                    if (l->isVisible()) l->Retorna1->trigger();
                    return;
                }
                auto* caixa = qobject_cast<QMessageBox*>(w);
                visto = caixa ? caixa->text() : QStringLiteral("?");
                if (caixa) caixa->accept();
            },
            100000);
        form->List1->trigger();
        return visto;
    }

    // "&Imprime" answered Yes.
    void Imprime() {
        QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("ConfirmaSimNao"); },
                    [](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("Sim"))->click(); });
        form->Print1->trigger();
    }

    std::vector<std::string> Linhas() {
        TCanvasTexto texto;
        form->DesFic(true, texto, form->GraPor);
        return texto.Linhas();
    }

    // The helper on the test's program folder, run by `comando` (empty: by itself), prints
    // `saida` (%D: the data folder).
    void RodaAjudante(const QStringList& comando, const QString& saida) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), pasta->Caminho(QString()));
        p.setProcessEnvironment(env);
        const QStringList args = {QCoreApplication::applicationFilePath(), QStringLiteral("--ajudante"),
                                  pasta->Caminho(QString())};
        if (comando.isEmpty())
            p.start(args.first(), args.mid(1));
        else
            p.start(comando.first(), comando.mid(1) + args);
        QVERIFY(p.waitForFinished(300000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
                 Substitui(saida, pasta->Dados(QString()).chopped(1), QString()));
    }

    void RemoveCfg() {
        QFile::setPermissions(Cfg(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(Cfg());
        QDir(Cfg()).removeRecursively();
    }

    void AntesDoCaso() override {
        RemoveCfg();
        pasta = &programa.Cria();
    }
    void DepoisDoCaso() override {
        DefineImpressora(nullptr);
        RemoveCfg();
    }

private slots:
    void initTestCase() { QVERIFY(ConfiguracaoEm(pastaCfg)); }

    // ---- table files and data folders ----

    void tabelas_data() {
        QTest::addColumn<QByteArray>("ing");            // the food table file's bytes
        QTest::addColumn<QString>("montagem");          // what else is done to the folders
        QTest::addColumn<QStringList>("errosAoAbrir");  // %D: the data folder
        QTest::addColumn<int>("alimentos");
        QTest::addColumn<QString>("lista");  // "lista": the list opens; else the message shown
        QTest::addColumn<QStringList>("errosDaLista");
        QTest::addColumn<int>("posicaoDepois");  // PosIng after the list; -1: any food

        const QByteArray normal = Bytes(Cifrada({Alimento("ABACATE", "01"), Alimento("BANANA", "01")}));
        const QStringList nenhum;

        // An early zero byte leaves one garbled line. Its name is not among the keys (the key of
        // a garbled line is no name followed by a bar), so the hand-back gives the insertion
        // point, past the last food: the sheet reports it, and "&Anterior" comes back.
        const std::string aleatorios = Aleatorios(64 * 1024, 20241215, false);
        QCOMPARE(LinhasLidas(aleatorios), 1);
        QTest::newRow("bytes aleatorios") << Bytes(aleatorios) << QString() << nenhum << 1 << "lista"
                                          << QStringList{"List index out of bounds (1)"} << 1;
        const std::string semZero = Aleatorios(64 * 1024, 4242, true);
        QVERIFY(LinhasLidas(semZero) > 100);
        QTest::newRow("bytes aleatorios sem zero")
            << Bytes(semZero) << QString() << nenhum << LinhasLidas(semZero) << "lista" << nenhum << -1;

        std::string nome;
        while (nome.size() < 200 * 1000) nome += "ABACATE GIGANTE ";
        QTest::newRow("linha de 200 KB") << Bytes(Cifrada({Alimento(nome, "01"), Alimento("BANANA", "01")}))
                                         << QString() << nenhum << 2 << "lista" << nenhum << 0;

        // A zero byte inside the second line: it and the third line are cut and not read.
        QByteArray zero = Bytes(Cifrada({Alimento("ABACATE", "01"), Alimento("BANANA", "01"), Alimento("CAJU", "01")}));
        zero[zero.indexOf('\n') + 4] = '\0';
        // A line without a bar ("BAN" here, "ABACATE" below) has the empty key, which sorts
        // first: the keys no longer stand at their lines' positions, and handing back the first
        // name gives 1.
        QTest::newRow("byte zero") << zero << QString() << nenhum << 2 << "lista" << nenhum << 1;

        QTest::newRow("um campo") << Bytes(Cifrada({"ABACATE", Alimento("BANANA", "01")})) << QString() << nenhum << 2
                                  << "lista" << nenhum << 1;
        QTest::newRow("cem campos") << Bytes(Cifrada({Campos("ABACATE", 100), Alimento("BANANA", "01")})) << QString()
                                    << nenhum << 2 << "lista" << nenhum << 0;
        QTest::newRow("valor de 400 digitos") << Bytes(Cifrada({Alimento("ABACATE", "01", std::string(400, '9'))}))
                                              << QString() << nenhum << 1 << "lista" << nenhum << 0;

        QTest::newRow("ArqIng.dad e uma pasta")
            << QByteArray() << "ArqIng pasta" << QStringList{"Cannot open file %D/ArqIng.dad"} << 0 << "File empty!"
            << nenhum << 0;
        // The food table loads; the group table fails at start and again at each opening of the
        // list, which still opens and hands a food back.
        QTest::newRow("ArqGruIng.dad e uma pasta")
            << normal << "ArqGruIng pasta" << QStringList{"Cannot open file %D/ArqGruIng.dad"} << 2 << "lista"
            << QStringList{"Cannot open file %D/ArqGruIng.dad"} << 0;
        QTest::newRow("pasta de dados sob um arquivo")
            << QByteArray() << "sob arquivo" << QStringList{"Cannot open file %D/ArqIng.dad"} << 0 << "File empty!"
            << nenhum << 0;
        QTest::newRow("pasta de dados sob /proc")
            << QByteArray() << "proc" << QStringList{"Cannot open file %D/ArqIng.dad"} << 0 << "File empty!" << nenhum
            << 0;
    }
    void tabelas() {
        QFETCH(QByteArray, ing);
        QFETCH(QString, montagem);
        QFETCH(QStringList, errosAoAbrir);
        QFETCH(int, alimentos);
        QFETCH(QString, lista);
        QFETCH(QStringList, errosDaLista);
        QFETCH(int, posicaoDepois);
        const QString esperadoDaLista = lista;

        std::string programa;
        pasta->Escreve({}, kGrupos);
        PastaPrograma::Grava(pasta->Dados(QStringLiteral("ArqIng.dad")), ing.toStdString());
        if (montagem == QLatin1String("ArqIng pasta")) {
            QVERIFY(QFile::remove(pasta->Dados(QStringLiteral("ArqIng.dad"))));
            QVERIFY(QDir(pasta->Dados(QString())).mkdir(QStringLiteral("ArqIng.dad")));
        } else if (montagem == QLatin1String("ArqGruIng pasta")) {
            QVERIFY(QFile::remove(pasta->Dados(QStringLiteral("ArqGruIng.dad"))));
            QVERIFY(QDir(pasta->Dados(QString())).mkdir(QStringLiteral("ArqGruIng.dad")));
        } else if (montagem == QLatin1String("sob arquivo")) {
            PastaPrograma::Grava(pasta->Caminho(QStringLiteral("arquivo")), "x");
            programa = CaminhoDeQString(pasta->Caminho(QStringLiteral("arquivo")));
        } else if (montagem == QLatin1String("proc")) {
            programa = "/proc/zavo-entradas-ruins";
        }
        const QString dados = programa.empty() ? pasta->Dados(QString()).chopped(1)
                                               : CaminhoParaQString(programa) + QStringLiteral("/Dados");

        Abre(programa);
        QCOMPARE(erros, Substitui(errosAoAbrir, dados, Cfg()));
        QCOMPARE(form->LisIng ? form->LisIng->Count() : -1, alimentos);
        if (!programa.empty()) QVERIFY(!QFileInfo::exists(dados));

        // Browsing: forward and back again, or nothing at all on an empty table.
        erros.clear();
        form->Next1->trigger();
        QCOMPARE(form->PosIng, alimentos > 1 ? 1 : 0);
        form->Previous1->trigger();
        QCOMPARE(form->PosIng, 0);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
        if (alimentos > 0) {
            QVERIFY(!form->Image1->Vazia());
            QVERIFY(!Regras(form->Image1->Imagem()).empty());
        }

        // The food list, left as it opens (on the food on show when it lists every food).
        int linhas = -1;
        QCOMPARE(Lista([&linhas](TVisLisIngForm* l) { linhas = l->LisFilOrdListBox->model()->rowCount(); }),
                 esperadoDaLista);
        QCOMPARE(erros, Substitui(errosDaLista, dados, Cfg()));
        if (esperadoDaLista == QLatin1String("lista")) {
            QCOMPARE(linhas, montagem == QLatin1String("ArqGruIng pasta") ? 0 : alimentos);
            QVERIFY(!this->lista->isVisible());
            QVERIFY(!this->lista->LisFil && !this->lista->LisGru && !this->lista->ChaGru);
            QCOMPARE(LeCfgLista(CaminhoDeQString(Cfg())).PosFilOrd, linhas > 0 ? 0 : -1);
        }
        if (posicaoDepois >= 0)
            QCOMPARE(form->PosIng, posicaoDepois);
        else
            QVERIFY(form->PosIng >= 0 && form->PosIng <= alimentos);
        if (posicaoDepois >= alimentos && alimentos > 0) {
            form->Previous1->trigger();
            QCOMPARE(form->PosIng, alimentos - 1);
            QCOMPARE(erros.size(), errosDaLista.size());
            QVERIFY(!Regras(form->Image1->Imagem()).empty());
        }
        QCOMPARE(form->GraPor, 100.0);
    }

    // The value of 400 digits is scaled and cut to the sheet's 15 characters, as any value.
    void valorDe400Digitos() {
        pasta->Escreve({Alimento("ABACATE", "01", std::string(400, '9'))}, kGrupos);
        Abre();
        QVERIFY(erros.isEmpty());
        const std::vector<std::string> linhas = Linhas();
        QCOMPARE(QString::fromStdString(linhas.at(5)), QStringLiteral("Energia (Kcal)............: 100000000000000"));
    }

    // A table that this user may not read: run as another user where we are root, who reads
    // every file.
    void tabelaIlegivel_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("saida");  // %D: the data folder
        QTest::newRow("ArqIng.dad") << "ArqIng.dad"
                                    << "erro: Cannot open file %D/ArqIng.dad\n"
                                       "depois de navegar: 0 erros, PosIng 0, alimentos 0\n";
        QTest::newRow("ArqGruIng.dad") << "ArqGruIng.dad"
                                       << "erro: Cannot open file %D/ArqGruIng.dad\n"
                                          "depois de navegar: 0 erros, PosIng 0, alimentos 2\n";
    }
    void tabelaIlegivel() {
        QFETCH(QString, arquivo);
        QFETCH(QString, saida);
        QStringList comando;
        if (::geteuid() == 0) {
            for (const std::string& palavra : ComoOutroUsuario()) comando << QString::fromStdString(palavra);
            if (comando.isEmpty()) QSKIP("neither setpriv nor runuser can run a process as another user");
        }
        pasta->Escreve({Alimento("ABACATE", "01"), Alimento("BANANA", "01")}, kGrupos);
        // Others may enter the folders and read the other table; the one file is ours alone.
        const auto todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                           QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(pasta->Caminho(QString()), todos));
        QVERIFY(QFile::setPermissions(pasta->Dados(QString()), todos));
        QVERIFY(QFile::setPermissions(pasta->Dados(QStringLiteral("ArqIng.dad")),
                                      QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup));
        QVERIFY(QFile::setPermissions(pasta->Dados(QStringLiteral("ArqGruIng.dad")),
                                      QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup));
        QVERIFY(QFile::setPermissions(pasta->Dados(arquivo), QFile::WriteOwner));

        RodaAjudante(comando, saida);
        if (QTest::currentTestFailed()) return;
        // Nothing was created beside the tables.
        QCOMPARE(QDir(pasta->Dados(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"ArqGruIng.dad", "ArqIng.dad"}));
    }

    // A FIFO in place of a table: the start reports "Cannot open file %s" at once (an open that
    // waited for a writer would freeze it; the helper's wait is only a failure guard).
    void tabelaFifo_data() { tabelaIlegivel_data(); }
    void tabelaFifo() {
        QFETCH(QString, arquivo);
        QFETCH(QString, saida);
        pasta->Escreve({Alimento("ABACATE", "01"), Alimento("BANANA", "01")}, kGrupos);
        QVERIFY(QFile::remove(pasta->Dados(arquivo)));
        QCOMPARE(::mkfifo(QFile::encodeName(pasta->Dados(arquivo)).constData(), 0644), 0);
        RodaAjudante({}, saida);
        if (QTest::currentTestFailed()) return;
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(pasta->Dados(arquivo)).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    }

    // ---- the settings file ----

    void arquivoDeConfiguracao_data() {
        QTest::addColumn<QByteArray>("conteudo");  // "pasta": a folder at the settings path
        QTest::addColumn<QString>("titulo");       // what follows the caption's fixed part
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QStringList>("errosAoFechar");  // %C: the settings path
        QTest::addColumn<QString>("gruFil");             // the group name stored at the close

        const QStringList todos = {"ABACATE", "ARROZ", "BANANA", "FEIJAO"};
        const QStringList nenhum;
        // With zero bytes: read up to the first, which ends the text; not rewritten, since a rewrite
        // would drop what follows it: "Unable to write to %s", and the file stays as it was.
        QTest::newRow("lixo") << Bytes(Aleatorios(8 * 1024, 777, false)) << QString() << todos
                              << QStringList{"Unable to write to %C"} << QString();
        QTest::newRow("lixo sem zero") << Bytes(Aleatorios(8 * 1024, 778, true)) << QString() << todos << nenhum
                                       << QString();
        QTest::newRow("numeros enormes")
            << QByteArray(
                   "[Lista Ingredientes]\r\nAtiFil=99999999999\r\nGruFil=Cereais\r\n"
                   "AtiFilPalCha=99999999999\r\nPalCha=BANANA\r\nPosFilOrd=99999999999\r\n")
            << QString() << todos << nenhum << "Cereais";
        QTest::newRow("hexadecimal de 40 bits")
            << QByteArray(
                   "[Lista Ingredientes]\r\nAtiFil=0xFFFFFFFFFF\r\nGruFil=Cereais\r\n"
                   "AtiFilPalCha=0xFFFFFFFFFF\r\nPalCha=BANANA\r\nPosFilOrd=0xFFFFFFFFFF\r\n")
            << QString() << todos << nenhum << "Cereais";
        QTest::newRow("maior inteiro com grupo que existe")
            << QByteArray("[Lista Ingredientes]\r\nAtiFil=2147483647\r\nGruFil=Cereais\r\n") << " - GRUPO : Cereais"
            << QStringList{"ARROZ", "FEIJAO"} << nenhum << "Cereais";
        QTest::newRow("hexadecimal -1 liga as palavras")
            << QByteArray("[Lista Ingredientes]\r\nAtiFilPalCha=0xFFFFFFFF\r\nPalCha=BANANA\r\n")
            << " - PALAVRAS : BANANA" << QStringList{"BANANA"} << nenhum << QString();
        QByteArray muitas;
        for (int i = 0; i < 100000; ++i) muitas += "[Outra" + QByteArray::number(i % 7) + "]\r\n";
        muitas += "[Lista Ingredientes]\r\nAtiFil=0\r\nGruFil=Frutas\r\n";
        QTest::newRow("cem mil linhas") << muitas << " - GRUPO : Frutas" << QStringList{"ABACATE", "BANANA"} << nenhum
                                        << "Frutas";
        QTest::newRow("pasta no lugar do arquivo")
            << QByteArray("pasta") << QString() << todos << QStringList{"Unable to write to %C"} << QString();
        // Read as the defaults at once, never waited on; written: the program's message, and the
        // FIFO stays.
        QTest::newRow("FIFO no lugar do arquivo")
            << QByteArray("fifo") << QString() << todos << QStringList{"Unable to write to %C"} << QString();
        // 5 MB of line breaks: read and written back in linear time (50 MB: the store's test).
        QTest::newRow("5 MB de quebras") << QByteArray(5 << 20, '\n') << QString() << todos << nenhum << QString();
    }
    void arquivoDeConfiguracao() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, titulo);
        QFETCH(QStringList, nomes);
        QFETCH(QStringList, errosAoFechar);
        QFETCH(QString, gruFil);

        const bool pastaNoLugar = conteudo == "pasta";
        const bool fifo = conteudo == "fifo";
        if (pastaNoLugar)
            QVERIFY(QDir().mkpath(Cfg()));
        else if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(Cfg()).constData(), 0644), 0);
        else
            PastaPrograma::Grava(Cfg(), conteudo.toStdString());
        pasta->Escreve(
            {Alimento("BANANA", "01"), Alimento("ARROZ", "02"), Alimento("ABACATE", "01"), Alimento("FEIJAO", "02")},
            kGrupos);
        Abre();
        QVERIFY(erros.isEmpty());

        QStringList vistos;
        QString legenda;
        QCOMPARE(Lista([&](TVisLisIngForm* l) {
                     legenda = l->windowTitle();
                     for (int i = 0; i < l->LisFilOrdListBox->model()->rowCount(); ++i)
                         vistos << l->LisFilOrdListBox->model()->index(i, 0).data().toString();
                     l->LisFilOrdListBox->SetItemIndex(0);
                 }),
                 QStringLiteral("lista"));
        QCOMPARE(legenda, QStringLiteral("USE DUPLO CLICK PARA SELECIONAR O ALIMENTO") + titulo);
        QCOMPARE(vistos, nomes);
        QCOMPARE(erros, Substitui(errosAoFechar, QString(), Cfg()));
        // The food chosen is on show all the same.
        QCOMPARE(QString::fromStdString(Linhas().at(1)), QStringLiteral("Alimento : ") + nomes.first());

        if (pastaNoLugar) {
            QVERIFY(QFileInfo(Cfg()).isDir());
            return;
        }
        if (fifo) {
            struct stat st {};
            QVERIFY(::lstat(QFile::encodeName(Cfg()).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
            QFile::remove(Cfg());
            return;
        }
        // What was there stays byte for byte; the five keys hold what the window had.
        QFile f(Cfg());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray depois = f.readAll();
        if (conteudo.contains('\0')) {
            QCOMPARE(depois, conteudo);
            return;
        }
        if (!conteudo.startsWith("[Lista Ingredientes]")) QVERIFY(depois.startsWith(conteudo));
        const TCfgLista cfg = LeCfgLista(CaminhoDeQString(Cfg()));
        QCOMPARE(QString::fromStdString(cfg.GruFil), gruFil);
        QCOMPARE(cfg.PosFilOrd, 0);
        QCOMPARE(cfg.AtiFilPalCha, titulo.contains(QLatin1String("PALAVRAS")));
        QCOMPARE(cfg.AtiFil >= 0, titulo.contains(QLatin1String("GRUPO")));
        // The file and the writers' lock file beside it.
        QCOMPARE(QDir(pastaCfg.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"CfgZAVO.ini", "CfgZAVO.ini.lock"}));
        // The next opening reads back what was stored.
        QStringList deNovo;
        QCOMPARE(Lista([&](TVisLisIngForm* l) {
                     for (int i = 0; i < l->LisFilOrdListBox->model()->rowCount(); ++i)
                         deNovo << l->LisFilOrdListBox->model()->index(i, 0).data().toString();
                 }),
                 QStringLiteral("lista"));
        QCOMPARE(deNovo, nomes);
        QVERIFY(erros.isEmpty());
    }

    // ---- printing ----

    void impressora_data() {
        QTest::addColumn<QString>("impressora");
        QTest::addColumn<QString>("erro");
        QTest::newRow("sem impressora padrao") << "padrao"
                                               << "There is no default printer currently selected";
        QTest::newRow("documento que nao abre") << "nao abre"
                                                << "Printer selected is not valid";
    }
    void impressora() {
        QFETCH(QString, impressora);
        QFETCH(QString, erro);
        if (impressora == QLatin1String("padrao") && !QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        pasta->Escreve({Alimento("ABACATE", "01"), Alimento("BANANA", "01")}, kGrupos);
        Abre();
        if (impressora == QLatin1String("nao abre")) DefineImpressora(std::make_unique<ImpressoraQueNaoAbre>());
        Imprime();
        QCOMPARE(erros, QStringList{erro});
        // Still usable: browsing, a portion, and a second print that fails the same way (no
        // document was left open).
        form->Next1->trigger();
        QCOMPARE(form->PosIng, 1);
        QuandoAtivo<TCadQuaForm>([](TCadQuaForm* d) {
            QTest::keyClicks(d->PesLiqMaskEdit, QStringLiteral("25"));
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        });
        form->Teste1->trigger();
        QCOMPARE(form->GraPor, 25.0);
        Imprime();
        QCOMPARE(erros, (QStringList{erro, erro}));
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--ajudante") == 0) {
        int um = 1;
        return Ajudante(um, argv, QFile::decodeName(argv[2]));
    }
    TAplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    TesteEntradasRuins teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_entradasruins.moc"
