// Loading a whole data folder from any bytes, and drawing every sheet of it.
#include "DBUnit.h"
#include "EstDadUnit.h"
#include "FicUnit.h"
#include "Tabela.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zavo;
    fuzz::Leitor l(dados, tamanho);
    // The remainder keeps the sign of the integer, so the portion runs from -99999.9 to 99999.9 in
    // steps of 0.1.
    const double porcao = static_cast<double>(l.Inteiro() % 1000000) / 10.0;
    const std::string_view grupos = l.Parte();
    const std::string_view alimentos = l.Resto();
    const std::string pasta = fuzz::PastaTemp();
    // The two byte sections become the food and group files of the temporary folder that PasDad
    // names for the loader.
    fuzz::Grava(pasta + "ArqIng.dad", alimentos);
    fuzz::Grava(pasta + "ArqGruIng.dad", grupos);
    TTabela t;
    t.PasDad = pasta;
    CarregaTabela(t, nullptr);
    // The key lists must never hold more entries than the lists they index.
    if (t.ChaIng->Count() > t.LisIng->Count() || t.ChaGru->Count() > t.LisGru->Count()) __builtin_trap();
    TFicha ficha{&t, 0, ',', "", [] { return 600.0; }};
    // At most 64 foods are drawn, each with true into the tela canvas and false into the papel
    // canvas. Only the tela drawing must give 23 to 25 lines.
    for (int i = 0; i < t.LisIng->Count() && i < 64; ++i) {
        ficha.PosIng = i;
        TCanvasTexto tela;
        DesFic(ficha, true, tela, porcao);
        TCanvasTexto papel;
        DesFic(ficha, false, papel, porcao);
        if (tela.Linhas().size() < 23 || tela.Linhas().size() > 25) __builtin_trap();
    }
    return 0;
}
