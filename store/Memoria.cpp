#include "Memoria.h"

#include <malloc.h>
#include <sys/mman.h>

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

}  // namespace

void AconselhaGrande(const void* p, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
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
#ifdef M_MMAP_THRESHOLD
    // The most glibc lets a program set; bigger blocks are mapped (and given huge pages) anyway.
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

TMemoria::TMemoria(std::size_t capacidade) {
    Reserva(capacidade);
}

TMemoria::~TMemoria() {
    Libera();
}

TMemoria::TMemoria(TMemoria&& outra) noexcept
    : dados_(std::exchange(outra.dados_, nullptr)),
      tamanho_(std::exchange(outra.tamanho_, 0)),
      capacidade_(std::exchange(outra.capacidade_, 0)),
      mapeada_(std::exchange(outra.mapeada_, false)) {}

TMemoria& TMemoria::operator=(TMemoria&& outra) noexcept {
    if (this != &outra) {
        Libera();
        dados_ = std::exchange(outra.dados_, nullptr);
        tamanho_ = std::exchange(outra.tamanho_, 0);
        capacidade_ = std::exchange(outra.capacidade_, 0);
        mapeada_ = std::exchange(outra.mapeada_, false);
    }
    return *this;
}

void TMemoria::Libera() noexcept {
    if (mapeada_)
        ::munmap(dados_, capacidade_);
    else
        std::free(dados_);
    dados_ = nullptr;
    tamanho_ = capacidade_ = 0;
    mapeada_ = false;
}

void TMemoria::Reserva(std::size_t capacidade) {
    if (capacidade <= capacidade_) return;
    if (capacidade < kMinimoMapeada) {
        void* p = std::realloc(dados_, capacidade);
        if (!p) throw std::bad_alloc();
        dados_ = static_cast<char*>(p);
        capacidade_ = capacidade;
        return;
    }
    // Whole huge pages: the last one is not left half of small pages.
    const std::size_t nova = Arredonda(capacidade, kHuge);
    // Room aligned to a huge page: map one more and trim the ends.
    void* p = ::mmap(nullptr, nova + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto ini = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t alinhado = Arredonda(ini, kHuge);
    if (alinhado > ini) ::munmap(p, alinhado - ini);
    const std::size_t resto = ini + nova + kHuge - (alinhado + nova);
    if (resto > 0) ::munmap(reinterpret_cast<void*>(alinhado + nova), resto);
    char* d = reinterpret_cast<char*>(alinhado);
    AconselhaGrande(d, nova);
    if (tamanho_ > 0) std::memcpy(d, dados_, tamanho_);
    const std::size_t tamanho = tamanho_;
    Libera();
    dados_ = d;
    tamanho_ = tamanho;
    capacidade_ = nova;
    mapeada_ = true;
}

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

void TMemoria::DefineTamanho(std::size_t tamanho) {
    if (tamanho > capacidade_) Reserva(tamanho);
    tamanho_ = tamanho;
}

}  // namespace zavo
