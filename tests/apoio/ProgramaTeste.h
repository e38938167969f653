#pragma once
// What the Qt window tests share: a program folder in a temporary directory with a small food
// table, the program's windows over it, the program's reports recorded, the sheet's pixels,
// typing and answering modal windows.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Apoio.h"
#include "CadIngUnit.h"
#include "CadQuaUnit.h"
#include "ConUnit.h"
#include "PalChaUnit.h"
#include "VisLisIngUnit.h"
#include "CriUnit.h"
#include "DBUnit.h"
#include "Execucao.h"
#include "Impressora.h"
#include "DialogoTeste.h"
#include "Texto.h"

namespace zavo::teste {

class PastaPrograma {
public:
    PastaPrograma() { QDir(dir_.path()).mkpath(QStringLiteral("Dados")); }

    QString Caminho(const QString& nome) const { return dir_.filePath(nome); }
    QString Dados(const QString& nome) const { return dir_.filePath(QStringLiteral("Dados/") + nome); }

    // The food table enciphered line by line (line i with index i), the group table plain.
    void Escreve(const std::vector<std::string>& alimentos, const std::vector<std::string>& grupos) {
        MontaPasta(CaminhoDeQString(Caminho(QStringLiteral("Dados"))), alimentos, grupos);
    }

    // PasPro and PasDad as for a program in this folder.
    void Aponta() const { DefinePastas(CaminhoDeQString(dir_.filePath(QStringLiteral("zavo")))); }

    static void Grava(const QString& caminho, const std::string& bytes) {
        teste::Grava(CaminhoDeQString(caminho), bytes);
    }

private:
    QTemporaryDir dir_;
};

// The program's five windows as main makes them, over a program folder of the test's own.
class ProgramaTeste {
public:
    // The folder with this table; the windows made, pointed at the folder (or at `programa`'s
    // folder when given), and the main window shown: true once it is active, its tables loaded.
    bool Abre(const std::vector<std::string>& alimentos, const std::vector<std::string>& grupos,
              const std::string& programa = {}) {
        Pasta = std::make_unique<PastaPrograma>();
        Pasta->Escreve(alimentos, grupos);
        return Mostra(programa);
    }
    // The same on the folder as it stands (made with Cria and written by the test).
    bool Mostra(const std::string& programa = {}) {
        if (!Pasta) Pasta = std::make_unique<PastaPrograma>();
        Janelas = std::make_unique<TJanelasPrograma>();
        if (programa.empty())
            Pasta->Aponta();
        else
            DefinePastas(programa + "/zavo");
        Janelas->Mostra();
        return QTest::qWaitForWindowActive(Janelas->CadIng.get());
    }
    PastaPrograma& Cria() {
        Pasta = std::make_unique<PastaPrograma>();
        return *Pasta;
    }
    // Windows first, in the reverse of their order, then the folder.
    void Fecha() {
        Janelas.reset();
        Pasta.reset();
    }

    std::unique_ptr<PastaPrograma> Pasta;
    std::unique_ptr<TJanelasPrograma> Janelas;
};

// A test class on the program's windows: `Liga` after the program is open gives each window its
// short name, `Desliga` closes the program and forgets them.
class TesteComPrograma : public QObject {
protected:
    void Liga() {
        pasta = programa.Pasta.get();
        form = programa.Janelas->CadIng.get();
        con = programa.Janelas->Con.get();
        lista = programa.Janelas->VisLisIng.get();
        qua = programa.Janelas->CadQua.get();
        palavras = programa.Janelas->PalCha.get();
    }
    void Desliga() {
        programa.Fecha();
        pasta = nullptr;
        form = nullptr;
        con = nullptr;
        lista = nullptr;
        qua = nullptr;
        palavras = nullptr;
    }

    ProgramaTeste programa;
    PastaPrograma* pasta = nullptr;
    TCadIngForm* form = nullptr;
    TConForm* con = nullptr;
    TVisLisIngForm* lista = nullptr;
    TCadQuaForm* qua = nullptr;
    TPalChaForm* palavras = nullptr;
};

// The main window alone, a `Con` its progress window, over a program folder of its own; for a
// test class to derive from besides QObject.
template <class Con = TConForm>
struct JanelaPrincipal {
    std::unique_ptr<PastaPrograma> pasta;
    std::unique_ptr<Con> con;
    std::unique_ptr<TCadIngForm> form;

    // A new folder with this table and the windows on it: true once the main window is shown and
    // active.
    bool Mostra(const std::vector<std::string>& alimentos, const std::vector<std::string>& grupos) {
        pasta = std::make_unique<PastaPrograma>();
        pasta->Escreve(alimentos, grupos);
        con = std::make_unique<Con>();
        ConForm = con.get();
        form = std::make_unique<TCadIngForm>();
        pasta->Aponta();
        form->show();
        return QTest::qWaitForWindowActive(form.get());
    }
    // The main window first, then its progress window and the folder.
    void Fecha() {
        form.reset();
        con.reset();
        pasta.reset();
    }
};

// A test class on the program's windows whose cases record the program's reports in `erros`
// rather than show them, and close the program at their end. `AntesDoCaso` and `DepoisDoCaso`
// are a test's own set-up and tidy-up around each case.
class TesteComRelatos : public TesteComPrograma {
    Q_OBJECT

protected:
    QStringList erros;
    virtual void AntesDoCaso() {}
    virtual void DepoisDoCaso() {}

private slots:
    void init();
    void cleanup();
};

// From here on the program's reports go to `relatos`, emptied first, instead of message boxes.
void GravaRelatos(QStringList& relatos);
// They go to message boxes again.
void SoltaRelatos();

// The settings file goes to this temporary folder from here on (on Windows, where it stays in
// %APPDATA%, the test starts without one); false when that could not be done.
bool ConfiguracaoEm(const QTemporaryDir& pasta);
// The settings file the program reads and writes from then on.
QString ArquivoConfiguracao();

// Fixed in size, with neither a close button nor a system menu, as the program's dialogs are.
bool FixaSemFechar(const QWidget& janela);

// Rows of the image where every pixel is black: the sheet's rules.
std::vector<int> Regras(const QImage& imagem);
bool TodaBranca(const QImage& imagem);
bool SoPretoEBranco(const QImage& imagem);
// The sheet of the food on show drawn afresh for that portion, on white.
QImage FichaLimpa(TCadIngForm& form, double porcao);

// A PDF is read back (its text, its pixels) with Debian's poppler-utils (pdftotext, pdftoppm):
// under Windows the checks that need them are left out.
#if defined(_WIN32)
#define SO_COM_POPPLER() QSKIP("the PDF is read back with poppler-utils (pdftotext, pdftoppm), which Windows lacks")
#else
#define SO_COM_POPPLER() (void)0
#endif

// A printer that writes a PDF at 600 dpi; with `recusa` set, the print system refuses the
// finished document with that reason.
class ImpressoraEmPdf : public TImpressora {
public:
    explicit ImpressoraEmPdf(const QString& arquivo);
    ~ImpressoraEmPdf() override;
    QPrinter& Printer() override;
    void Entrega() override;
    std::string recusa;

private:
    std::unique_ptr<QPrinter> printer_;
};

// Where the sheet `ficha` stands in the window's picture: the offset at which every pixel of the
// sheet that the window shows (at least its top 300 rows) equals the window's.
std::optional<QPoint> PosicaoDaFicha(const QImage& tela, const QImage& ficha);

// The file's bytes; empty when it cannot be read.
QByteArray Conteudo(const QString& caminho);

// Types a text into a widget one character at a time, as the keyboard would deliver it.
void Digita(QWidget* alvo, const QString& texto);

}  // namespace zavo::teste
