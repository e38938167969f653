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

std::string CelulaCsv(const std::string& c) {
    if (c.find_first_of(",\"\r\n") == std::string::npos) return c;
    std::string r = "\"";
    for (char ch : c) {
        if (ch == '"') r += '"';
        r += ch;
    }
    return r + '"';
}

std::string CelulaTsv(std::string c) {
    std::replace_if(
        c.begin(), c.end(), [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n'; }, ' ');
    return c;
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

std::string FormataTabela(const std::vector<std::vector<std::string>>& linhas, TFormatoTabela formato) {
    std::string r;
    if (formato != TFormatoTabela::Texto) {
        const char separador = formato == TFormatoTabela::Csv ? ',' : '\t';
        const char* fim = formato == TFormatoTabela::Csv ? "\r\n" : "\n";
        for (const auto& linha : linhas) {
            for (std::size_t i = 0; i < linha.size(); ++i) {
                if (i) r += separador;
                r += formato == TFormatoTabela::Csv ? CelulaCsv(linha[i]) : CelulaTsv(linha[i]);
            }
            r += fim;
        }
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
