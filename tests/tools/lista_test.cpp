// lista: the names of the list window for a group and for typed keywords.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../casos/CampoPalavras.h"
#include "CodPag.h"
#include "FilUnit.h"
#include "Ferramenta.h"

namespace {

using namespace zavo::teste;
using Nomes = std::vector<std::string>;

// The five food names of the fixture folder. The SemFiltro case expects them listed in exactly
// this order, so every expected list below keeps that relative order.
const std::string kArroz = "ARROZ POLIDO";
const std::string kBanana = "Banana prata";
const std::string kMaca = "Ma\u00E7\u00E3 fuji";
const std::string kQueijo = "Pao de queijo";
const std::string kTrigo = "P\u00C3O DE TRIGO";

// One row of the table. An unset Grupo or Palavras leaves its option off the command line. An
// empty string still passes the option, with an empty value, as in TextoVazioLigaSemPalavras.
struct TCasoLista {
    const char* Nome;
    std::optional<std::string> Grupo;
    std::optional<std::string> Palavras;
    Nomes Esperados;
};

// Lets gtest show a failing case by its Nome instead of dumping the struct's bytes.
void PrintTo(const TCasoLista& c, std::ostream* os) {
    *os << c.Nome;
}

class Lista : public ::testing::TestWithParam<TCasoLista> {};

TEST_P(Lista, NomesNaOrdemDaJanela) {
    const TCasoLista& c = GetParam();
    PastaTemp d;
    MontaPasta(d.Caminho(), Alimentos(), Grupos());
    std::vector<std::string> args = {"lista", d.Caminho()};
    if (c.Grupo) args.insert(args.end(), {"--grupo", *c.Grupo});
    if (c.Palavras) args.insert(args.end(), {"--palavras", *c.Palavras});
    const TSaida r = Roda(args);
    // ASSERT stops here on a non-zero exit, showing standard error, so the output is not compared.
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(r.Erros, "");
    // The output is compared line by line as a list, so both the order and the count of names
    // matter.
    EXPECT_EQ(Linhas(r.Saida), c.Esperados);
}

// The blank cases pin the split rules. Trailing blanks add no word. A leading blank, or two blanks
// in a row, make an empty word that lets no name through. A hyphen and an underscore act as
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Lista,
    ::testing::Values(TCasoLista{"SemFiltro", {}, {}, {kArroz, kBanana, kMaca, kQueijo, kTrigo}},
                      TCasoLista{"GrupoA", "A", {}, {kArroz, kTrigo}}, TCasoLista{"GrupoB", "B", {}, {kBanana, kMaca}},
                      TCasoLista{"PalavraComAcentoPegaComESemAcento", {}, "p\u00E3o", {kQueijo, kTrigo}},
                      TCasoLista{"PalavraSemAcentoPegaNomeComAcento", {}, "maca", {kMaca}},
                      TCasoLista{"DuasPalavras", {}, "trigo pao", {kTrigo}},
                      TCasoLista{"HifenPegaBranco", {}, "de-trigo", {kTrigo}},
                      TCasoLista{"DentroDeOutraPalavra", {}, "RRO", {kArroz}},
                      TCasoLista{"TextoVazioLigaSemPalavras", {}, "", {kArroz, kBanana, kMaca, kQueijo, kTrigo}},
                      TCasoLista{"BrancosFinaisNaoFazemPalavra", {}, "pao   ", {kQueijo, kTrigo}},
                      TCasoLista{"BrancoInicialNaoDeixaPassarNada", {}, " pao", {}},
                      TCasoLista{"DoisBrancosNaoDeixamPassarNada", {}, "pao  trigo", {}},
                      TCasoLista{"SublinhadoDoCampoEBranco", {}, "pao_queijo", {kQueijo}},
                      TCasoLista{"GrupoEPalavra", "A", "pao", {kTrigo}},
                      TCasoLista{"GrupoComPalavrasVazias", "B", "", {kBanana, kMaca}}),
    PeloNome());

// Each argument list must fail the same way: exit 2, empty standard output and a one-line error.
// args.back() labels the failing case in the message.
TEST(ListaErros, GrupoDesconhecidoOuPastaQueFalta) {
    PastaTemp d;
    MontaPasta(d.Caminho(), Alimentos(), Grupos());
    for (const std::vector<std::string>& args : {std::vector<std::string>{"lista", d.Caminho(), "--grupo", "X"},
                                                 {"lista", d.Caminho(), "--grupo", "a"},  // codes are compared exactly
                                                 {"lista", d.Caminho(), "--grupo", ""},
                                                 {"lista", d / "nao-existe"}}) {
        const TSaida r = Roda(args);
        EXPECT_EQ(r.Codigo, 2) << args.back();
        EXPECT_EQ(r.Saida, "");
        EXPECT_TRUE(UmaLinha(r.Erros)) << r.Erros;
    }
}

// The field holds 40 characters. In the first run, 5 + 35 = 40, so "xq" is dropped and only
// "trigo" stays, matching kTrigo. In the second run, 5 + 34 + 1 = 40.
TEST(ListaCampo, OCampoGuardaQuarentaCaracteres) {
    PastaTemp d;
    MontaPasta(d.Caminho(), Alimentos(), Grupos());
    // "trigo" and 35 blanks fill the field; what follows is never typed in.
    const TSaida cortado = Roda({"lista", d.Caminho(), "--palavras", "trigo" + std::string(35, ' ') + "xq"});
    ASSERT_EQ(cortado.Codigo, 0) << cortado.Erros;
    EXPECT_EQ(cortado.Saida, kTrigo + "\n");
    // One blank less: the "x" is typed, and the blanks before it make empty words.
    const TSaida cabe = Roda({"lista", d.Caminho(), "--palavras", "trigo" + std::string(34, ' ') + "x"});
    ASSERT_EQ(cabe.Codigo, 0) << cabe.Erros;
    EXPECT_EQ(cabe.Saida, "");
}

// The keyword field's table of cases, typed through the tool: a table whose names are the
// fields' texts shows, for each text typed, the names that the expected field text lets through.
class ListaCampoPalavras : public ::testing::TestWithParam<zavo::teste::CasoCampoPalavras> {};

// Builds a folder whose food names are the cases' texts, converted to CP-1252. Names that are
// empty or all blanks are skipped, because find_first_not_of returns npos for them.
TEST_P(ListaCampoPalavras, ComoNaJanela) {
    const auto& c = GetParam();
    std::vector<std::string> nomes, linhas;
    for (const auto& outro : zavo::teste::CasosCampoPalavras()) {
        const std::string nome = zavo::Utf8ParaCp1252(outro.texto);
        if (nome.find_first_not_of(' ') == std::string::npos) continue;
        nomes.push_back(nome);
        // Each food line gets seventeen numbered fields, then "sp" and group code A.
        linhas.push_back(nome + "|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|sp|A");
    }
    PastaTemp d;
    MontaPasta(d.Caminho(), linhas, Grupos());
    // The tool is given c.digitado, while the expected names are derived from c.texto. This checks
    // that typing the one leaves the field holding the other's words.
    const TSaida r = Roda({"lista", d.Caminho(), "--palavras", c.digitado});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    // The expected set comes from the library's own split and match: accents are stripped before
    // SepPal, and each name is tested with ConPal.
    const auto palavras = zavo::SepPal(true, zavo::TirAce(zavo::Utf8ParaCp1252(c.texto)));
    Nomes esperados;
    for (const std::string& n : nomes)
        if (zavo::ConPal(n, palavras)) esperados.push_back(zavo::Cp1252ParaUtf8(n));
    Nomes saida = Linhas(r.Saida);
    // Both lists are sorted, so only which names pass is compared, not the window's order.
    std::sort(saida.begin(), saida.end());
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(saida, esperados);
}

INSTANTIATE_TEST_SUITE_P(Casos, ListaCampoPalavras, ::testing::ValuesIn(zavo::teste::CasosCampoPalavras()),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
