/*
 * Implements the shared helpers of the Qt window tests: per-case set-up and tidy-up that send the
 * program's reports to `erros` and close the program, a PDF printer that can refuse delivery,
 * where the settings file lives, checks on a window's flags and an image's pixels, a sheet redrawn
 * on white, typed keys, and modal windows answered by a polling timer. GravaRelatos and
 * SoltaRelatos go in pairs, since the relator holds a reference to the caller's list.
 */
#include "ProgramaTeste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Aplicacao.h"
#include "CanvasQt.h"
#include "ConUnit.h"
#include "Erros.h"

namespace zavo::teste {

// Reports are captured before the test's own set-up, so those raised in AntesDoCaso land in
// `erros` too.
void TesteComRelatos::init() {
    GravaRelatos(erros);
    AntesDoCaso();
}

void TesteComRelatos::cleanup() {
    // The windows close while reports are still captured, so what closing reports still reaches
    // `erros`.
    Desliga();
    DepoisDoCaso();
    SoltaRelatos();
}

void GravaRelatos(QStringList& relatos) {
    relatos.clear();
    // The lambda keeps `relatos` by reference: the list must outlive it until SoltaRelatos
    // replaces it with an empty relator.
    TAplicacao::DefineRelator([&relatos](const QString& m) { relatos << m; });
}

void SoltaRelatos() {
    TAplicacao::DefineRelator({});
}

ImpressoraEmPdf::ImpressoraEmPdf(const QString& arquivo)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setResolution(600);
    printer_->setOutputFileName(arquivo);
}

ImpressoraEmPdf::~ImpressoraEmPdf() = default;

QPrinter& ImpressoraEmPdf::Printer() {
    return *printer_;
}

void ImpressoraEmPdf::Entrega() {
    // Delivery fails only when `recusa` is non-empty, and the message joins kRecusaImpressora and
    // the reason with ": ".
    if (!recusa.empty()) throw EZavo(std::string(kRecusaImpressora) + ": " + recusa);
}

bool ConfiguracaoEm(const QTemporaryDir& pasta) {
    if (!pasta.isValid()) return false;
#if defined(_WIN32)
    // There the file is in %APPDATA%, a folder no variable moves: the test starts without one.
    const QString cfg = ArquivoConfiguracao();
    return !QFile::exists(cfg) || QFile::remove(cfg);
#else
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(pasta.path()).constData(), 1);
    return true;
#endif
}

QString ArquivoConfiguracao() {
    return CaminhoParaQString(CaminhoCfg());
}

bool FixaSemFechar(const QWidget& janela) {
    const Qt::WindowFlags f = janela.windowFlags();
    // Equal minimum and maximum sizes are what makes a window fixed here.
    return janela.minimumSize() == janela.maximumSize() && !(f & Qt::WindowCloseButtonHint) &&
           !(f & Qt::WindowSystemMenuHint);
}

std::vector<int> Regras(const QImage& imagem) {
    std::vector<int> regras;
    const QImage img = imagem.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        bool toda = true;
        // The alpha byte is masked off, and the inner loop stops at the first non-black pixel; an
        // image of width 0 reports every row.
        for (int x = 0; x < img.width() && toda; ++x) toda = (img.pixel(x, y) & 0xffffff) == 0;
        if (toda) regras.push_back(y);
    }
    return regras;
}

bool TodaBranca(const QImage& imagem) {
    const QImage img = imagem.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xffffff) != 0xffffff) return false;
    return true;
}

bool SoPretoEBranco(const QImage& imagem) {
    const QImage img = imagem.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y) & 0xffffff;
            if (p != 0 && p != 0xffffff) return false;
        }
    return true;
}

// The 703 by 444 canvas is the size the sheet's widget has in the window.
QImage FichaLimpa(TCadIngForm& form, double porcao) {
    QImage img(703, 444, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TCanvasQt canvas(p);
    form.DesFic(true, canvas, porcao);
    return img;
}

QByteArray Conteudo(const QString& caminho) {
    return QByteArray::fromStdString(Le(CaminhoDeQString(caminho)));
}

void Digita(QWidget* alvo, const QString& texto) {
    for (QChar c : texto) {
        // ASCII characters get their upper-case code, which is Qt's key code for that letter or
        // digit ('a' gives 0x41, Qt::Key_A); others get key code 0 and carry only their text.
        const int tecla = c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0;
        QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(alvo, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(alvo, &solta);
    }
}

void QuandoModal(std::function<bool(QWidget*)> aceita, std::function<void(QWidget*)> acao, int tentativas) {
    // Each attempt runs 5 ms after the last, so the default 1000 attempts poll for at least 5 s.
    // Everything is captured by copy, because this call returns before the timer fires.
    QTimer::singleShot(5, [=] {
        QWidget* w = QApplication::activeModalWidget();
        // While the progress window is up, the work it shows waits in a loop of its own that lets
        // timers through (for the window to be drawn): answering then would act in the middle of it.
        const bool ocupada = ConForm && ConForm->isVisible();
        if (w && !ocupada && aceita(w)) {
            acao(w);
            return;
        }
        // Once no attempts are left, polling stops without any report.
        if (tentativas > 0) QuandoModal(aceita, acao, tentativas - 1);
    });
}

std::optional<QPoint> PosicaoDaFicha(const QImage& tela, const QImage& ficha) {
    const QImage t = tela.convertToFormat(QImage::Format_RGB32);
    const QImage f = ficha.convertToFormat(QImage::Format_RGB32);
    // Offsets up to 8 columns and 120 rows are tried. The sheet is clipped to what the picture
    // shows: on a 710 by 500 picture with a 703 by 444 sheet, dx 8 compares 702 columns, and dy 60
    // compares 440 rows.
    for (int dy = 0; dy <= 120 && dy < t.height(); ++dy)
        for (int dx = 0; dx <= 8 && dx < t.width(); ++dx) {
            const int w = std::min(f.width(), t.width() - dx);
            const int h = std::min(f.height(), t.height() - dy);
            if (h < 300 || w < 600) continue;
            bool igual = true;
            for (int y = 0; y < h && igual; ++y)
                igual = std::memcmp(t.constScanLine(y + dy) + 4 * dx, f.constScanLine(y), 4 * std::size_t(w)) == 0;
            if (igual) return QPoint(dx, dy);
        }
    return std::nullopt;
}

}  // namespace zavo::teste
