#include <algorithm>
#include <ostream>
#include <string>

#include "CampoPal.h"
#include "CodPag.h"
#include "Comandos.h"
#include "Comum.h"
#include "EstDadUnit.h"
#include "FilUnit.h"
#include "Ficha.h"
#include "Registro.h"
#include "base/Paralelo.h"

namespace zavo {

TFiltro FiltroDe(const TTabela& t, const TArgumentos& args) {
    TFiltro filtro;
    if (args.Grupo) {
        std::vector<std::string> mesmoNome;
        filtro.IndGru = AchaGrupo(*t.LisGru, *t.ChaGru, Utf8ParaCp1252(*args.Grupo), &mesmoNome);
        if (filtro.IndGru == -2) {
            std::string codigos;
            for (const std::string& c : mesmoNome) codigos += (codigos.empty() ? "" : ", ") + Cp1252ParaUtf8(c);
            throw EFerramenta("mais de um grupo tem o nome " + *args.Grupo + " (códigos " + codigos + "): dê o código");
        }
        if (filtro.IndGru < 0) throw EFerramenta("grupo desconhecido: " + *args.Grupo);
        filtro.NomGru = CamReg(*t.LisGru, filtro.IndGru, kGrupoNome);
        filtro.CodGru = (*t.ChaGru)[filtro.IndGru];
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
    const TTabela t = CarregaPasta(args.Arquivos[0]);
    const TFiltro filtro = FiltroDe(t, args);
    TLisLin LisFil;
    MontaLisFil(*t.LisIng, filtro, LisFil, nullptr);
    // Written a block at a time, each block's two halves made on two threads. The sorted lines
    // lie scattered in memory, so later ones are asked for early.
    constexpr std::size_t kBloco = std::size_t{1} << 17;
    const auto& linhas = LisFil.Linhas();
    // Apart: strings side by side had doubled the time of the output.
    TDaLinha<std::string> partes[2];
    // Room for a block's half of long names, taken once: grown block after block, the buffers
    // would fault their pages in again.
    for (auto& parte : partes) parte.valor.reserve(kBloco * 64);
    for (std::size_t bloco = 0; bloco < linhas.size(); bloco += kBloco) {
        const std::size_t n = std::min(kBloco, linhas.size() - bloco);
        EmDuasMetades(n, [&](std::size_t ini, std::size_t fim, bool aqui) {
            std::string& texto = partes[aqui ? 0 : 1].valor;
            texto.clear();
            for (std::size_t i = bloco + ini; i < bloco + fim; ++i) {
                if (i + 16 < bloco + fim) __builtin_prefetch(linhas[i + 16].data());
                AcrescentaSaida(texto, CamTex(kCampoNome, linhas[i]));
                texto += '\n';
            }
        });
        for (auto& parte : partes) {
            saida.write(parte.valor.data(), static_cast<std::streamsize>(parte.valor.size()));
            parte.valor.clear();
        }
    }
    return kSaidaFeito;
}

}  // namespace zavo
