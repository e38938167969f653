// The line cipher: deciphering never fails, keeps the length, and enciphering undoes it.
#include "CriUnit.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zavo;
    fuzz::Leitor l(dados, tamanho);
    const int indice = l.Inteiro() & 0x7FFFFFFF;
    const std::string_view linha = l.Resto();
    const std::string plana = DecLin(indice, linha);
    if (plana.size() != linha.size()) __builtin_trap();
    if (CifLin(indice, plana) != linha) __builtin_trap();
    std::string copia(linha);
    DecLinNoLugar(indice, copia.data(), copia.size());
    if (copia != plana) __builtin_trap();
    return 0;
}
