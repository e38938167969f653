// A CSV's analysis for import, of any bytes: read in parts at once (as a big file is), it is the
// analysis of the whole text read at once.
#include "Fuzz.h"
#include "Importa.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zavo;
    const std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
    const TAnaliseCsv inteira = AnalisaCsv(texto, {});
    TOpcoesImportacao opcoes;
    opcoes.BytesPorParte = 1 + tamanho % 61;
    const TAnaliseCsv emPartes = AnalisaCsv(texto, opcoes);
    const auto iguais = [](const std::vector<TProblemaImportacao>& x, const std::vector<TProblemaImportacao>& y) {
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i].Linha != y[i].Linha || x[i].Texto != y[i].Texto) return false;
        return true;
    };
    if (!iguais(inteira.Problemas, emPartes.Problemas) || inteira.TotalProblemas != emPartes.TotalProblemas ||
        inteira.Notas != emPartes.Notas || inteira.Linhas != emPartes.Linhas || inteira.Numeros != emPartes.Numeros ||
        inteira.Grupos != emPartes.Grupos || inteira.NumerosGrupos != emPartes.NumerosGrupos ||
        inteira.ValoresExtras != emPartes.ValoresExtras || inteira.Decimal != emPartes.Decimal ||
        inteira.Cabecalho != emPartes.Cabecalho)
        __builtin_trap();
    return 0;
}
