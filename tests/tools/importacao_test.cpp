// The pieces of importa-ifct: exact decimal rounding and the CSV reader.
#include <gtest/gtest.h>

#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "Apoio.h"
#include "Comum.h"
#include "Csv.h"
#include "Decimal.h"

namespace {

using zavo::TDecimal;

struct TCasoArredonda {
    const char* Numero;
    int Potencia;
    long long Divisor;
    int Casas;
    const char* Esperado;
};

void PrintTo(const TCasoArredonda& c, std::ostream* os) {
    *os << c.Numero;
}

class Arredonda : public ::testing::TestWithParam<TCasoArredonda> {};

TEST_P(Arredonda, MeioParaLongeDoZeroComVirgula) {
    const auto& c = GetParam();
    TDecimal d;
    ASSERT_TRUE(zavo::LeDecimal(c.Numero, d)) << c.Numero;
    EXPECT_EQ(zavo::Arredonda(d, c.Potencia, c.Divisor, c.Casas), c.Esperado) << c.Numero;
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, Arredonda,
    ::testing::Values(TCasoArredonda{"0.105", 3, 1, 0, "105"},     // calcium, g -> mg
                      TCasoArredonda{"2809", 3, 4184, 0, "671"},   // kJ -> kcal
                      TCasoArredonda{"12.25", 0, 1, 1, "12,3"},    // a half goes up
                      TCasoArredonda{"-12.25", 0, 1, 1, "-12,3"},  // and away from zero below it
                      TCasoArredonda{"0.00165", 3, 1, 1, "1,7"},   // 1.65 has no exact binary form
                      TCasoArredonda{"0.1235", 3, 1, 0, "124"}, TCasoArredonda{"0.0075", 3, 1, 0, "8"},
                      TCasoArredonda{"0.00065", 3, 1, 2, "0,65"}, TCasoArredonda{"9.93", 0, 1, 1, "9,9"},
                      TCasoArredonda{"3", 0, 1, 2, "3,00"}, TCasoArredonda{"0", 3, 1, 1, "0,0"},
                      TCasoArredonda{"-0.04", 0, 1, 1, "0,0"},  // no "-0,0"
                      TCasoArredonda{"9.9e-9", 6, 1, 0, "0"}, TCasoArredonda{"1.5E2", 0, 1, 0, "150"},
                      TCasoArredonda{"0.000009", 6, 6, 0, "2"},  // 1.5 after the division
                      TCasoArredonda{"1e-60", 0, 1, 2, "0,00"}, TCasoArredonda{" .5 ", 0, 1, 0, "1"}),
    [](const auto& info) { return zavo::teste::Identificador(info.param.Numero); });

TEST(Decimal, SomaEMultiplicaExatas) {
    TDecimal retol, cartb;
    ASSERT_TRUE(zavo::LeDecimal("0.000001", retol));
    ASSERT_TRUE(zavo::LeDecimal("0.000003", cartb));
    // (retol + cartb / 6) x 10^6 = 1.5 -> 2
    EXPECT_EQ(zavo::Arredonda(zavo::Soma(zavo::Multiplica(retol, 6), cartb), 6, 6, 0), "2");
    TDecimal a, b;
    ASSERT_TRUE(zavo::LeDecimal("12.5", a));
    ASSERT_TRUE(zavo::LeDecimal("9.9e-9", b));
    EXPECT_EQ(zavo::Arredonda(zavo::Soma(a, b), 9, 1, 1), "12500000009,9");
}

TEST(Decimal, RecusaOQueNaoENumero) {
    for (const char* t : {"", " ", "-", ".", "1.2.3", "1,5", "12a", "e5", "1e", "1e+", "0x10", "1e999999",
                          "1234567890123456789012345678901234567"}) {
        TDecimal d;
        EXPECT_FALSE(zavo::LeDecimal(t, d)) << t;
    }
}

TEST(Decimal, EstouroEAvisadoNaoTruncado) {
    TDecimal d;
    ASSERT_TRUE(zavo::LeDecimal("1e50", d));
    EXPECT_THROW(zavo::Arredonda(d, 3, 1, 2), std::range_error);
    ASSERT_TRUE(zavo::LeDecimal("123456789012345678901234567890123456", d));
    EXPECT_THROW(zavo::Multiplica(d, 1000000), std::range_error);
}

TEST(Csv, AspasVirgulasQuebrasEFinaisDeLinha) {
    const std::string texto =
        "\xEF\xBB\xBF\"Food Code; code\",\"Food Name; name\",x\r\n"
        "A001,\"Rice, raw\",\r\n"
        "\n"
        "A002,\"say \"\"hi\"\"\nthere\",\"\"\r"
        "A003,plain";
    const auto regs = zavo::LeCsv(texto, "t.csv");
    ASSERT_EQ(regs.size(), 4u);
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
    EXPECT_TRUE(zavo::LeCsv("", "t.csv").empty());
}

}  // namespace
