// Printing through a real CUPS scheduler of the test's own: a queue that refuses jobs is
// reported, and the same print goes through once the queue accepts them again.
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <memory>

#include "ProgramaTeste.h"
#include "Aplicacao.h"
#include "Impressora.h"
#include "CadIngUnit.h"
#include "ConUnit.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

// The scheduler's folder: its socket is where CUPS_SERVER points before anything asks CUPS.
QTemporaryDir* Pasta() {
    // The folder is built on the first call and the same one is returned to main and to
    // initTestCase; its XXXXXX is filled in by QTemporaryDir, and the folder goes away at program
    // exit.
    static QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/zavo-cups-XXXXXX"));
    return &pasta;
}

// Output and errors come back as one text, read after a wait of at most 30 s; codigo receives the
// exit code, or -1 when the process did not exit normally.
QString Roda(const QString& programa, const QStringList& args, int* codigo = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    p.waitForFinished(30000);
    if (codigo) *codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

}  // namespace

class TesteCups : public TesteComRelatos {
    Q_OBJECT

    QProcess cupsd;

    // The handler for the ConfirmaSimNao dialog has to be registered before the print is
    // triggered, because the dialog is modal and the trigger would not return until someone
    // answers it with "Sim".
    void Imprime() {
        QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("ConfirmaSimNao"); },
                    [](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("Sim"))->click(); });
        form->Print1->trigger();
    }

    // Each job lpstat lists for queue zavo, in any state, is one line; empty lines are skipped, so
    // a queue with no jobs counts 0.
    int Trabalhos() {
        const QString s = Roda(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"),
                                                          QStringLiteral("-o"), QStringLiteral("zavo")});
        return static_cast<int>(s.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    }

    // Each case starts with one food and one group open and the form connected, so the print menu
    // has a sheet to print.
    void AntesDoCaso() override {
        QVERIFY(programa.Abre({Alimento("MACA", "01")}, {"01|Frutas"}));
        Liga();
    }

private slots:
    // Skips unless cupsd and lpadmin are found and the test runs as root; then writes both
    // configuration files into the folder, starts the scheduler in the foreground and waits up to
    // 20 s for lpstat -r to report it running.
    void initTestCase() {
        const QString binario = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin"});
        if (binario.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty())
            QSKIP("CUPS is not installed (cups-daemon, cups-client)");
        if (::geteuid() != 0) QSKIP("a scheduler of our own runs as root only");
        const QString d = Pasta()->path();
        for (const char* sub : {"spool", "cache", "state", "tmp", "log"}) QDir(d).mkpath(QLatin1String(sub));
        PastaPrograma::Grava(d + "/cups-files.conf",
                             ("ServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " + d + "/cache\nStateDir " +
                              d + "/state\nTempDir " + d + "/tmp\nErrorLog " + d + "/log/error_log\nAccessLog " + d +
                              "/log/access_log\nPageLog " + d + "/log/page_log\nFileDevice Yes\nUser lp\nGroup lp\n")
                                 .toStdString());
        PastaPrograma::Grava(d + "/cupsd.conf", ("Listen " + d +
                                                 "/cups.sock\nLogLevel warn\nWebInterface No\n"
                                                 "Browsing No\n<Location />\n  Order allow,deny\n  Allow all\n"
                                                 "</Location>\n")
                                                    .toStdString());
        // Group and others may enter and read the folder, so the lp user and group named in
        // cups-files.conf can reach the subfolders below it.
        QVERIFY(QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                             QFileDevice::ExeGroup));
        // In Qt's flag layout each hex digit is read, write and execute for one class, so 0x7777
        // opens every subfolder to everyone.
        for (const char* sub : {"spool", "cache", "state", "tmp", "log"})
            QFile::setPermissions(d + "/" + sub, QFileDevice::Permissions(0x7777));
        cupsd.start(binario, {QStringLiteral("-f"), QStringLiteral("-c"), d + "/cupsd.conf", QStringLiteral("-s"),
                              d + "/cups-files.conf"});
        QVERIFY(cupsd.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(Roda(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains("is running"), 20000);
        int codigo = -1;
        // The queue is created enabled (-E) and writes to /dev/null, so accepted jobs leave no
        // output anywhere.
        const QString s = Roda(QStringLiteral("lpadmin"), {"-p", "zavo", "-E", "-v", "file:///dev/null"}, &codigo);
        QVERIFY2(codigo == 0, qPrintable(s));
        // Making zavo the default is what sends the program's print to this queue.
        Roda(QStringLiteral("lpadmin"), {"-d", "zavo"}, &codigo);
        QCOMPARE(codigo, 0);
    }
    // Terminates the scheduler only if it is still running and waits up to 10 s for it to exit.
    void cleanupTestCase() {
        if (cupsd.state() != QProcess::NotRunning) {
            cupsd.terminate();
            cupsd.waitForFinished(10000);
        }
    }

    // First, with jobs refused, the print must report exactly one error starting with
    // kRecusaImpressora and add no job; then, after accepting again, the error count stays at 1
    // and the job count grows by one.
    void filaQueRecusaEhRelatada() {
        int codigo = -1;
        Roda(QStringLiteral("cupsreject"), {QStringLiteral("zavo")}, &codigo);
        QCOMPARE(codigo, 0);
        const int antes = Trabalhos();
        Imprime();
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros.first().startsWith(QString::fromUtf8(kRecusaImpressora)), qPrintable(erros.first()));
        QCOMPARE(Trabalhos(), antes);

        Roda(QStringLiteral("cupsaccept"), {QStringLiteral("zavo")}, &codigo);
        QCOMPARE(codigo, 0);
        Imprime();
        QCOMPARE(erros.size(), 1);
        // The scheduler takes the job asynchronously, so the count is polled instead of being read
        // once.
        QTRY_COMPARE(Trabalhos(), antes + 1);
        // The document went to the scheduler; nothing of ours is left in the temporary folder.
        QCOMPARE(QDir::temp().entryList({QStringLiteral("zavo-impressao-*")}), QStringList());
    }
};

int main(int argc, char** argv) {
    // Before anything asks CUPS for its printers. The client's own settings too: a user's
    // ~/.cups/lpoptions or the machine's client.conf naming another default would be read.
    qputenv("CUPS_SERVER", (Pasta()->path() + QStringLiteral("/cups.sock")).toLocal8Bit());
    // The client folder is created before TAplicacao is built, so nothing reads the real home.
    const QString cliente = Pasta()->path() + QStringLiteral("/cliente");
    QDir().mkpath(cliente);
    qputenv("HOME", cliente.toLocal8Bit());
    qputenv("CUPS_SERVERROOT", cliente.toLocal8Bit());
    TAplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    TesteCups teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cups.moc"
