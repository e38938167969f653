#include "Fonte.h"

#include "Arquivo.h"

namespace zavo {

std::string LeFonte(const std::string& pasta) {
    std::string bytes;
    const std::string caminho = pasta.empty() || pasta.back() == '/' ? pasta + kArqFonte : pasta + "/" + kArqFonte;
    if (!LeArquivoInteiro(caminho, bytes)) return {};
    return bytes;
}

TFonte InterpretaFonte(std::string_view texto) {
    if (texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);
    const std::size_t fim = texto.find_first_of("\r\n");
    return {std::string(texto.substr(0, fim)), std::string(texto)};
}

}  // namespace zavo
