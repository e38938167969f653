#pragma once
// Work over a large range in two halves, the second on a helper thread. The first half runs on
// the calling thread, so it alone may report progress; small ranges stay on the calling thread.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace zavo {

// Below this many items a thread costs more than it saves.
inline constexpr std::size_t kMinimoParalelo = std::size_t{1} << 16;

// Whether a second core is there to help; asked of the system once (each asking reads a file).
inline bool DoisNucleos() {
    static const bool dois = std::thread::hardware_concurrency() >= 2;
    return dois;
}

// trabalho(inicio, fim, aqui): `aqui` is true for the part run on the calling thread.
template <typename F>
void EmDuasMetades(std::size_t n, F&& trabalho) {
    if (n < kMinimoParalelo || !DoisNucleos()) {
        trabalho(std::size_t{0}, n, true);
        return;
    }
    const std::size_t meio = n / 2;
    std::exception_ptr erro;
    std::thread ajudante([&] {
        try {
            trabalho(meio, n, false);
        } catch (...) {
            erro = std::current_exception();
        }
    });
    try {
        trabalho(std::size_t{0}, meio, true);
    } catch (...) {
        ajudante.join();
        throw;
    }
    ajudante.join();
    if (erro) std::rethrow_exception(erro);
}

// Each thread's own value, on a cache line of its own: two threads writing values that share a
// line pass it back and forth between the cores at every write.
template <typename T>
struct alignas(64) TDaLinha {
    T valor;
};

// Runs a() on the calling thread and b() on a helper, at once; an exception from either is
// thrown here once both have ended.
template <typename A, typename B>
void AoMesmoTempo(A&& a, B&& b) {
    EmDuasMetades(kMinimoParalelo, [&](std::size_t, std::size_t, bool aqui) {
        if (aqui)
            a();
        else
            b();
    });
}

// trabalho(inicio, fim, aqui) over blocks of the range taken in turn by the calling thread
// (`aqui` true) and a helper: when the other core is busy the helper takes fewer blocks, instead
// of the whole range waiting for its half. For work whose items are independent and whose order
// does not matter.
template <typename F>
void EmBlocos(std::size_t n, std::size_t bloco, F&& trabalho) {
    if (n < kMinimoParalelo || !DoisNucleos()) {
        trabalho(std::size_t{0}, n, true);
        return;
    }
    std::atomic<std::size_t> proximo{0};
    const auto trabalha = [&](bool aqui) {
        for (std::size_t ini; (ini = proximo.fetch_add(bloco)) < n;) trabalho(ini, std::min(n, ini + bloco), aqui);
    };
    std::exception_ptr erro;
    std::thread ajudante([&] {
        try {
            trabalha(false);
        } catch (...) {
            erro = std::current_exception();
        }
    });
    try {
        trabalha(true);
    } catch (...) {
        proximo = n;
        ajudante.join();
        throw;
    }
    ajudante.join();
    if (erro) std::rethrow_exception(erro);
}

// The most threads a work of parts takes: a few, so that a machine of many cores is not taken
// whole by one import; what the work gives does not depend on how many there are.
inline constexpr unsigned kMaximoLinhasDeExecucao = 4;

// trabalho(k) for each part k of `partes`, taken in turn by the calling thread and up to three
// helpers (no more than the cores). Each part must write only what is its own.
template <typename F>
void EmPartes(std::size_t partes, F&& trabalho) {
    static const unsigned nucleos = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t ajudantes = std::min<std::size_t>({partes, nucleos, kMaximoLinhasDeExecucao}) - (partes ? 1 : 0);
    std::atomic<std::size_t> proxima{0};
    std::atomic<bool> parar{false};
    const auto trabalha = [&] {
        for (std::size_t k; !parar && (k = proxima.fetch_add(1)) < partes;) trabalho(k);
    };
    std::vector<std::thread> linhas;
    std::vector<std::exception_ptr> erros(ajudantes);
    for (std::size_t t = 0; t < ajudantes; ++t) {
        try {
            linhas.emplace_back([&, t] {
                try {
                    trabalha();
                } catch (...) {
                    erros[t] = std::current_exception();
                    parar = true;
                }
            });
        } catch (const std::system_error&) {
            break;  // no thread to be had: the others take its parts
        }
    }
    std::exception_ptr erro;
    try {
        trabalha();
    } catch (...) {
        erro = std::current_exception();
        parar = true;
    }
    for (std::thread& l : linhas) l.join();
    for (const std::exception_ptr& e : erros)
        if (!erro) erro = e;
    if (erro) std::rethrow_exception(erro);
}

// Progress of a range worked in two parts at once, reported from the calling thread alone, which
// works items [0, fimAqui) of n (EmDuasMetades: the first half). While it works item i of its
// part, the helper is about as far into the other part, so the same share of the whole counts as
// reached: every item of the range gets its position, in order, up to the last. `posicao`
// receives item numbers of the whole range.
template <typename P>
void ProgressoDaMetade(std::size_t i, std::size_t fimAqui, std::size_t n, P&& posicao) {
    if (fimAqui == n) {  // all on this thread
        posicao(i);
        return;
    }
    const std::size_t ate = i + 1 == fimAqui ? n : (i + 1) * n / fimAqui;
    for (std::size_t k = i * n / fimAqui; k < ate; ++k) posicao(k);
}

}  // namespace zavo
