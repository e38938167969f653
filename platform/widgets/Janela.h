#pragma once
// Small helpers shared by the windows.
class QMenuBar;
class QWidget;

namespace zavo {

// Moves a window so that it stands in the middle of its screen's available area.
void CentraNaTela(QWidget* janela);

// Makes the menu bar show the item that the keyboard (Alt and the arrows) or the pointer is on,
// drawn as the style draws an item whose menu is open. The captions, their order and the bar's
// size stay as they are.
void RealcaItemAtivo(QMenuBar* barra);

// A window's menu bar as every window of the program has it: named "MainMenu1", drawn in the
// window (never handed to the desktop), in the system's menu font whatever the window's own
// font, its active item shown (RealcaItemAtivo).
void PreparaBarraMenu(QMenuBar* barra);

}  // namespace zavo
