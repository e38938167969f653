#include "JanelaNativa.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zavo {

namespace {

// The Motif window manager hints, as window managers read them.
struct TDicasMotif {
    std::uint32_t flags;
    std::uint32_t functions;
    std::uint32_t decorations;
    std::int32_t inputMode;
    std::uint32_t status;
};
constexpr std::uint32_t kDicasFuncoes = 1, kDicasDecoracoes = 2;
constexpr std::uint32_t kFuncMover = 4, kFuncMinimizar = 8, kFuncFechar = 32;
constexpr std::uint32_t kDecBorda = 2, kDecTitulo = 8, kDecMenu = 16, kDecMinimizar = 32;

xcb_atom_t Atomo(xcb_connection_t* c, const char* nome) {
    const xcb_intern_atom_cookie_t pedido = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nome)), nome);
    xcb_intern_atom_reply_t* resposta = xcb_intern_atom_reply(c, pedido, nullptr);
    if (!resposta) return XCB_ATOM_NONE;
    const xcb_atom_t a = resposta->atom;
    std::free(resposta);
    return a;
}

// The application's connection to the X server; null on other platforms.
xcb_connection_t* ConexaoX11() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

void BordaFixa(QWidget& janela, bool icones) {
    xcb_connection_t* c = ConexaoX11();
    if (!c) return;
    // Asked once: an atom lasts as long as the server, and each asking waits for its answer.
    static const xcb_atom_t atomo = Atomo(c, "_MOTIF_WM_HINTS");
    if (atomo == XCB_ATOM_NONE) return;
    const TDicasMotif dicas{kDicasFuncoes | kDicasDecoracoes,
                            icones ? kFuncMover | kFuncMinimizar | kFuncFechar : kFuncMover,
                            icones ? kDecBorda | kDecTitulo | kDecMenu | kDecMinimizar : kDecBorda | kDecTitulo, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(janela.winId()), atomo, atomo, 32,
                        sizeof(dicas) / 4, &dicas);
    xcb_flush(c);
}

void Descarrega() {
    if (xcb_connection_t* c = ConexaoX11()) xcb_flush(c);
}

}  // namespace zavo
