// ficha: the rows of a food's sheet, as the window draws them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CodPag.h"
#include "FicUnit.h"
#include "Ferramenta.h"

namespace {

using namespace zavo::teste;

// Pads a value with blanks to 15 columns, so "364" becomes "364" followed by 12 blanks. The tests
// pass "n.d." unpadded.
std::string Valor(const std::string& v) {
    return v + std::string(15 - v.size(), ' ');
}

// The sheet of ARROZ POLIDO; `valores` in the order of the rows (not of the fields).
std::vector<std::string> FichaArroz(const std::string& porcao, const std::vector<std::string>& valores) {
    // The fifteen labels, each filled with dots up to its colon, are paired by index with
    // `valores`.
    const char* rotulos[] = {
        "Energia (Kcal)............: ",      "Umidade (g)...............: ",      "Carboidratos (g)..........: ",
        "Prote\u00EDnas (g).............: ", "Lip\u00EDdios (g)..............: ", "Cinzas (g)................: ",
        "Fibra alimentar (g).......: ",      "C\u00E1lcio (mg)...............: ", "F\u00F3sforo (mg)..............: ",
        "Ferro (mg)................: ",      "Retinol Equivalente (mmg).: ",      "Vitamina B1 (mg)..........: ",
        "Vitamina B2 (mg)..........: ",      "Niacina (mg)..............: ",      "Vitamina C (mg)...........: "};
    // The five heading lines come first. The trailing blanks after "parte comestível." are part of
    // the expected output.
    std::vector<std::string> r = {
        "ZAVO - Estudo Nacional de Despesa Familiar - Tabela de Composi\u00E7\u00E3o de Alimentos",
        "Alimento : ARROZ POLIDO",
        "Nome cient\u00EDfico : Oryza sativa",
        "Grupo : CEREAIS E DERIVADOS",
        "Composi\u00E7\u00E3o do alimento por " + porcao + " gramas de parte comest\u00EDvel.         ",
    };
    for (std::size_t i = 0; i < 15; ++i) r.push_back(rotulos[i] + valores[i]);
    r.push_back("Parte n\u00E3o comest\u00EDvel (%)..: 0");
    r.push_back("N\u00FAmero de observa\u00E7\u00F5es.....: 3");
    r.push_back("MERALDA - SOFTWARE PARA ESTUDANTES E PROFISSIONAIS DA \u00C1REA DE NUTRI\u00C7\u00C3O.");
    // The site name is converted from CP-1252 to UTF-8 so it can be compared with the tool's
    // output.
    r.push_back("VISITE NOSSO SITE : " + zavo::Cp1252ParaUtf8(zavo::SitePrograma()));
    return r;
}

class Ficha : public ::testing::Test {
protected:
    void SetUp() override { MontaPasta(d_.Caminho(), Alimentos(), Grupos()); }
    // Puts "ficha" and the folder before the options. `amb` carries the environment variables for
    // the run.
    TSaida Ficha_(std::vector<std::string> opcoes, const TAmbiente& amb = {}) {
        opcoes.insert(opcoes.begin(), {"ficha", d_.Caminho()});
        return Roda(opcoes, amb);
    }
    PastaTemp d_;
};

TEST_F(Ficha, PorNomeParaCemGramas) {
    const TSaida r = Ficha_({"--nome", "arroz polido"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(r.Erros, "");
    EXPECT_EQ(Linhas(r.Saida),
              FichaArroz("100", {Valor("364"), Valor("13,2"), Valor("78,8"), Valor("7,2"), Valor("0,3"), Valor("0,5"),
                                 Valor("1,6"), Valor("4"), Valor("104"), Valor("1,30"), "n.d.", Valor("0,12"),
                                 Valor("0,04"), Valor("1,6"), Valor("0,0")}));
}

struct TCasoPorcao {
    const char* Nome;
    const char* Porcao;
    const char* Locale;
    const char* NoCabecalho;
};

// Gives GoogleTest the case's Nome to show in place of the whole struct.
void PrintTo(const TCasoPorcao& c, std::ostream* os) {
    *os << c.Nome;
}

class FichaPorcao : public Ficha, public ::testing::WithParamInterface<TCasoPorcao> {};

TEST_P(FichaPorcao, VirgulaOuPontoNaEntradaSeparadorDoLocaleNoCabecalho) {
    const TCasoPorcao& c = GetParam();
    // LC_ALL is set for each case. The input takes either a comma or a dot, while the header uses
    // the locale's separator: "25.5" in C and "25,5" in pt_BR. The values are scaled by the
    // portion, so the energy 364 × 25.5 / 100 = 92.82 is shown as 93.
    const TSaida r = Ficha_({"--indice", "0", "--porcao", c.Porcao}, {{"LC_ALL", std::string(c.Locale)}});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(Linhas(r.Saida),
              FichaArroz(c.NoCabecalho, {Valor("93"), Valor("3,4"), Valor("20,1"), Valor("1,8"), Valor("0,1"),
                                         Valor("0,1"), Valor("0,4"), Valor("1"), Valor("27"), Valor("0,33"), "n.d.",
                                         Valor("0,03"), Valor("0,01"), Valor("0,4"), Valor("0,0")}));
}

INSTANTIATE_TEST_SUITE_P(Tabela, FichaPorcao,
                         ::testing::Values(TCasoPorcao{"VirgulaEmC", "25,5", "C", "25.5"},
                                           TCasoPorcao{"PontoEmC", "25.5", "C", "25.5"},
                                           TCasoPorcao{"VirgulaEmPtBr", "25,5", "pt_BR.UTF-8", "25,5"},
                                           TCasoPorcao{"PontoEmPtBr", "25.5", "pt_BR.UTF-8", "25,5"}),
                         PeloNome());

TEST_F(Ficha, IndiceNaOrdemDeNavegacao) {
    // Browse order: ARROZ POLIDO, Banana prata, Maçã fuji, Pao de queijo, PÃO DE TRIGO.
    const char* nomes[] = {"ARROZ POLIDO", "Banana prata", "Ma\u00E7\u00E3 fuji", "Pao de queijo", "P\u00C3O DE TRIGO"};
    // The index counts from 0 along this order, which makes 5 the first index out of range.
    for (int i = 0; i < 5; ++i) {
        const TSaida r = Ficha_({"--indice", std::to_string(i)});
        ASSERT_EQ(r.Codigo, 0) << r.Erros;
        const auto l = Linhas(r.Saida);
        ASSERT_GT(l.size(), 2u);
        EXPECT_EQ(l[1], std::string("Alimento : ") + nomes[i]);
    }
}

TEST_F(Ficha, GrupoDesconhecidoNaoTemLinhaDeGrupo) {
    const TSaida r = Ficha_({"--nome", "Pao de queijo"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    const auto l = Linhas(r.Saida);
    // The full sheet has 24 lines (5 heading lines, 15 value rows and 4 closing lines). With no
    // group line it has 23, so l[3] is already the composition line.
    ASSERT_EQ(l.size(), 23u);
    EXPECT_EQ(l[2], "Nome cient\u00EDfico : ");
    EXPECT_EQ(l[3].rfind("Composi\u00E7\u00E3o do alimento por 100 ", 0), 0u) << l[3];
}

TEST_F(Ficha, NomeComAcentoVindoEmUtf8) {
    // A lowercase UTF-8 name finds the stored uppercase, accented name.
    const TSaida r = Ficha_({"--nome", "p\u00E3o de trigo"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    const auto l = Linhas(r.Saida);
    ASSERT_GT(l.size(), 3u);
    EXPECT_EQ(l[1], "Alimento : P\u00C3O DE TRIGO");
    EXPECT_EQ(l[3], "Grupo : CEREAIS E DERIVADOS");
}

TEST_F(Ficha, AlimentoQueNaoExisteEIndiceForaDoIntervaloSaoErros) {
    // These cases are a prefix of a name, a name that matches nothing, an empty name, index 5 (one
    // past the last of five), and 2147483648 (one past the largest 32-bit int). Each one exits 2,
    // prints nothing on standard output and gives a one-line error.
    for (const std::vector<std::string>& opcoes : {std::vector<std::string>{"--nome", "Arroz"},
                                                   {"--nome", "pao"},
                                                   {"--nome", ""},
                                                   {"--indice", "5"},
                                                   {"--indice", "2147483648"}}) {
        const TSaida r = Ficha_(opcoes);
        EXPECT_EQ(r.Codigo, 2) << opcoes[1];
        EXPECT_EQ(r.Saida, "");
        EXPECT_TRUE(UmaLinha(r.Erros)) << r.Erros;
    }
}

// A missing folder is refused and not created. A folder with an empty ArqIng.dad but no group file
// is refused too, and the group file is not created.
TEST(FichaSemPasta, PastaOuArquivoQueFaltaEErroENadaECriado) {
    PastaTemp d;
    const TSaida semPasta = Roda({"ficha", d / "Dados", "--indice", "0"});
    EXPECT_TRUE(Recusado(semPasta));
    EXPECT_FALSE(fs::exists(d / "Dados"));

    fs::create_directories(d / "Dados");
    Grava(d / "Dados/ArqIng.dad", "");
    const TSaida semGrupos = Roda({"ficha", d / "Dados", "--indice", "0"});
    EXPECT_TRUE(Recusado(semGrupos));
    EXPECT_FALSE(fs::exists(d / "Dados/ArqGruIng.dad"));
}

}  // namespace
