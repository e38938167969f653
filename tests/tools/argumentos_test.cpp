// The command line, read without running anything.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Argumentos.h"

namespace {

using zavo::AnalisaArgumentos;
using zavo::TArgumentos;
using zavo::TComando;
using Args = std::vector<std::string>;

TEST(Argumentos, SelecaoComValorSeparadoOuComIgual) {
    const TArgumentos a = AnalisaArgumentos({"imagem", "Dados", "--nome=P\xC3\xA3o", "saida.bmp", "--porcao", "25,5"});
    EXPECT_EQ(a.Comando, TComando::Imagem);
    EXPECT_FALSE(a.Ajuda);
    EXPECT_EQ(a.Arquivos, (Args{"Dados", "saida.bmp"}));
    ASSERT_TRUE(a.Nome.has_value());
    EXPECT_EQ(*a.Nome, "P\xC3\xA3o");
    EXPECT_FALSE(a.Indice.has_value());
    EXPECT_DOUBLE_EQ(a.Porcao, 25.5);
}

TEST(Argumentos, IndiceEPorcaoPadrao) {
    const TArgumentos a = AnalisaArgumentos({"ficha", "--indice", "41", "Dados"});
    ASSERT_TRUE(a.Indice.has_value());
    EXPECT_EQ(*a.Indice, 41);
    EXPECT_DOUBLE_EQ(a.Porcao, 100);
    EXPECT_EQ(a.Arquivos, (Args{"Dados"}));
}

TEST(Argumentos, ValorQueComecaComHifenEArquivosDepoisDeDuploHifen) {
    const TArgumentos a = AnalisaArgumentos({"lista", "--palavras", "-x", "--grupo", "", "--", "--pasta"});
    ASSERT_TRUE(a.Palavras && a.Grupo);
    EXPECT_EQ(*a.Palavras, "-x");
    EXPECT_EQ(*a.Grupo, "");
    EXPECT_EQ(a.Arquivos, (Args{"--pasta"}));
}

TEST(Argumentos, AjudaVenceOutrosErros) {
    const TArgumentos a = AnalisaArgumentos({"ficha", "--xyz", "--help"});
    EXPECT_TRUE(a.Ajuda);
    EXPECT_EQ(a.Comando, TComando::Ficha);
    const TArgumentos g = AnalisaArgumentos({"--help", "lista"});
    EXPECT_TRUE(g.Ajuda);
    EXPECT_EQ(g.Comando, TComando::Lista);
    EXPECT_EQ(AnalisaArgumentos({"-h"}).Comando, TComando::Nenhum);
}

class ArgumentosInvalidos : public ::testing::TestWithParam<Args> {};

TEST_P(ArgumentosInvalidos, DaoErroDeUsoNumaLinha) {
    try {
        AnalisaArgumentos(GetParam());
        FAIL() << "aceitou a linha de comando";
    } catch (const zavo::EUso& e) {
        const std::string m = e.what();
        EXPECT_FALSE(m.empty());
        EXPECT_EQ(m.find('\n'), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, ArgumentosInvalidos,
    ::testing::Values(Args{}, Args{"gira"}, Args{"cifra", "a"}, Args{"cifra", "a", "b", "c"},
                      Args{"decifra"}, Args{"valida", "a", "b"}, Args{"ficha", "D"},
                      Args{"ficha", "D", "--indice", "1", "--nome", "x"}, Args{"ficha", "D", "--indice", "-1"},
                      Args{"ficha", "D", "--indice", "1x"}, Args{"ficha", "D", "--indice", "99999999999999999999"},
                      Args{"ficha", "D", "--nome"}, Args{"ficha", "D", "--nome", "a", "--nome", "b"},
                      Args{"ficha", "D", "--indice", "0", "--porcao", "abc"},
                      Args{"ficha", "D", "--indice", "0", "--porcao", "1,5,0"},
                      Args{"ficha", "D", "--indice", "0", "--porcao", "inf"},
                      Args{"ficha", "D", "--indice", "0", "--porcao", "1e3"},
                      Args{"ficha", "D", "--indice", "0", "--grupo", "A"}, Args{"lista", "D", "--indice", "0"},
                      Args{"lista", "D", "-x"}, Args{"imagem", "D", "--indice", "0"},
                      Args{"importa-ifct", "a.csv"}));

struct TCasoPorcao {
    const char* Texto;
    bool Valida;
    double Valor;
};

void PrintTo(const TCasoPorcao& c, std::ostream* os) { *os << '"' << c.Texto << '"'; }

class Porcao : public ::testing::TestWithParam<TCasoPorcao> {};

TEST_P(Porcao, VirgulaOuPonto) {
    double v = -7;
    EXPECT_EQ(zavo::LePorcao(GetParam().Texto, v), GetParam().Valida);
    if (GetParam().Valida) {
        EXPECT_DOUBLE_EQ(v, GetParam().Valor);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabela, Porcao,
                         ::testing::Values(TCasoPorcao{"25,5", true, 25.5}, TCasoPorcao{"25.5", true, 25.5},
                                           TCasoPorcao{"100", true, 100}, TCasoPorcao{"0", true, 0},
                                           TCasoPorcao{",5", true, 0.5}, TCasoPorcao{"", false, 0},
                                           TCasoPorcao{"2,5.1", false, 0}, TCasoPorcao{"12a", false, 0},
                                           TCasoPorcao{" 12", false, 0}, TCasoPorcao{"nan", false, 0}));

TEST(Argumentos, CadaComandoTemAjudaComExemplo) {
    for (TComando c : {TComando::Nenhum, TComando::Cifra, TComando::Decifra, TComando::Valida, TComando::Ficha,
                       TComando::Imagem, TComando::ImportaIfct, TComando::Lista}) {
        const std::string ajuda = zavo::TextoAjuda(c);
        EXPECT_NE(ajuda.find(std::string("uso: zavo-dados ") + zavo::NomeComando(c)), std::string::npos) << ajuda;
        EXPECT_NE(ajuda.find("exemplo:\n  zavo-dados "), std::string::npos) << ajuda;
        if (c != TComando::Nenhum) {
            EXPECT_EQ(zavo::ComandoDe(zavo::NomeComando(c)), c);
        }
    }
}

}  // namespace
