#include "Impressora.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "Erros.h"

namespace zavo {

namespace {

// The system's default printer, at its own resolution, looked up at every print.
class TImpressoraPadrao : public TImpressora {
public:
    QPrinter& Printer() override {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) throw EZavo("There is no default printer currently selected");
        if (!printer_ || printer_->printerName() != info.printerName())
            printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        return *printer_;
    }

private:
    std::unique_ptr<QPrinter> printer_;
};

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

double ResolucaoPagina(int larguraPixels, int larguraMm, int resolucaoDispositivo) {
    if (larguraMm <= 0) return resolucaoDispositivo;
    const long double pixels = static_cast<long double>(larguraPixels) * 25.4L;
    return static_cast<double>(pixels / larguraMm);
}

double ResolucaoPagina(const QPaintDevice& dispositivo) {
    return ResolucaoPagina(dispositivo.width(), dispositivo.widthMM(), dispositivo.logicalDpiX());
}

}  // namespace zavo
