#pragma once
// Records of the two tables: field access and keys.
#include <string>
#include <string_view>

#include "LisLin.h"

namespace zavo {

// Field n (from 1) of a bar-separated line; past the last field, the last one again;
// n <= 0 gives "".
std::string_view CamTex(int n, std::string_view linha);
// How many bars the line holds; the places of the first `maximo` of them in `posicoes`.
int Barras(std::string_view linha, std::size_t* posicoes, int maximo);
// Field n of line i of a list; i < 0 gives "Erro! Codigo não existe!" (CP1252).
std::string CamReg(const TLisLin& lista, int i, int n);
// Food key: the line up to and including its first bar ("" without a bar).
std::string_view ChaveIng(std::string_view linha);
std::size_t TamanhoChaveIng(std::string_view linha);
// Group code: the line before its first bar ("" without a bar).
std::string_view CodigoGru(std::string_view linha);
std::size_t TamanhoCodigoGru(std::string_view linha);

}  // namespace zavo
