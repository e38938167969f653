// "&Salva imagem" and "&Imprime": the monochrome BMP and the printed sheet (to a PDF printer).
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "Aplicacao.h"
#include "Bitmap.h"
#include "CadIngUnit.h"
#include "CadQuaUnit.h"
#include "CanvasQt.h"
#include "ConUnit.h"
#include "Erros.h"
#include "Impressora.h"
#include "ProgramaTeste.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

// A printer that writes a PDF at 600 dpi; it counts how often it was asked for.
class ImpressoraPdf : public TImpressora {
public:
    explicit ImpressoraPdf(const QString& arquivo, QSizeF paginaMm = {}) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setResolution(600);
        printer_.setOutputFileName(arquivo);
        if (paginaMm.isValid()) {
            printer_.setPageSize(QPageSize(paginaMm, QPageSize::Millimeter));
            printer_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        }
    }
    QPrinter& Printer() override {
        ++pedidos;
        return printer_;
    }
    void Entrega() override {
        ++entregas;
        if (!recusa.empty()) throw EZavo(recusa);
    }
    int pedidos = 0;
    int entregas = 0;
    std::string recusa;  // the system's refusal, when set

private:
    QPrinter printer_{QPrinter::HighResolution};
};

// Takes the image by value, so the caller's copy stays in colour while the returned one holds what
// ParaMonocromatico made of it; tests use it to build the expected on-screen monochrome image.
QImage Mono(QImage img) {
    ParaMonocromatico(img);
    return img;
}

// Reads the unsigned 32-bit little-endian value at offset i, low byte first; in a BMP, offset 18
// holds the width and 22 the height, so the bytes BF 02 00 00 give 0x2BF = 703.
quint32 Le32(const QByteArray& b, int i) {
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16 |
           quint32(quint8(b[i + 3])) << 24;
}

// pdftotext with "-layout" keeps the columns of dotted labels on one line, and "-" sends the text
// to standard output; if the tool has not finished within 60 s, the empty result makes the
// caller's contains() checks fail rather than hang.
QString TextoDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The top of the printed page at 600 dpi, without smoothing.
QImage TopoDoPdf(const QString& pdf, const QString& pasta) {
    // pdftoppm renders without anti-aliasing in grey at 600 dpi and crops the top 4800 by 300
    // pixels; "-singlefile" writes base plus ".png" with no page number, and a timeout or a
    // missing file gives a null QImage.
    const QString base = pasta + QStringLiteral("/topo");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-aa"), QStringLiteral("no"),
             QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-gray"), QStringLiteral("-x"),
             QStringLiteral("0"), QStringLiteral("-y"), QStringLiteral("0"), QStringLiteral("-W"),
             QStringLiteral("4800"), QStringLiteral("-H"), QStringLiteral("300"), QStringLiteral("-singlefile"),
             QStringLiteral("-png"), pdf, base});
    if (!p.waitForFinished(60000)) return {};
    return QImage(base + QStringLiteral(".png"));
}

}  // namespace

// Each case installs a fresh ImpressoraPdf through DefineImpressora, which takes ownership; the
// raw pointer kept here is only for reading its counters and stays valid until DepoisDoCaso
// removes the printer.
class TesteExporta : public TesteComRelatos {
    Q_OBJECT

    ImpressoraPdf* impressora = nullptr;

    // The printer is installed before the program is shown, and the PDF goes to ficha.pdf inside
    // the same folder as the data; an invalid paginaMm keeps the printer's default page.
    void Abre(const std::vector<std::string>& alimentos, QSizeF paginaMm = {}) {
        pasta = &programa.Cria();
        pasta->Escreve(alimentos, {"01|Frutas"});
        auto imp = std::make_unique<ImpressoraPdf>(Pdf(), paginaMm);
        impressora = imp.get();
        DefineImpressora(std::move(imp));
        QVERIFY(programa.Mostra());
        Liga();
    }
    QString Pdf() const { return pasta->Caminho(QStringLiteral("ficha.pdf")); }

    // "&Salva imagem" answered with this name (an empty name cancels).
    void Salva(const QString& nome, bool substitui = true) {
        // Set by the handler, so the final check fails if the action never opened a file dialog.
        bool visto = false;
        QuandoModal<QFileDialog>([&, nome, substitui](QFileDialog* d) {
            visto = true;
            // Checks save mode, the single "*.bmp" filter, the default suffix and that the dialog
            // itself asks before overwriting.
            QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(d->nameFilters(), QStringList{"*.bmp"});
            QCOMPARE(d->defaultSuffix(), QStringLiteral("bmp"));
            QVERIFY(!d->testOption(QFileDialog::DontConfirmOverwrite));
            if (nome.isEmpty()) {
                d->reject();
                return;
            }
            // An existing file brings the dialog's own question first.
            if (QFile::exists(nome))
                QuandoModal<QMessageBox>([substitui, d](QMessageBox* c) {
                    // Answering No leaves the file dialog open, so it is rejected on the next
                    // event-loop turn, with d as context so the call is dropped if the dialog is
                    // already gone.
                    c->button(substitui ? QMessageBox::Yes : QMessageBox::No)->click();
                    if (!substitui) QTimer::singleShot(0, d, [d] { d->reject(); });
                });
            d->selectFile(nome);
            static_cast<QDialog*>(d)->accept();  // the file dialog's own accept, with its checks
        });
        form->Image2->trigger();
        QVERIFY(visto);
    }

    // "&Imprime" answered Yes or No.
    void Imprime(bool sim) {
        // Stays false unless the confirmation found by its object name carries exactly this
        // question, so a wrong or missing question fails the case.
        bool perguntou = false;
        QuandoModal([](QWidget* w) { return w->objectName() == QLatin1String("ConfirmaSimNao"); },
                    [&, sim](QWidget* w) {
                        auto* c = qobject_cast<QMessageBox*>(w);
                        perguntou = c->text() == QStringLiteral("Confirma impressão?");
                        c->findChild<QPushButton*>(sim ? QStringLiteral("Sim") : QStringLiteral("Nao"))->click();
                    });
        form->Print1->trigger();
        QVERIFY(perguntou);
    }

    // Types the grams into the quantity dialog and confirms with BitBtn1 once the dialog is
    // active; the handler is registered before Teste1 opens it.
    void Gramas(const QString& teclas) {
        QuandoAtivo<TCadQuaForm>([teclas](TCadQuaForm* d) {
            QTest::keyClicks(d->PesLiqMaskEdit, teclas);
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        });
        form->Teste1->trigger();
    }

    // Runs after each case: removes the PDF printer and clears the pointer, which would otherwise
    // dangle into the next case.
    void DepoisDoCaso() override {
        DefineImpressora(nullptr);
        impressora = nullptr;
    }

private slots:
    void salvaBmpMonocromatico() {
        Abre({Alimento("ABACATE", "01"), Alimento("BANANA", "01")});
        // A copy taken before saving, because saving turns the image on screen monochrome.
        const QImage colorida = form->Image1->Imagem();
        QCOMPARE(colorida.format(), QImage::Format_RGB32);
        const QString arquivo = pasta->Caminho(QStringLiteral("ficha.bmp"));
        Salva(arquivo);
        QVERIFY(erros.isEmpty());

        const QByteArray b = Conteudo(arquivo);
        // 703 pixels at 1 bit take 88 bytes, already a multiple of 4, per row; 88 × 444 rows =
        // 39072, plus 14 + 40 header bytes and an 8-byte two-colour palette gives 39134.
        QCOMPARE(b.size(), 39134);
        QCOMPARE(b.left(2), QByteArray("BM"));
        QCOMPARE(Le32(b, 18), 703u);
        QCOMPARE(Le32(b, 22), 444u);
        // The low byte of the bits-per-pixel field; 1 means a two-colour bitmap.
        QCOMPARE(int(quint8(b[28])), 1);
        const QImage& tela = form->Image1->Imagem();
        QCOMPARE(tela.format(), QImage::Format_Mono);
        QCOMPARE(tela, Mono(colorida));
        // Both images are converted to RGB32, because the file read back and the screen image need
        // not share a format even when their pixels agree.
        const QImage lida = QImage(arquivo).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(lida, tela.convertToFormat(QImage::Format_RGB32));

        // Saving again (replacing, after the question) writes the same image.
        Salva(arquivo);
        QCOMPARE(Conteudo(arquivo), b);

        // "&Gramas" draws on the black and white bitmap; the next food brings colour back.
        Gramas(QStringLiteral("25"));
        QCOMPARE(form->GraPor, 25.0);
        QCOMPARE(form->Image1->Imagem().format(), QImage::Format_Mono);
        // At 25 g the expected image is the clean sheet for 25 grams, converted to monochrome.
        QCOMPARE(form->Image1->Imagem(), Mono(FichaLimpa(*form, 25)));
        form->Next1->trigger();
        QCOMPARE(form->Image1->Imagem().format(), QImage::Format_RGB32);
        QCOMPARE(form->Image1->Imagem(), FichaLimpa(*form, 100));
    }

    void cancelarNaoMudaNada() {
        Abre({Alimento("ABACATE", "01")});
        // The cache key changes whenever the image is replaced or detached, so keeping it proves a
        // cancelled save did not touch the image.
        const qint64 chave = form->Image1->Imagem().cacheKey();
        Salva(QString());
        QCOMPARE(form->Image1->Imagem().cacheKey(), chave);
        QCOMPARE(form->Image1->Imagem().format(), QImage::Format_RGB32);
        QCOMPARE(QDir(pasta->Caminho(QString())).entryList({"*.bmp"}, QDir::Files), QStringList());
    }

    void naoSubstituirNaoGrava() {
        Abre({Alimento("ABACATE", "01")});
        const QString arquivo = pasta->Caminho(QStringLiteral("existe.bmp"));
        // The existing bytes must survive a No answer, and the image must stay in colour: it only
        // turns monochrome when something is written.
        PastaPrograma::Grava(arquivo, "nada");
        Salva(arquivo, false);
        QCOMPARE(Conteudo(arquivo), QByteArray("nada"));
        QCOMPARE(form->Image1->Imagem().format(), QImage::Format_RGB32);
    }

    void nomeSemExtensaoGanhaBmp() {
        Abre({Alimento("ABACATE", "01")});
        Salva(pasta->Caminho(QStringLiteral("ficha")));
        // The dialog's default suffix turns "ficha" into "ficha.bmp"; no file without the
        // extension may appear.
        QCOMPARE(Conteudo(pasta->Caminho(QStringLiteral("ficha.bmp"))).size(), 39134);
        QVERIFY(!QFile::exists(pasta->Caminho(QStringLiteral("ficha"))));
    }

    void caminhoImpossivelAvisa() {
        Abre({Alimento("ABACATE", "01")});
        const QString arquivo = pasta->Caminho(QStringLiteral("nao/existe/ficha.bmp"));
        Salva(arquivo);
        QCOMPARE(erros, QStringList{"Cannot create file " + arquivo});
        // The write failed, yet the case expects the image on screen already monochrome.
        QCOMPARE(form->Image1->Imagem().format(), QImage::Format_Mono);
    }

    // A FIFO or a device named as the file is written into, never replaced by a regular file.
    void fifoEDispositivoRecebemAImagem() {
#if defined(_WIN32)
        QSKIP("FIFOs and links to devices are POSIX's");
#else
        Abre({Alimento("ABACATE", "01")});
        const QString fifo = pasta->Caminho(QStringLiteral("fifo.bmp"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // The read end open first, without blocking: the whole image fits in the pipe.
        const int leitor = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(leitor >= 0);
        Salva(fifo);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
        // 64 KiB is larger than the 39134-byte image, so one read can take it all.
        QByteArray lido(64 * 1024, '\0');
        const ssize_t n = ::read(leitor, lido.data(), static_cast<std::size_t>(lido.size()));
        ::close(leitor);
        QCOMPARE(n, ssize_t(39134));
        QCOMPARE(lido.left(2), QByteArray("BM"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &st), 0);
        // The path must still be a FIFO after the save.
        QVERIFY(S_ISFIFO(st.st_mode));

        // A link to a character device: the link and the device stay.
        const QString link = pasta->Caminho(QStringLiteral("nulo.bmp"));
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), link));
        Salva(link);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
        // The link must still point at the device, and /dev/null must still be a character device.
        QCOMPARE(QFileInfo(link).symLinkTarget(), QStringLiteral("/dev/null"));
        QCOMPARE(::stat("/dev/null", &st), 0);
        QVERIFY(S_ISCHR(st.st_mode));
#endif
    }

    // With no reader opened, the save must fail with a message; lstat examines the path itself,
    // which must still be a FIFO.
    void fifoSemLeitorAvisaENaoMuda() {
#if defined(_WIN32)
        QSKIP("FIFOs and links to devices are POSIX's");
#else
        Abre({Alimento("ABACATE", "01")});
        const QString fifo = pasta->Caminho(QStringLiteral("fifo.bmp"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        Salva(fifo);
        QCOMPARE(erros, QStringList{"Cannot create file " + fifo});
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
#endif
    }

    void naoNaoImprime() {
        Abre({Alimento("ABACATE", "01")});
        Imprime(false);
        // No must not even ask the printer for its QPrinter, so no PDF is created.
        QCOMPARE(impressora->pedidos, 0);
        QVERIFY(!QFile::exists(Pdf()));
        QVERIFY(erros.isEmpty());
    }

    void imprimeAPorcaoAtual() {
        Abre({Alimento("ABACATE", "01"), Alimento("BANANA", "01")});
        Gramas(QStringLiteral("250"));
        QCOMPARE(form->GraPor, 250.0);
        const QImage antes = form->Image1->Imagem();
        const qint64 chave = antes.cacheKey();
        Imprime(true);
        QVERIFY(erros.isEmpty());
        QCOMPARE(impressora->pedidos, 1);
        // The unchanged cache key shows printing does not redraw the screen, and GraPor keeps its
        // 250 g.
        QCOMPARE(form->Image1->Imagem().cacheKey(), chave);
        QCOMPARE(form->GraPor, 250.0);
        QVERIFY(QFile::exists(Pdf()));
        SO_COM_POPPLER();
        const QString texto = TextoDoPdf(Pdf());
        QVERIFY2(texto.contains(QStringLiteral("Composição do alimento por 250 gramas de parte comestível.")),
                 qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Alimento : ABACATE")));
        QVERIFY(texto.contains(QStringLiteral("Energia (Kcal)............: 131,3")));

        // After a change of food, 100 g.
        form->Next1->trigger();
        // Removing the first PDF makes sure the text read next comes from the second print.
        QFile::remove(Pdf());
        Imprime(true);
        const QString outro = TextoDoPdf(Pdf());
        QVERIFY(outro.contains(QStringLiteral("Alimento : BANANA")));
        QVERIFY(outro.contains(QStringLiteral("por 100 gramas")));
        QVERIFY(outro.contains(QStringLiteral("Energia (Kcal)............: 52,5")));
    }

    void imprimirDeixaABitmapMonocromatica() {
        Abre({Alimento("ABACATE", "01")});
        Salva(pasta->Caminho(QStringLiteral("ficha.bmp")));
        const QImage mono = form->Image1->Imagem();
        Imprime(true);
        QVERIFY(QFile::exists(Pdf()));
        QCOMPARE(form->Image1->Imagem().format(), QImage::Format_Mono);
        // Printing after a save leaves the monochrome bitmap exactly as it was.
        QCOMPARE(form->Image1->Imagem(), mono);
    }

    void resolucaoDaPagina_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("mm");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("esperado");
        QTest::addColumn<int>("arredondado");
        // 4800 × 25.4 / 203 = 600.59…, which rounds to 601; 4960 × 25.4 / 210 = 599.92… and 4792 ×
        // 25.4 / 203 = 599.59… both round to 600; with 0 mm the given 600 dpi is used.
        QTest::newRow("4800 em 203") << 4800 << 203 << 600 << 4800 * 25.4 / 203 << 601;
        QTest::newRow("4960 em 210") << 4960 << 210 << 600 << 4960 * 25.4 / 210 << 600;
        QTest::newRow("A4 do Qt") << 4792 << 203 << 600 << 4792 * 25.4 / 203 << 600;
        QTest::newRow("sem milimetros") << 7 << 0 << 600 << 600.0 << 600;
    }
    void resolucaoDaPagina() {
        QFETCH(int, pixels);
        QFETCH(int, mm);
        QFETCH(int, dpi);
        QFETCH(double, esperado);
        QFETCH(int, arredondado);
        const double r = ResolucaoPagina(pixels, mm, dpi);
        QCOMPARE(r, esperado);
        QCOMPARE(Arredonda(r), arredondado);
    }

    void folhaDe4800PixelsUsa601() {
        // 203.2 mm is 8 inches, 4800 pixels at 600 dpi, while widthMM reports the truncated 203,
        // so the page gets 601 dpi; this call to Printer() also counts in pedidos.
        Abre({Alimento("ABACATE", "01")}, QSizeF(203.2, 297));
        QPrinter& p = impressora->Printer();
        QCOMPARE(p.width(), 4800);
        QCOMPARE(p.widthMM(), 203);
        Imprime(true);
        QVERIFY(erros.isEmpty());
        SO_COM_POPPLER();
        const QImage topo = TopoDoPdf(Pdf(), pasta->Caminho(QString()));
        QVERIFY(!topo.isNull());
        // The first rule: under row 1 at L = MilPix(601, 4.8) = 114, W = MilPix(601, 190) = 4496
        // long (at 600 dpi it would be 113 and 4488).
        int linha = -1, comprimento = 0;
        // For each row, counts the run of dark pixels (grey below 128) from the left edge; the
        // first row whose run passes 4000 pixels is taken as the rule, and the loop stops there.
        for (int y = 0; y < topo.height() && linha < 0; ++y) {
            int x = 0;
            while (x < topo.width() && qGray(topo.pixel(x, y)) < 128) ++x;
            if (x > 4000) {
                linha = y;
                comprimento = x;
            }
        }
        QCOMPARE(linha, 114);
        // Allows 2 pixels either way at the end of the rule.
        QVERIFY2(std::abs(comprimento - 4496) <= 2, qPrintable(QString::number(comprimento)));
    }

    void larguraZeroMmNaoQuebra() {
        // 0.3 mm truncates to a width of 0 mm, the "sem milimetros" case, where the printer's own
        // dpi is used; printing must neither report an error nor skip the PDF.
        Abre({Alimento("ABACATE", "01")}, QSizeF(0.3, 297));
        QCOMPARE(impressora->Printer().widthMM(), 0);
        Imprime(true);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
        QVERIFY(QFile::exists(Pdf()));
    }

    void falhaNoDesenhoFechaODocumento() {
        Abre({});
        QCOMPARE(erros.size(), 1);
        Imprime(true);
        // Opening with no foods already reported one error; printing adds the same one.
        QCOMPARE(erros, (QStringList{"List index out of bounds (0)", "List index out of bounds (0)"}));
        // The drawing failed, yet the painter must have ended, with no PDF written and nothing
        // delivered.
        QVERIFY(!impressora->Printer().paintingActive());
        QVERIFY(!QFile::exists(Pdf()));  // no food, no page
        QCOMPARE(impressora->entregas, 0);
        // The next print starts afresh.
        form->LisIng->Add(Alimento("ABACATE", "01"));
        QFile::remove(Pdf());
        Imprime(true);
        // Once a food exists, printing adds no further error.
        QCOMPARE(erros.size(), 2);
        QVERIFY(QFile::exists(Pdf()));
        SO_COM_POPPLER();
        QVERIFY(TextoDoPdf(Pdf()).contains(QStringLiteral("Alimento : ABACATE")));
    }

    // A document that the print system refuses is reported, never taken for printed.
    void recusaDoSistemaEhRelatada() {
        Abre({Alimento("ABACATE", "01")});
        // Makes Entrega throw after counting, so the refusal arrives after delivery was attempted.
        impressora->recusa = std::string(kRecusaImpressora) + ": not accepting jobs";
        Imprime(true);
        QCOMPARE(erros, QStringList{QString::fromUtf8(kRecusaImpressora) + ": not accepting jobs"});
        QCOMPARE(impressora->entregas, 1);
        // The next print goes through.
        impressora->recusa.clear();
        Imprime(true);
        // With the refusal cleared, the next print adds no error and counts a second delivery.
        QCOMPARE(erros.size(), 1);
        QCOMPARE(impressora->entregas, 2);
    }

    void semImpressoraPadrao() {
        Abre({Alimento("ABACATE", "01")});
        // Without an installed printer the program falls back to the system's default, so the case
        // only runs where none exists.
        DefineImpressora(nullptr);
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a default printer");
        Imprime(true);
        QCOMPARE(erros, QStringList{"There is no default printer currently selected"});
    }
};

int main(int argc, char** argv) {
    // The application object is created before the test object, and the application name is set
    // before any test runs.
    TAplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    TesteExporta teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_exporta.moc"
