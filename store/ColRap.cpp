#include "ColRap.h"

#include <unicode/coleitr.h>
#include <unicode/coll.h>
#include <unicode/tblcoll.h>
#include <unicode/ucol.h>
#include <unicode/uniset.h>
#include <unicode/usetiter.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "CodPag.h"

namespace zavo {

namespace {

struct Elemento {
    std::uint32_t p;
    std::uint16_t s;
};

// The collation elements of one character, with the 32-bit halves that ICU's iterator hands
// out joined back into whole primary and secondary weights.
bool ElementosDe(const icu::RuleBasedCollator& col, char32_t c, std::vector<Elemento>& saida) {
    UErrorCode erro = U_ZERO_ERROR;
    icu::UnicodeString texto(static_cast<UChar32>(c));
    std::unique_ptr<icu::CollationElementIterator> it(col.createCollationElementIterator(texto));
    if (!it) return false;
    saida.clear();
    for (;;) {
        std::int32_t ce = it->next(erro);
        if (U_FAILURE(erro)) return false;
        if (ce == icu::CollationElementIterator::NULLORDER) break;
        auto u = static_cast<std::uint32_t>(ce);
        if ((u & 0xC0) == 0xC0) {  // continuation of the element before
            if (saida.empty()) return false;
            saida.back().p |= u >> 16;
            saida.back().s = static_cast<std::uint16_t>(saida.back().s | ((u >> 8) & 0xFF));
        } else {
            saida.push_back({u & 0xFFFF0000u, static_cast<std::uint16_t>(((u >> 8) & 0xFF) << 8)});
        }
    }
    return true;
}

template <typename T>
std::uint8_t Rank(const std::vector<T>& ordenados, T valor) {
    auto it = std::lower_bound(ordenados.begin(), ordenados.end(), valor);
    return static_cast<std::uint8_t>(it - ordenados.begin() + 1);
}

// Walks the primary (or secondary) ranks of a text, skipping the ignorable ones.
class Fluxo {
public:
    Fluxo(const std::string_view t, bool secundario) : t_(t), sec_(secundario) {}
    template <typename ByteT>
    int Proximo(const std::array<ByteT, 256>& bytes) {
        while (i_ < t_.size()) {
            const ByteT& b = bytes[static_cast<unsigned char>(t_[i_])];
            const std::uint8_t n = sec_ ? b.m : b.n;
            if (k_ < n) return sec_ ? b.s[k_++] : b.p[k_++];
            ++i_;
            k_ = 0;
        }
        return 0;
    }

    // The byte that gave the weight just returned.
    std::size_t Posicao() const { return i_; }

private:
    std::string_view t_;
    std::size_t i_ = 0;
    std::uint8_t k_ = 0;
    bool sec_;
};

}  // namespace

std::unique_ptr<ColRap> ColRap::Cria(const icu::Collator& colator) {
    const auto* col = dynamic_cast<const icu::RuleBasedCollator*>(&colator);
    if (!col) return nullptr;
    // Attributes that change how weights combine: leave such locales to ICU.
    {
        UErrorCode e = U_ZERO_ERROR;
        if (col->getAttribute(UCOL_FRENCH_COLLATION, e) == UCOL_ON ||
            col->getAttribute(UCOL_ALTERNATE_HANDLING, e) == UCOL_SHIFTED ||
            col->getAttribute(UCOL_CASE_LEVEL, e) == UCOL_ON ||
            col->getAttribute(UCOL_NUMERIC_COLLATION, e) == UCOL_ON ||
            col->getAttribute(UCOL_STRENGTH, e) != UCOL_SECONDARY || U_FAILURE(e))
            return nullptr;
    }

    std::array<std::vector<Elemento>, 256> elementos;
    std::array<bool, 256> icu{};
    std::vector<std::uint32_t> primarios;
    std::vector<std::uint16_t> secundarios;
    for (int b = 0; b < 256; ++b) {
        if (!ElementosDe(*col, Cp1252ParaUnicode(static_cast<unsigned char>(b)), elementos[b])) return nullptr;
        int np = 0, ns = 0;
        for (const auto& e : elementos[b]) {
            if (e.p) {
                primarios.push_back(e.p);
                ++np;
            }
            if (e.s) {
                secundarios.push_back(e.s);
                ++ns;
            }
        }
        if (np > MaxElementos || ns > MaxElementos) icu[b] = true;
    }

    // Characters of a contraction (or a prefix rule) change meaning with their neighbours:
    // texts that may hold one are left to ICU.
    int contracao = 1;
    UErrorCode erro = U_ZERO_ERROR;
    icu::UnicodeSet contracoes;
    ucol_getContractionsAndExpansions(col->toUCollator(), contracoes.toUSet(), nullptr, true, &erro);
    if (U_FAILURE(erro)) return nullptr;
    icu::UnicodeSetIterator it(contracoes);
    while (it.next()) {
        if (!it.isString()) continue;
        const icu::UnicodeString& s = it.getString();
        if (s.length() == 0) continue;
        bool todos = true;
        for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1))
            if (UnicodeParaCp1252(static_cast<char32_t>(s.char32At(i))) < 0) todos = false;
        if (!todos) continue;
        contracao = std::max(contracao, static_cast<int>(s.countChar32()));
        // A contraction can only occur where all its characters do: marking all but its
        // first character (the one most often seen alone) is enough.
        const int32_t segundo = s.moveIndex32(0, 1);
        if (segundo >= s.length()) {
            icu[UnicodeParaCp1252(static_cast<char32_t>(s.char32At(0)))] = true;
            continue;
        }
        for (int32_t i = segundo; i < s.length(); i = s.moveIndex32(i, 1))
            icu[UnicodeParaCp1252(static_cast<char32_t>(s.char32At(i)))] = true;
    }

    std::sort(primarios.begin(), primarios.end());
    primarios.erase(std::unique(primarios.begin(), primarios.end()), primarios.end());
    std::sort(secundarios.begin(), secundarios.end());
    secundarios.erase(std::unique(secundarios.begin(), secundarios.end()), secundarios.end());
    if (primarios.size() > 255 || secundarios.size() > 255) return nullptr;

    auto r = std::unique_ptr<ColRap>(new ColRap());
    r->contracao_ = contracao;
    for (int b = 0; b < 256; ++b) {
        Byte& x = r->bytes_[b];
        x.icu = icu[b];
        if (x.icu) {
            r->icu_[static_cast<std::size_t>(r->nicu_++)] = static_cast<unsigned char>(b);
            continue;
        }
        for (const auto& e : elementos[b]) {
            if (e.p) x.p[x.n++] = Rank(primarios, e.p);
            if (e.s) x.s[x.m++] = Rank(secundarios, e.s);
        }
    }
    return r;
}

bool ColRap::Simples(std::string_view texto) const {
    // Usually one or two bytes need ICU: memchr finds them far faster than a table walk.
    if (nicu_ <= 3) {
        for (int k = 0; k < nicu_; ++k)
            if (!texto.empty() && std::memchr(texto.data(), icu_[static_cast<std::size_t>(k)], texto.size()))
                return false;
        return true;
    }
    for (unsigned char c : texto)
        if (bytes_[c].icu) return false;
    return true;
}

bool ColRap::Compara(std::string_view a, std::string_view b, int& resultado) const {
    // Common case first: one primary element per byte, compared byte against byte.
    std::size_t i = 0;
    const std::size_t n = std::min(a.size(), b.size());
    while (i < n) {
        const Byte& x = bytes_[static_cast<unsigned char>(a[i])];
        const Byte& y = bytes_[static_cast<unsigned char>(b[i])];
        if (x.icu || y.icu || x.n != 1 || y.n != 1) break;
        if (x.p[0] != y.p[0]) {
            // Decided here, unless a contraction starting at i reaches the bytes that follow.
            for (std::size_t k = i + 1; k < i + static_cast<std::size_t>(contracao_); ++k)
                if ((k < a.size() && bytes_[static_cast<unsigned char>(a[k])].icu) ||
                    (k < b.size() && bytes_[static_cast<unsigned char>(b[k])].icu))
                    return false;
            resultado = x.p[0] < y.p[0] ? -1 : 1;
            return true;
        }
        ++i;
    }
    if (!Simples(a) || !Simples(b)) return false;
    for (int nivel = 0; nivel < 2; ++nivel) {
        Fluxo fa(nivel == 0 ? a.substr(i) : a, nivel == 1);
        Fluxo fb(nivel == 0 ? b.substr(i) : b, nivel == 1);
        for (;;) {
            const int x = fa.Proximo(bytes_);
            const int y = fb.Proximo(bytes_);
            if (x != y) {
                resultado = x < y ? -1 : 1;
                return true;
            }
            if (x == 0) break;
        }
    }
    resultado = 0;
    return true;
}

ColRap::TPrefixo ColRap::Prefixo(std::string_view texto) const {
    int pesos;
    return Prefixo(texto, texto.size(), pesos);
}

ColRap::TPrefixo ColRap::Prefixo(std::string_view texto, std::size_t corte, int& pesosAntes) const {
    std::uint64_t v[3] = {0, 0, 0};
    Fluxo f(texto, false);
    pesosAntes = 0;
    for (int usados = 0; usados < 24; ++usados) {
        const int x = f.Proximo(bytes_);
        if (x == 0) break;
        if (f.Posicao() < corte) pesosAntes = usados + 1;
        v[usados / 8] |= static_cast<std::uint64_t>(x) << (8 * (7 - usados % 8));
    }
    return {v[0], v[1], v[2]};
}

ColRap::TPrefixo ColRap::Corta(const TPrefixo& prefixo, int pesos) {
    // Weight u lies in word u / 8, in its byte 7 - u % 8 (the high byte first).
    auto mascara = [pesos](int palavra) -> std::uint64_t {
        const int aqui = pesos - 8 * palavra;
        if (aqui <= 0) return 0;
        if (aqui >= 8) return ~std::uint64_t{0};
        return ~std::uint64_t{0} << (8 * (8 - aqui));
    };
    return {prefixo.p0 & mascara(0), prefixo.p1 & mascara(1), prefixo.p2 & mascara(2)};
}

}  // namespace zavo
