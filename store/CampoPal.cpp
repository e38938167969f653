/*
 * Upper-cases typed code page 1252 text by an ICU locale's rules and turns the keyword field's
 * shown text into its text. MontaTabela maps each of the 256 bytes once per locale, and Tabela
 * keeps those tables under a mutex, so later calls only index a table.
 */
#include "CampoPal.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <array>
#include <map>
#include <mutex>

#include "CodPag.h"
#include "Colacao.h"

namespace zavo {

namespace {

using TTabLetras = std::array<char, 256>;

TTabLetras MontaTabela(const std::string& localeIcu) {
    const icu::Locale loc = localeIcu.empty() ? icu::Locale::getRoot() : icu::Locale(localeIcu.c_str());
    TTabLetras t{};
    for (int b = 0; b < 256; ++b) {
        t[static_cast<std::size_t>(b)] = static_cast<char>(b);
        icu::UnicodeString u(static_cast<UChar32>(Cp1252ParaUnicode(static_cast<unsigned char>(b))));
        u.toUpper(loc);
        // A character whose upper case is several code points, such as ß becoming SS, keeps its
        // own byte.
        if (u.countChar32() != 1) continue;
        const int alta = UnicodeParaCp1252(static_cast<char32_t>(u.char32At(0)));
        if (alta >= 0) t[static_cast<std::size_t>(b)] = static_cast<char>(alta);
    }
    return t;
}

// One table of the 256 bytes per locale, built on first use.
const TTabLetras& Tabela(const std::string& localeIcu) {
    static std::mutex trava;
    static std::map<std::string, TTabLetras> tabelas;
    const std::lock_guard<std::mutex> guarda(trava);
    auto it = tabelas.find(localeIcu);
    // Entries are never erased, so the returned reference stays valid after the lock is released.
    if (it == tabelas.end()) it = tabelas.emplace(localeIcu, MontaTabela(localeIcu)).first;
    return it->second;
}

}  // namespace

const std::string& LocaleDigitacao() {
    // Read from the environment once, on first call; later changes to it are not seen.
    static const std::string locale = Colacao::LocaleIcuDe(Colacao::LocaleDoAmbiente("LC_CTYPE"));
    return locale;
}

char MaiusculaDigitada(char c, const std::string& localeIcu) {
    return Tabela(localeIcu)[static_cast<unsigned char>(c)];
}

std::string MaiusculasDigitadas(std::string_view texto, const std::string& localeIcu) {
    const TTabLetras& t = Tabela(localeIcu);
    std::string saida(texto);
    for (char& c : saida) c = t[static_cast<unsigned char>(c)];
    return saida;
}

std::string TextoCampoPalavras(std::string_view mostrado) {
    std::string texto(mostrado.substr(0, kLarguraCampoPalavras));
    while (!texto.empty() && texto.back() == '_') texto.pop_back();
    for (char& c : texto)
        if (c == '_') c = ' ';
    return texto;
}

std::string DigitaCampoPalavras(std::string_view digitado, const std::string& localeIcu) {
    return TextoCampoPalavras(MaiusculasDigitadas(digitado.substr(0, kLarguraCampoPalavras), localeIcu));
}

}  // namespace zavo
