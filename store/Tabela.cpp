#include "Tabela.h"

#include "DBUnit.h"

namespace zavo {

void TTabela::Libera() {
    ChaGru.reset();
    LisGru.reset();
    ChaIng.reset();
    LisIng.reset();
}

void CarregaTabela(TTabela& tabela, Progresso* progresso) {
    tabela.LisIng.reset();
    tabela.ChaIng.reset();
    CarIng(CamArqIng(tabela.PasDad), tabela.LisIng, tabela.ChaIng, progresso);
    tabela.LisGru.reset();
    tabela.ChaGru.reset();
    CarGru(CamArqGru(tabela.PasDad), tabela.LisGru, tabela.ChaGru);
}

}  // namespace zavo
