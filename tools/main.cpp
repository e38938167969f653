#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#else
#include <unistd.h>
#endif

#include <exception>
#include <iostream>

#include "Comandos.h"
#include "Comum.h"
#include "base/Memoria.h"
#if defined(_WIN32)
#include "base/SisArq.h"
#endif

namespace {

#if defined(_WIN32)
// The bytes written are Debian's: "\n" stays "\n" (no text mode) and the text UTF-8, which a
// console shows as such.
void PreparaSaidas() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    zavo::sisarq::ConsoleEmUtf8();
}

// A console, not the NUL device (which _isatty takes for one).
bool Terminal(DWORD qual) {
    DWORD modo = 0;
    return ::GetConsoleMode(::GetStdHandle(qual), &modo) != 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    zavo::AjustaAlocacao();
    try {
#if defined(_WIN32)
        PreparaSaidas();
        zavo::DefineTerminais(Terminal(STD_OUTPUT_HANDLE), Terminal(STD_ERROR_HANDLE));
        std::vector<std::string> args = zavo::sisarq::ArgumentosDoProcesso();
        std::vector<char*> ponteiros;
        for (std::string& a : args) ponteiros.push_back(a.data());
        ponteiros.push_back(nullptr);
        if (!args.empty()) {
            argc = static_cast<int>(args.size());
            argv = ponteiros.data();
        }
#else
        zavo::DefineTerminais(::isatty(1) == 1, ::isatty(2) == 1);
#endif
        return zavo::Executa(argc, argv, std::cout, std::cerr);
    } catch (...) {
        // Executa handles its own failures; this is the last guard.
        std::cerr << "zavo-dados: erro inesperado\n";
        return zavo::kSaidaErro;
    }
}
