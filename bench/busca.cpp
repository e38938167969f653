// The meal window's food finder timed inside a fresh process: `zavo-busca FOLDER TEXT...` loads
// the table (not timed), prepares the finder, then looks for each text as the window does on a
// key (the first 50 matches), printing milliseconds for the preparation and for each search,
// the first one on cold caches. bench/busca.sh runs it.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "CodPag.h"
#include "Refeicao.h"
#include "Tabela.h"

namespace {

using Relogio = std::chrono::steady_clock;

double Ms(Relogio::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: zavo-busca PASTA TEXTO...\n");
        return 2;
    }
    try {
        zavo::TTabela t;
        t.PasDad = std::string(argv[1]) + "/";
        zavo::CarregaTabela(t, nullptr);
        auto inicio = Relogio::now();
        const zavo::TBuscaAlimento busca(t);
        std::printf("prepara\t%.2f\n", Ms(Relogio::now() - inicio));
        for (int k = 2; k < argc; ++k) {
            std::size_t total = 0;
            inicio = Relogio::now();
            const auto linhas = busca.PorPalavras(zavo::Utf8ParaCp1252(argv[k]), 50, &total);
            std::printf("%s\t%.2f\t%zu\n", argv[k], Ms(Relogio::now() - inicio), total);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
