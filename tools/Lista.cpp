#include <ostream>
#include <string>

#include "CampoPal.h"
#include "CodPag.h"
#include "Comandos.h"
#include "Comum.h"
#include "EstDadUnit.h"
#include "FilUnit.h"
#include "Ficha.h"

namespace zavo {

TFiltro FiltroDe(const TTabelas& t, const TArgumentos& args) {
    TFiltro filtro;
    if (args.Grupo) {
        const std::string codigo = Utf8ParaCp1252(*args.Grupo);
        for (int i = 0; i < t.ChaGru->Count(); ++i) {
            if ((*t.ChaGru)[i] == codigo) {
                filtro.IndGru = i;
                break;
            }
        }
        if (filtro.IndGru < 0) throw EFerramenta("grupo desconhecido: " + *args.Grupo);
        filtro.NomGru = CamReg(*t.LisGru, filtro.IndGru, 2);
        filtro.CodGru = codigo;
    }
    if (args.Palavras) {
        // "Liga filtro": the field's text folded, then split into the words in force.
        filtro.FilPal = true;
        filtro.TextoPal = TirAce(DigitaCampoPalavras(Utf8ParaCp1252(*args.Palavras)));
        filtro.LisPal = SepPal(true, filtro.TextoPal);
    }
    return filtro;
}

int ComandoLista(const TArgumentos& args, std::ostream& saida) {
    const TTabelas t = CarregaPasta(args.Arquivos[0]);
    const TFiltro filtro = FiltroDe(t, args);
    TLisLin LisFil;
    MontaLisFil(*t.LisIng, filtro, LisFil, nullptr);
    for (int i = 0; i < LisFil.Count(); ++i) {
        EscreveUtf8(saida, CamTex(1, LisFil[i]));
        saida << '\n';
    }
    return kSaidaFeito;
}

}  // namespace zavo
