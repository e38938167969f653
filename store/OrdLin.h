#pragma once
// The line list's sort: views of single-byte lines put in a Colacao's order, equal lines by
// address, and on request each line's key taken and checked on the way.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "Colacao.h"

namespace zavo {

// How many bytes, from its start, make a line's key.
using TTamanhoChave = std::size_t (*)(std::string_view linha);
// How far a sort has gone, reported from the calling thread: the share done, in thousandths,
// each report higher than the one before.
using TAvanco = std::function<void(int milesimos)>;

// A sort that also takes the keys: what it is asked, and what it gives back (each key's size in
// the new order, and whether the keys strictly increase, when `feito`: else the sort took no
// items).
struct TPedidoChaves {
    TTamanhoChave tamanho;
    const TAvanco* avanco = nullptr;
    std::vector<std::uint32_t> tamanhos;
    bool feito = false;
    bool crescentes = false;
};

// True when no line comes after the next under the comparison.
bool EmOrdem(const Colacao& c, const std::vector<std::string_view>& linhas);

// Puts the views in the comparison's order, equal lines by address (in a loaded table, file
// order); lines in order already are sorted again, so callers ask EmOrdem first. With `pedido`,
// the keys come out of a sort on prefixes, which reports to pedido->avanco as it goes.
void OrdenaLinhas(const Colacao& c, std::vector<std::string_view>& linhas, TPedidoChaves* pedido);

// The key of each sorted line, in their order, into `chaves`, from what the sort took for
// `pedido` (else read from the lines): true when they strictly increase; false at the first that
// does not (then `chaves` holds nothing of use).
bool TomaChaves(const Colacao& c, const std::vector<std::string_view>& linhas, TPedidoChaves& pedido,
                std::vector<std::string_view>& chaves);

// Sorted lines with only the first of each run of equal ones left.
void TiraIguais(const Colacao& c, std::vector<std::string_view>& linhas);

}  // namespace zavo
