#pragma once
// The printer seam: the one place that decides which QPrinter a print goes to. The program
// uses the system's default printer; tests install one that writes a PDF.
#include <functional>
#include <memory>

class QPaintDevice;
class QPainter;
class QPrinter;

namespace zavo {

// The start of the message when the print system refuses the document or cannot be reached.
inline constexpr const char* kRecusaImpressora = "A impressora não aceitou o documento";

class TImpressora {
public:
    virtual ~TImpressora() = default;
    // The printer to print on, owned by the seam. Throws when there is none.
    virtual QPrinter& Printer() = 0;
    // After the document ended well: hands it to the system. Throws when the system refuses it.
    virtual void Entrega() {}
};

// The seam in force (the default printer unless another was installed).
TImpressora& Impressora();
// Installs another seam; nullptr restores the default printer.
void DefineImpressora(std::unique_ptr<TImpressora> impressora);

// Draws one document on the printer. A painter that cannot begin on it is refused ("Printer selected
// is not valid"); whatever the drawing throws aborts the document, so that the next print starts
// afresh, and goes on; a document the printer did not take at its end is kRecusaImpressora. The
// caller hands a finished document over (TImpressora::Entrega).
void ImprimeDocumento(QPrinter& printer, const std::function<void(QPainter&)>& desenha);

// Horizontal resolution in pixels per inch from the page's width in pixels and in millimetres.
// A device that reports no width in millimetres gives its own resolution instead.
double ResolucaoPagina(int larguraPixels, int larguraMm, int resolucaoDispositivo);
double ResolucaoPagina(const QPaintDevice& dispositivo);

}  // namespace zavo
