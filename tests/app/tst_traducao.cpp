// Qt's own texts in the user's language: under LANG=pt_BR.UTF-8 the program loads qtbase_pt_BR.qm
// (Debian package qt6-translations-l10n), so the save dialog's buttons read in Portuguese; the
// program's own texts stay as they are. The C library may have no pt_BR locale: Qt's QLocale
// reads LANG itself.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <cstdlib>

#include "ProgramaTeste.h"
#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "ConUnit.h"
#include "Execucao.h"
#include "Mensagens.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

// Saves a picture for a person to look at, when ZAVO_CAPTURAS names a folder.
void Captura(QWidget* w, const char* nome) {
    if (const char* pasta = std::getenv("ZAVO_CAPTURAS"))
        w->grab().save(QString::fromLocal8Bit(pasta) + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png"));
}

}  // namespace

class TesteTraducao : public QObject {
    Q_OBJECT

private slots:
    void localeDoUsuario() {
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
        QVERIFY2(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_pt_BR.qm"),
                 "qt6-translations-l10n is not installed");
        QVERIFY(CarregaTraducoesQt());
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Salvar"));
    }

    // The save dialog of "&Salva imagem": Qt's own dialog, its buttons in Portuguese.
    void dialogoDeSalvarEmPortugues() {
        PastaPrograma pasta;
        pasta.Escreve({Alimento("MACA", "01")}, {"01|Frutas"});
        TConForm con;
        ConForm = &con;
        TCadIngForm form;
        pasta.Aponta();
        form.show();
        form.activateWindow();  // no window manager does it on X11
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The program's own texts as they were.
        QCOMPARE(form.Image2->text(), QStringLiteral("&Salva imagem"));
        QCOMPARE(form.Exit1->text(), QStringLiteral("&Fim"));

        QStringList botoes;
        QStringList rotulos;
        bool visto = false;
        // The completer's popup may take the activation: the dialog is found as the active modal
        // widget, not waited for as the active window.
        QuandoModal<QFileDialog>([&](QFileDialog* d) {
            visto = true;
            QVERIFY(d->testOption(QFileDialog::DontUseNativeDialog) ||
                    QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
            QTRY_VERIFY(d->isVisible());
            const auto* caixa = d->findChild<QDialogButtonBox*>();
            if (caixa)
                for (QAbstractButton* b : caixa->buttons()) botoes << b->text();
            for (QLabel* l : d->findChildren<QLabel*>())
                if (l->isVisible()) rotulos << l->text();
            Captura(d, "dialogo-salvar-pt_BR");
            d->reject();
        });
        form.Image2->trigger();
        QVERIFY(visto);
        botoes.sort();
        QCOMPARE(botoes, (QStringList{"&Salvar", "Cancelar"}));
        QVERIFY2(rotulos.contains(QStringLiteral("Procurar em:")), qPrintable(rotulos.join(" | ")));
        QVERIFY2(rotulos.contains(QStringLiteral("&Nome do arquivo:")), qPrintable(rotulos.join(" | ")));
    }

    // The print confirmation: the program's question as it was, Qt's buttons in Portuguese.
    void confirmacaoEmPortugues() {
        QStringList botoes;
        QString texto;
        QuandoModal<QMessageBox>([&](QMessageBox* c) {
            texto = c->text();
            for (QAbstractButton* b : c->buttons()) botoes << b->text();
            Captura(c, "confirma-impressao-pt_BR");
            c->button(QMessageBox::No)->click();
        });
        QVERIFY(!ConfirmaSimNao(QStringLiteral("Confirma impressão?")));
        QCOMPARE(texto, QStringLiteral("Confirma impressão?"));
        botoes.sort();
        QCOMPARE(botoes, (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim")}));
    }
};

int main(int argc, char** argv) {
    // A Portuguese desktop, whatever the machine's own settings.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qunsetenv("LANGUAGE");
    qputenv("LANG", "pt_BR.UTF-8");
    // Qt's own dialog on every platform (a desktop's native one would not be Qt's to read).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    TAplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    TesteTraducao teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_traducao.moc"
