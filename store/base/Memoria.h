#pragma once
// Large byte buffers for whole tables. A 4 KB page fault costs about as much as a 2 MB one (tens
// of microseconds on a virtual machine), so big buffers get pages of their own, advised to be
// huge, and are never zero-filled before they are written: a table of 126 MB then costs some 60
// faults instead of 31,000 (on Windows pages of their own too, of 4 KB). Where the system maps no
// pages, every buffer comes from malloc: the plain form, built everywhere so that the tests run
// both.
#include <cstddef>
#include <vector>

namespace zavo {

#if defined(__unix__) || defined(__APPLE__) || defined(_WIN32)
inline constexpr bool kMapeiaPaginas = true;
#else
inline constexpr bool kMapeiaPaginas = false;
#endif

// `Mapeia`: big buffers get pages of their own; else all come from malloc.
template <bool Mapeia>
class TMemoriaDe {
public:
    TMemoriaDe() = default;
    // Room for `capacidade` bytes, none of them in use yet. std::bad_alloc when it cannot be had.
    explicit TMemoriaDe(std::size_t capacidade);
    ~TMemoriaDe();
    TMemoriaDe(TMemoriaDe&& outra) noexcept;
    TMemoriaDe& operator=(TMemoriaDe&& outra) noexcept;
    TMemoriaDe(const TMemoriaDe&) = delete;
    TMemoriaDe& operator=(const TMemoriaDe&) = delete;

    char* data() { return dados_; }
    const char* data() const { return dados_; }
    std::size_t size() const { return tamanho_; }
    std::size_t capacity() const { return capacidade_; }

    // Grows the room to at least `capacidade`, keeping the bytes in use (the buffer may move).
    void Reserva(std::size_t capacidade);
    // Sets how many bytes are in use (at most the capacity); bytes never written are unspecified.
    void DefineTamanho(std::size_t tamanho);

private:
    char* dados_ = nullptr;
    std::size_t tamanho_ = 0;
    std::size_t capacidade_ = 0;
    bool mapeada_ = false;  // pages of its own (else from malloc)

    void Libera() noexcept;
};

extern template class TMemoriaDe<false>;
#if defined(__unix__) || defined(__APPLE__) || defined(_WIN32)
extern template class TMemoriaDe<true>;
#endif

using TMemoria = TMemoriaDe<kMapeiaPaginas>;

// Advises the kernel to back [p, p + bytes) with huge pages where whole ones fit. Meant for a big
// allocation not yet written (a vector just reserved): its pages then fault in 2 MB at a time.
void AconselhaGrande(const void* p, std::size_t bytes);

// For a process that loads whole tables: big vectors come from the heap, and freed ones stay
// there for the next (a vector of views freed by the sort serves the keys), instead of being
// handed back to the system and faulted in, page by page, once more. Called once, at start.
void AjustaAlocacao();

// Room for the passes of a sort, lent by the process and handed back when it ends: a column
// sorted again, or the next one, writes to pages already faulted in rather than fresh ones the
// kernel must clear first (at a million foods that clearing cost as much as the sort). The
// largest room handed back is kept for the next; bytes never written are unspecified.
class TRascunho {
public:
    explicit TRascunho(std::size_t bytes);
    ~TRascunho();
    TRascunho(const TRascunho&) = delete;
    TRascunho& operator=(const TRascunho&) = delete;

    char* data() { return memoria_.data(); }

private:
    TMemoria memoria_;
};

// reserve() with that advice.
template <typename T>
void ReservaGrande(std::vector<T>& v, std::size_t n) {
    v.reserve(n);
    AconselhaGrande(v.data(), v.capacity() * sizeof(T));
}

}  // namespace zavo
