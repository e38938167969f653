// Value scaling and the number conversions on any text and any portion.
#include <cmath>
#include <cstring>

#include "NumUnit.h"
#include "StrUnit.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zavo;
    double porcao = 0;
    // With at least sizeof(double) bytes, the first ones become the raw bits of the portion, so
    // NaN and infinities reach CalVal too. Shorter inputs keep portion 0 and go whole into the
    // text.
    if (tamanho >= sizeof porcao) {
        std::memcpy(&porcao, dados, sizeof porcao);
        dados += sizeof porcao;
        tamanho -= sizeof porcao;
    }
    const std::string valor(reinterpret_cast<const char*>(dados), tamanho);
    const std::string r = CalVal(valor, porcao);
    // CalVal must either give its text back unchanged or give exactly 15 characters.
    if (r != valor && r.size() != 15) __builtin_trap();
    double x = 0;
    (void)LePorcao(valor, x);
    // FormataGeral is fed only finite portions.
    if (std::isfinite(porcao)) (void)FormataGeral(porcao, ',');
    if (!valor.empty()) {
        // AliNum and AliDec must keep the length of non-empty text; ZerDec must keep it even for
        // empty text.
        if (AliNum(valor).size() != valor.size()) __builtin_trap();
        if (AliDec(valor).size() != valor.size()) __builtin_trap();
    }
    if (ZerDec(valor).size() != valor.size()) __builtin_trap();
    (void)MasBra(valor);
    return 0;
}
