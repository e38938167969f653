// The command line, read without running anything.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../casos/Porcao.h"
#include "Apoio.h"
#include "Argumentos.h"

namespace {

using zavo::AnalisaArgumentos;
using zavo::TArgumentos;
using zavo::TComando;
using Args = std::vector<std::string>;

// The command is the first word, and every other word that is not an option or an option's value
// goes into Arquivos in the order given, so "Dados" and "saida.bmp" stay in place around the
// options. An option's value may follow "=" as in "--nome=Pão" or come as the next word as in
// "--porcao 25,5". The portion is read with a decimal comma: "25,5" gives 25.5.
TEST(Argumentos, SelecaoComValorSeparadoOuComIgual) {
    const TArgumentos a = AnalisaArgumentos({"imagem", "Dados", "--nome=P\xC3\xA3o", "saida.bmp", "--porcao", "25,5"});
    EXPECT_EQ(a.Comando, TComando::Imagem);
    EXPECT_FALSE(a.Ajuda);
    EXPECT_EQ(a.Arquivos, (Args{"Dados", "saida.bmp"}));
    ASSERT_TRUE(a.Nome.has_value());
    EXPECT_EQ(*a.Nome, "P\xC3\xA3o");
    // Only --nome selects the food here, so Indice stays empty; giving both is refused (the
    // IndiceENome case below).
    EXPECT_FALSE(a.Indice.has_value());
    EXPECT_DOUBLE_EQ(a.Porcao, 25.5);
}

// With no --porcao the portion is 100, and "--indice 41" gives the number 41.
TEST(Argumentos, IndiceEPorcaoPadrao) {
    const TArgumentos a = AnalisaArgumentos({"ficha", "--indice", "41", "Dados"});
    ASSERT_TRUE(a.Indice.has_value());
    EXPECT_EQ(*a.Indice, 41);
    EXPECT_DOUBLE_EQ(a.Porcao, 100);
    EXPECT_EQ(a.Arquivos, (Args{"Dados"}));
}

// The word after an option that takes a value is its value, even if it starts with a hyphen ("-x")
// or is empty (""). After "--" nothing is read as an option, so "--pasta" becomes a file.
TEST(Argumentos, ValorQueComecaComHifenEArquivosDepoisDeDuploHifen) {
    const TArgumentos a = AnalisaArgumentos({"lista", "--palavras", "-x", "--grupo", "", "--", "--pasta"});
    ASSERT_TRUE(a.Palavras && a.Grupo);
    EXPECT_EQ(*a.Palavras, "-x");
    EXPECT_EQ(*a.Grupo, "");
    EXPECT_EQ(a.Arquivos, (Args{"--pasta"}));
}

// --grupos binds its value wherever it stands among the files. Json is true only for "--formato
// json"; "--formato=csv" or no --formato leave it false.
TEST(Argumentos, GruposEFormato) {
    const TArgumentos i = AnalisaArgumentos({"importa-csv", "a.csv", "--grupos=g.txt", "D"});
    EXPECT_EQ(i.Comando, TComando::ImportaCsv);
    EXPECT_EQ(i.Arquivos, (Args{"a.csv", "D"}));
    ASSERT_TRUE(i.Grupos.has_value());
    EXPECT_EQ(*i.Grupos, "g.txt");
    const TArgumentos e = AnalisaArgumentos({"exporta", "D", "--formato", "json"});
    EXPECT_EQ(e.Comando, TComando::Exporta);
    EXPECT_TRUE(e.Json);
    EXPECT_EQ(e.Arquivos, (Args{"D"}));
    EXPECT_FALSE(AnalisaArgumentos({"exporta", "D", "s.csv", "--formato=csv"}).Json);
    EXPECT_FALSE(AnalisaArgumentos({"exporta", "D"}).Json);
}

// Asking for help stops errors from being raised: the unknown "--xyz" before "--help" gives no
// EUso. The command is still recorded whether it comes before or after "--help", and "-h" with no
// command leaves Comando as Nenhum.
TEST(Argumentos, AjudaVenceOutrosErros) {
    const TArgumentos a = AnalisaArgumentos({"ficha", "--xyz", "--help"});
    EXPECT_TRUE(a.Ajuda);
    EXPECT_EQ(a.Comando, TComando::Ficha);
    const TArgumentos g = AnalisaArgumentos({"--help", "lista"});
    EXPECT_TRUE(g.Ajuda);
    EXPECT_EQ(g.Comando, TComando::Lista);
    EXPECT_EQ(AnalisaArgumentos({"-h"}).Comando, TComando::Nenhum);
}

// One command line that must be refused, with the name its test instance is printed under.
struct TCasoInvalido {
    const char* Nome;
    Args Argumentos;
};

// Prints only the case's name when a parameterised test reports its parameter.
void PrintTo(const TCasoInvalido& c, std::ostream* os) {
    *os << c.Nome;
}

class ArgumentosInvalidos : public ::testing::TestWithParam<TCasoInvalido> {};

// Each refused line must throw EUso, and its message must be one non-empty line with no newline.
// Returning normally fails the test, and any other exception fails it too.
TEST_P(ArgumentosInvalidos, DaoErroDeUsoNumaLinha) {
    try {
        AnalisaArgumentos(GetParam().Argumentos);
        FAIL() << "aceitou a linha de comando";
    } catch (const zavo::EUso& e) {
        const std::string m = e.what();
        EXPECT_FALSE(m.empty());
        EXPECT_EQ(m.find('\n'), std::string::npos);
    }
}

// Covers a missing or unknown command, the wrong number of files for cifra, decifra, valida and
// exporta, --indice and --nome given together, repeated, without a value, negative, with a letter
// or too large for its type, portions that are not plain numbers with a comma ("abc", "1,5,0",
// "inf", "1e3"), options used with a command they don't belong to, and --formato values other than
// lowercase "json" or "csv".
INSTANTIATE_TEST_SUITE_P(
    Tabela, ArgumentosInvalidos,
    ::testing::Values(TCasoInvalido{"SemComando", {}}, TCasoInvalido{"ComandoDesconhecido", {"gira"}},
                      TCasoInvalido{"CifraComUmArquivo", {"cifra", "a"}},
                      TCasoInvalido{"CifraComTres", {"cifra", "a", "b", "c"}},
                      TCasoInvalido{"DecifraSemArquivo", {"decifra"}},
                      TCasoInvalido{"ValidaComDuasPastas", {"valida", "a", "b"}},
                      TCasoInvalido{"FichaSemSelecao", {"ficha", "D"}},
                      TCasoInvalido{"IndiceENome", {"ficha", "D", "--indice", "1", "--nome", "x"}},
                      TCasoInvalido{"IndiceNegativo", {"ficha", "D", "--indice", "-1"}},
                      TCasoInvalido{"IndiceComLetra", {"ficha", "D", "--indice", "1x"}},
                      TCasoInvalido{"IndiceEnorme", {"ficha", "D", "--indice", "99999999999999999999"}},
                      TCasoInvalido{"NomeSemValor", {"ficha", "D", "--nome"}},
                      TCasoInvalido{"NomeRepetido", {"ficha", "D", "--nome", "a", "--nome", "b"}},
                      TCasoInvalido{"PorcaoQueNaoENumero", {"ficha", "D", "--indice", "0", "--porcao", "abc"}},
                      TCasoInvalido{"PorcaoComDuasVirgulas", {"ficha", "D", "--indice", "0", "--porcao", "1,5,0"}},
                      TCasoInvalido{"PorcaoInfinita", {"ficha", "D", "--indice", "0", "--porcao", "inf"}},
                      TCasoInvalido{"PorcaoComExpoente", {"ficha", "D", "--indice", "0", "--porcao", "1e3"}},
                      TCasoInvalido{"FichaComGrupo", {"ficha", "D", "--indice", "0", "--grupo", "A"}},
                      TCasoInvalido{"ListaComIndice", {"lista", "D", "--indice", "0"}},
                      TCasoInvalido{"OpcaoDesconhecida", {"lista", "D", "-x"}},
                      TCasoInvalido{"ImagemSemSaida", {"imagem", "D", "--indice", "0"}},
                      TCasoInvalido{"ImportaSemPasta", {"importa-ifct", "a.csv"}},
                      TCasoInvalido{"GruposSemValor", {"importa-csv", "a.csv", "D", "--grupos"}},
                      TCasoInvalido{"GruposRepetido", {"importa-csv", "a.csv", "D", "--grupos", "a", "--grupos", "b"}},
                      TCasoInvalido{"GruposNoIfct", {"importa-ifct", "a.csv", "D", "--grupos", "g"}},
                      TCasoInvalido{"FormatoDesconhecido", {"exporta", "D", "--formato", "xml"}},
                      TCasoInvalido{"FormatoEmMaiusculas", {"exporta", "D", "--formato", "JSON"}},
                      TCasoInvalido{"ExportaComTres", {"exporta", "D", "a", "b"}}),
    zavo::teste::PeloNome());

// The portion texts and their results come from CasosPorcao, a list shared with other tests.
class Porcao : public ::testing::TestWithParam<zavo::teste::TCasoPorcao> {};

// The tool reads --porcao with the store's one reader: what the windows accept, it accepts.
TEST_P(Porcao, ComoAsJanelas) {
    const auto& c = GetParam();
    // A valid text must give exactly the case's value, and an invalid one must throw EUso. Nothing
    // between those two outcomes is accepted.
    const std::vector<std::string> args = {"ficha", "D", "--indice", "0", "--porcao", c.Texto};
    if (c.Valida) {
        EXPECT_DOUBLE_EQ(AnalisaArgumentos(args).Porcao, c.Valor);
    } else {
        EXPECT_THROW(AnalisaArgumentos(args), zavo::EUso);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabela, Porcao, ::testing::ValuesIn(zavo::teste::CasosPorcao()), zavo::teste::PeloNome());

// Each command, and the general help (Nenhum), must have help text that starts its usage line with
// its own name and includes at least one example command.
TEST(Argumentos, CadaComandoTemAjudaComExemplo) {
    for (TComando c :
         {TComando::Nenhum, TComando::Cifra, TComando::Decifra, TComando::Valida, TComando::Ficha, TComando::Imagem,
          TComando::ImportaIfct, TComando::ImportaCsv, TComando::Exporta, TComando::Lista, TComando::Gera}) {
        const std::string ajuda = zavo::TextoAjuda(c);
        EXPECT_NE(ajuda.find(std::string("uso: zavo-dados ") + zavo::NomeComando(c)), std::string::npos) << ajuda;
        EXPECT_NE(ajuda.find("exemplo:\n  zavo-dados "), std::string::npos) << ajuda;
        // Every real command's name must map back to the same command through ComandoDe. Nenhum is
        // checked only for its help text.
        if (c != TComando::Nenhum) {
            EXPECT_EQ(zavo::ComandoDe(zavo::NomeComando(c)), c);
        }
    }
}

}  // namespace
