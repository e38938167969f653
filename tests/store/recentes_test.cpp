/*
 * Tests the recent-files list: where its file sits in the configuration folder on each platform,
 * how a path is put at the front of the list, and how the list is written to disk and read back.
 * Tests that touch disk work in a PastaTemp. On non-Windows systems the test sets XDG_CONFIG_HOME
 * so the expected path lies under that folder.
 */
#include "Recentes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Apoio.h"
#include "DBUnit.h"
#include "base/SisArq.h"

using zavo::teste::Ambiente;
using zavo::teste::Grava;
using zavo::teste::Le;
using zavo::teste::PastaTemp;

namespace zavo {
namespace {

#if defined(_WIN32)
TEST(Recentes, ArquivoProprioNaPastaDeConfiguracao) {
    const std::string pasta = sisarq::PastaAplicacoes(false);
    ASSERT_FALSE(pasta.empty());
    // On Windows the path is the application folder plus "Tabela ZAVO/refeicoes-recentes". The
    // inequality check keeps the list out of the configuration file.
    EXPECT_EQ(CaminhoRecentes("refeicoes"), pasta + "Tabela ZAVO/refeicoes-recentes");
    EXPECT_NE(CaminhoRecentes("refeicoes"), CaminhoCfg());
}
#else
TEST(Recentes, ArquivoProprioNaPastaDeConfiguracao) {
    PastaTemp p;
    // Points XDG_CONFIG_HOME at the temporary folder, so the expected path is built from that
    // folder and not from the user's real configuration.
    Ambiente a("XDG_CONFIG_HOME", p.Caminho().c_str());
    EXPECT_EQ(CaminhoRecentes("refeicoes"), p / "tabela-zavo/refeicoes-recentes");
    EXPECT_NE(CaminhoRecentes("refeicoes"), CaminhoCfg());
}
#endif

TEST(Recentes, NovoNaFrenteSemRepetirECortado) {
    const std::vector<std::string> tres = {"/a", "/b", "/c"};
    // A path already in the list moves to the front instead of appearing twice: {"/a","/b","/c"}
    // with "/c" gives {"/c","/a","/b"}.
    EXPECT_EQ(ComRecente(tres, "/c"), (std::vector<std::string>{"/c", "/a", "/b"}));
    EXPECT_EQ(ComRecente(tres, "/d"), (std::vector<std::string>{"/d", "/a", "/b", "/c"}));
    std::vector<std::string> cheia;
    for (std::size_t k = 0; k < kMaxRecentes; ++k) cheia.push_back("/" + std::to_string(k));
    const auto nova = ComRecente(cheia, "/novo");
    ASSERT_EQ(nova.size(), kMaxRecentes);
    EXPECT_EQ(nova.front(), "/novo");
    // With kMaxRecentes entries "/0" up to "/(N-1)", adding "/novo" drops the oldest, so the last
    // one kept is "/(N-2)".
    EXPECT_EQ(nova.back(), "/" + std::to_string(kMaxRecentes - 2));
}

TEST(Recentes, GravaELeDeVoltaFazendoAPasta) {
    PastaTemp p;
    const std::string arquivo = p / "tabela-zavo/refeicoes-recentes";
    // A file that does not exist yet reads as an empty list. The "tabela-zavo" subfolder does not
    // exist in a fresh PastaTemp, so the write below must create it.
    EXPECT_TRUE(LeRecentes(arquivo).empty());
    const std::vector<std::string> lista = {"/tmp/almoço.txt", "/home/u/dia 1.txt"};
    ASSERT_EQ(GravaRecentes(arquivo, lista), 0);
    // One path per line, each ending in LF, with accents and blanks kept as given.
    EXPECT_EQ(Le(arquivo), "/tmp/almoço.txt\n/home/u/dia 1.txt\n");
    EXPECT_EQ(LeRecentes(arquivo), lista);
}

TEST(Recentes, LinhasEmBrancoRepetidasECrLfFora) {
    PastaTemp p;
    std::string texto = "/a\r\n\n/b\n/a\n";
    // Holds a CRLF line, a blank line, "/b", a repeated "/a" and then kMaxRecentes+3 more paths.
    // Reading drops the blank and the repeat, and cuts the list to kMaxRecentes starting at /a,
    // /b, /x0.
    for (std::size_t k = 0; k < kMaxRecentes + 3; ++k) texto += "/x" + std::to_string(k) + "\n";
    Grava(p / "r", texto);
    const auto lista = LeRecentes(p / "r");
    ASSERT_EQ(lista.size(), kMaxRecentes);
    EXPECT_EQ(lista[0], "/a");
    EXPECT_EQ(lista[1], "/b");
    EXPECT_EQ(lista[2], "/x0");
}

}  // namespace
}  // namespace zavo
