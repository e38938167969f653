#include "CfgUnit.h"

#include <vector>

#include "EstDadUnit.h"
#include "IniUnit.h"
#include "Registro.h"

namespace zavo {

TCfgLista LeCfgLista(const std::string& caminho, const std::string& secao) {
    TArqIni ini(caminho);
    // One reading of the file for the five keys, each read as on its own.
    const std::vector<std::string> v =
        ini.ReadStrings(secao, {"AtiFil", "GruFil", "AtiFilPalCha", "PalCha", "PosFilOrd"});
    TCfgLista cfg;
    cfg.AtiFil = TArqIni::ComoInteiro(v[0], -1);
    cfg.GruFil = v[1];
    cfg.AtiFilPalCha = TArqIni::ComoInteiro(v[2], 0) != 0;
    cfg.PalCha = v[3];
    cfg.PosFilOrd = TArqIni::ComoInteiro(v[4], 0);
    return cfg;
}

void GravaCfgLista(const std::string& caminho, const TCfgLista& cfg, const std::string& secao) {
    TArqIni ini(caminho);
    // One read-modify-rename under the settings file's lock: two instances closing their lists
    // at once leave one's five keys whole, never a mix. The file's content after a single
    // writer is what writing each key at once gives.
    ini.WriteStrings(secao, {{"AtiFil", std::to_string(cfg.AtiFil)},
                             {"GruFil", cfg.GruFil},
                             {"AtiFilPalCha", cfg.AtiFilPalCha ? "1" : "0"},
                             {"PalCha", cfg.PalCha},
                             {"PosFilOrd", std::to_string(cfg.PosFilOrd)}});
}

void ResolveGrupo(const TLisLin& LisGru, int atiFil, const std::string& gruFil, TFiltro& filtro) {
    filtro.NomGru = gruFil;
    filtro.IndGru = -1;
    filtro.CodGru.clear();
    if (atiFil < 0) return;
    for (int i = 0; i < LisGru.Count(); ++i) {
        std::string_view linha = LisGru[i];
        if (CamTex(kGrupoNome, linha) == gruFil) {
            // The position found, not the stored one, so that the checked item and the code
            // filtered by are the same group.
            filtro.IndGru = i;
            filtro.CodGru = std::string(CamTex(kGrupoCodigo, linha));
            return;
        }
    }
    filtro.NomGru.clear();
}

}  // namespace zavo
