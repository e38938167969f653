#include "NumUnit.h"

#include <locale.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "CodPag.h"
#include "Colacao.h"
#include "StrUnit.h"

namespace zavo {

namespace {

#if ZAVO_EXTENDIDO_NATIVO && !defined(_WIN32)
// Qt sets the process locale from the environment, so the C library's conversions would read
// and write a decimal comma under pt_BR: ours go through the C locale explicitly.
locale_t LocaleC() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (!c) throw std::runtime_error("C locale unavailable");
    return c;
}
#endif

bool Digito(char c) {
    return c >= '0' && c <= '9';
}

// The exact decimal digits of a non-negative finite number.
struct Decimal {
    std::string inteiro;  // at least one digit, no leading zeros
    std::string fracao;
};

void TiraZerosAEsquerda(std::string& s) {
    const auto p = s.find_first_not_of('0');
    s.erase(0, p == std::string::npos ? s.size() - 1 : p);
}

#if ZAVO_EXTENDIDO_NATIVO
Decimal Expande(long double m) {
    int e = 0;
    std::frexp(m, &e);
    // m = M * 2^(e-64) with a whole M: 64 - e decimals hold it exactly.
    const int casas = std::max(0, 64 - e);
    const std::size_t digitosInteiros = static_cast<std::size_t>(std::max(e, 0)) * 302 / 1000 + 2;
    std::string buf(digitosInteiros + 2 + static_cast<std::size_t>(casas), '\0');
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), m, std::chars_format::fixed, casas);
    if (r.ec != std::errc()) throw std::runtime_error("number too long to write");
    buf.resize(static_cast<std::size_t>(r.ptr - buf.data()));
    Decimal v;
    const auto ponto = buf.find('.');
    v.inteiro = buf.substr(0, ponto);
    if (ponto != std::string::npos) v.fracao = buf.substr(ponto + 1);
    TiraZerosAEsquerda(v.inteiro);
    return v;
}
#endif

Decimal Expande(TExtenso m) {
    Decimal v;
    m.Decimais(v.inteiro, v.fracao);
    return v;
}

// Rounds to `casas` decimals; a negative count rounds to a power of ten left of the point.
// Half to even, or half away from zero when looking at the first dropped digit alone.
void ArredondaEm(Decimal& v, int casas, bool meioParaPar) {
    if (casas >= 0 && v.fracao.size() <= static_cast<std::size_t>(casas)) {
        v.fracao.append(static_cast<std::size_t>(casas) - v.fracao.size(), '0');
        return;
    }
    const std::size_t aEsquerda = casas < 0 ? static_cast<std::size_t>(-static_cast<long>(casas)) : 0;
    // Leading zeros so that one whole digit is always kept.
    if (v.inteiro.size() < aEsquerda + 1) v.inteiro.insert(0, aEsquerda + 1 - v.inteiro.size(), '0');
    std::string d = v.inteiro + v.fracao;
    std::size_t nInteiro = v.inteiro.size();
    const std::size_t fica = casas >= 0 ? nInteiro + static_cast<std::size_t>(casas) : nInteiro - aEsquerda;
    const char primeiro = d[fica];
    const bool resto = d.find_first_not_of('0', fica + 1) != std::string::npos;
    const bool impar = (d[fica - 1] - '0') % 2 != 0;
    const bool sobe = meioParaPar ? (primeiro > '5' || (primeiro == '5' && (resto || impar))) : primeiro >= '5';
    d.resize(fica);
    if (sobe) {
        std::size_t i = fica;
        while (i > 0 && d[i - 1] == '9') d[--i] = '0';
        if (i == 0) {
            d.insert(0, 1, '1');
            ++nInteiro;
        } else {
            ++d[i - 1];
        }
    }
    if (casas >= 0) {
        v.inteiro = d.substr(0, nInteiro);
        v.fracao = d.substr(nInteiro);
    } else {
        v.inteiro = d + std::string(aEsquerda, '0');
        v.fracao.clear();
    }
    TiraZerosAEsquerda(v.inteiro);
}

// Decimals kept when the extended value is first written out: 17, those of the magnitude
// brought below 16 by a power of ten when it is 16 or more.
int CasasDaEscrita(const Decimal& v) {
    const auto n = static_cast<int>(v.inteiro.size());
    if (n < 2) return 17;
    const bool ate15 = v.inteiro[0] == '1' && v.inteiro[1] <= '5';
    return 17 - (ate15 ? n - 2 : n - 1);
}

// What the code below asks of its number type: the x87's long double, or TExtenso, which rounds
// every step alike.
template <typename T>
struct Aritmetica;

#if ZAVO_EXTENDIDO_NATIVO
constexpr auto kPotencias = [] {
    std::array<long double, 20> p{};
    long double v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

template <>
struct Aritmetica<long double> {
    // m ÷ 10^k, k ≤ 19.
    static long double Quociente(std::uint64_t m, int k) {
        return static_cast<long double>(m) / kPotencias[static_cast<std::size_t>(k)];
    }
    static bool Le(const std::string& t, long double& numero) {
#if defined(_WIN32)
        // There the process keeps the C locale: Qt sets it from the environment on Unix only.
        numero = std::strtold(t.c_str(), nullptr);
#else
        numero = strtold_l(t.c_str(), nullptr, LocaleC());
#endif
        return std::isfinite(numero);
    }
    static long double NaPorcao(long double valor, double porcao) {
        return valor * (static_cast<long double>(porcao) / 100.0L);
    }
    static bool Nan(long double x) { return std::isnan(x); }
    static bool Infinito(long double x) { return std::isinf(x); }
    static bool Negativo(long double x) { return std::signbit(x); }
    static long double Absoluto(long double x) { return std::fabs(x); }
};
#endif

template <>
struct Aritmetica<TExtenso> {
    static TExtenso Quociente(std::uint64_t m, int k) {
        std::uint64_t p = 1;
        for (int i = 0; i < k; ++i) p *= 10;
        return TExtenso::DeInteiro(m).DivididoPor(p);
    }
    static bool Le(const std::string& t, TExtenso& numero) {
        numero = TExtenso::DeTexto(t);
        return numero.Finito();
    }
    static TExtenso NaPorcao(TExtenso valor, double porcao) {
        return valor * TExtenso::DeDouble(porcao).DivididoPor(100);
    }
    static bool Nan(TExtenso x) { return x.Nan(); }
    static bool Infinito(TExtenso x) { return x.Infinito(); }
    static bool Negativo(TExtenso x) { return x.Negativo(); }
    static TExtenso Absoluto(TExtenso x) { return x.Absoluto(); }
};

// A number of at most 19 digits without an exponent, as strtold reads it: the digits as a whole
// number and a power of ten are both exact in the extended type, so their quotient is the
// correctly rounded value, as strtold gives it, at a fraction of its cost. Nothing otherwise.
template <typename T>
std::optional<T> NumeroCurto(std::string_view t) {
    const bool negativo = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
    std::uint64_t m = 0;
    int digitos = 0, casas = -1;
    for (char c : t) {
        if (c == '.') {
            casas = 0;
            continue;
        }
        if (!Digito(c) || ++digitos > 19) return std::nullopt;
        m = m * 10 + static_cast<std::uint64_t>(c - '0');
        if (casas >= 0) ++casas;
    }
    const T v = Aritmetica<T>::Quociente(m, std::max(casas, 0));
    return negativo ? -v : v;
}

// The value text read with a point: leading blanks, sign, digits with at most one point,
// exponent, and nothing after.
template <typename T>
bool LeNumero(const std::string& t, T& numero) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n && t[i] == ' ') ++i;
    const std::size_t inicio = i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digitos = 0;
    while (i < n && Digito(t[i])) ++i, ++digitos;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && Digito(t[i])) ++i, ++digitos;
    }
    if (digitos == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expoente = 0;
        while (i < n && Digito(t[i])) ++i, ++expoente;
        if (expoente == 0) return false;
    }
    if (i != n) return false;
    if (const std::optional<T> curto = NumeroCurto<T>(std::string_view(t).substr(inicio))) {
        numero = *curto;
        return true;
    }
    // Beyond the extended range there is no value to scale.
    return Aritmetica<T>::Le(t.substr(inicio), numero);
}

bool SoZeros(const Decimal& v) {
    return v.inteiro.find_first_not_of('0') == std::string::npos &&
           v.fracao.find_first_not_of('0') == std::string::npos;
}

template <typename T>
std::string Fixo(T x, int d) {
    using A = Aritmetica<T>;
    if (A::Nan(x)) return "NAN";
    if (A::Infinito(x)) return A::Negativo(x) ? "-INF" : "INF";
    Decimal v = Expande(A::Absoluto(x));
    ArredondaEm(v, CasasDaEscrita(v), true);
    ArredondaEm(v, d, false);
    std::string s = v.inteiro;
    if (d > 0) s += ',' + v.fracao;
    // A negative value that rounds to nothing reads as zero, without a sign.
    if (A::Negativo(x) && !SoZeros(v)) s.insert(0, 1, '-');
    return s;
}

// The form a table's values take, digits with at most one decimal comma or point and at most 19
// digits, read in one pass (a column of a million values is read at a click): the value
// NumeroCurto gives. False for any other text.
template <typename T>
bool LeValorSimples(std::string_view valor, T& numero, int& casas) {
    std::uint64_t m = 0;
    int digitos = 0;
    casas = -1;
    for (char c : valor) {
        if (Digito(c)) {
            if (++digitos > 19) return false;
            m = m * 10 + static_cast<std::uint64_t>(c - '0');
            if (casas >= 0) ++casas;
        } else if ((c == ',' || c == '.') && casas < 0) {
            casas = 0;
        } else {
            return false;
        }
    }
    if (digitos == 0) return false;
    casas = std::max(casas, 0);
    numero = Aritmetica<T>::Quociente(m, casas);
    return true;
}

template <typename T>
bool LeValorCom(std::string_view valor, T& numero, int& casas) {
    if (LeValorSimples(valor, numero, casas)) return true;
    std::string t(valor);
    if (const auto v = t.find(','); v != std::string::npos) t[v] = '.';
    if (!LeNumero(t, numero)) return false;
    const auto ponto = t.find('.');
    // Past the 17 decimals written first only zeros follow, so a longer run changes nothing.
    casas = static_cast<int>(std::min<std::size_t>(ponto == std::string::npos ? 0 : t.size() - ponto - 1, 40));
    return true;
}

template <typename T>
std::string CalValCom(std::string_view valor, double porcao) {
    T numero{};
    int casas = 0;
    if (!LeValorCom(valor, numero, casas)) return std::string(valor);
    return AjuTam(Fixo(Aritmetica<T>::NaPorcao(numero, porcao), casas), 15);
}

}  // namespace

bool LeValor(std::string_view valor, TExtendido& numero, int& casas) {
    return LeValorCom(valor, numero, casas);
}

std::string EscreveValor(TExtendido valor, int casas) {
    return Fixo(valor, casas);
}

TExtendido NaPorcao(TExtendido valor, double porcao) {
    return Aritmetica<TExtendido>::NaPorcao(valor, porcao);
}

std::string CalVal(std::string_view valor, double porcao) {
    return CalValCom<TExtendido>(valor, porcao);
}

namespace simples {

bool LeValor(std::string_view valor, TExtenso& numero, int& casas) {
    return LeValorCom(valor, numero, casas);
}

std::string EscreveValor(TExtenso valor, int casas) {
    return Fixo(valor, casas);
}

TExtenso NaPorcao(TExtenso valor, double porcao) {
    return Aritmetica<TExtenso>::NaPorcao(valor, porcao);
}

std::string CalVal(std::string_view valor, double porcao) {
    return CalValCom<TExtenso>(valor, porcao);
}

}  // namespace simples

std::string FormataGeral(double valor, char separador) {
    if (std::isnan(valor)) return "NAN";
    if (std::isinf(valor)) return valor < 0 ? "-INF" : "INF";
    if (valor == 0) return "0";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 14);
    const std::string cientifico(buf, r.ptr);
    const auto e = cientifico.find('e');
    std::string digitos = cientifico.substr(0, 1) + cientifico.substr(2, e - 2);
    const int expoente = std::atoi(cientifico.c_str() + e + 1);
    digitos.erase(digitos.find_last_not_of('0') + 1);

    std::string s = valor < 0 ? "-" : "";
    if (expoente >= 15 || expoente < -5) {
        s += digitos[0];
        if (digitos.size() > 1) s += separador + digitos.substr(1);
        s += 'E' + std::to_string(expoente);
    } else if (expoente >= 0) {
        const auto inteiros = static_cast<std::size_t>(expoente) + 1;
        if (digitos.size() <= inteiros) {
            s += digitos + std::string(inteiros - digitos.size(), '0');
        } else {
            s += digitos.substr(0, inteiros) + separador + digitos.substr(inteiros);
        }
    } else {
        s += std::string("0") + separador + std::string(static_cast<std::size_t>(-expoente - 1), '0') + digitos;
    }
    return s;
}

char SeparadorDecimal() {
    const std::string id = Colacao::LocaleIcuDe(Colacao::LocaleDoAmbiente("LC_NUMERIC"));
    const icu::Locale loc = id.empty() ? icu::Locale::getRoot() : icu::Locale(id.c_str());
    UErrorCode st = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols simbolos(loc, st);
    if (U_FAILURE(st)) return '.';
    const icu::UnicodeString& sep = simbolos.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    if (sep.length() != 1) return '.';
    const int b = UnicodeParaCp1252(static_cast<char32_t>(sep.charAt(0)));
    return b < 0 ? '.' : static_cast<char>(b);
}

bool NumeroSimples(std::string_view t, char separador) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    const std::size_t ini = i;
    while (i < t.size() && Digito(t[i])) ++i;
    if (i == ini) return false;
    if (i == t.size()) return true;
    if (t[i] != separador) return false;
    const std::size_t dec = ++i;
    while (i < t.size() && Digito(t[i])) ++i;
    return i > dec && i == t.size();
}

bool LePorcao(std::string_view texto, double& gramas) {
    const auto ini = texto.find_first_not_of(' ');
    if (ini == std::string_view::npos) return false;
    texto = texto.substr(ini, texto.find_last_not_of(' ') - ini + 1);
    std::string t;
    bool separou = false, digito = false;
    for (const char c : texto) {
        if (Digito(c)) {
            digito = true;
            t += c;
        } else if (!separou && (c == ',' || c == '.' || c == SeparadorDecimal())) {
            // The locale is asked only for a mark that is neither a comma nor a point: ICU's
            // symbols are costly to build, and a meal file reads a portion a line.
            separou = true;
            t += '.';
        } else {
            return false;
        }
    }
    if (!digito) return false;
    double v = 0;
    const auto [fim, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || fim != t.data() + t.size() || !std::isfinite(v)) return false;
    gramas = v;
    return true;
}

}  // namespace zavo
