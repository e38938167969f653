#pragma once
// What X11 window managers read from a window beyond Qt's own settings.
class QWidget;

namespace zavo {

// A fixed, single border with no resize handles and no maximise; with `icones`, the system
// menu, minimise and close, otherwise a title alone. Qt always offers resizing in the Motif
// hints. On Windows, the native window's styles; elsewhere this does nothing. Call it once the native window
// exists and before it is mapped (the window's showEvent).
void BordaFixaX11(QWidget& janela, bool icones);

// Sends what is queued for the X server now. Painting while the event loop does not run (a long
// loop's progress) stays in the connection's buffer otherwise, and the display never shows it.
void DescarregaX11();

}  // namespace zavo
