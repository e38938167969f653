// Reading bytes into a line list, sorting it and searching it.
#include "LisLin.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zavo;
    TLisLin lista;
    // Loaded lines never keep CR, LF or zero bytes. The view of three characters is needed so that
    // the zero is part of the set.
    lista.LoadFromBytes(std::string(reinterpret_cast<const char*>(dados), tamanho));
    for (int i = 0; i < lista.Count(); ++i)
        if (lista[i].find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) __builtin_trap();
    const int n = lista.Count();
    // Turning sorting on must keep every line, duplicates included, in order under the list's own
    // comparison.
    lista.SetSorted(true);
    if (lista.Count() != n) __builtin_trap();
    for (int i = 0; i + 1 < lista.Count(); ++i)
        if (lista.Col().Compara(lista[i], lista[i + 1]) > 0) __builtin_trap();
    for (int i = 0; i < lista.Count(); ++i) {
        // Each line must be found at an index whose line compares equal, which need not be i
        // itself when equal lines repeat.
        int k = -1;
        if (!lista.Find(lista[i], k) || lista.Col().Compara(lista[k], lista[i]) != 0) __builtin_trap();
    }
    TLisLin ordenada;
    ordenada.SetSorted(true);
    // AddDe into a sorted list must leave lines strictly increasing, so lines equal under the
    // comparison end up there once.
    for (int i = 0; i < lista.Count(); ++i) ordenada.AddDe(lista, lista[i]);
    for (int i = 0; i + 1 < ordenada.Count(); ++i)
        if (ordenada.Col().Compara(ordenada[i], ordenada[i + 1]) >= 0) __builtin_trap();
    return 0;
}
