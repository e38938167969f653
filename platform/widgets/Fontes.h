#pragma once
// Fonts of the dialogs.
#include <QFont>

namespace zavo {

// "MS Sans Serif" at a character height in pixels. Where the system lacks it, the font with its
// widths (Arial's metrics, which fontconfig gives as Liberation Sans): a wider stand-in would
// cut the text of the dialogs' fixed-size labels.
QFont FonteMsSansSerif(int pixels, bool negrito);

}  // namespace zavo
