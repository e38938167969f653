#pragma once
// Byte scans 16 bytes at a time: SSE2 where the target has it, and beside it the plain form every
// target builds (the tests run both on the same bytes).
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zavo::varredura {

// Bit i set where p[i] == c, for the 16 bytes at p.
inline unsigned IguaisSimples(const char* p, char c) {
    unsigned m = 0;
    for (unsigned i = 0; i < 16; ++i) m |= static_cast<unsigned>(p[i] == c) << i;
    return m;
}

// Bit i set where p[i] is 0x80 or above (no ASCII), for the 16 bytes at p.
inline unsigned AltosSimples(const char* p) {
    unsigned m = 0;
    for (unsigned i = 0; i < 16; ++i) m |= static_cast<unsigned>(static_cast<unsigned char>(p[i]) >= 0x80) << i;
    return m;
}

#if defined(__SSE2__)
inline constexpr bool kSse2 = true;

inline unsigned IguaisSse2(const char* p, char c) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
}

inline unsigned AltosSse2(const char* p) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
}

inline unsigned Iguais(const char* p, char c) {
    return IguaisSse2(p, c);
}
inline unsigned Altos(const char* p) {
    return AltosSse2(p);
}
#else
inline constexpr bool kSse2 = false;

inline unsigned Iguais(const char* p, char c) {
    return IguaisSimples(p, c);
}
inline unsigned Altos(const char* p) {
    return AltosSimples(p);
}
#endif

}  // namespace zavo::varredura
