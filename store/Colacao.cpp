/*
 * Compares CP1252 texts with an ICU collator at secondary strength, first asking an optional fast
 * table comparer (ColRap) and falling back to ICU when it has none or cannot decide. The
 * constructor tries the named locale, then the root collation, and throws if neither can be built.
 * Texts that are equal byte for byte compare as 0 without any collation. ComparaIcu widens each
 * byte to one UTF-16 unit, so lengths carry over unchanged. Padrao builds one shared instance from
 * the environment's locale.
 */
#include "Colacao.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <cstdlib>
#include <stdexcept>

#include "CodPag.h"
#include "ColRap.h"

namespace zavo {

struct Colacao::Impl {
    std::unique_ptr<icu::Collator> col;
    std::unique_ptr<ColRap> rapida;  // null where the locale's weights don't tabulate
};

namespace {

// Null on any ICU failure, so the constructor can fall back. Secondary strength makes case-only
// differences compare equal while accent differences still count.
std::unique_ptr<icu::Collator> CriaColador(const icu::Locale& loc) {
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(loc, st));
    if (U_FAILURE(st) || !c) return nullptr;
    c->setStrength(icu::Collator::SECONDARY);
    return c;
}

// CP1252 to UTF-16 in a caller's buffer, spilling into `longo` for long texts.
const char16_t* ParaUtf16(std::string_view s, char16_t* curto, std::size_t tamCurto, std::u16string& longo) {
    char16_t* d = curto;
    // Each byte becomes exactly one UTF-16 unit, so the output has s.size() units. A 300-byte text
    // with tamCurto 256 goes to longo; a 200-byte one stays in the caller's buffer.
    if (s.size() > tamCurto) {
        longo.resize(s.size());
        d = longo.data();
    }
    for (std::size_t i = 0; i < s.size(); ++i)
        d[i] = static_cast<char16_t>(Cp1252ParaUnicode(static_cast<unsigned char>(s[i])));
    return d;
}

}  // namespace

Colacao::Colacao(const std::string& localeIcu) : locale_(localeIcu), impl_(std::make_unique<Impl>()) {
    // An empty name is the root collation, never ICU's default locale.
    if (!locale_.empty()) impl_->col = CriaColador(icu::Locale(locale_.c_str()));
    // Reached both when the name was empty and when ICU could not build the named locale.
    if (!impl_->col) impl_->col = CriaColador(icu::Locale::getRoot());
    if (!impl_->col) throw std::runtime_error("ICU collator unavailable");
    // May be null. Compara then always uses ICU, Simples answers false and Prefixo returns an
    // empty prefix.
    impl_->rapida = ColRap::Cria(*impl_->col);
}

Colacao::~Colacao() = default;

int Colacao::Compara(std::string_view a, std::string_view b) const {
    if (a == b) return 0;
    int r;
    // The fast comparer's bool says whether it decided. Only then is r set and returned; otherwise
    // ICU decides.
    if (impl_->rapida && impl_->rapida->Compara(a, b, r)) return r;
    return ComparaIcu(a, b);
}

bool Colacao::Simples(std::string_view texto) const {
    return impl_->rapida && impl_->rapida->Simples(texto);
}

ColRap::TPrefixo Colacao::Prefixo(std::string_view texto) const {
    return impl_->rapida ? impl_->rapida->Prefixo(texto) : ColRap::TPrefixo{};
}

ColRap::TPrefixo Colacao::Prefixo(std::string_view texto, std::size_t corte, int& pesosAntes) const {
    // Cleared first so the caller gets a defined value even when there is no fast comparer.
    pesosAntes = 0;
    return impl_->rapida ? impl_->rapida->Prefixo(texto, corte, pesosAntes) : ColRap::TPrefixo{};
}

int Colacao::ComparaIcu(std::string_view a, std::string_view b) const {
    constexpr std::size_t kCurto = 256;
    char16_t ca[kCurto], cb[kCurto];
    std::u16string la, lb;
    const char16_t* pa = ParaUtf16(a, ca, kCurto, la);
    const char16_t* pb = ParaUtf16(b, cb, kCurto, lb);
    UErrorCode st = U_ZERO_ERROR;
    const UCollationResult r =
        impl_->col->compare(pa, static_cast<int32_t>(a.size()), pb, static_cast<int32_t>(b.size()), st);
    return static_cast<int>(r);
}

const Colacao& Colacao::Padrao() {
    // A function-local static, built on the first call, with initialization that is thread-safe in
    // C++11 and later. With LC_COLLATE=pt_BR.UTF-8 and no LC_ALL, the instance uses "pt_BR".
    static const Colacao padrao(LocaleIcuDe(LocaleDoAmbiente("LC_COLLATE")));
    return padrao;
}

std::string Colacao::LocaleIcuDe(const std::string& posix) {
    // Cuts at the first '.' or '@': "de_DE@euro" gives "de_DE". With neither present, npos keeps
    // the whole name.
    std::string nome = posix.substr(0, posix.find_first_of(".@"));
    if (nome == "C" || nome == "POSIX") return "";
    return nome;
}

std::string Colacao::LocaleDoAmbiente(const char* categoria) {
    for (const char* var : {"LC_ALL", categoria, "LANG"}) {
        if (!var) continue;
        const char* v = std::getenv(var);
        // An unset or empty variable does not count. A null categoria is skipped, so only LC_ALL
        // and LANG are read.
        if (v && *v) return v;
    }
#if defined(_WIN32)
    // Where none is set (as a Windows session has them): the user's own, "pt-BR" as "pt_BR".
    wchar_t nome[LOCALE_NAME_MAX_LENGTH] = {};
    if (::GetUserDefaultLocaleName(nome, LOCALE_NAME_MAX_LENGTH) > 0) {
        std::string s;
        for (const wchar_t* c = nome; *c; ++c) s += *c == L'-' ? '_' : static_cast<char>(*c);
        return s;
    }
#endif
    return "";
}

}  // namespace zavo
