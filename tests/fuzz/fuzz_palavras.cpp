// Keyword splitting and matching on any text.
#include "FilUnit.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zavo;
    // The first part is the keyword text; the rest is the name matched against it.
    fuzz::Leitor l(dados, tamanho);
    const std::string texto(l.Parte());
    const std::string nome(l.Resto());
    const auto palavras = SepPal(true, texto);
    const bool passa = ConPal(nome, palavras);
    for (const auto& p : palavras)
        if (p.find(' ') != std::string::npos) __builtin_trap();
    // TirAce and PreparaNome must keep the name's length.
    if (TirAce(nome).size() != nome.size() || PreparaNome(nome).size() != nome.size()) __builtin_trap();
    // On a match, every word must be non-empty and occur in the prepared name.
    if (passa) {
        const std::string preparado = PreparaNome(nome);
        for (const auto& p : palavras)
            if (p.empty() || preparado.find(p) == std::string::npos) __builtin_trap();
    }
    // With false as first argument, SepPal must give no words for any text.
    if (!SepPal(false, texto).empty()) __builtin_trap();
    return 0;
}
