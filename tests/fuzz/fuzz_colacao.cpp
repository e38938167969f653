// The fast comparison against ICU: the same sign for every pair of texts, and a sign that turns
// when the texts swap, over the locales whose rules differ most. Input: one byte choosing the
// locale, then the two texts (CP1252) separated by a zero byte, which no table line holds.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "Colacao.h"

namespace {

constexpr const char* kLocales[] = {"",      "pt_BR", "en_US", "de_DE", "fr_FR", "es_ES", "sv_SE", "da_DK",
                                    "cs_CZ", "tr_TR", "lt_LT", "sk_SK", "hu_HU", "pl_PL", "ro_RO"};
constexpr std::size_t kN = sizeof kLocales / sizeof kLocales[0];

int Sinal(int v) {
    return (v > 0) - (v < 0);
}

const zavo::Colacao& Para(std::size_t i) {
    static std::unique_ptr<zavo::Colacao> cols[kN];
    if (!cols[i]) cols[i] = std::make_unique<zavo::Colacao>(kLocales[i]);
    return *cols[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    if (tamanho < 1) return 0;
    const zavo::Colacao& col = Para(dados[0] % kN);
    const std::string_view resto(reinterpret_cast<const char*>(dados + 1), tamanho - 1);
    const std::size_t zero = resto.find('\0');
    const std::string_view a = resto.substr(0, zero);
    const std::string_view b = zero == std::string_view::npos ? std::string_view() : resto.substr(zero + 1);
    if (b.find('\0') != std::string_view::npos) return 0;
    const int rapida = Sinal(col.Compara(a, b));
    if (rapida != Sinal(col.ComparaIcu(a, b))) std::abort();
    if (Sinal(col.Compara(b, a)) != -rapida) std::abort();
    if (col.Compara(a, a) != 0) std::abort();
    return 0;
}
