// The meal file on any bytes: problems in line order, and the text written for what was read reads
// back the same, with no problem, and is written again the same.
#include "Fuzz.h"
#include "Refeicao.h"

namespace {

bool Iguais(const zavo::TDia& a, const zavo::TDia& b) {
    if (a.Refeicoes.size() != b.Refeicoes.size()) return false;
    for (std::size_t m = 0; m < a.Refeicoes.size(); ++m) {
        const auto &x = a.Refeicoes[m], &y = b.Refeicoes[m];
        if (x.Nome != y.Nome || x.Itens.size() != y.Itens.size()) return false;
        for (std::size_t k = 0; k < x.Itens.size(); ++k)
            if (x.Itens[k].Nome != y.Itens[k].Nome || x.Itens[k].Gramas != y.Itens[k].Gramas) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zavo;
    const std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
    std::vector<TProblemaDados> problemas;
    const TDia dia = LeDia(texto, problemas);
    int antes = 0;
    for (const TProblemaDados& p : problemas) {
        if (p.Linha <= antes || p.Texto.empty()) __builtin_trap();
        antes = p.Linha;
    }
    const std::string escrito = TextoDia(dia);
    std::vector<TProblemaDados> denovo;
    const TDia lido = LeDia(escrito, denovo);
    if (!denovo.empty() || !Iguais(dia, lido) || TextoDia(lido) != escrito) __builtin_trap();
    return 0;
}
