// One load of a table, timed inside a fresh process: `zavo-carrega FOLDER` prints the wall time
// of CarIng alone, without the process's start and exit around it. bench/processos.sh runs it.
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "DBUnit.h"
#include "LisLin.h"
#include "base/Memoria.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: zavo-carrega PASTA\n");
        return 2;
    }
    zavo::AjustaAlocacao();
    try {
        std::unique_ptr<zavo::TLisLin> LisIng, ChaIng;
        const auto ini = std::chrono::steady_clock::now();
        zavo::CarIng(std::string(argv[1]) + "/ArqIng.dad", LisIng, ChaIng, nullptr);
        const auto fim = std::chrono::steady_clock::now();
        std::printf("%.1f ms, %d foods\n", std::chrono::duration<double, std::milli>(fim - ini).count(), LisIng->Count());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zavo-carrega: %s\n", e.what());
        return 1;
    }
}
