#include "Impressora.h"

#ifndef _WIN32
#include <dlfcn.h>
#include <cups/cups.h>
#endif

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include "Erros.h"
#include "Texto.h"

namespace zavo {

namespace {

// The system's default printer, at its own resolution, looked up at every print.
std::unique_ptr<QPrinter> PrinterPadrao() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw EZavo("There is no default printer currently selected");
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

#ifdef _WIN32
// Windows' print system through Qt's own: the spooler takes the job when the document ends, and
// Qt marks the printer in error when it does not, which the print's caller reports.
class TImpressoraPadrao : public TImpressora {
public:
    QPrinter& Printer() override {
        printer_ = PrinterPadrao();
        return *printer_;
    }

private:
    std::unique_ptr<QPrinter> printer_;
};
#else
// CUPS is opened at the first print, not at start: linked in, its library and the twenty it
// brings (TLS, Kerberos, Avahi) would be loaded on every start of the program.
struct TCups {
    decltype(&::cupsPrintFile) PrintFile = nullptr;
    decltype(&::cupsLastErrorString) LastErrorString = nullptr;
};

const TCups& Cups() {
    static const TCups cups = [] {
        TCups c;
        if (void* lib = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL)) {
            c.PrintFile = reinterpret_cast<decltype(c.PrintFile)>(::dlsym(lib, "cupsPrintFile"));
            c.LastErrorString = reinterpret_cast<decltype(c.LastErrorString)>(::dlsym(lib, "cupsLastErrorString"));
        }
        return c;
    }();
    return cups;
}

// Qt hands the
// document to the print system without telling whether it was taken, so the document is
// written to a file of our own and handed over here, where a refusal can be seen.
class TImpressoraPadrao : public TImpressora {
public:
    ~TImpressoraPadrao() override { Remove(); }

    QPrinter& Printer() override {
        Remove();
        printer_ = PrinterPadrao();
        QTemporaryFile arquivo(QDir::tempPath() + QStringLiteral("/zavo-impressao-XXXXXX"));
        arquivo.setAutoRemove(false);
        if (!arquivo.open()) throw EZavo("Cannot create file " + CaminhoDeQString(arquivo.fileTemplate()));
        arquivo_ = arquivo.fileName();
        // A name without ".pdf" keeps the printer's own format and settings.
        printer_->setOutputFileName(arquivo_);
        return *printer_;
    }

    void Entrega() override {
        if (!printer_ || arquivo_.isEmpty()) return;
        const QByteArray fila = printer_->printerName().toLocal8Bit();
        const QByteArray caminho = QFile::encodeName(arquivo_);
        const TCups& cups = Cups();
        if (!cups.PrintFile || !cups.LastErrorString) {
            Remove();
            throw EZavo(std::string(kRecusaImpressora) +
                        ": a biblioteca do CUPS (libcups.so.2) não pôde ser carregada");
        }
        const int trabalho = cups.PrintFile(fila.constData(), caminho.constData(), "Tabela ZAVO", 0, nullptr);
        const std::string motivo = trabalho == 0 ? std::string(cups.LastErrorString()) : std::string();
        Remove();
        if (trabalho == 0) throw EZavo(std::string(kRecusaImpressora) + ": " + motivo);
    }

private:
    void Remove() {
        if (!arquivo_.isEmpty()) QFile::remove(arquivo_);
        arquivo_.clear();
    }

    std::unique_ptr<QPrinter> printer_;
    QString arquivo_;
};
#endif

std::unique_ptr<TImpressora>& Instalada() {
    static std::unique_ptr<TImpressora> impressora;
    return impressora;
}

}  // namespace

TImpressora& Impressora() {
    if (!Instalada()) Instalada() = std::make_unique<TImpressoraPadrao>();
    return *Instalada();
}

void DefineImpressora(std::unique_ptr<TImpressora> impressora) {
    Instalada() = std::move(impressora);
}

void ImprimeDocumento(QPrinter& printer, const std::function<void(QPainter&)>& desenha) {
    QPainter pintor;
    if (!pintor.begin(&printer)) throw EZavo("Printer selected is not valid");
    try {
        desenha(pintor);
    } catch (...) {
        printer.abort();
        pintor.end();
        throw;
    }
    if (!pintor.end() || printer.printerState() == QPrinter::Error) throw EZavo(kRecusaImpressora);
}

double ResolucaoPagina(int larguraPixels, int larguraMm, int resolucaoDispositivo) {
    if (larguraMm <= 0) return resolucaoDispositivo;
    const long double pixels = static_cast<long double>(larguraPixels) * 25.4L;
    return static_cast<double>(pixels / larguraMm);
}

double ResolucaoPagina(const QPaintDevice& dispositivo) {
    return ResolucaoPagina(dispositivo.width(), dispositivo.widthMM(), dispositivo.logicalDpiX());
}

}  // namespace zavo
