#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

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
// The bytes written are Debian's: "\n" stays "\n" (no text mode) and the text UTF-8; a console
// shows them as UTF-8 while the tool runs, and gets its own code page back at the end.
UINT paginaDoConsole = 0;

void DevolvePagina() {
    ::SetConsoleOutputCP(paginaDoConsole);
}

void PreparaSaidas() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    paginaDoConsole = ::GetConsoleOutputCP();
    if (paginaDoConsole != 0 && paginaDoConsole != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit(DevolvePagina);
}

// A console, not the NUL device (which _isatty takes for one).
bool Terminal(DWORD qual) {
    DWORD modo = 0;
    return ::GetConsoleMode(::GetStdHandle(qual), &modo) != 0;
}

// The arguments as typed, in UTF-8: argv holds them in the ANSI code page, which has no room for
// every name (a folder "C:\Users\João" under a Greek one).
std::vector<std::string> ArgumentosUtf8() {
    int n = 0;
    LPWSTR* largos = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    std::vector<std::string> args;
    for (int i = 0; largos && i < n; ++i) args.push_back(zavo::sisarq::Utf8(largos[i]));
    ::LocalFree(largos);
    return args;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    zavo::AjustaAlocacao();
    try {
#if defined(_WIN32)
        PreparaSaidas();
        zavo::DefineTerminais(Terminal(STD_OUTPUT_HANDLE), Terminal(STD_ERROR_HANDLE));
        std::vector<std::string> args = ArgumentosUtf8();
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
