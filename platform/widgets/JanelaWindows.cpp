#include "JanelaX11.h"

#include <windows.h>

#include <QWidget>

namespace zavo {

// Windows' form: the same border through the native window's styles. Qt gives every top-level
// window a sizing frame and a maximise box unless told otherwise before the window is made.
void BordaFixaX11(QWidget& janela, bool icones) {
    HWND h = reinterpret_cast<HWND>(janela.winId());
    LONG_PTR estilo = ::GetWindowLongPtrW(h, GWL_STYLE);
    estilo &= ~static_cast<LONG_PTR>(WS_THICKFRAME | WS_MAXIMIZEBOX);
    if (icones)
        estilo |= WS_SYSMENU | WS_MINIMIZEBOX;
    else
        estilo &= ~static_cast<LONG_PTR>(WS_SYSMENU | WS_MINIMIZEBOX);
    ::SetWindowLongPtrW(h, GWL_STYLE, estilo);
    ::SetWindowPos(h, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// Windows paints what a window asks for without a connection's buffer in between.
void DescarregaX11() {}

}  // namespace zavo
