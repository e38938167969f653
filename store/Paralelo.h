#pragma once
// Work over a large range in two halves, the second on a helper thread. The first half runs on
// the calling thread, so it alone may report progress; small ranges stay on the calling thread.
#include <cstddef>
#include <exception>
#include <thread>

namespace zavo {

// Below this many items a thread costs more than it saves.
inline constexpr std::size_t kMinimoParalelo = std::size_t{1} << 16;

// trabalho(inicio, fim, aqui): `aqui` is true for the part run on the calling thread.
template <typename F>
void EmDuasMetades(std::size_t n, F&& trabalho) {
    if (n < kMinimoParalelo || std::thread::hardware_concurrency() < 2) {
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

}  // namespace zavo
