#include "Tabela.h"

#include "DBUnit.h"
#include "EstDadUnit.h"
#include "Registro.h"

namespace zavo {

void TTabela::Libera() {
    ChaGru.reset();
    LisGru.reset();
    ChaIng.reset();
    LisIng.reset();
}

bool GrupoDe(const TTabela& tabela, std::string_view linhaAlimento, int& PosGru) {
    PosGru = 0;
    return tabela.ChaGru && tabela.LisGru && tabela.ChaGru->Find(CamTex(kCampoGrupo, linhaAlimento), PosGru);
}

std::string NomeGrupoDe(const TTabela& tabela, std::string_view linhaAlimento) {
    int pos = 0;
    if (GrupoDe(tabela, linhaAlimento, pos)) return CamReg(*tabela.LisGru, pos, kGrupoNome);
    return std::string(CamTex(kCampoGrupo, linhaAlimento));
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
