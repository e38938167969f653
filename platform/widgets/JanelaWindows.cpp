#include "JanelaNativa.h"

#include <windows.h>

#include <QGuiApplication>
#include <QWidget>

namespace zavo {

// Windows' form: the same border through the native window's styles. Qt gives every top-level
// window a sizing frame and a maximise box unless told otherwise before the window is made.
void BordaFixa(QWidget& janela, bool icones) {
    // Another platform's window id (offscreen's is a counter) is no HWND of ours: changing the
    // window it happens to name would wait on another process.
    if (QGuiApplication::platformName() != QLatin1String("windows")) return;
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
void Descarrega() {}

}  // namespace zavo
