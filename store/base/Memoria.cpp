#include "base/Memoria.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(_WIN32)
#include <windows.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace zavo {

namespace {

constexpr std::size_t kHuge = std::size_t{2} << 20;
// Below this a buffer comes from malloc: small lists (and the tests' tables) stay where the
// sanitizers watch them.
constexpr std::size_t kMinimoMapeada = std::size_t{1} << 20;

std::size_t Arredonda(std::size_t n, std::size_t passo) {
    return (n + passo - 1) / passo * passo;
}

#if defined(__unix__) || defined(__APPLE__)
// `bytes` (whole huge pages) of pages of their own, aligned to a huge page: one more is mapped
// and the ends trimmed. std::bad_alloc when refused.
char* MapeiaAlinhada(std::size_t bytes) {
    void* p =
        ::mmap(nullptr, bytes + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto ini = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t alinhado = Arredonda(ini, kHuge);
    if (alinhado > ini) ::munmap(p, alinhado - ini);
    const std::size_t resto = ini + bytes + kHuge - (alinhado + bytes);
    if (resto > 0) ::munmap(reinterpret_cast<void*>(alinhado + bytes), resto);
    char* d = reinterpret_cast<char*>(alinhado);
    AconselhaGrande(d, bytes);
    return d;
}

void Desmapeia(char* p, std::size_t bytes) {
    ::munmap(p, bytes);
}
#elif defined(_WIN32)
// Committed pages of their own, never touched before they are written (the system zero-fills
// each on its first touch). Huge pages need a privilege a user lacks: 4 KB ones serve.
char* MapeiaAlinhada(std::size_t bytes) {
    void* p = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!p) throw std::bad_alloc();
    return static_cast<char*>(p);
}

void Desmapeia(char* p, std::size_t) {
    ::VirtualFree(p, 0, MEM_RELEASE);
}
#else
[[maybe_unused]] char* MapeiaAlinhada(std::size_t) {
    throw std::bad_alloc();
}
[[maybe_unused]] void Desmapeia(char*, std::size_t) {}
#endif

}  // namespace

void AconselhaGrande(const void* p, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    if (bytes < kHuge) return;
    const auto ini = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t a = Arredonda(ini, kHuge);
    const std::uintptr_t b = (ini + bytes) / kHuge * kHuge;
    // Only advice: a kernel without transparent huge pages refuses it, and 4 KB pages serve.
    if (b > a) ::madvise(reinterpret_cast<void*>(a), b - a, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

void AjustaAlocacao() {
#if defined(M_MMAP_THRESHOLD)
    // The most glibc lets a program set; bigger blocks are mapped (and given huge pages) anyway.
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

template <bool Mapeia>
TMemoriaDe<Mapeia>::TMemoriaDe(std::size_t capacidade) {
    Reserva(capacidade);
}

template <bool Mapeia>
TMemoriaDe<Mapeia>::~TMemoriaDe() {
    Libera();
}

template <bool Mapeia>
TMemoriaDe<Mapeia>::TMemoriaDe(TMemoriaDe&& outra) noexcept
    : dados_(std::exchange(outra.dados_, nullptr)),
      tamanho_(std::exchange(outra.tamanho_, 0)),
      capacidade_(std::exchange(outra.capacidade_, 0)),
      mapeada_(std::exchange(outra.mapeada_, false)) {}

template <bool Mapeia>
TMemoriaDe<Mapeia>& TMemoriaDe<Mapeia>::operator=(TMemoriaDe&& outra) noexcept {
    if (this != &outra) {
        Libera();
        dados_ = std::exchange(outra.dados_, nullptr);
        tamanho_ = std::exchange(outra.tamanho_, 0);
        capacidade_ = std::exchange(outra.capacidade_, 0);
        mapeada_ = std::exchange(outra.mapeada_, false);
    }
    return *this;
}

template <bool Mapeia>
void TMemoriaDe<Mapeia>::Libera() noexcept {
    if constexpr (Mapeia) {
        if (mapeada_) Desmapeia(dados_, capacidade_);
    }
    if (!mapeada_) std::free(dados_);
    dados_ = nullptr;
    tamanho_ = capacidade_ = 0;
    mapeada_ = false;
}

template <bool Mapeia>
void TMemoriaDe<Mapeia>::Reserva(std::size_t capacidade) {
    if (capacidade <= capacidade_) return;
    if (!Mapeia || capacidade < kMinimoMapeada) {
        void* p = std::realloc(dados_, capacidade);
        if (!p) throw std::bad_alloc();
        dados_ = static_cast<char*>(p);
        capacidade_ = capacidade;
        return;
    }
    if constexpr (Mapeia) {
        // Whole huge pages: the last one is not left half of small pages.
        const std::size_t nova = Arredonda(capacidade, kHuge);
        char* d = MapeiaAlinhada(nova);
        if (tamanho_ > 0) std::memcpy(d, dados_, tamanho_);
        const std::size_t tamanho = tamanho_;
        Libera();
        dados_ = d;
        tamanho_ = tamanho;
        capacidade_ = nova;
        mapeada_ = true;
    }
}

template <bool Mapeia>
void TMemoriaDe<Mapeia>::DefineTamanho(std::size_t tamanho) {
    if (tamanho > capacidade_) Reserva(tamanho);
    tamanho_ = tamanho;
}

template class TMemoriaDe<false>;
#if defined(__unix__) || defined(__APPLE__) || defined(_WIN32)
template class TMemoriaDe<true>;
#endif

namespace {

std::mutex guardaRascunho;
TMemoria rascunhoGuardado;

}  // namespace

TRascunho::TRascunho(std::size_t bytes) {
    {
        const std::lock_guard trava(guardaRascunho);
        if (rascunhoGuardado.capacity() >= bytes) memoria_ = std::move(rascunhoGuardado);
    }
    // None kept, or too small: a room of its own (the small one is given up when this is back).
    memoria_.Reserva(bytes);
}

TRascunho::~TRascunho() {
    const std::lock_guard trava(guardaRascunho);
    if (memoria_.capacity() > rascunhoGuardado.capacity()) rascunhoGuardado = std::move(memoria_);
}

}  // namespace zavo
