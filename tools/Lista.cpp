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
    // Written a block at a time; the sorted lines lie scattered in memory, so later ones are
    // asked for early.
    constexpr std::size_t kBloco = std::size_t{1} << 20;
    const auto& linhas = LisFil.Linhas();
    std::string buffer;
    buffer.reserve(kBloco + 4096);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (i + 16 < linhas.size()) __builtin_prefetch(linhas[i + 16].data());
        AcrescentaSaida(buffer, CamTex(1, linhas[i]));
        buffer += '\n';
        if (buffer.size() >= kBloco || i + 1 == linhas.size()) {
            saida.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    return kSaidaFeito;
}

}  // namespace zavo
