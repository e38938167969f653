/*
 * Creates a field's label whose mnemonic focuses the field, and names the field from the label's
 * text, so "&Grupo:" gives "Grupo".
 */
#include "Rotulo.h"

namespace zavo {

QLabel* RotuloDoCampo(const QString& texto, QWidget* campo, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setBuddy(campo);
    QString nome = texto;
    nome.remove(QLatin1Char('&'));
    if (nome.endsWith(QLatin1Char(':'))) nome.chop(1);
    campo->setAccessibleName(nome);
    return l;
}

}  // namespace zavo
