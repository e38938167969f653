/*
 * Each helper builds its fixed English message around the given index or path and throws it as
 * EZavo, so none of them returns.
 */
#include "Erros.h"

namespace zavo {

void ErroIndice(int indice) {
    throw EZavo("List index out of bounds (" + std::to_string(indice) + ")");
}
void ErroAbrir(const std::string& caminho) {
    throw EZavo("Cannot open file " + caminho);
}
void ErroGravar(const std::string& caminho) {
    throw EZavo("Unable to write to " + caminho);
}
void ErroCriar(const std::string& caminho) {
    throw EZavo("Cannot create file " + caminho);
}

}  // namespace zavo
