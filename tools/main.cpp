#include <unistd.h>

#include <exception>
#include <iostream>

#include "Comandos.h"
#include "Comum.h"
#include "base/Memoria.h"

int main(int argc, char** argv) {
    zavo::AjustaAlocacao();
    try {
        zavo::DefineTerminais(::isatty(1) == 1, ::isatty(2) == 1);
        return zavo::Executa(argc, argv, std::cout, std::cerr);
    } catch (...) {
        // Executa handles its own failures; this is the last guard.
        std::cerr << "zavo-dados: erro inesperado\n";
        return zavo::kSaidaErro;
    }
}
