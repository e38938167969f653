/*
 * Fills a TTabela from its data folder and answers lookups on it. Group codes are looked up in
 * ChaGru to get a position in LisGru, and food names are looked up in ChaIng to get a line index.
 */
#include "Tabela.h"

#include <cerrno>

#include "DBUnit.h"
#include "EstDadUnit.h"
#include "Registro.h"
#include "base/SisArq.h"

namespace zavo {

void TTabela::Libera() {
    Extras.reset();
    ChaGru.reset();
    LisGru.reset();
    ChaIng.reset();
    LisIng.reset();
}

bool GrupoDe(const TTabela& tabela, std::string_view linhaAlimento, int& PosGru) {
    PosGru = 0;
    // Both group lists must be loaded, and the key searched is the line's group field.
    return tabela.ChaGru && tabela.LisGru && tabela.ChaGru->Find(CamTex(kCampoGrupo, linhaAlimento), PosGru);
}

std::string NomeGrupoDe(const TTabela& tabela, std::string_view linhaAlimento) {
    int pos = 0;
    if (GrupoDe(tabela, linhaAlimento, pos)) return CamReg(*tabela.LisGru, pos, kGrupoNome);
    return std::string(CamTex(kCampoGrupo, linhaAlimento));
}

int AchaPorNome(const TTabela& tabela, std::string_view nome) {
    int indice = 0;
    // The key is the name followed by "|". An index past LisIng's end counts as not found.
    if (!tabela.ChaIng || !tabela.LisIng || !tabela.ChaIng->Find(std::string(nome) + "|", indice) ||
        indice >= tabela.LisIng->Count())
        return -1;
    return indice;
}

void CarregaTabela(TTabela& tabela, Progresso* progresso) {
    tabela.Extras.reset();
    tabela.LisIng.reset();
    tabela.ChaIng.reset();
    CarIng(CamArqIng(tabela.PasDad), tabela.LisIng, tabela.ChaIng, progresso);
    tabela.LisGru.reset();
    tabela.ChaGru.reset();
    CarGru(CamArqGru(tabela.PasDad), tabela.LisGru, tabela.ChaGru);
    const std::string arqExt = tabela.PasDad + kArqExt;
    sisarq::TInfo info;
    // Only a missing file skips the extras. Any other error still reaches CarExt, which needs the
    // ChaIng loaded above. Extras, cleared first, is set only after CarExt returns.
    if (sisarq::InfoCaminho(arqExt, info) == ENOENT) return;
    auto extras = std::make_shared<TExtras>();
    CarExt(arqExt, *tabela.ChaIng, *extras);
    tabela.Extras = std::move(extras);
}

}  // namespace zavo
