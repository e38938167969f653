#include "Fontes.h"

#include <QFontDatabase>

namespace zavo {

QFont FonteMsSansSerif(int pixels, bool negrito) {
    static const QString familia = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                                       ? QStringLiteral("MS Sans Serif")
                                       : QStringLiteral("Arial");
    QFont f(familia);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

}  // namespace zavo
