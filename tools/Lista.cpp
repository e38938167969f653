#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "CodPag.h"
#include "Comandos.h"
#include "Comum.h"
#include "EstDadUnit.h"
#include "FilUnit.h"

namespace zavo {

namespace {

// The keyword field holds 40 characters.
constexpr std::size_t kLarguraPalavras = 40;

// What the keyword field holds after TEXTO is typed into it: letters upper-cased as they are
// typed, at most 40 characters, and the mask's blank character "_" reading as a blank.
std::string CampoPalavras(const std::string& utf8) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
    u.toUpper(icu::Locale::getRoot());
    std::string texto = Utf16ParaCp1252(std::u16string_view(u.getBuffer(), static_cast<std::size_t>(u.length())));
    if (texto.size() > kLarguraPalavras) texto.resize(kLarguraPalavras);
    std::replace(texto.begin(), texto.end(), '_', ' ');
    return texto;
}

}  // namespace

int ComandoLista(const TArgumentos& args, std::ostream& saida) {
    const TTabelas t = CarregaPasta(args.Arquivos[0]);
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
        filtro.TextoPal = TirAce(CampoPalavras(*args.Palavras));
        filtro.LisPal = SepPal(true, filtro.TextoPal);
    }
    TLisLin LisFil;
    MontaLisFil(*t.LisIng, filtro, LisFil, nullptr);
    for (int i = 0; i < LisFil.Count(); ++i) {
        EscreveUtf8(saida, CamTex(1, LisFil[i]));
        saida << '\n';
    }
    return kSaidaFeito;
}

}  // namespace zavo
