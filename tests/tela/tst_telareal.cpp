// On a real X11 display (xcb under Xvfb, no window manager): what the offscreen platform
// cannot show. Painting before the first return to the event loop, the hints window managers
// read, focus and activation, the clipboard and the selection.
#include <QClipboard>
#include <QMenu>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "ProgramaTeste.h"
#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "CadQuaUnit.h"
#include "CodPag.h"
#include "ConUnit.h"
#include "PalChaUnit.h"
#include "Texto.h"
#include "VisLisIngUnit.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

// What the display shows of a window now, as another client sees it: read through a connection
// of its own, so nothing still queued in the program's connection is sent on the way.
QImage NaTela(QWidget& w) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    QImage img;
    if (xcb_connection_has_error(c) == 0) {
        const QSize t = w.size();
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(w.winId()), 0, 0,
                          static_cast<std::uint16_t>(t.width()), static_cast<std::uint16_t>(t.height()), ~0u),
            nullptr);
        if (r && r->depth == 24 && xcb_get_image_data_length(r) == t.width() * t.height() * 4)
            img = QImage(xcb_get_image_data(r), t.width(), t.height(), QImage::Format_RGB32).copy();
        std::free(r);
    }
    xcb_disconnect(c);
    return img;
}

// What the widget paints, rendered apart from the display.
QImage Pintado(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Saves a picture for a person to look at, when ZAVO_CAPTURAS names a folder.
void Captura(const QImage& img, const char* nome) {
    if (const char* pasta = std::getenv("ZAVO_CAPTURAS"))
        img.save(QString::fromLocal8Bit(pasta) + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png"));
}

// The five words of a window's Motif hints (flags, functions, decorations, input, status).
std::vector<std::uint32_t> DicasMotif(QWidget& w) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const char* nome = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atomo =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(nome)), nome), nullptr);
    if (!atomo) return {};
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(w.winId()), atomo->atom, XCB_ATOM_ANY, 0, 5), nullptr);
    std::free(atomo);
    std::vector<std::uint32_t> dicas;
    if (r) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        dicas.assign(v, v + xcb_get_property_value_length(r) / 4);
        std::free(r);
    }
    return dicas;
}

}  // namespace

class TesteTelaReal : public TesteComRelatos {
    Q_OBJECT

    void Abre(const std::string& grupo = "Frutas") {
        QVERIFY(programa.Abre({Alimento("MACA", "01"), Alimento("PERA", "01")}, {"01|" + grupo}));
        Liga();
        QVERIFY(erros.isEmpty());
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X11 display (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    }

    // A long loop never returns to the event loop: the progress window must be on the display
    // from the moment it is shown, and every position must reach it.
    void progressoDesenhadoSemVoltarAoLaco() {
        TConForm janela;
        janela.Maximo(100);
        janela.Mostra();
        const QImage mostrada = NaTela(janela);
        QCOMPARE(mostrada.size(), QSize(436, 30));
        QCOMPARE(mostrada, Pintado(janela));
        janela.Posicao(50);
        const QImage metade = NaTela(janela);
        QCOMPARE(metade, Pintado(janela));
        QVERIFY(metade != mostrada);  // the bar moved on the display
        Captura(metade, "progresso-50");
        janela.Fecha();
    }

    // Window managers offer neither resizing nor maximising: fixed single borders.
    void bordasFixas() {
        Abre();
        const auto principal = DicasMotif(*form);
        QCOMPARE(principal.size(), std::size_t{5});
        const std::uint32_t redimensiona = 2, maximiza = 16, alca = 4, minimiza = 8, fecha = 32;
        QVERIFY(!(principal[1] & (redimensiona | maximiza)));
        QVERIFY(principal[1] & minimiza);
        QVERIFY(principal[1] & fecha);
        QVERIFY(!(principal[2] & alca));
        con->Mostra();
        const auto progresso = DicasMotif(*con);
        con->Fecha();
        QCOMPARE(progresso.size(), std::size_t{5});
        QVERIFY(!(progresso[1] & (redimensiona | maximiza | minimiza | fecha)));
    }

    // A group name of 20,000,000 characters: Alt+L, Alt+G, Return. The caption and the
    // submenu's item reach the X server cut (ParaJanela); uncut, the server refused the caption
    // ("Maximum allowed requested length exceeded") and the process exited at once, and the
    // submenu's size alone took 23 s and 700 MB of text layout (QMenu::sizeHint measuring the
    // whole name with the text engine).
    void grupoDeVinteMilhoesDeCaracteres() {
        const std::string nome(20000000, 'G');
        Abre(nome);
        QString titulo;
        qsizetype itens = -1, maior = -1;
        QuandoAtivo<TVisLisIngForm>([&](TVisLisIngForm* l) {
            QTRY_VERIFY(!l->PriAti);
            QTest::keyClick(l, Qt::Key_G, Qt::AltModifier);
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            itens = menu->actions().size();
            if (itens > 0) maior = menu->actions().first()->text().size();
            // The first item highlighted as the pointer or the arrow keys would (a key sent to a
            // popup that has no keyboard grab of its own under Xvfb does not move it).
            if (!menu->activeAction() && itens > 0) menu->setActiveAction(menu->actions().first());
            QTest::keyClick(menu, Qt::Key_Return);
            // Under Xvfb without a window manager the Return sent to the popup does not always
            // reach its item; the item is then triggered as Return would (same slot, same path).
            if (!l->windowTitle().contains(QLatin1String("GRUPO")) && itens > 0) {
                menu->close();
                menu->actions().first()->trigger();
            }
            QTRY_VERIFY_WITH_TIMEOUT(l->windowTitle().contains(QLatin1String("GRUPO")), 60000);
            titulo = l->windowTitle();
            QTest::keyClick(l, Qt::Key_R, Qt::AltModifier);
        });
        QTest::keyClick(form, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(itens, qsizetype{1});
        QVERIFY(maior > 0 && maior <= kMaxTextoJanela);
        QVERIFY(titulo.size() <= kMaxTextoJanela);
        QVERIFY(titulo.startsWith(QStringLiteral("USE DUPLO CLICK PARA SELECIONAR O ALIMENTO - GRUPO : GGGG")));
        QVERIFY(titulo.endsWith(QChar(0x2026)));
        // Still connected and usable: the main window answers and repaints.
        form->repaint();
        QVERIFY(erros.isEmpty());
    }

    // Typed with real focus handling, then "Ok" clicked with the mouse.
    void porcaoComFocoReal() {
        Abre();
        QString campo;
        QuandoAtivo<TCadQuaForm>([&](TCadQuaForm* d) {
            QTRY_VERIFY(d->PesLiqMaskEdit->hasFocus());
            QTest::keyClicks(d->PesLiqMaskEdit, QStringLiteral("25,5"));
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            campo = ParaQString(d->PesLiqMaskEdit->Text());
        });
        form->Teste1->trigger();
        QCOMPARE(campo, QStringLiteral("    25,5"));
        QCOMPARE(form->GraPor, 25.5);
    }

    // Pasted from the X clipboard and from the selection (middle button): upper-cased.
    void palavrasColadas() {
        TPalChaForm d;
        TPalChaMaskEdit* campo = d.PalChaMaskEdit;
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QClipboard* area = QGuiApplication::clipboard();
        area->setText(QString::fromUtf8("maçã fuji"));
        QTRY_COMPARE(area->text(), QString::fromUtf8("maçã fuji"));
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(campo->text(), QString::fromUtf8("MAÇÃ FUJI"));
        d.repaint();
        Captura(NaTela(d), "palavras-coladas");

        campo->clear();
        if (!area->supportsSelection()) QSKIP("no selection on this display");
        area->setText(QStringLiteral("ovo"), QClipboard::Selection);
        QTRY_COMPARE(area->text(QClipboard::Selection), QStringLiteral("ovo"));
        QTest::mouseClick(campo, Qt::MiddleButton, {}, QPoint(5, 5));
        QCOMPARE(campo->text(), QStringLiteral("OVO"));
    }
};

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    TesteTelaReal teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_telareal.moc"
