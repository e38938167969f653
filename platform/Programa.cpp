#include "Programa.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "DBUnit.h"
#include "Texto.h"

namespace zavo {

namespace {

std::string& Escolhida() {
    static std::string pasta;
    return pasta;
}

}  // namespace

void EscolhePastaDados(const std::string& pasta) {
    Escolhida() = pasta;
}

const std::string& PastaDadosEscolhida() {
    return Escolhida();
}

void DefinePastasDoPrograma() {
    QString exe = QCoreApplication::applicationFilePath();
    const QString real = QFileInfo(exe).canonicalFilePath();
    if (!real.isEmpty()) exe = real;
    DefinePastas(CaminhoDeQString(exe), Escolhida());
}

}  // namespace zavo
