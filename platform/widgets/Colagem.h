#pragma once
// Fields that put pasted text in by their own rules: every road a paste takes in a line edit
// (the shortcut, the context menu, X11's middle button) led to one handler.
#include <functional>

class QLineEdit;
class QKeyEvent;
class QMenu;
class QMouseEvent;

namespace zavo {

// `cola(selecao)` pastes the clipboard (false) or X11's selection (true).
using TCola = std::function<void(bool selecao)>;

// The key is the paste shortcut: `cola` ran. False for any other key.
bool ColaPorTecla(QKeyEvent* evento, const TCola& cola);
// The standard context menu's paste made to run `cola`.
void DesviaColarDoMenu(QMenu* menu, const TCola& cola);
// X11's middle-button paste: the caret goes to the click and `cola(true)` runs. False when the
// event is not that.
bool ColaPeloBotaoDoMeio(QLineEdit* campo, QMouseEvent* evento, const TCola& cola);

}  // namespace zavo
