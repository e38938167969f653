/*
 * Turns the command-line choice of a food into its index in LisIng and prints that food's sheet.
 * SelecionaAlimento prefers --indice, range-checked, and otherwise looks the name up through
 * AchaAlimento, which converts it from UTF-8 to CP1252 first. ComandoFicha loads the folder,
 * builds the TFicha with FichaDe and writes its rows.
 */
#include "Ficha.h"

#include <ostream>
#include <string>

#include "CodPag.h"
#include "Comandos.h"
#include "NumUnit.h"

namespace zavo {

int SelecionaAlimento(const TTabela& tabela, const TArgumentos& args) {
    const int n = tabela.LisIng->Count();
    if (args.Indice) {
        // Valid indexes run from 0 to n-1: with 5 foods, 5 is refused and the message gives the
        // range 0 to 4.
        if (*args.Indice >= n)
            throw EFerramenta("índice fora do intervalo: " + std::to_string(*args.Indice) +
                              (n == 0 ? " (a tabela não tem alimentos)" : " (de 0 a " + std::to_string(n - 1) + ")"));
        return static_cast<int>(*args.Indice);
    }
    return AchaAlimento(tabela, args.Nome.value_or(""));
}

int AchaAlimento(const TTabela& tabela, const std::string& nome) {
    const int indice = AchaPorNome(tabela, Utf8ParaCp1252(nome));
    if (indice < 0) throw EFerramenta("alimento não encontrado: " + nome);
    return indice;
}

TFicha FichaDe(const TTabela& tabela, int PosIng) {
    TFicha f;
    f.Tabela = &tabela;
    f.PosIng = PosIng;
    f.SeparadorDecimal = SeparadorDecimal();
    f.Site = SitePrograma();
    return f;
}

int ComandoFicha(const TArgumentos& args, std::ostream& saida) {
    const TTabela t = CarregaPasta(args.Arquivos[0]);
    const int pos = SelecionaAlimento(t, args);
    // The same rows as the main window's "Copiar ficha" (LinhasFicha, TextoFicha); written one by
    // one so that a terminal gets control characters escaped.
    for (const std::string& linha : LinhasFicha(FichaDe(t, pos), args.Porcao)) {
        EscreveUtf8(saida, linha);
        saida << '\n';
    }
    return kSaidaFeito;
}

}  // namespace zavo
