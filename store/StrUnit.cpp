/*
 * Byte-wise helpers for fixed-width fields: RepTex and AjuTam build padding for the sheet, and the
 * justifying ones shift the digits of a portion field around its decimal comma. Each returns a new
 * text, and the justifying ones keep the length.
 */
#include "StrUnit.h"

#include <algorithm>

namespace zavo {

namespace {

bool SoBrancos(std::string::const_iterator ini, std::string::const_iterator fim) {
    return std::all_of(ini, fim, [](char c) { return c == ' '; });
}

}  // namespace

std::string RepTex(const std::string& texto, std::int32_t vezes) {
    std::string r;
    if (vezes <= 0) return r;
    r.reserve(texto.size() * static_cast<std::size_t>(vezes));
    for (std::int32_t i = 0; i < vezes; ++i) r += texto;
    return r;
}

std::string AjuTam(const std::string& texto, std::int32_t largura) {
    if (largura <= 0) return {};
    const auto w = static_cast<std::size_t>(largura);
    // The cut counts bytes, so it fits the single-byte texts these helpers take.
    if (texto.size() >= w) return texto.substr(0, w);
    std::string r = texto;
    r.append(w - texto.size(), ' ');
    return r;
}

std::string AliNum(std::string texto) {
    // Nothing to justify in an empty field.
    if (texto.empty()) return texto;
    // An all-blank field gets a "0" in its last place, so the find_last_not_of below never returns
    // npos: "   " becomes "  0".
    if (SoBrancos(texto.begin(), texto.end())) texto.back() = '0';
    // The trailing blanks move to the front, the inner ones stay.
    const auto ultimo = texto.find_last_not_of(' ');
    // Rotating at one past the last non-blank moves the trailing blanks to the front: "12  " gives
    // "  12".
    std::rotate(texto.begin(), texto.begin() + static_cast<std::ptrdiff_t>(ultimo) + 1, texto.end());
    return texto;
}

std::string AliDec(std::string texto) {
    const auto virgula = texto.find(',');
    if (virgula == std::string::npos) return AliNum(std::move(texto));
    // No whole part to justify.
    if (virgula == 0) return texto;
    const auto fimInteiro = texto.begin() + static_cast<std::ptrdiff_t>(virgula);
    // An all-blank whole part gets its "0" next to the comma. The rotation stays inside [begin,
    // comma): "12  ,5" gives "  12,5".
    if (SoBrancos(texto.begin(), fimInteiro)) texto[virgula - 1] = '0';
    const auto ultimo = texto.find_last_not_of(' ', virgula - 1);
    std::rotate(texto.begin(), texto.begin() + static_cast<std::ptrdiff_t>(ultimo) + 1, fimInteiro);
    return texto;
}

std::string ZerDec(std::string texto) {
    const auto virgula = texto.find(',');
    if (virgula == std::string::npos) return texto;
    // From the comma onward: "12, 5 " gives "12,050".
    std::replace(texto.begin() + static_cast<std::ptrdiff_t>(virgula), texto.end(), ' ', '0');
    return texto;
}

std::string TroCar(char novo, char velho, std::string texto) {
    std::replace(texto.begin(), texto.end(), velho, novo);
    return texto;
}

std::string MasBra(const std::string& mascara) {
    return TroCar(' ', '9', mascara.substr(0, mascara.find(';')));
}

std::string_view SemBrancosNasPontas(std::string_view texto, std::string_view brancos) {
    const auto ini = texto.find_first_not_of(brancos);
    // From here on a non-blank exists, so find_last_not_of cannot return npos.
    if (ini == std::string_view::npos) return {};
    return texto.substr(ini, texto.find_last_not_of(brancos) - ini + 1);
}

}  // namespace zavo
