// gera: synthetic tables that the tool itself finds valid, the same for the same size.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Ferramenta.h"
#include "Gera.h"

namespace {

using namespace zavo::teste;

TEST(Gera, PastaValidaEDeterminista) {
    PastaTemp d;
    // Three runs are compared: the generated folder must pass valida, the same size must give
    // identical files, and size 3001 must give a different food file.
    const TSaida r = Roda({"gera", "3000", d / "a"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    const TSaida v = Roda({"valida", d / "a"});
    EXPECT_EQ(v.Codigo, 0) << v.Saida;
    EXPECT_EQ(v.Saida, "OK: 3000 alimentos, 20 grupos\n");
    ASSERT_EQ(Roda({"gera", "3000", d / "b"}).Codigo, 0);
    EXPECT_EQ(Le(d / "a/ArqIng.dad"), Le(d / "b/ArqIng.dad"));
    EXPECT_EQ(Le(d / "a/ArqGruIng.dad"), Le(d / "b/ArqGruIng.dad"));
    ASSERT_EQ(Roda({"gera", "3001", d / "c"}).Codigo, 0);
    EXPECT_NE(Le(d / "a/ArqIng.dad"), Le(d / "c/ArqIng.dad"));
}

// Names with what real tables hold: accents, blanks, hyphens, both cases; values with 0 to 2
// decimals.
TEST(Gera, NomesEValoresVariados) {
    const auto linhas = zavo::GeraLinhas(2000);
    ASSERT_EQ(linhas.size(), 2000u);
    bool acento = false, hifen = false, maiuscula = false, minuscula = false;
    std::set<int> decimais;
    for (const auto& l : linhas) {
        const std::string nome = l.substr(0, l.find('|'));
        for (unsigned char c : nome) {
            // Any byte from 0xC0 up counts as an accent.
            acento |= c >= 0xC0;
            hifen |= c == '-';
            maiuscula |= c >= 'A' && c <= 'Z';
            minuscula |= c >= 'a' && c <= 'z';
        }
        EXPECT_NE(nome.find(' '), std::string::npos);
        // The energy is the second field, between the first and second '|'. Its decimals are the
        // characters after the comma, so "12,35" counts as 2 and "12" counts as 0.
        const std::string energia = l.substr(nome.size() + 1, l.find('|', nome.size() + 1) - nome.size() - 1);
        const auto virgula = energia.find(',');
        decimais.insert(virgula == std::string::npos ? 0 : static_cast<int>(energia.size() - virgula - 1));
    }
    EXPECT_TRUE(acento && hifen && maiuscula && minuscula);
    EXPECT_EQ(decimais, (std::set<int>{0, 1, 2}));
}

TEST(Gera, TamanhoInvalido) {
    PastaTemp d;
    // The rejected sizes are a negative number, letters, an empty string, an exponent, and a
    // number too large. Each one exits 2 with a single line of error.
    for (const std::string n : {"-1", "abc", "", "1e3", "99999999999"}) {
        const TSaida r = Roda({"gera", n, d / "x"});
        EXPECT_EQ(r.Codigo, 2) << n;
        EXPECT_TRUE(UmaLinha(r.Erros)) << r.Erros;
    }
}

}  // namespace
