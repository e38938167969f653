// The application's one error handler and the program's own message boxes.
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <stdexcept>

#include "Aplicacao.h"
#include "Erros.h"
#include "Mensagens.h"

using namespace zavo;

namespace {

// Throws from its event handler what it was told to.
class Lancador : public QObject {
public:
    std::function<void()> lanca;
    int eventos = 0;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++eventos;
        lanca();
        return true;
    }
};

// Runs `acao` on the modal box once it is up (a timer, since the box blocks).
void NaCaixa(std::function<void(QMessageBox*)> acao) {
    QTimer::singleShot(0, [acao] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) {
            NaCaixa(acao);
            return;
        }
        acao(caixa);
    });
}

}  // namespace

class TesteAplicacao : public QObject {
    Q_OBJECT
    QStringList relatos;

private slots:
    void init() {
        relatos.clear();
        TAplicacao::DefineRelator([this](const QString& m) { relatos << m; });
    }
    void cleanup() { TAplicacao::DefineRelator({}); }

    void excecaoNumEventoChegaAoTratador_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("do programa") << 0 << "List index out of bounds (7)";
        QTest::newRow("padrao") << 1 << "bad thing \u00e7";
        QTest::newRow("desconhecida") << 2 << "Unknown error";
    }
    void excecaoNumEventoChegaAoTratador() {
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        Lancador l;
        l.lanca = [tipo] {
            if (tipo == 0) ErroIndice(7);
            if (tipo == 1) throw std::runtime_error("bad thing \xc3\xa7");
            throw 42;
        };
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(&l, &e);  // returns: nothing escaped
        QCOMPARE(relatos, QStringList{mensagem});
        // Posted events go through the same handler, and the loop goes on afterwards.
        QCoreApplication::postEvent(&l, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(l.eventos, 2);
        QCOMPARE(relatos, (QStringList{mensagem, mensagem}));
    }

    void protegidoRelataENaoLanca() {
        bool depois = false;
        Protegido([] { ErroCriar("/x/y.bmp"); });
        Protegido([&] { depois = true; });
        QCOMPARE(relatos, QStringList{"Cannot create file /x/y.bmp"});
        QVERIFY(depois);
    }

    void semRelatorMostraCaixaDeErro() {
        TAplicacao::DefineRelator({});
        QString titulo, texto;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        int botoes = 0;
        NaCaixa([&](QMessageBox* c) {
            titulo = c->windowTitle();
            texto = c->text();
            icone = c->icon();
            botoes = c->buttons().size();
            c->buttons().first()->click();
        });
        RelataErro(EZavo("Cannot open file /d/ArqIng.dad"));
        QCOMPARE(titulo, QStringLiteral("Tabela ZAVO"));
        QCOMPARE(texto, QStringLiteral("Cannot open file /d/ArqIng.dad"));
        QCOMPARE(icone, QMessageBox::Critical);
        QCOMPARE(botoes, 1);
    }

    void mensagemInfo() {
        QString titulo, texto;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        QStringList botoes;
        NaCaixa([&](QMessageBox* c) {
            titulo = c->windowTitle();
            texto = c->text();
            icone = c->icon();
            for (auto* b : c->buttons()) botoes << b->text();
            c->buttons().first()->click();
        });
        MensagemInfo(QStringLiteral("File empty!"));
        QCOMPARE(titulo, QStringLiteral("Tabela ZAVO"));
        QCOMPARE(texto, QStringLiteral("File empty!"));
        QCOMPARE(icone, QMessageBox::Information);
        QCOMPARE(botoes.size(), 1);
    }

    void confirmaSimNao_data() {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("resultado");
        QTest::newRow("sim") << "&Yes" << true;
        QTest::newRow("nao") << "&No" << false;
        QTest::newRow("escape") << "" << false;
    }
    void confirmaSimNao() {
        QFETCH(QString, resposta);
        QFETCH(bool, resultado);
        QString titulo, texto;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        QStringList botoes;
        NaCaixa([&](QMessageBox* c) {
            titulo = c->windowTitle();
            texto = c->text();
            icone = c->icon();
            QAbstractButton* alvo = nullptr;
            for (auto* b : c->buttons()) {
                botoes << b->text();
                if (b->text() == resposta) alvo = b;
            }
            if (alvo)
                alvo->click();
            else
                QTest::keyClick(c, Qt::Key_Escape);
        });
        QCOMPARE(ConfirmaSimNao(QStringLiteral("Confirma impressão?")), resultado);
        QCOMPARE(titulo, QStringLiteral("Confirm"));
        QCOMPARE(texto, QStringLiteral("Confirma impressão?"));
        QCOMPARE(icone, QMessageBox::Question);
        botoes.sort();
        QCOMPARE(botoes, (QStringList{"&No", "&Yes"}));
    }
};

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    TesteAplicacao teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_aplicacao.moc"
