#include "EstDadUnit.h"

namespace zavo {

std::string_view CamTex(int n, std::string_view linha) {
    std::string_view campo;
    std::string_view resto = linha;
    for (int i = 0; i < n; ++i) {
        const auto barra = resto.find('|');
        if (barra == std::string_view::npos) {
            // No bar left: every further field is this rest again.
            campo = resto;
            break;
        }
        campo = resto.substr(0, barra);
        resto.remove_prefix(barra + 1);
    }
    return campo;
}

std::string CamReg(const TLisLin& lista, int i, int n) {
    if (i < 0) return "Erro! Codigo n\xE3o existe!";
    return std::string(CamTex(n, lista[i]));
}

std::size_t TamanhoChaveIng(std::string_view linha) {
    const auto barra = linha.find('|');
    return barra == std::string_view::npos ? 0 : barra + 1;
}

std::string_view ChaveIng(std::string_view linha) {
    return linha.substr(0, TamanhoChaveIng(linha));
}

std::size_t TamanhoCodigoGru(std::string_view linha) {
    const auto barra = linha.find('|');
    return barra == std::string_view::npos ? 0 : barra;
}

std::string_view CodigoGru(std::string_view linha) {
    return linha.substr(0, TamanhoCodigoGru(linha));
}

}  // namespace zavo
