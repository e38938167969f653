// The fast comparison must give exactly ICU's order.
#include "ColRap.h"

#include <gtest/gtest.h>
#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <array>
#include <random>
#include <utility>
#include <string>

#include "Apoio.h"
#include "CodPag.h"

namespace zavo {
namespace {

// Builds an ICU collator at secondary strength, which ignores case while accents still count. This
// is the level the fast comparison must reproduce, as CaixaIgnoradaAcentoConta checks.
std::unique_ptr<icu::Collator> Colador(const char* locale) {
    UErrorCode e = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale(locale), e));
    EXPECT_TRUE(U_SUCCESS(e));
    c->setStrength(icu::Collator::SECONDARY);
    return c;
}

// Gives the reference answer: both code-page texts are converted to UTF-16 and compared by ICU.
// Any negative or positive result is then folded to -1 or 1, so it can be checked directly against
// what Compara writes.
int Icu(const icu::Collator& c, const std::string& a, const std::string& b) {
    const std::u16string ua = Cp1252ParaUtf16(a), ub = Cp1252ParaUtf16(b);
    UErrorCode e = U_ZERO_ERROR;
    const int r = c.compare(ua.data(), static_cast<int32_t>(ua.size()), ub.data(), static_cast<int32_t>(ub.size()), e);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// The parameter is a locale name, and the empty name selects ICU's root collation.
class ColRapContraIcu : public ::testing::TestWithParam<const char*> {};

// Random texts over every byte of the code page, weighted towards letters, accents, blanks
// and punctuation, many sharing a prefix.
TEST_P(ColRapContraIcu, MesmaOrdemQueIcuEmTextosAleatorios) {
    auto c = Colador(GetParam());
    auto rap = ColRap::Cria(*c);
    ASSERT_NE(rap, nullptr);
    // A fixed seed draws the same texts on every run, so a failing pair always repeats.
    std::mt19937 g(1234);
    const std::string frequentes =
        "aAbBcCeEiIoOuUlLnNsS -.,()0129"
        "\xE1\xC1\xE0\xE2\xE3\xC3\xE7\xC7\xE9\xC9\xEA\xED\xF3\xF4\xF5\xFA\xFC\xDC"
        "\xC6\xE6\xDF\x8C\x9C\x8A\x9A\xBD\x85\x99\xB7";
    // Each text has 0 to 9 bytes. About one byte in four is any value from 1 to 255, so zero never
    // appears, and the rest come from the frequent set.
    auto texto = [&] {
        std::string s;
        const int n = static_cast<int>(g() % 10);
        for (int i = 0; i < n; ++i)
            s.push_back(g() % 4 == 0 ? static_cast<char>(1 + g() % 255) : frequentes[g() % frequentes.size()]);
        return s;
    };
    int comparados = 0;
    for (int i = 0; i < 300000; ++i) {
        const std::string a = texto();
        // About one pair in three has b extend a, which covers the case where one text is a prefix
        // of the other.
        const std::string b = g() % 3 == 0 ? a + texto() : texto();
        int r = 0;
        // Compara may decline only when a text is outside what Simples accepts. Two simple texts
        // must always get a fast answer.
        if (!rap->Compara(a, b, r)) {
            EXPECT_FALSE(rap->Simples(a) && rap->Simples(b));
            continue;
        }
        ++comparados;
        const int esperado = Icu(*c, a, b);
        ASSERT_EQ(r, esperado) << Cp1252ParaUtf8(a) << " | " << Cp1252ParaUtf8(b);
        // Prefixes must never contradict ICU: the smaller text's prefix is no greater and the
        // larger one's no smaller. Equal prefixes are allowed, and the full comparison settles
        // those ties.
        if (esperado < 0) {
            ASSERT_LE(rap->Prefixo(a), rap->Prefixo(b));
        }
        if (esperado > 0) {
            ASSERT_GE(rap->Prefixo(a), rap->Prefixo(b));
        }
    }
    // Portuguese and root have one contraction with a rare character: the fast path serves
    // nearly every text; locales with letter contractions send more texts to ICU.
    const std::string loc = GetParam();
    // Out of the 300000 pairs, more than 250000 must be answered on the fast path for root and
    // pt_BR, and more than 50000 for the other locales.
    EXPECT_GT(comparados, loc.empty() || loc == "pt_BR" ? 250000 : 50000);
}

// Every pair of single bytes, and every byte between two letters.
TEST_P(ColRapContraIcu, CadaByteECadaPar) {
    auto c = Colador(GetParam());
    auto rap = ColRap::Cria(*c);
    ASSERT_NE(rap, nullptr);
    // Byte zero is left out of both loops.
    for (int x = 1; x < 256; ++x) {
        for (int y = 1; y < 256; ++y) {
            const std::string a(1, static_cast<char>(x)), b(1, static_cast<char>(y));
            int r = 0;
            if (rap->Compara(a, b, r)) {
                ASSERT_EQ(r, Icu(*c, a, b)) << x << " " << y;
            }
            // Placing each byte between "pa" and "o" also checks it with neighbours on both sides,
            // where a contraction or context could change the weights.
            const std::string la = "pa" + a + "o", lb = "pa" + b + "o";
            if (rap->Compara(la, lb, r)) {
                ASSERT_EQ(r, Icu(*c, la, lb)) << x << " " << y;
            }
        }
    }
}

// The prefix of a text's first bytes comes from the whole text's prefix, cut at the weights
// those bytes gave: texts of ignorable, expanding and plain bytes, cut anywhere.
TEST_P(ColRapContraIcu, PrefixoDoInicioCortandoOPrefixo) {
    auto c = Colador(GetParam());
    auto rap = ColRap::Cria(*c);
    ASSERT_NE(rap, nullptr);
    std::mt19937 g(77);
    const std::string frequentes = "aAbB |-.\xE1\xC6\xE6\xDF\x8C\xBD\x85\x99\xAD\x01";
    for (int i = 0; i < 20000; ++i) {
        std::string t;
        const int n = static_cast<int>(g() % 40);
        for (int k = 0; k < n; ++k)
            t.push_back(g() % 4 == 0 ? static_cast<char>(1 + g() % 255) : frequentes[g() % frequentes.size()]);
        // Only texts that Simples accepts are cut, since the prefix rule is tested for the fast
        // path alone.
        if (!rap->Simples(t)) continue;
        // The cut runs from 0 to two past the end, so cuts beyond the text are tried too. The
        // substring below clamps those to the whole text.
        const std::size_t corte = g() % (t.size() + 2);
        int pesos = -1;
        // One call returns the whole text's prefix and stores in pesos how many weights the first
        // corte bytes produced. pesos starts at -1, so a count that is never set fails the next
        // checks.
        const ColRap::TPrefixo todo = rap->Prefixo(t, corte, pesos);
        ASSERT_EQ(todo, rap->Prefixo(t)) << Cp1252ParaUtf8(t);
        ASSERT_GE(pesos, 0);
        ASSERT_LE(pesos, 24);
        // Cutting the whole prefix at that count must equal the prefix computed from the cut text
        // alone, even when the cut falls among ignorable or expanding bytes.
        ASSERT_EQ(ColRap::Corta(todo, pesos), rap->Prefixo(t.substr(0, std::min(corte, t.size()))))
            << Cp1252ParaUtf8(t) << " cut at " << corte;
    }
}

// Test names cannot be empty, so the root locale is shown as "raiz".
INSTANTIATE_TEST_SUITE_P(Locales, ColRapContraIcu,
                         ::testing::Values("", "pt_BR", "cs", "es@collation=traditional", "da"), [](const auto& info) {
                             return *info.param ? teste::Identificador(info.param) : std::string("raiz");
                         });

// In pt_BR at secondary strength, texts differing only in case are equal. A difference in the
// final byte alone decides the order at the secondary level. That secondary difference gives way
// to the primary one that the longer text's extra letters bring.
TEST(ColRap, CaixaIgnoradaAcentoConta) {
    auto c = Colador("pt_BR");
    auto rap = ColRap::Cria(*c);
    ASSERT_NE(rap, nullptr);
    int r = 9;
    ASSERT_TRUE(rap->Compara("ARROZ", "arroz", r));
    EXPECT_EQ(r, 0);
    ASSERT_TRUE(rap->Compara("cafe", "caf\xE9", r));
    EXPECT_EQ(r, -1);
    ASSERT_TRUE(rap->Compara("caf\xE9", "cafeteira", r));
    EXPECT_EQ(r, -1);
}

TEST(ColRap, ContracaoVaiParaIcu) {
    auto c = Colador("cs");  // "ch" is one letter after "h"
    auto rap = ColRap::Cria(*c);
    ASSERT_NE(rap, nullptr);
    int r = 0;
    EXPECT_FALSE(rap->Compara("chleba", "hrad", r));
    EXPECT_EQ(Icu(*c, "chleba", "hrad"), 1);
}

// Cria gives no fast comparer for this collator, so every comparison for fr_CA has to go to ICU.
TEST(ColRap, SecundarioInvertidoFicaComIcu) {
    auto c = Colador("fr_CA");
    EXPECT_EQ(ColRap::Cria(*c), nullptr);
}

}  // namespace
}  // namespace zavo

#include <filesystem>

#include "DBUnit.h"
#include "LisLin.h"

namespace zavo {
namespace {

// A sorted line list (fast path, prefix sort) must stand in ICU's order.
void EsperaOrdemIcu(const TLisLin& lista) {
    // Checking each neighbouring pair is enough, because ICU's order is transitive: with no pair
    // out of order, the whole list is in order.
    const Colacao& c = lista.Col();
    for (int i = 0; i + 1 < lista.Count(); ++i)
        ASSERT_LE(c.ComparaIcu(lista[i], lista[i + 1]), 0)
            << i << ": " << Cp1252ParaUtf8(lista[i]) << " | " << Cp1252ParaUtf8(lista[i + 1]);
}

// Builds 100000 names of 1 to 12 bytes, drawn from every byte from 0x20 to 0xFF except 0x7F, and
// sorts them by SetSorted(true) under pt_BR.
TEST(OrdemRapida, NomesAleatoriosComTodasAsLetras) {
    std::mt19937 g(99);
    std::string letras;
    for (int b = 0x20; b < 0x100; ++b)
        if (b != 0x7F) letras.push_back(static_cast<char>(b));
    Colacao col("pt_BR");
    TLisLin lista(col);
    for (int i = 0; i < 100000; ++i) {
        std::string s;
        const int n = 1 + static_cast<int>(g() % 12);
        for (int k = 0; k < n; ++k) s.push_back(letras[g() % letras.size()]);
        lista.Add(s);
    }
    lista.SetSorted(true);
    EsperaOrdemIcu(lista);
}

// Many lines sharing beginnings shorter and longer than the sort's prefix (24 weights), with
// accents, case and repeats: the order is ICU's, and equal lines keep their order in the text.
TEST(OrdemRapida, ComecosLongosEmComum) {
    std::mt19937 g(31);
    const std::string base =
        "Feij\xE3o preto cozido com caldo de carne seca e lingui\xE7"
        "a defumada, temperado com alho, cebola, louro e piment\xE3o verde "
        "picado, servido com arroz branco e farofa de mandioca torrada";
    const std::string letras = "aAbBeE\xE1\xC1\xE9\xC6\xE6 -";
    std::vector<std::string> textos;
    for (int i = 0; i < 40000; ++i) {
        // Shared beginnings of 24, 48, 96 and 120 bytes and their neighbours put the first
        // difference just before, at and after multiples of the prefix length. One byte can give
        // more or fewer than one weight, so the hit is not exact. substr takes at most the whole
        // base.
        const int comum = std::array{0, 20, 23, 24, 25, 47, 48, 49, 95, 96, 97, 119, 120, 121, 150}[g() % 15];
        std::string s = base.substr(0, static_cast<std::size_t>(comum));
        const int n = static_cast<int>(g() % 4);
        for (int k = 0; k < n; ++k) s.push_back(letras[g() % letras.size()]);
        textos.push_back(s);
        // One text in eight is repeated, so equal lines test that the sort keeps their order.
        if (g() % 8 == 0) textos.push_back(s);
    }
    std::string bytes;
    for (const std::string& t : textos) bytes += t + "\r\n";
    Colacao col("pt_BR");
    TLisLin lista(col);
    lista.LoadFromBytes(bytes);
    // The views are copied before the sort, in text order, and a stable_sort of them under ICU
    // gives the expected list.
    const std::vector<std::string_view> carregadas = lista.Linhas();
    lista.SetSorted(true);
    std::vector<std::string_view> esperadas = carregadas;
    std::stable_sort(esperadas.begin(), esperadas.end(),
                     [&col](std::string_view a, std::string_view b) { return col.ComparaIcu(a, b) < 0; });
    const std::vector<std::string_view>& ordenadas = lista.Linhas();
    ASSERT_EQ(ordenadas.size(), esperadas.size());
    // Comparing data() pointers rather than text checks which stored line sits where, so swapped
    // equal lines fail.
    for (std::size_t i = 0; i < esperadas.size(); ++i)
        ASSERT_EQ(static_cast<const void*>(ordenadas[i].data()), static_cast<const void*>(esperadas[i].data()))
            << i << ": " << Cp1252ParaUtf8(ordenadas[i]) << " | " << Cp1252ParaUtf8(esperadas[i]);
}

// One line that the fast comparison leaves to ICU, early, late or in the second thread's half,
// sends the whole list to the sort by texts: the order is still ICU's, equal lines in text order.
TEST(OrdemRapida, UmaLinhaParaIcuEmQualquerLugar) {
    Colacao col("pt_BR");
    std::string icu;
    // Finds the first single byte that Simples rejects in pt_BR.
    for (int b = 1; b < 256 && icu.empty(); ++b)
        if (!col.Simples(std::string(1, static_cast<char>(b)))) icu = std::string(1, static_cast<char>(b));
    ASSERT_FALSE(icu.empty()) << "no byte that needs ICU in pt_BR";
    constexpr std::size_t n = 70000;
    // The ICU line is placed near the start, early in the list, just past the half that a second
    // thread sorts, and at the very end.
    for (const std::size_t lugar : {std::size_t{10}, std::size_t{5000}, n / 2 + 7, n - 1}) {
        // Seeding by the place gives each round different lines while keeping them repeatable.
        std::mt19937 g(static_cast<unsigned>(lugar));
        const std::string letras = "aAbBcC\xE1\xE7 -";
        std::string bytes;
        for (std::size_t i = 0; i < n; ++i) {
            std::string s;
            for (int k = 0; k < 1 + static_cast<int>(g() % 5); ++k) s.push_back(letras[g() % letras.size()]);
            // Only this line carries the rejected byte, followed by "a".
            if (i == lugar) s += icu + "a";
            bytes += s + "\n";
        }
        TLisLin lista(col);
        lista.LoadFromBytes(bytes);
        std::vector<std::string_view> esperadas = lista.Linhas();
        lista.SetSorted(true);
        std::stable_sort(esperadas.begin(), esperadas.end(),
                         [&col](std::string_view a, std::string_view b) { return col.ComparaIcu(a, b) < 0; });
        const std::vector<std::string_view>& ordenadas = lista.Linhas();
        ASSERT_EQ(ordenadas.size(), esperadas.size());
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(static_cast<const void*>(ordenadas[i].data()), static_cast<const void*>(esperadas[i].data()))
                << "ICU line at " << lugar << "; " << i << ": " << Cp1252ParaUtf8(ordenadas[i]);
    }
}

// The shipped table (TACO) and the second one (IFCT 2017).
TEST(OrdemRapida, TabelasDeAmostra) {
    // Each sample folder is paired with its expected number of foods. The test skips when that
    // folder's ArqIng.dad is absent.
    for (const auto& [pasta, alimentos] : {std::pair<std::string, int>{ZAVO_BIN_DIR "/app/Dados/", 597},
                                           std::pair<std::string, int>{ZAVO_BIN_DIR "/app/Tabelas/IFCT2017/", 542}}) {
        SCOPED_TRACE(pasta);
        if (!std::filesystem::exists(pasta + "ArqIng.dad")) GTEST_SKIP() << "sample table not built";
        std::unique_ptr<TLisLin> LisIng, ChaIng;
        CarIng(pasta + "ArqIng.dad", LisIng, ChaIng, nullptr);
        ASSERT_EQ(LisIng->Count(), alimentos);
        EsperaOrdemIcu(*LisIng);
        // The key list must be in ICU order as well as the food lines.
        EsperaOrdemIcu(*ChaIng);
    }
}

}  // namespace
}  // namespace zavo
