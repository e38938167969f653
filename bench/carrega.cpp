// One load of a table, timed inside a fresh process: `zavo-carrega FOLDER [--progresso|--tempos]`
// prints the wall time of CarIng alone, without the process's start and exit around it. With
// --progresso the load reports to a progress object that keeps the positions as the program's
// window does (without drawing them) and the longest time the bar stood still; --tempos also
// prints each move, position and milliseconds since the bar was shown. bench/processos.sh runs it.
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DBUnit.h"
#include "LisLin.h"
#include "base/Memoria.h"

namespace {

using Relogio = std::chrono::steady_clock;

double Ms(Relogio::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// What a load reports, kept as a window would keep it: the last position, how many moves, when
// each came (the longest wait between two moves is how long the bar stood still).
struct TProgressoMudo : zavo::Progresso {
    int posicao = -1;
    long movimentos = 0;
    Relogio::time_point inicio = Relogio::now();
    std::vector<std::pair<int, Relogio::time_point>> quando;
    void Maximo(int) override {}
    void Mostra() override { inicio = Relogio::now(); }
    void Posicao(int p) override {
        if (p == posicao) return;
        posicao = p;
        ++movimentos;
        quando.emplace_back(p, Relogio::now());
    }
    void Fecha() override {}
};

}  // namespace

int main(int argc, char** argv) {
    const std::string opcao = argc == 3 ? argv[2] : "";
    const bool comProgresso = opcao == "--progresso" || opcao == "--tempos";
    if (argc != 2 && !comProgresso) {
        std::fprintf(stderr, "uso: zavo-carrega PASTA [--progresso | --tempos]\n");
        return 2;
    }
    zavo::AjustaAlocacao();
    try {
        std::unique_ptr<zavo::TLisLin> LisIng, ChaIng;
        const auto ini = Relogio::now();
        TProgressoMudo progresso;
        zavo::CarIng(std::string(argv[1]) + "/ArqIng.dad", LisIng, ChaIng, comProgresso ? &progresso : nullptr);
        const auto fim = Relogio::now();
        std::printf("%.1f ms, %d foods", Ms(fim - ini), LisIng->Count());
        if (comProgresso && !progresso.quando.empty()) {
            // The longest stretch without a move, the end of the load counting as one.
            double parada = 0;
            int em = -1;
            auto antes = progresso.inicio;
            progresso.quando.emplace_back(-1, fim);
            for (const auto& [p, t] : progresso.quando) {
                if (Ms(t - antes) > parada) {
                    parada = Ms(t - antes);
                    em = p;
                }
                antes = t;
            }
            progresso.quando.pop_back();
            std::printf(", bar at %d after %ld moves, shown for %.1f ms; longest still: %.1f ms, before %s %d",
                        progresso.posicao, progresso.movimentos, Ms(fim - progresso.inicio), parada,
                        em < 0 ? "the end, at" : "position", em < 0 ? progresso.posicao : em);
        }
        std::printf("\n");
        if (opcao == "--tempos")
            for (const auto& [p, t] : progresso.quando) std::printf("%d %.1f\n", p, Ms(t - progresso.inicio));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zavo-carrega: %s\n", e.what());
        return 1;
    }
}
