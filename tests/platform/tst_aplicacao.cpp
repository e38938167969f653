// The application's one error handler and the program's own message boxes.
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <stdexcept>

#include "Aplicacao.h"
#include "Erros.h"
#include "Mensagens.h"
#include "ProgramaTeste.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

// Throws from its event handler what it was told to.
class Lancador : public QObject {
public:
    // The action run for each User event. It must be set before such an event arrives, since
    // calling an empty std::function throws std::bad_function_call.
    std::function<void()> lanca;
    // Counted before lanca runs, so an event whose handler throws is still counted.
    int eventos = 0;
    bool event(QEvent* e) override {
        // Other event types go to QObject's own handling, so only User events throw.
        if (e->type() != QEvent::User) return QObject::event(e);
        ++eventos;
        lanca();
        return true;
    }
};

// What a message box showed.
struct TCaixaVista {
    QString titulo, texto;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QStringList botoes;
};

// Copies what the box shows while it is still open, before PeloPrimeiroBotao clicks a button.
TCaixaVista Vista(const QMessageBox* c) {
    TCaixaVista v{c->windowTitle(), c->text(), c->icon(), {}};
    for (const auto* b : c->buttons()) v.botoes << b->text();
    return v;
}

// The box that `mostra` puts up, answered with its first button.
TCaixaVista PeloPrimeiroBotao(const std::function<void()>& mostra) {
    TCaixaVista vista;
    // The handler is set up before mostra runs, since a modal box blocks inside mostra until one
    // of its buttons is clicked.
    QuandoModal<QMessageBox>([&](QMessageBox* c) {
        vista = Vista(c);
        c->buttons().first()->click();
    });
    mostra();
    return vista;
}

}  // namespace

class TesteAplicacao : public QObject {
    Q_OBJECT
    QStringList relatos;

private slots:
    // Qt Test calls init before and cleanup after every test function, so each test sees only the
    // reports it caused.
    void init() { GravaRelatos(relatos); }
    void cleanup() { SoltaRelatos(); }

    void excecaoNumEventoChegaAoTratador_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");
        // Three kinds of throw: a program error from ErroIndice, a std::exception whose UTF-8
        // message must come out as ç, and a value that is no exception at all, reported as
        // "Unknown error".
        QTest::newRow("do programa") << 0 << "List index out of bounds (7)";
        QTest::newRow("padrao") << 1 << "bad thing \u00e7";
        QTest::newRow("desconhecida") << 2 << "Unknown error";
    }
    void excecaoNumEventoChegaAoTratador() {
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        Lancador l;
        l.lanca = [tipo] {
            // Row 0 relies on ErroIndice throwing. Row 2 falls through to throw 42, an int, to
            // reach the unknown-error case.
            if (tipo == 0) ErroIndice(7);
            if (tipo == 1) throw std::runtime_error("bad thing \xc3\xa7");
            throw 42;
        };
        QEvent e(QEvent::User);
        // sendEvent delivers the event synchronously, so the report is already in relatos when it
        // returns.
        QCoreApplication::sendEvent(&l, &e);  // returns: nothing escaped
        QCOMPARE(relatos, QStringList{mensagem});
        // Posted events go through the same handler, and the loop goes on afterwards.
        QCoreApplication::postEvent(&l, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(l.eventos, 2);
        // Each delivery reports once: two events give two identical entries.
        QCOMPARE(relatos, (QStringList{mensagem, mensagem}));
    }

    void protegidoRelataENaoLanca() {
        bool depois = false;
        Protegido([] { ErroCriar("/x/y.bmp"); });
        // Running this second action shows that the first call's error did not propagate.
        Protegido([&] { depois = true; });
        QCOMPARE(relatos, QStringList{"Cannot create file /x/y.bmp"});
        QVERIFY(depois);
    }

    void semRelatorMostraCaixaDeErro() {
        // Without a reporter, RelataErro falls back to a message box. cleanup calls SoltaRelatos
        // again, which must be harmless.
        SoltaRelatos();
        const TCaixaVista vista = PeloPrimeiroBotao([] { RelataErro(EZavo("Cannot open file /d/ArqIng.dad")); });
        QCOMPARE(vista.titulo, QStringLiteral("Tabela ZAVO"));
        QCOMPARE(vista.texto, QStringLiteral("Cannot open file /d/ArqIng.dad"));
        QCOMPARE(vista.icone, QMessageBox::Critical);
        QCOMPARE(vista.botoes.size(), 1);
    }

    void mensagemInfo() {
        const TCaixaVista vista = PeloPrimeiroBotao([] { MensagemInfo(QStringLiteral("File empty!")); });
        QCOMPARE(vista.titulo, QStringLiteral("Tabela ZAVO"));
        QCOMPARE(vista.texto, QStringLiteral("File empty!"));
        QCOMPARE(vista.icone, QMessageBox::Information);
        QCOMPARE(vista.botoes.size(), 1);
    }

    void confirmaSimNao_data() {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("resultado");
        QTest::newRow("sim") << "&Yes" << true;
        QTest::newRow("nao") << "&No" << false;
        // An empty answer matches no button, so Escape is pressed instead; Escape must count as
        // No.
        QTest::newRow("escape") << "" << false;
    }
    void confirmaSimNao() {
        QFETCH(QString, resposta);
        QFETCH(bool, resultado);
        TCaixaVista vista;
        QuandoModal<QMessageBox>([&](QMessageBox* c) {
            vista = Vista(c);
            QAbstractButton* alvo = nullptr;
            for (auto* b : c->buttons())
                if (b->text() == resposta) alvo = b;
            if (alvo)
                alvo->click();
            else
                QTest::keyClick(c, Qt::Key_Escape);
        });
        QCOMPARE(ConfirmaSimNao(QStringLiteral("Confirma impressão?")), resultado);
        QCOMPARE(vista.titulo, QStringLiteral("Confirm"));
        QCOMPARE(vista.texto, QStringLiteral("Confirma impressão?"));
        QCOMPARE(vista.icone, QMessageBox::Question);
        // Sorted so that the check does not depend on the order in which the box lays out its
        // buttons.
        vista.botoes.sort();
        QCOMPARE(vista.botoes, (QStringList{"&No", "&Yes"}));
    }
};

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    // The error and information boxes are expected to carry this same title.
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    TesteAplicacao teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_aplicacao.moc"
