#pragma once
// The line comparison: the user's locale, case ignored, accents counted (ICU, strength
// secondary). Never ICU's default locale: C/POSIX mean the root collation.
#include <memory>
#include <string>
#include <string_view>

#include "ColRap.h"

namespace zavo {

class Colacao {
public:
    // localeIcu: an ICU locale id such as "pt_BR"; "" is the root collation.
    explicit Colacao(const std::string& localeIcu);
    ~Colacao();
    Colacao(const Colacao&) = delete;
    Colacao& operator=(const Colacao&) = delete;

    // <0, 0, >0 comparing two CP1252 texts.
    int Compara(std::string_view a, std::string_view b) const;
    bool Menor(std::string_view a, std::string_view b) const { return Compara(a, b) < 0; }
    // The same comparison, always through ICU (the reference for the fast path).
    int ComparaIcu(std::string_view a, std::string_view b) const;

    // Sorting many texts: when every text is Simples, ordering by Prefixo first and by Compara
    // among equal prefixes gives the comparison's order.
    bool Simples(std::string_view texto) const;
    ColRap::TPrefixo Prefixo(std::string_view texto) const;
    ColRap::TPrefixo Prefixo(std::string_view texto, std::size_t corte, int& pesosAntes) const;
    const std::string& Locale() const { return locale_; }

    // The collation of the environment (LC_ALL, LC_COLLATE, LANG), built once.
    static const Colacao& Padrao();
    // ICU locale id for a POSIX locale name ("pt_BR.UTF-8" -> "pt_BR"; "C", "POSIX", "" -> "").
    static std::string LocaleIcuDe(const std::string& posix);
    // The POSIX locale name that governs a category: LC_ALL, then the category's variable, then LANG;
    // on Windows, where none is set, the user's locale.
    static std::string LocaleDoAmbiente(const char* categoria);

private:
    struct Impl;
    std::string locale_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zavo
