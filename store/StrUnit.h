#pragma once
// Small text routines on single-byte texts.
#include <cstdint>
#include <string>

namespace zavo {

std::string RepTex(const std::string& texto, std::int32_t vezes);
std::string AjuTam(const std::string& texto, std::int32_t largura);
std::string AliNum(std::string texto);
std::string AliDec(std::string texto);
std::string ZerDec(std::string texto);
std::string TroCar(char novo, char velho, std::string texto);
std::string MasBra(const std::string& mascara);

}  // namespace zavo
