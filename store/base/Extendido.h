#pragma once
// The type of the value columns' numbers: the x87 extended format, 64-bit mantissa. Where long
// double is that format (x86) the hardware's; elsewhere (arm64's quad, a 64-bit long double) the
// same format in software, TExtenso, so every target reads, scales, sorts and writes values alike.
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "base/Extenso.h"

namespace zavo {

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define ZAVO_EXTENDIDO_NATIVO 1
inline constexpr bool kExtendidoNativo = true;
using TExtendido = long double;

// Sign and exponent, and mantissa, of the x87 layout.
inline void PartesExtendido(long double x, std::uint16_t& sinalExpoente, std::uint64_t& mantissa) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &x, sizeof x);
    std::memcpy(&mantissa, bytes, 8);
    std::memcpy(&sinalExpoente, bytes + 8, 2);
}
#else
#define ZAVO_EXTENDIDO_NATIVO 0
inline constexpr bool kExtendidoNativo = false;
using TExtendido = TExtenso;
#endif

inline void PartesExtendido(TExtenso x, std::uint16_t& sinalExpoente, std::uint64_t& mantissa) {
    sinalExpoente = x.SinalExpoente();
    mantissa = x.Mantissa();
}

// A double's value, exactly.
inline TExtendido ExtendidoDe(double d) {
#if ZAVO_EXTENDIDO_NATIVO
    return d;
#else
    return TExtenso::DeDouble(d);
#endif
}

}  // namespace zavo
