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

}  // namespace zavo
