/*
 * Builds the dialogs' font at a pixel size. The program's own fonts are loaded first, so that the
 * family check, made once, sees them.
 */
#include "Fontes.h"

#include <QFontDatabase>

#include "CanvasQt.h"

namespace zavo {

QFont FonteMsSansSerif(int pixels, bool negrito) {
    FontesDoPrograma();
    static const QString familia = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                                       ? QStringLiteral("MS Sans Serif")
                                       : QStringLiteral("Arial");
    QFont f(familia);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

}  // namespace zavo
