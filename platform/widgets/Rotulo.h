#pragma once
// A field's label: its mnemonic takes the field, and screen readers read the field by its name.
#include <QLabel>

namespace zavo {

// A label of `pai` for `campo` ("&Grupo:"); the field is named after it, without the '&' and the
// colon (on Linux a combo box is named by its choice, and the label reaches it as its relation).
QLabel* RotuloDoCampo(const QString& texto, QWidget* campo, QWidget* pai);

}  // namespace zavo
