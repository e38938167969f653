// The pieces of importa-ifct: exact decimals (their rounding table is in decimal_test.cpp) and the
// CSV reader.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Apoio.h"
#include "Comum.h"
#include "Csv.h"
#include "Decimal.h"

namespace {

using zavo::TDecimal;

TEST(Decimal, SomaEMultiplicaExatas) {
    TDecimal retol, cartb;
    ASSERT_TRUE(zavo::LeDecimal("0.000001", retol));
    ASSERT_TRUE(zavo::LeDecimal("0.000003", cartb));
    // (retol + cartb / 6) x 10^6 = 1.5 -> 2
    EXPECT_EQ(zavo::Arredonda(zavo::Soma(zavo::Multiplica(retol, 6), cartb), 6, 6, 0), "2");
    TDecimal a, b;
    ASSERT_TRUE(zavo::LeDecimal("12.5", a));
    ASSERT_TRUE(zavo::LeDecimal("9.9e-9", b));
    // The sum is kept exactly: 12.5 + 0.0000000099, scaled by 10^9, is 12500000009.9, written with
    // a decimal comma.
    EXPECT_EQ(zavo::Arredonda(zavo::Soma(a, b), 9, 1, 1), "12500000009,9");
}

TEST(Decimal, RecusaOQueNaoENumero) {
    // Rejected inputs: empty text, a lone blank, sign or point, two points, a decimal comma, a
    // trailing letter, an exponent without digits, hex, an exponent too large, and 37 digits, one
    // more than the 36 accepted below.
    for (const char* t : {"", " ", "-", ".", "1.2.3", "1,5", "12a", "e5", "1e", "1e+", "0x10", "1e999999",
                          "1234567890123456789012345678901234567"}) {
        TDecimal d;
        EXPECT_FALSE(zavo::LeDecimal(t, d)) << t;
    }
}

TEST(Decimal, EstouroEAvisadoNaoTruncado) {
    TDecimal d;
    ASSERT_TRUE(zavo::LeDecimal("1e50", d));
    // A value too big for the requested result throws std::range_error instead of being cut short.
    EXPECT_THROW(zavo::Arredonda(d, 3, 1, 2), std::range_error);
    ASSERT_TRUE(zavo::LeDecimal("123456789012345678901234567890123456", d));
    // The 36-digit value is read, but multiplying it by 10^6 overflows and throws.
    EXPECT_THROW(zavo::Multiplica(d, 1000000), std::range_error);
}

TEST(Csv, AspasVirgulasQuebrasEFinaisDeLinha) {
    const std::string texto =
        "\xEF\xBB\xBF\"Food Code; code\",\"Food Name; name\",x\r\n"
        "A001,\"Rice, raw\",\r\n"
        "\n"
        "A002,\"say \"\"hi\"\"\nthere\",\"\"\r"
        "A003,plain";
    // The text mixes a leading byte order mark, CRLF, a blank line, a bare CR, and a last line
    // with no ending.
    const auto regs = zavo::LeCsv(texto, "t.csv");
    ASSERT_EQ(regs.size(), 4u);
    // The mark is stripped from the first field, and the quotes around quoted fields are removed.
    EXPECT_EQ(regs[0].Campos, (std::vector<std::string>{"Food Code; code", "Food Name; name", "x"}));
    EXPECT_EQ(regs[1].Campos, (std::vector<std::string>{"A001", "Rice, raw", ""}));
    EXPECT_EQ(regs[2].Campos, (std::vector<std::string>{"A002", "say \"hi\"\nthere", ""}));
    EXPECT_EQ(regs[2].Linha, 4);
    EXPECT_EQ(regs[3].Campos, (std::vector<std::string>{"A003", "plain"}));
    EXPECT_EQ(regs[3].Linha, 6);
}

// A malformed quote is a problem of the CSV's data, on the line where it stands.
TEST(Csv, AspasMalFormadas) {
    struct Caso {
        std::string texto;
        int linha;
        std::string problema;
    };
    for (const Caso& c : {Caso{"a,\"b\nc", 1, "aspas sem fim no campo que começa nesta linha"},
                          Caso{"x\r\ny\r\na,\"b\"c,d", 3, "texto depois das aspas de fechamento"}}) {
        try {
            zavo::LeCsv(c.texto, "t.csv");
            ADD_FAILURE() << c.texto;
        } catch (const zavo::EDados& e) {
            EXPECT_EQ(e.Arquivo(), "t.csv");
            ASSERT_EQ(e.Problemas().size(), 1u);
            EXPECT_EQ(e.Problemas()[0].Linha, c.linha);
            EXPECT_EQ(e.Problemas()[0].Texto, c.problema);
        }
    }
    // Empty text gives no records and throws nothing.
    EXPECT_TRUE(zavo::LeCsv("", "t.csv").empty());
}

}  // namespace
