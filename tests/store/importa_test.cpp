// The CSV import's analysis, as a window would show it before writing: what each column became,
// the fields left "n.d.", the problems (at most 50 kept, all counted), the rows ready to write; and
// the extra nutrients file and the source text, written and read back.
#include "Importa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Apoio.h"
#include "ArqExt.h"
#include "Extras.h"
#include "Fonte.h"
#include "Registro.h"

namespace {

using zavo::TDestinoColuna;

TEST(AnalisaCsv, CadaColunaComSeuDestinoEConversao) {
    const zavo::TAnaliseCsv a = zavo::AnalisaCsv(
        "N\u00FAmero;Grupo;Alimento;Energia (kJ);Ferro (\u00B5g);RE (\u00B5g);Retinol (\u00B5g);Colesterol (mg)\r\n"
        "1;Cereais;Arroz;517;300;Tr;NA;\r\n",
        {});
    EXPECT_EQ(a.TotalProblemas, 0u);
    EXPECT_EQ(a.Codificacao, "UTF-8");
    EXPECT_EQ(a.Separador, ';');
    EXPECT_EQ(a.Cabecalho, 1);
    EXPECT_FALSE(a.Exportacao);
    struct Esperado {
        TDestinoColuna destino;
        int campo, potencia;
        long long divisor;
    };
    const std::vector<Esperado> esperados = {
        {TDestinoColuna::Fora, 0, 0, 1},
        {TDestinoColuna::Campo, zavo::kCampoGrupoNome, 0, 1},
        {TDestinoColuna::Campo, zavo::kCampoNome, 0, 1},
        {TDestinoColuna::Campo, zavo::kCampoEnergia, 3, 4184},
        {TDestinoColuna::Campo, zavo::kCampoFerro, -3, 1},
        {TDestinoColuna::Campo, zavo::kCampoRetinol, 0, 1},
        {TDestinoColuna::Extra, 0, 0, 1},
        {TDestinoColuna::Extra, 0, 0, 1},
    };
    ASSERT_EQ(a.Colunas.size(), esperados.size());
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        SCOPED_TRACE(a.Colunas[i].Titulo);
        EXPECT_EQ(a.Colunas[i].Coluna, static_cast<int>(i) + 1);
        EXPECT_EQ(a.Colunas[i].Destino, esperados[i].destino);
        if (esperados[i].destino == TDestinoColuna::Campo) {
            EXPECT_EQ(a.Colunas[i].Campo, esperados[i].campo);
        }
        EXPECT_EQ(a.Colunas[i].Potencia, esperados[i].potencia);
        EXPECT_EQ(a.Colunas[i].Divisor, esperados[i].divisor);
    }
    ASSERT_EQ(a.Extras.size(), 2u);
    EXPECT_EQ(a.Extras[0].Nome, "Retinol");
    EXPECT_EQ(a.Extras[0].Unidade, "\xB5g");
    EXPECT_EQ(a.Extras[1].Nome, "Colesterol");
    ASSERT_EQ(a.Linhas.size(), 1u);
    EXPECT_EQ(a.Linhas[0],
              "Arroz|124|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|0,300|Tr|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|01");
    EXPECT_EQ(a.Numeros, std::vector<int>{2});
    EXPECT_EQ(a.Grupos, std::vector<std::string>{"01|Cereais"});
    EXPECT_EQ(a.ValoresExtras, (std::vector<std::vector<std::string>>{{"NA", "n.d."}}));
    EXPECT_EQ(a.SemColuna.size(), 15u);
}

TEST(AnalisaCsv, CinquentaProblemasGuardadosTodosContados) {
    std::string csv = "Alimento;Grupo;Energia (kcal)\n";
    for (int i = 0; i < 120; ++i) csv += "A" + std::to_string(i) + ";G;-" + std::to_string(i + 1) + "\n";
    const zavo::TAnaliseCsv a = zavo::AnalisaCsv(csv, {});
    EXPECT_EQ(a.TotalProblemas, 120u);
    ASSERT_EQ(a.Problemas.size(), zavo::kMaxProblemas);
    EXPECT_EQ(a.Problemas[0].Linha, 2);
    EXPECT_EQ(a.Problemas[0].Texto, "coluna 3 (Energia (kcal)): quantidade negativa: \"-1\"");
    EXPECT_EQ(a.Problemas[49].Linha, 51);
    EXPECT_TRUE(a.Linhas.empty());
}

TEST(LeRegrasColunas, CadaDestinoEOsProblemasPorLinha) {
    std::vector<zavo::TProblemaImportacao> problemas;
    const auto regras = zavo::LeRegrasColunas(
        "# coment\u00E1rio\r\n\r\nDesc = nome\nKcal = Energia (kcal)\nFe=ferro_mg\nX = extra\nY = ignorar\nZ\n"
        "W = vitamina q\n",
        problemas);
    ASSERT_EQ(regras.size(), 5u);
    EXPECT_EQ(regras[0].Titulo, "Desc");
    EXPECT_EQ(regras[0].Campo, zavo::kCampoNome);
    EXPECT_EQ(regras[0].Linha, 3);
    EXPECT_EQ(regras[1].Campo, zavo::kCampoEnergia);
    EXPECT_EQ(regras[2].Campo, zavo::kCampoFerro);
    EXPECT_EQ(regras[3].Destino, TDestinoColuna::Extra);
    EXPECT_EQ(regras[4].Destino, TDestinoColuna::Fora);
    ASSERT_EQ(problemas.size(), 2u);
    EXPECT_EQ(problemas[0].Linha, 8);
    EXPECT_EQ(problemas[1].Linha, 9);
}

TEST(ArqExt, FormatadoELidoDeVolta) {
    const std::string bytes = zavo::FormataArqExt({{"S\xF3"
                                                    "dio",
                                                    "mg"},
                                                   {"Mg total", ""}},
                                                  {{"Arroz", "1", "Tr"}, {"Feij\xE3o", "", "2,5"}});
    EXPECT_EQ(bytes,
              "Alimento|S\xF3"
              "dio (mg)|Mg total\r\nArroz|1|Tr\r\nFeij\xE3o||2,5\r\n");
    // Read back by the program's reader: any line end; a blank or missing value is "n.d."; of two
    // lines of one name, the first.
    zavo::teste::PastaTemp d;
    zavo::teste::Grava(d / "ArqNutExt.dad",
                       "Alimento|S\xF3"
                       "dio (mg)|Mg total\nArroz|1|Tr\rFeij\xE3o|\r\nArroz|9|9\n");
    zavo::TLisLin ChaIng;
    ChaIng.SetSorted(true);
    ChaIng.Add("Arroz|");
    ChaIng.Add("Feij\xE3o|");
    zavo::TExtras e;
    zavo::CarExt(d / "ArqNutExt.dad", ChaIng, e);
    ASSERT_EQ(e.Colunas().size(), 2u);
    EXPECT_EQ(e.Colunas()[0].Nome,
              "S\xF3"
              "dio");
    EXPECT_EQ(e.Colunas()[0].Unidade, "mg");
    EXPECT_EQ(e.Colunas()[1].Titulo, "Mg total");
    EXPECT_EQ(zavo::TituloExtra({"Mg total", ""}), "Mg total");
    EXPECT_EQ(e.Valor(0, 0), "1");
    EXPECT_EQ(e.Valor(0, 1), "Tr");
    EXPECT_EQ(e.Valor(1, 0), "n.d.");
    EXPECT_EQ(e.Valor(1, 1), "n.d.");
}

TEST(Fonte, NomeNaPrimeiraLinhaETextoInteiro) {
    const std::string texto = "\xEF\xBB\xBFTACO 4\u00AA edi\u00E7\u00E3o\r\nCita\u00E7\u00E3o.\r\n";
    EXPECT_EQ(zavo::SeparaFonte(texto, "/x/").Nome, "TACO 4\u00AA edi\u00E7\u00E3o");
    EXPECT_EQ(zavo::TextoFonte(texto), "TACO 4\u00AA edi\u00E7\u00E3o\nCita\u00E7\u00E3o.\n");
    EXPECT_EQ(zavo::LeFonte("/nao-existe"), "");
}

}  // namespace
