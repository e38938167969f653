// Field access on any line and any field number.
#include "EstDadUnit.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zavo;
    // Two integers come from the front of the input, a field number n and a line index i. The rest
    // is the line.
    fuzz::Leitor l(dados, tamanho);
    const int n = l.Inteiro();
    const int i = l.Inteiro();
    const std::string_view linha = l.Resto();
    const std::string_view campo = CamTex(n, linha);
    // The field is a piece of the line that never holds the separator '|'.
    if (campo.size() > linha.size()) __builtin_trap();
    if (campo.find('|') != std::string_view::npos) __builtin_trap();
    TLisLin lista;
    lista.LoadFromBytes(std::string(linha));
    // A CamReg call that returns must have had an index below Count(). One that throws must not
    // have had an index inside 0..Count()-1.
    try {
        (void)CamReg(lista, i, n);
        if (i >= lista.Count()) __builtin_trap();
    } catch (const std::exception&) {
        if (i >= 0 && i < lista.Count()) __builtin_trap();
    }
    (void)ChaveIng(linha);
    (void)CodigoGru(linha);
    return 0;
}
