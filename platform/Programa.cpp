/*
 * Finds the executable's real path by following links, falling back to the path Qt reports when
 * that fails, and gives it with the data folder to DefinePastas.
 */
#include "Programa.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "DBUnit.h"
#include "Texto.h"

namespace zavo {

void DefinePastasDoPrograma(const std::string& pastaDados) {
    QString exe = QCoreApplication::applicationFilePath();
    const QString real = QFileInfo(exe).canonicalFilePath();
    if (!real.isEmpty()) exe = real;
    DefinePastas(CaminhoDeQString(exe), pastaDados);
}

}  // namespace zavo
