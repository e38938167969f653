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

std::string FormataTabela(const std::vector<std::vector<std::string>>& linhas, TFormatoTabela formato) {
    std::string r;
    if (formato != TFormatoTabela::Texto) {
        if (formato == TFormatoTabela::Csv) r = kInicioCsv;
        for (const auto& linha : linhas) AcrescentaLinha(r, linha, formato);
        return r;
    }
    std::vector<std::size_t> larguras;
    std::vector<bool> aDireita;
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        const auto& linha = linhas[k];
        if (larguras.size() < linha.size()) {
            larguras.resize(linha.size(), 0);
            aDireita.resize(linha.size(), true);
        }
        for (std::size_t i = 0; i < linha.size(); ++i) {
            larguras[i] = std::max(larguras[i], Largura(linha[i]));
            // The heading row names the columns; the cells below say what they hold.
            if (k > 0 && !DeNumero(linha[i])) aDireita[i] = false;
        }
    }
    for (const auto& linha : linhas) {
        std::string texto;
        for (std::size_t i = 0; i < linha.size(); ++i) {
            const std::string brancos(larguras[i] - Largura(linha[i]), ' ');
            if (i) texto += "  ";
            texto += aDireita[i] ? brancos + linha[i] : linha[i] + brancos;
        }
        texto.erase(texto.find_last_not_of(' ') + 1);
        r += texto + '\n';
    }
    return r;
}

}  // namespace zavo
