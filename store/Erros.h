#pragma once
// The program's own failures. Messages are UTF-8 text, shown as they stand by the
// application-wide handler.
#include <stdexcept>
#include <string>

namespace zavo {

class EZavo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "List index out of bounds (%d)"
[[noreturn]] void ErroIndice(int indice);
// "Cannot open file %s"
[[noreturn]] void ErroAbrir(const std::string& caminho);
// "Unable to write to %s"
[[noreturn]] void ErroGravar(const std::string& caminho);
// "Cannot create file %s"
[[noreturn]] void ErroCriar(const std::string& caminho);

}  // namespace zavo
