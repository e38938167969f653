#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/Memoria.h"

namespace zavo {
namespace {

// The mapped form (small buffers from malloc, big ones mapped) and the plain one (all from
// malloc) run the same cases.
template <typename M>
class Memoria : public ::testing::Test {};
#if defined(__unix__) || defined(__APPLE__)
using Formas = ::testing::Types<TMemoriaDe<true>, TMemoriaDe<false>>;
#else
using Formas = ::testing::Types<TMemoriaDe<false>>;
#endif
TYPED_TEST_SUITE(Memoria, Formas);

// Growing from a small buffer to a big one, and within each, keeps the bytes in use.
TYPED_TEST(Memoria, GrowingKeepsTheBytesInUse) {
    TypeParam m(10);
    std::memcpy(m.data(), "0123456789", 10);
    m.DefineTamanho(10);
    for (std::size_t cap : {std::size_t{100}, std::size_t{3} << 20, std::size_t{9} << 20}) {
        m.Reserva(cap);
        ASSERT_GE(m.capacity(), cap);
        ASSERT_EQ(m.size(), 10u);
        EXPECT_EQ(std::string(m.data(), 10), "0123456789") << cap;
        m.data()[cap - 1] = 'z';  // the whole room can be written
    }
}

TYPED_TEST(Memoria, MovingHandsTheBytesOver) {
    TypeParam a(std::size_t{4} << 20);
    a.DefineTamanho(3);
    std::memcpy(a.data(), "abc", 3);
    TypeParam b(std::move(a));
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_EQ(std::string(b.data(), b.size()), "abc");
    TypeParam c(5);
    c = std::move(b);
    EXPECT_EQ(std::string(c.data(), c.size()), "abc");
}

}  // namespace
}  // namespace zavo

namespace zavo {
namespace {

// A room handed back serves the next that fits in it; a bigger one takes a room of its own and
// is kept in its place. Two at once get two rooms.
TEST(Rascunho, TheRoomHandedBackServesTheNext) {
    const std::size_t grande = std::size_t{4} << 20;
    const char* primeira = nullptr;
    {
        TRascunho r(grande);
        primeira = r.data();
        r.data()[grande - 1] = 'a';
    }
    {
        TRascunho r(grande / 2);
        EXPECT_EQ(r.data(), primeira);
        TRascunho outra(grande / 2);
        EXPECT_NE(outra.data(), r.data());
    }
    const char* maior = nullptr;
    {
        TRascunho r(3 * grande);
        maior = r.data();
        r.data()[3 * grande - 1] = 'b';
    }
    TRascunho r(grande);
    EXPECT_EQ(r.data(), maior);
}

}  // namespace
}  // namespace zavo
