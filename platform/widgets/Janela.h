#pragma once
// Small helpers shared by the windows.
class QWidget;

namespace zavo {

// Moves a window so that it stands in the middle of its screen's available area.
void CentraNaTela(QWidget* janela);

}  // namespace zavo
