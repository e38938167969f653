/*
 * Tests the code that reads and writes one settings section of an INI-style file, and the code
 * that matches a saved group against a list of groups. Each test builds its own temporary folder
 * and file, calls LeCfgLista or GravaCfgLista, and checks either the field values or the exact
 * bytes written. ResolveGrupo is checked on a pre-filled filter, so the tests see which fields it
 * rewrites and which it leaves alone.
 */
#include "CfgUnit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "Apoio.h"
#include "Colacao.h"
#include "Erros.h"
#include "LisLin.h"

namespace fs = std::filesystem;
using zavo::TCfgLista;

namespace {

// The settings file in a temporary folder of its own.
class PastaCfg : public zavo::teste::PastaTemp {
public:
    // The path is built with the folder's / operator, and each PastaCfg has a folder of its own.
    std::string Arquivo() const { return *this / "CfgZAVO.ini"; }
};

using zavo::teste::Grava;
using zavo::teste::Le;

// The five fields are compared one by one, so a failure names the field that differs.
void EsperaIgual(const TCfgLista& a, const TCfgLista& b) {
    EXPECT_EQ(a.AtiFil, b.AtiFil);
    EXPECT_EQ(a.GruFil, b.GruFil);
    EXPECT_EQ(a.AtiFilPalCha, b.AtiFilPalCha);
    EXPECT_EQ(a.PalCha, b.PalCha);
    EXPECT_EQ(a.PosFilOrd, b.PosFilOrd);
}

// ---- reading and writing ----

TEST(CfgLista, ArquivoVazioOuAusenteDaOsPadroes) {
    PastaCfg pasta;
    // The first read has no file at all; the second has an empty one. Both must give the defaults
    // -1, "", false, "", 0.
    EsperaIgual(zavo::LeCfgLista(pasta.Arquivo()), TCfgLista{-1, "", false, "", 0});
    Grava(pasta.Arquivo(), "");
    EsperaIgual(zavo::LeCfgLista(pasta.Arquivo()), TCfgLista{-1, "", false, "", 0});
}

TEST(CfgLista, PrimeiraGravacaoNaOrdemDasChaves) {
    PastaCfg pasta;
    Grava(pasta.Arquivo(), "");
    // The file exists but is empty, so the section header and every key are written fresh: CRLF
    // line endings, the keys in declaration order, and the bool written as 0.
    zavo::GravaCfgLista(pasta.Arquivo(), TCfgLista{-1, "", false, "", 12});
    EXPECT_EQ(Le(pasta.Arquivo()),
              "[Lista Ingredientes]\r\nAtiFil=-1\r\nGruFil=\r\nAtiFilPalCha=0\r\nPalCha=\r\n"
              "PosFilOrd=12\r\n");
}

TEST(CfgLista, IdaEVolta) {
    // The same file is rewritten for each case, so every case after the first also tests
    // overwriting an existing section. The last case uses the int extremes 2147483647 and
    // -2147483648.
    const std::vector<TCfgLista> casos = {
        {3,
         "Verduras e hortali\xE7"
         "as",
         true, "ALFACE", 0},
        {-1, "TODOS", false, "FEIJAO PRETO", -1},
        {0, "Cereais   ", true, " ARROZ  ", 41},  // blanks at the ends are part of the value
        {-1, "", true, "", 7},
        {2147483647, "\"entre aspas\"", false, "a\xFC\xDC", -2147483647 - 1},
    };
    PastaCfg pasta;
    for (const TCfgLista& c : casos) {
        zavo::GravaCfgLista(pasta.Arquivo(), c);
        EsperaIgual(zavo::LeCfgLista(pasta.Arquivo()), c);
    }
}

TEST(CfgLista, RegravarMantemOResto) {
    PastaCfg pasta;
    // The section and key names differ in case from what GravaCfgLista uses. The expected result
    // shows that they still match: atifil=5 becomes atifil=1 with its own spelling kept. The other
    // section's AtiFil=99 and the unknown Extra=x are untouched, and the missing keys are added
    // after the section's existing lines.
    Grava(pasta.Arquivo(),
          "; do usuario\r\n[Outra]\r\nAtiFil=99\r\n\r\n[lista ingredientes]\r\natifil=5\r\n"
          "Extra=x\r\n");
    zavo::GravaCfgLista(pasta.Arquivo(), TCfgLista{1, "Frutas", true, "MACA", 3});
    EXPECT_EQ(Le(pasta.Arquivo()),
              "; do usuario\r\n[Outra]\r\nAtiFil=99\r\n\r\n[lista ingredientes]\r\natifil=1\r\n"
              "Extra=x\r\nGruFil=Frutas\r\nAtiFilPalCha=1\r\nPalCha=MACA\r\nPosFilOrd=3\r\n");
}

struct CasoValores {
    const char* nome;
    std::string secao;
    TCfgLista esperado;
};

// Gives gtest the case name to print instead of the raw bytes of the section.
void PrintTo(const CasoValores& c, std::ostream* os) {
    *os << c.nome;
}

class ValoresLidos : public ::testing::TestWithParam<CasoValores> {};

TEST_P(ValoresLidos, ComoFicam) {
    PastaCfg pasta;
    // The header is prepended here, so each case supplies only the key lines.
    Grava(pasta.Arquivo(), "[Lista Ingredientes]\r\n" + GetParam().secao);
    EsperaIgual(zavo::LeCfgLista(pasta.Arquivo()), GetParam().esperado);
}

// A value that does not parse falls back to that key's default, even "1,5", which does not become
// 1. The 0x and 0X prefixes are accepted (0x10 gives 16). Any non-zero number turns AtiFilPalCha
// on. 4294967296 is beyond int and gives -1.
INSTANTIATE_TEST_SUITE_P(
    CfgLista, ValoresLidos,
    ::testing::Values(
        CasoValores{"lixoDaPadroes", "AtiFil=abc\r\nAtiFilPalCha=sim\r\nPosFilOrd=1,5\r\n", {-1, "", false, "", 0}},
        CasoValores{"hexadecimal", "AtiFil=0x2\r\nAtiFilPalCha=0X1\r\nPosFilOrd=0x10\r\n", {2, "", true, "", 16}},
        CasoValores{"qualquerNumeroLiga", "AtiFilPalCha=-7\r\n", {-1, "", true, "", 0}},
        CasoValores{"palChaComoGuardada", "AtiFilPalCha=1\r\nPalCha=arroz \xE3\r\n", {-1, "", true, "arroz \xE3", 0}},
        CasoValores{"nomeSemBusca", "AtiFil=-1\r\nGruFil=Frutas\r\n", {-1, "Frutas", false, "", 0}},
        CasoValores{"foraDoIntervalo", "AtiFil=4294967296\r\n", {-1, "", false, "", 0}}),
    zavo::teste::PeloNome());

TEST(CfgLista, FalhaAoGravar) {
    PastaCfg pasta;
    // The subfolder "falta" is never created, so the write must fail.
    std::string caminho = pasta / "falta/CfgZAVO.ini";
    try {
        zavo::GravaCfgLista(caminho, TCfgLista{});
        // Reached only if nothing was thrown. An exception of another type escapes the test and
        // fails it too.
        ADD_FAILURE() << "no error";
    } catch (const zavo::EZavo& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + caminho);
    }
}

// ---- ResolveGrupo ----

struct CasoGrupo {
    const char* nome;
    std::vector<std::string> grupos;
    int atiFil;
    std::string gruFil;
    int indGru;
    std::string nomGru;
    std::string codGru;
};

void PrintTo(const CasoGrupo& c, std::ostream* os) {
    *os << c.nome;
}

class ResolveGrupoCaso : public ::testing::TestWithParam<CasoGrupo> {};

TEST_P(ResolveGrupoCaso, Filtro) {
    const CasoGrupo& c = GetParam();
    // With the root collation, case is ignored in comparisons. Even so, the "caixaConta" case
    // below expects "frutas" not to find "Frutas".
    static const zavo::Colacao raiz("");
    zavo::TLisLin lisGru(raiz);
    for (const std::string& g : c.grupos) lisGru.Add(g);
    zavo::TFiltro filtro;
    // Every field starts with a value, so the test sees ResolveGrupo overwrite or clear the group
    // fields and leave the keyword fields as they were.
    filtro.IndGru = 55;
    filtro.NomGru = "antes";
    filtro.CodGru = "antes";
    filtro.FilPal = true;
    filtro.TextoPal = "PAL";
    filtro.LisPal = {"PAL"};
    zavo::ResolveGrupo(lisGru, c.atiFil, c.gruFil, filtro);
    EXPECT_EQ(filtro.IndGru, c.indGru);
    EXPECT_EQ(filtro.NomGru, c.nomGru);
    EXPECT_EQ(filtro.CodGru, c.codGru);
    // The keyword filter is not ResolveGrupo's business.
    EXPECT_TRUE(filtro.FilPal);
    EXPECT_EQ(filtro.TextoPal, "PAL");
    EXPECT_EQ(filtro.LisPal, std::vector<std::string>{"PAL"});
}

// Two groups are named Frutas (03 and 04), and "Verduras  " keeps two trailing blanks.
const std::vector<std::string> kGrupos = {"01|Cereais e derivados", "02|Verduras  ", "03|Frutas", "04|Frutas"};

INSTANTIATE_TEST_SUITE_P(
    CfgLista, ResolveGrupoCaso,
    ::testing::Values(CasoGrupo{"naPosicaoGuardada", kGrupos, 2, "Frutas", 2, "Frutas", "03"},
                      CasoGrupo{"emOutraPosicao", kGrupos, 0, "Frutas", 2, "Frutas", "03"},
                      CasoGrupo{"brancosNoFimContam", kGrupos, 1, "Verduras  ", 1, "Verduras  ", "02"},
                      CasoGrupo{"semOsBrancosNaoAcha", kGrupos, 1, "Verduras", -1, "", ""},
                      CasoGrupo{"caixaConta", kGrupos, 2, "frutas", -1, "", ""},
                      CasoGrupo{"naoAcha", kGrupos, 0, "Carnes", -1, "", ""},
                      CasoGrupo{"atiFilAlemDoFim", kGrupos, 9, "Cereais e derivados", 0, "Cereais e derivados", "01"},
                      CasoGrupo{"semGrupos", {}, 0, "Frutas", -1, "", ""},
                      CasoGrupo{"desligadoMantemONome", kGrupos, -1, "Frutas", -1, "Frutas", ""},
                      CasoGrupo{"todosDesligado", kGrupos, -1, "TODOS", -1, "TODOS", ""},
                      CasoGrupo{"todosLigadoNaoAcha", kGrupos, 0, "TODOS", -1, "", ""},
                      CasoGrupo{"vazioDesligado", kGrupos, -1, "", -1, "", ""}),
    zavo::teste::PeloNome());

}  // namespace
