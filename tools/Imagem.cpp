#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "Bitmap.h"
#include "CanvasQt.h"
#include "Comandos.h"
#include "Comum.h"
#include "Ficha.h"
#include "Texto.h"

namespace zavo {

namespace {

enum class TFormato { Bmp, Png, Pdf };

TFormato FormatoDe(const std::string& caminho) {
    const auto ponto = caminho.rfind('.');
    std::string ext = ponto == std::string::npos ? std::string() : caminho.substr(ponto + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "bmp") return TFormato::Bmp;
    if (ext == "png") return TFormato::Png;
    if (ext == "pdf") return TFormato::Pdf;
    throw EUso("imagem: SAIDA precisa terminar em .bmp, .png ou .pdf: " + caminho);
}

// The sheet on one PDF page, at the screen's resolution, so it keeps its 190 mm width. Drawn as
// its black and white form, which the PDF keeps losslessly (a colour image would go in as JPEG).
// Made in memory; written by the caller.
QByteArray BytesPdf(QImage imagem, const std::string& caminho) {
    ParaMonocromatico(imagem);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) throw EFerramenta("não foi possível gravar " + caminho);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(94);
        QPainter pintor;
        if (!pintor.begin(&pdf)) throw EFerramenta("não foi possível gravar " + caminho);
        pintor.drawImage(0, 0, imagem);
        if (!pintor.end()) throw EFerramenta("não foi possível gravar " + caminho);
    }
    return bytes;
}

QByteArray BytesPng(const QImage& imagem, const std::string& caminho) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !imagem.save(&buffer, "PNG"))
        throw EFerramenta("não foi possível gravar " + caminho);
    buffer.close();
    return bytes;
}

// Qt's notes (no runtime folder, font fallbacks) are not the tool's errors, which are one line.
void SoErrosGraves(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(texto));
}

}  // namespace

int ComandoImagem(const TArgumentos& args, std::ostream& saida) {
    const std::string& arquivo = args.Arquivos[1];
    const TFormato formato = FormatoDe(arquivo);
    const TTabela t = CarregaPasta(args.Arquivos[0]);
    const int pos = SelecionaAlimento(t, args);

    // Fonts and painting need a Gui application; no display is needed for an image.
    std::unique_ptr<QGuiApplication> app;
    static int argc = 1;
    static char nome[] = "zavo-dados";
    static char* argv[] = {nome, nullptr};
    if (!QGuiApplication::instance()) {
        if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(SoErrosGraves);
        app = std::make_unique<QGuiApplication>(argc, argv);
    }

    QImage imagem = ImagemFicha();
    {
        QPainter pintor(&imagem);
        TCanvasQt canvas(pintor);
        DesFic(FichaDe(t, pos), true, canvas, args.Porcao);
    }
    // Each format is encoded whole in memory, then written as every output of the tool is: a
    // file through a temporary one renamed only when whole (the old file stays on failure), a
    // FIFO or device as a stream, "-" to the standard output.
    QByteArray bytes;
    switch (formato) {
        case TFormato::Bmp:
            ParaMonocromatico(imagem);
            bytes = BytesBmp(imagem);
            if (bytes.isEmpty()) throw EFerramenta("não foi possível gravar " + arquivo);
            break;
        case TFormato::Png:
            bytes = BytesPng(imagem, arquivo);
            break;
        case TFormato::Pdf:
            bytes = BytesPdf(imagem, arquivo);
            break;
    }
    GravaArquivo(arquivo, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), saida);
    return kSaidaFeito;
}

}  // namespace zavo
