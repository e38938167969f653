#pragma once
// The program's own modal message boxes. Tests answer them by finding the active modal widget
// (object names "MensagemInfo" and "ConfirmaSimNao").
#include <QString>

namespace zavo {

// Information, one "OK" button; titled with the application's name.
void MensagemInfo(const QString& texto);
// Caption "Confirm", question icon, Qt's standard "&Yes" and "&No" buttons (in the user's
// language where Qt's translations are loaded); true only for "&Yes".
bool ConfirmaSimNao(const QString& texto);

}  // namespace zavo
