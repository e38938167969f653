#pragma once
// What the window system reads from a window beyond Qt's own settings.
class QWidget;

namespace zavo {

// A fixed, single border with no resize handles and no maximise; with `icones`, the system
// menu, minimise and close, otherwise a title alone. Qt always offers resizing (X11's Motif
// hints, Windows' window styles). Only on the platform whose native window it is (xcb, windows);
// elsewhere this does nothing. Call it once the native window exists and before it is mapped
// (the window's showEvent).
void BordaFixa(QWidget& janela, bool icones);

// Sends what is queued for the X server now. Painting while the event loop does not run (a long
// loop's progress) stays in the connection's buffer otherwise, and the display never shows it.
void Descarrega();

}  // namespace zavo
