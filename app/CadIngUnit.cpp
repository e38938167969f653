/*
 * Runs the main window around one shared TTabela whose four lists it reaches through reference
 * members. The first activation loads the table, sizes the sheet image and shows food 0 at 100 g.
 * The menu commands move PosIng, change the portion GraPor, save, print or copy the sheet, open or
 * import another table, and feed the meal window. Every drawing goes through Ficha(), which
 * bundles the table, the position and a printer-resolution callback for zavo::DesFic. Command
 * handlers run under Protegido, so a thrown EZavo or ErroIndice reaches the error handler rather
 * than the event loop.
 */
#include "CadIngUnit.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>

#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "AbrTabUnit.h"
#include "Arquivo.h"
#include "Aplicacao.h"
#include "Janela.h"
#include "JanelaNativa.h"
#include "Bitmap.h"
#include "CadQuaUnit.h"
#include "CanvasQt.h"
#include "ConUnit.h"
#include "Impressora.h"
#include "ImpPlaUnit.h"
#include "Importa.h"
#include "Mensagens.h"
#include "DBUnit.h"
#include "Erros.h"
#include "NumUnit.h"
#include "Programa.h"
#include "RefUnit.h"
#include "SobTabUnit.h"
#include "Tabelas.h"
#include "Texto.h"
#include "TabNutUnit.h"
#include "VisLisIngUnit.h"

namespace zavo {

// The first main window constructed registers itself here. Its destructor clears the pointer only
// if it still points to that window.
TCadIngForm* CadIngForm = nullptr;

namespace {

// The client area's fixed size in pixels. The sheet image is larger and is clipped to it.
constexpr int LarguraCliente = 703;
constexpr int AlturaCliente = 434;

// The sheet's panel. While the sheet holds the keyboard its frame is drawn in the highlight
// colour: the only pixels around the sheet that the clipped client area shows are the frame's
// top and left lines, and the sheet's own pixels stay as drawn.
class TPainel : public QFrame {
public:
    using QFrame::QFrame;
    // Installs this panel as the sheet's event filter, so the sheet's focus changes repaint the
    // frame.
    void Acompanha(QWidget* ficha) {
        ficha_ = ficha;
        ficha->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // The filter repaints on FocusIn and FocusOut of the followed widget only, and it passes
        // every event on to the base filter.
        if (objeto == ficha_ && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) update();
        return QFrame::eventFilter(objeto, evento);
    }
    void paintEvent(QPaintEvent* evento) override {
        QFrame::paintEvent(evento);
        // Without a followed widget, or while it lacks focus, the panel keeps its ordinary raised
        // frame.
        if (!ficha_ || !ficha_->hasFocus()) return;
        QPainter pintor(this);
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(palette().color(QPalette::Active, QPalette::Highlight));
        const int l = lineWidth();
        // These are four bars, each lineWidth thick: top, left, right and bottom. With lineWidth 1
        // and the panel two pixels larger than the image, they cover exactly the one-pixel frame
        // around the image at (1,1).
        pintor.drawRect(0, 0, width(), l);
        pintor.drawRect(0, 0, l, height());
        pintor.drawRect(width() - l, 0, l, height());
        pintor.drawRect(0, height() - l, width(), l);
    }

private:
    QWidget* ficha_ = nullptr;
};

}  // namespace

// Seven resource images, from 16 to 256 pixels. A resource that cannot be read gives a null QImage
// rather than an error.
std::vector<QImage> ImagensIcone() {
    std::vector<QImage> imagens;
    for (int n : {16, 24, 32, 48, 64, 128, 256})
        imagens.emplace_back(QStringLiteral(":/icones/tabela-zavo-%1.png").arg(n));
    return imagens;
}

// IconePrograma turns each image into a pixmap of one icon, so the icon carries every size that
// ImagensIcone produced.
QIcon IconePrograma(const std::vector<QImage>& imagens) {
    QIcon icone;
    for (const QImage& imagem : imagens) icone.addPixmap(QPixmap::fromImage(imagem));
    return icone;
}

// With no table handed in, a new empty TTabela is made. Tabela is declared before the references,
// so it is set when they bind to its lists. They keep following *Tabela after AbreTabela
// move-assigns a new table into it.
TCadIngForm::TCadIngForm(std::shared_ptr<TTabela> tabela, QWidget* pai)
    : QMainWindow(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Tabela(tabela ? std::move(tabela) : std::make_shared<TTabela>()),
      LisIng(Tabela->LisIng),
      ChaIng(Tabela->ChaIng),
      LisGru(Tabela->LisGru),
      ChaGru(Tabela->ChaGru) {
    setObjectName(QStringLiteral("CadIngForm"));
    setWindowTitle(QStringLiteral("ZAVO - ESTUDO NACIONAL DA DESPESA FAMILIAR - TABELA DE COMPOSIÇÃO DE ALIMENTOS"));

    QMenuBar* menu = menuBar();
    PreparaBarraMenu(menu);
    // A command of the window, its handler run under the error handler.
    const auto comando = [&](const char* nome, const QString& legenda, void (TCadIngForm::*acao)()) {
        auto* a = new QAction(legenda, this);
        a->setObjectName(QLatin1String(nome));
        // The connected lambda captures acao by value, because comando's parameters are gone once
        // the constructor returns.
        connect(a, &QAction::triggered, this, [this, acao] { Protegido([&] { (this->*acao)(); }); });
        return a;
    };
    // The seven plain commands go straight onto the menu bar rather than into a submenu.
    const auto item = [&](const char* nome, const QString& legenda, void (TCadIngForm::*acao)()) {
        QAction* a = comando(nome, legenda, acao);
        menu->addAction(a);
        return a;
    };
    // The commands of the menu "&Mais": their shortcuts work wherever the window is active.
    const auto doMais = [&](const char* nome, const QString& legenda, const QKeySequence& atalho,
                            void (TCadIngForm::*acao)()) {
        QAction* a = comando(nome, legenda, acao);
        a->setShortcut(atalho);
        addAction(a);
        return a;
    };
    // These seven are added in this order, so the bar reads Anterior, Próximo … Fim, and the
    // "&Mais" menu added below comes last.
    Previous1 = item("Previous1", QStringLiteral("&Anterior"), &TCadIngForm::Previous1Click);
    Next1 = item("Next1", QStringLiteral("&Próximo"), &TCadIngForm::Next1Click);
    List1 = item("List1", QStringLiteral("&Lista de alimentos"), &TCadIngForm::List1Click);
    Teste1 = item("Teste1", QStringLiteral("&Gramas"), &TCadIngForm::Teste1Click);
    Image2 = item("Image2", QStringLiteral("&Salva imagem"), &TCadIngForm::Image2Click);
    Print1 = item("Print1", QStringLiteral("&Imprime"), &TCadIngForm::Print1Click);
    Exit1 = item("Exit1", QStringLiteral("&Fim"), &TCadIngForm::Exit1Click);
    TabelaNutrientes = doMais("TabelaNutrientes", QStringLiteral("Tabela de nutrientes"),
                              QKeySequence(Qt::CTRL | Qt::Key_T), &TCadIngForm::TabelaNutrientesClick);
    AbrirTabela1 = doMais("AbrirTabela1", QStringLiteral("Abrir tabela..."), QKeySequence(Qt::CTRL | Qt::Key_O),
                          &TCadIngForm::AbrirTabela1Click);
    ImportarPlanilha1 = doMais("ImportarPlanilha1", QStringLiteral("Importar planilha..."), QKeySequence(),
                               &TCadIngForm::ImportarPlanilha1Click);
    SobreTabela1 =
        doMais("SobreTabela1", QStringLiteral("Sobre a tabela"), QKeySequence(), &TCadIngForm::SobreTabela1Click);
    Refeicao1 = doMais("Refeicao1", QStringLiteral("Refeição"), QKeySequence(Qt::CTRL | Qt::Key_R),
                       &TCadIngForm::Refeicao1Click);
    Mais1 = menu->addMenu(QStringLiteral("&Mais"));
    Mais1->setObjectName(QStringLiteral("Mais1"));
    Mais1->menuAction()->setObjectName(QStringLiteral("MaisMenu1"));
    // The "&Mais" actions were also added to the window itself (doMais), so their shortcuts work
    // even while this menu is closed.
    Mais1->addAction(TabelaNutrientes);
    Mais1->addAction(AbrirTabela1);
    Mais1->addAction(ImportarPlanilha1);
    Mais1->addAction(SobreTabela1);
    Mais1->addAction(Refeicao1);

    // The client area is fixed; the panel inside it is as big as the image and is clipped.
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("AreaCliente"));
    area->setFixedSize(LarguraCliente, AlturaCliente);
    setCentralWidget(area);
    auto* painel = new TPainel(area);
    Panel1 = painel;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->move(0, 0);
    // The image is the panel's child at (1,1), inside the panel's one-pixel frame.
    Image1 = new TImagem(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // This starting size is taller than the 434-pixel client area, so it is clipped. FormActivate
    // replaces it with the size computed from the screen resolution.
    Image1->setGeometry(1, 1, 701, 502);
    // Tab and a click give the sheet the keyboard, so that screen readers reach its text.
    Image1->setFocusPolicy(Qt::StrongFocus);
    painel->Acompanha(Image1);
    // The sheet's text for screen readers is set with every drawing (DesenhaNaImagem).
    Image1->setAccessibleName(QStringLiteral("Ficha do alimento"));
    // Ctrl+C anywhere in the window, and the image's context menu: the menu bar stays as it is.
    CopiaFicha1 = new QAction(QStringLiteral("Copiar ficha"), Image1);
    CopiaFicha1->setObjectName(QStringLiteral("CopiaFicha1"));
    CopiaFicha1->setShortcut(QKeySequence::Copy);
    // WindowShortcut lets Ctrl+C work anywhere in the window, not only while the image has focus.
    CopiaFicha1->setShortcutContext(Qt::WindowShortcut);
    connect(CopiaFicha1, &QAction::triggered, this, [this] { Protegido([this] { CopiaFicha1Click(); }); });
    Image1->addAction(CopiaFicha1);
    Image1->addAction(TabelaNutrientes);
    AdicionaRefeicao1 =
        comando("AdicionaRefeicao1", QStringLiteral("Adicionar à refeição"), &TCadIngForm::AdicionaRefeicao1Click);
    Image1->addAction(AdicionaRefeicao1);
    // The three actions added to Image1 (copy, nutrient table, add to meal) become its right-click
    // menu.
    Image1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The panel becomes the image's size plus two, leaving room for its frame.
    AjustaPainel();
    // The window then takes the fixed size of its contents and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    if (!CadIngForm) CadIngForm = this;
    // FormCreate only arms the first activation. The table is loaded later, in FormActivate.
    FormCreate();
}

TCadIngForm::~TCadIngForm() {
    if (CadIngForm == this) CadIngForm = nullptr;
}

void TCadIngForm::FormCreate() {
    // Derives the program's folders, PasDad among them, from the table's folder. An empty folder
    // means the one beside the program.
    DefinePastasDoPrograma(Tabela->PasDad);
    PriAti = true;
}

void TCadIngForm::FormActivate() {
    if (!PriAti) return;
    // The flag is cleared before loading, so a load that throws is reported once and not retried
    // at every activation.
    PriAti = false;
    // The folder set at creation (PasDad) is the one the table is read from, and keeps.
    Tabela->PasDad = PasDad;
    CarregaTabela(*Tabela, ConForm);
    PosIng = 0;
    // ResTel is rounded, and the sheet's size follows from MilPix for 190 by 120 at that value.
    const int p = Arredonda(ResTel);
    Image1->resize(MilPix(p, 190), MilPix(p, 120));
    AjustaPainel();
    FichaNova();
}

void TCadIngForm::AjustaPainel() {
    Panel1->resize(Image1->width() + 2, Image1->height() + 2);
}

void TCadIngForm::Previous1Click() {
    // At the first food this does nothing. It never wraps around.
    if (PosIng > 0) {
        --PosIng;
        FichaNova();
    }
}

void TCadIngForm::Next1Click() {
    // A missing list counts as zero foods. For example, with 5 foods and PosIng 4 the test 4 < 4
    // fails and the sheet stays. With 0 foods the test PosIng < -1 never holds.
    const int n = LisIng ? LisIng->Count() : 0;
    if (PosIng < n - 1) {
        ++PosIng;
        FichaNova();
    }
}

void TCadIngForm::List1Click() {
    if (!LisIng || LisIng->Count() == 0) {
        MensagemInfo(QStringLiteral("File empty!"));
        return;
    }
    // The program entry creates the list window; a main window on its own makes one.
    TVisLisIngForm* lista = VisLisIngForm ? VisLisIngForm : new TVisLisIngForm(Tabela->PasDad, this);
    // Escolhe returns the position to show. FichaNova redraws it at 100 g even when the position
    // is unchanged.
    PosIng = lista->Escolhe(*Tabela, PosIng);
    FichaNova();
}

void TCadIngForm::TabelaNutrientesClick() {
    if (!LisIng || LisIng->Count() == 0) {
        MensagemInfo(QStringLiteral("File empty!"));
        return;
    }
    TTabNutForm tabela(this);
    tabela.Define(*Tabela);
    // A cancelled dialog, or one with no food chosen (Escolhido below zero), leaves the sheet and
    // its portion as they were.
    if (tabela.exec() != QDialog::Accepted || tabela.Escolhido < 0) return;
    // The choice is clamped to the last food. For example, Escolhido 120 in a 100-food table shows
    // position 99.
    PosIng = std::min(tabela.Escolhido, LisIng->Count() - 1);
    FichaNova();
}

void TCadIngForm::AbrirTabela1Click() {
    // The dialog preselects the open table's folder, or the program's PasDad while the table's own
    // folder is empty.
    TAbrTabForm dialogo(PasPro, PastaTabelasUsuario(), Tabela->PasDad.empty() ? PasDad : Tabela->PasDad, this);
    if (dialogo.exec() != QDialog::Accepted || dialogo.Escolhida.empty()) return;
    AbreTabela(dialogo.Escolhida);
}

void TCadIngForm::AbreTabela(const std::string& pasta) {
    // The folder is checked before anything is loaded, so a refusal changes nothing.
    if (!EPastaDeDados(pasta))
        throw EZavo("A pasta \"" + pasta +
                    "\" não é uma tabela de alimentos: falta nela o arquivo ArqIng.dad. A tabela aberta continua "
                    "a mesma.");
    // Loaded aside, so that a failure leaves the open table as it is.
    TTabela nova;
    // The folder is set before loading because CarregaTabela reads the table from PasDad, as in
    // FormActivate.
    nova.PasDad = ComBarra(pasta);
    // If this throws, only nova is lost: *Tabela, the lists and PosIng are untouched.
    CarregaTabela(nova, ConForm);
    // The same value, its lists the new ones (the old ones go); the list window and the nutrient
    // table read it at their next opening.
    if (RefeicaoForm1) RefeicaoForm1->TabelaVaiTrocar();
    *Tabela = std::move(nova);
    if (RefeicaoForm1) RefeicaoForm1->TabelaTrocada();
    // The program's PasDad follows the new table, so the next "Abrir tabela" preselects it.
    PasDad = Tabela->PasDad;
    PosIng = 0;
    // Remembered also when its sheet cannot be drawn (an empty table, reported as at start).
    std::exception_ptr falha;
    try {
        FichaNova();
    } catch (...) {
        falha = std::current_exception();
    }
    LembraTabela(CamArqCfg(), Tabela->PasDad);
    if (falha) std::rethrow_exception(falha);
}

void TCadIngForm::ImportarPlanilha1Click() {
    QFileDialog CsvDialog(this, QStringLiteral("Importar planilha"));
    CsvDialog.setObjectName(QStringLiteral("CsvDialog"));
    CsvDialog.setFileMode(QFileDialog::ExistingFile);
    CsvDialog.setNameFilters({QStringLiteral("Planilhas CSV (*.csv *.txt)"), QStringLiteral("Todos os arquivos (*)")});
    if (CsvDialog.exec() != QDialog::Accepted) return;
    const QStringList escolhidos = CsvDialog.selectedFiles();
    if (escolhidos.isEmpty()) return;
    ImportaPlanilha(CaminhoDeQString(escolhidos.first()));
}

void TCadIngForm::ImportaPlanilha(const std::string& csv) {
    QFile arquivo(CaminhoParaQString(csv));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EZavo("Não foi possível ler \"" + csv + "\": " + arquivo.errorString().toStdString());
    const QByteArray bytes = arquivo.readAll();
    // The whole file is analysed from its raw bytes with default options ({}).
    TAnaliseCsv analise = AnalisaCsv(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), {});
    // Then what valida would say of the new folder (two foods with one name...), by the CSV's lines.
    if (!analise.TotalProblemas) {
        std::vector<TProblemaImportacao> restantes;
        ConfereImportacao(analise, true, restantes, nullptr);
        analise.TotalProblemas = restantes.size();
        if (restantes.size() > kMaxProblemas) restantes.resize(kMaxProblemas);
        analise.Problemas = std::move(restantes);
    }
    TImpPlaForm dialogo(analise, csv, PastaTabelasUsuario(), this);
    // Nothing is created on disk until the user confirms a folder in the dialog.
    if (dialogo.exec() != QDialog::Accepted || dialogo.Pasta.empty()) return;
    const std::string& pasta = dialogo.Pasta;
    const std::string mantida = ". A tabela aberta continua a mesma.";
    std::error_code ec;
    // With an error_code, create_directories reports failure without throwing. A folder that
    // already exists is not an error.
    std::filesystem::create_directories(pasta, ec);
    if (ec) throw EZavo("Não foi possível criar a pasta \"" + pasta + "\": " + ec.message() + mantida);
    // All files are formatted in memory before any write, so a formatting failure writes nothing.
    const TArquivosImportacao arquivos = FormataImportacao(analise, pasta, std::nullopt);
    std::vector<std::string> nomes;
    std::size_t qual = 0;
    // A nonzero result is an errno value, and qual is the index in nomes of the file that failed.
    // That is why the message can name it.
    if (const int erro = GravaImportacao(arquivos, pasta, nomes, &qual))
        throw EZavo("Não foi possível gravar " + nomes[qual] + " em \"" + pasta + "\": " + std::strerror(erro) +
                    " (a pasta ficou como estava)" + mantida);
    // The written folder is opened through AbreTabela, which checks it like any other. A failure
    // there still leaves the open table.
    AbreTabela(pasta);
}

void TCadIngForm::SobreTabela1Click() {
    TSobTabForm sobre(*Tabela, this);
    sobre.exec();
}

void TCadIngForm::Teste1Click() {
    // With no quantity dialog, or when it did not end with Ok, the portion and the sheet are
    // unchanged.
    if (!CadQuaForm || CadQuaForm->ShowModal() != mrOk) return;
    try {
        const std::string texto = CadQuaForm->PesLiqMaskEdit->Text();
        double valor = 0;
        // A field left empty is 0 g.
        if (texto.find_first_of("0123456789") == std::string::npos || LePorcao(texto, valor)) {
            // The sheet is redrawn over the current image at the new portion, without FichaNova's
            // reset to 100.
            GraPor = valor;
            DesenhaNaImagem();
            return;
        }
    } catch (const std::exception&) {
    }
    // The one local recovery: back to 100 g, without a word.
    GraPor = 100;
    DesenhaNaImagem();
}

void TCadIngForm::Image2Click() {
    QFileDialog SaveDialog1(this);
    SaveDialog1.setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1.setNameFilter(QStringLiteral("*.bmp"));
    SaveDialog1.setDefaultSuffix(QStringLiteral("bmp"));
    if (SaveDialog1.exec() != QDialog::Accepted) return;
    const QStringList escolhidos = SaveDialog1.selectedFiles();
    if (escolhidos.isEmpty()) return;
    // Monocromatico is applied to the sheet image before SalvaBmp writes it to the chosen path.
    Image1->Monocromatico();
    SalvaBmp(Image1->Imagem(), CaminhoDeQString(escolhidos.first()));
}

void TCadIngForm::Print1Click() {
    if (!ConfirmaSimNao(QStringLiteral("Confirma impressão?"))) return;
    TImpressora& impressora = Impressora();
    QPrinter& printer = impressora.Printer();
    printer.setPageOrientation(QPageLayout::Portrait);
    // The sheet's first step, done before the document begins: no food, no page.
    if (!LisIng || PosIng < 0 || PosIng >= LisIng->Count()) ErroIndice(PosIng);
    // impressao_ is set only while printing, because the sheet's ResImp callback reads the page
    // from it. It is cleared on success and on failure, and the exception is rethrown.
    impressao_ = &printer;
    try {
        ImprimeDocumento(printer, [this](QPainter& pintor) {
            TCanvasQt canvas(pintor);
            // The sheet is drawn at the current portion GraPor, the same one shown on screen.
            DesFic(false, canvas, GraPor);
        });
    } catch (...) {
        impressao_ = nullptr;
        throw;
    }
    impressao_ = nullptr;
    // The printer hands the job over only after the document printed without an exception.
    impressora.Entrega();
}

void TCadIngForm::Refeicao1Click() {
    JanelaRefeicao();
}

TRefeicaoForm* TCadIngForm::JanelaRefeicao() {
    // The meal window is made once, parented to this window and sharing Tabela. Later calls only
    // show it and bring it forward.
    if (!RefeicaoForm1) RefeicaoForm1 = new TRefeicaoForm(Tabela, this);
    RefeicaoForm1->show();
    RefeicaoForm1->raise();
    RefeicaoForm1->activateWindow();
    return RefeicaoForm1;
}

void TCadIngForm::AdicionaRefeicao1Click() {
    // The position is checked before the meal window opens, so an empty table adds no row.
    if (!LisIng || PosIng < 0 || PosIng >= LisIng->Count()) ErroIndice(PosIng);
    JanelaRefeicao()->Acrescenta(PosIng, GraPor);
}

void TCadIngForm::closeEvent(QCloseEvent* evento) {
    // A meal with unsaved changes is asked about first; "Cancela" keeps both windows.
    if (RefeicaoForm1 && RefeicaoForm1->isVisible() && !RefeicaoForm1->close()) {
        evento->ignore();
        return;
    }
    QMainWindow::closeEvent(evento);
}

void TCadIngForm::Exit1Click() {
    // The same question as closeEvent. After the meal window closes it is no longer visible, so
    // close() below does not ask again.
    if (RefeicaoForm1 && RefeicaoForm1->isVisible() && !RefeicaoForm1->close()) return;
    Tabela->Libera();
    close();
}

void TCadIngForm::CopiaFicha1Click() {
    // The unique_ptr frees the data if TextoFicha throws. Once release() hands it over, the
    // clipboard owns it.
    auto dados = std::make_unique<QMimeData>();
    dados->setText(TextoFicha());
    // The image is added only when the sheet has been drawn. Otherwise the clipboard gets the text
    // alone.
    if (!Image1->Vazia()) dados->setImageData(Image1->Imagem());
    QGuiApplication::clipboard()->setMimeData(dados.release());
}

QString TCadIngForm::TextoFicha() {
    return QString::fromStdString(zavo::TextoFicha(LinhasFicha(Ficha(), GraPor)));
}

TFicha TCadIngForm::Ficha() {
    // Before the first load there is no list: the same failure as an empty one.
    if (!LisIng) ErroIndice(PosIng);
    TFicha ficha;
    ficha.Tabela = Tabela.get();
    ficha.PosIng = PosIng;
    ficha.SeparadorDecimal = SeparadorDecimal();
    ficha.Site = SitePrograma();
    // The callback works only during Print1Click. Called at any other time, ResImp throws.
    ficha.ResImp = [this] { return ResImp(); };
    return ficha;
}

void TCadIngForm::DesFic(bool naTela, TCanvas& canvas, double porcao) {
    // zavo::DesFic returns a group position, which is kept in PosGru.
    PosGru = zavo::DesFic(Ficha(), naTela, canvas, porcao);
}

void TCadIngForm::FichaNova() {
    Image1->Esvazia();
    GraPor = 100;
    DesenhaNaImagem();
}

void TCadIngForm::DesenhaNaImagem() {
    try {
        // The drawing callback gets the image's painter and scale, so screen drawing uses the same
        // DesFic as printing.
        Image1->Desenha([this](QPainter& pintor, double escala) {
            TCanvasQt canvas(pintor, escala);
            DesFic(true, canvas, GraPor);
        });
        // What a screen reader reads: the food's row as the name, every row as the description
        // and as the text, a line a row.
        const std::vector<std::string> linhas = LinhasFicha(Ficha(), GraPor);
        QString alimento;
        for (const std::string& l : linhas)
            if (l.rfind("Alimento :", 0) == 0) {
                alimento = ParaQString(l).trimmed();
                break;
            }
        Image1->setAccessibleName(alimento.isEmpty() ? QStringLiteral("Ficha do alimento")
                                                     : QStringLiteral("Ficha do alimento. ") + alimento);
        // The rows as copied, without the last line feed.
        QString texto = QString::fromStdString(zavo::TextoFicha(linhas));
        // Each row ends with a line feed, so chop(1) removes just the last one.
        texto.chop(1);
        Image1->setAccessibleDescription(texto);
        Image1->DefineTexto(texto);
    } catch (...) {
        Image1->setAccessibleName(QStringLiteral("Ficha do alimento"));
        Image1->setAccessibleDescription(QString());
        Image1->DefineTexto(QString());
        throw;
    }
}

double TCadIngForm::ResImp() {
    if (!impressao_) throw EZavo("Printer is not printing");
    return ResolucaoPagina(*impressao_);
}

bool TCadIngForm::event(QEvent* evento) {
    // Every activation calls FormActivate, which does work only on the first one.
    if (evento->type() == QEvent::WindowActivate) Protegido([this] { FormActivate(); });
    return QMainWindow::event(evento);
}

void TCadIngForm::showEvent(QShowEvent* evento) {
    BordaFixa(*this, true);
    // Centering happens only on the first show. Later shows keep wherever the user moved the
    // window.
    if (!centrada_) {
        centrada_ = true;
        CentraNaTela(this);
    }
    QMainWindow::showEvent(evento);
}

}  // namespace zavo
