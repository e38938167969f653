#pragma once
// The program's own failures. Messages are UTF-8 text, shown as they stand by the
// application-wide handler.
#include <stdexcept>
#include <string>

namespace zavo {

// A problem in a text the user gave (a meal file, a CSV): its line (from 1; 0 for the text as a
// whole) and what is wrong.
struct TProblemaDados {
    int Linha;
    std::string Texto;  // UTF-8
};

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
