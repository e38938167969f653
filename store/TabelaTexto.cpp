#include "TabelaTexto.h"

#include <algorithm>
#include <string_view>

namespace zavo {

namespace {

// Characters, not bytes: continuation bytes of UTF-8 do not count.
std::size_t Largura(const std::string& texto) {
    return static_cast<std::size_t>(std::count_if(
        texto.begin(), texto.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A number as the tables write it, or the lone "-" that stands for none: data, not a formula.
bool NumeroSimples(std::string_view c) {
    if (c == "-") return true;
    if (!c.empty() && c.front() == '-') c.remove_prefix(1);
    return !c.empty() && c.front() >= '0' && c.front() <= '9' &&
           c.find_first_not_of("0123456789,.") == std::string_view::npos;
}

bool ComecaFormula(std::string_view c) {
    const auto p = c.find_first_not_of('\'');
    return p != std::string_view::npos && std::string_view("=+-@\t\r").find(c[p]) != std::string_view::npos;
}

// A cell of a column of numbers: a number, a lower bound ("≥ 2,5"), "n.d.", "-" or nothing.
bool DeNumero(const std::string& c) {
    std::string_view v = c;
    if (v.rfind("\u2265 ", 0) == 0) v.remove_prefix(std::string_view("\u2265 ").size());
    if (v.empty() || v == "n.d." || v == "-") return true;
    if (v.front() == '-') v.remove_prefix(1);
    return !v.empty() && v.find_first_not_of("0123456789,.") == std::string_view::npos && v.front() >= '0' &&
           v.front() <= '9';
}

}  // namespace

std::string ProtegeCelula(std::string_view celula) {
    if (!ComecaFormula(celula) || NumeroSimples(celula)) return std::string(celula);
    return "'" + std::string(celula);
}

std::string_view TiraProtecao(std::string_view celula) {
    // ProtegeCelula puts one "'" before a cell that starts, past its own "'"s, as a formula does;
    // a cell so written holds "'" and such a start, and no plain number does.
    if (!celula.empty() && celula.front() == '\'' && ComecaFormula(celula)) celula.remove_prefix(1);
    return celula;
}

std::string CelulaCsv(std::string_view celula) {
    std::string c = ProtegeCelula(celula);
    const bool aspas = c.find_first_of(std::string{kSeparadorCsv, '"', '\r', '\n'}) != std::string::npos ||
                       (!c.empty() && (c.front() == ' ' || c.back() == ' '));
    if (!aspas) return c;
    std::string r = "\"";
    for (const char ch : c) {
        if (ch == '"') r += '"';
        r += ch;
    }
    return r + '"';
}

std::string CelulaTsv(std::string_view celula) {
    std::string c(celula);
    std::replace_if(
        c.begin(), c.end(), [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n'; }, ' ');
    return ProtegeCelula(c);
}

void AcrescentaLinha(std::string& saida, const std::vector<std::string>& celulas, TFormatoTabela formato) {
    const bool csv = formato == TFormatoTabela::Csv;
    for (std::size_t i = 0; i < celulas.size(); ++i) {
        if (i) saida += csv ? kSeparadorCsv : '\t';
        saida += csv ? CelulaCsv(celulas[i]) : CelulaTsv(celulas[i]);
    }
    saida += csv ? "\r\n" : "\n";
}

TEscritaTabela::TEscritaTabela(std::string& saida, TFormatoTabela formato) : saida_(saida), formato_(formato) {
    if (formato == TFormatoTabela::Csv) saida_ += kInicioCsv;
}

void TEscritaTabela::Mede(const std::vector<std::string>& celulas) {
    if (larguras_.size() < celulas.size()) {
        larguras_.resize(celulas.size(), 0);
        aDireita_.resize(celulas.size(), true);
    }
    for (std::size_t i = 0; i < celulas.size(); ++i) {
        larguras_[i] = std::max(larguras_[i], Largura(celulas[i]));
        // The heading row names the columns; the cells below say what they hold.
        if (medidas_ > 0 && !DeNumero(celulas[i])) aDireita_[i] = false;
    }
    ++medidas_;
}

void TEscritaTabela::Acrescenta(const std::vector<std::string>& celulas) {
    if (!Alinha()) {
        AcrescentaLinha(saida_, celulas, formato_);
        return;
    }
    const std::size_t inicio = saida_.size();
    for (std::size_t i = 0; i < celulas.size(); ++i) {
        const std::size_t brancos = larguras_[i] - Largura(celulas[i]);
        if (i) saida_ += "  ";
        if (aDireita_[i]) saida_.append(brancos, ' ');
        saida_ += celulas[i];
        if (!aDireita_[i]) saida_.append(brancos, ' ');
    }
    const std::size_t fim = saida_.find_last_not_of(' ');
    saida_.resize(fim == std::string::npos || fim < inicio ? inicio : fim + 1);
    saida_ += '\n';
}

std::string FormataTabela(const std::vector<std::vector<std::string>>& linhas, TFormatoTabela formato) {
    std::string r;
    TEscritaTabela escrita(r, formato);
    if (escrita.Alinha())
        for (const auto& linha : linhas) escrita.Mede(linha);
    for (const auto& linha : linhas) escrita.Acrescenta(linha);
    return r;
}

}  // namespace zavo
