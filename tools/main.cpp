#include <iostream>

#include "Comandos.h"
#include "Comum.h"

int main(int argc, char** argv) {
    try {
        return zavo::Executa(argc, argv, std::cout, std::cerr);
    } catch (...) {
        // Executa handles its own failures; this is the last guard.
        std::cerr << "zavo-dados: erro inesperado\n";
        return zavo::kSaidaErro;
    }
}
