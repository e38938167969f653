#pragma once
// The rules of `valida` on a table's plain lines: what the command checks in a data folder, and
// what an import (importa-csv, "Importar planilha...") checks before it writes one, so that an
// import always passes `valida`.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CodPag.h"
#include "LisLin.h"

namespace zavo {

struct TProblemaTabela {
    int Arquivo;        // 0: food table, 1: group table
    int Linha;          // as numbered by the caller; 0 for the file as a whole
    std::string Texto;  // UTF-8
};

// Problems, each named by its line as the caller numbers the lines. A table of millions of bad
// lines gives millions of problems, most with the same few texts: each text is kept once and a
// problem costs a few numbers, not a string of its own.
class TRelatorio {
public:
    // `escapa`: control characters in quoted values written escaped (a report for a terminal).
    TRelatorio(const std::vector<int>* numerosIng, const std::vector<int>* numerosGru,
               const std::vector<int>* numerosExt = nullptr, bool escapa = false)
        : numeros_{numerosIng, numerosGru, numerosExt}, escapa_(escapa) {}
    // A value quoted for the report (CP1252 in, UTF-8 out).
    std::string Citado(std::string_view cp1252) const {
        return "\"" + Cp1252ParaUtf8(escapa_ ? EscapaControles(cp1252) : std::string(cp1252)) + "\"";
    }
    // The number shown for entry i (from 0) of a file.
    int Numero(int arquivo, int i) const {
        const std::vector<int>* n = numeros_[arquivo];
        return n && i >= 0 && static_cast<std::size_t>(i) < n->size() ? (*n)[static_cast<std::size_t>(i)] : i + 1;
    }
    // A problem of entry i (from 0); -1 for the file as a whole.
    void Anota(int arquivo, int i, std::string texto) {
        AnotaNaLinha(arquivo, i < 0 ? 0 : Numero(arquivo, i), std::move(texto));
    }
    // A problem named by its line as shown.
    void AnotaNaLinha(int arquivo, int linha, std::string texto) {
        auto [it, novo] = indice_.try_emplace(std::string_view(texto), static_cast<std::uint32_t>(textos_.size()));
        if (novo) {
            // The key views the text where it stays (a deque never moves its elements).
            textos_.push_back(std::move(texto));
            indice_.erase(it);
            it =
                indice_.emplace(std::string_view(textos_.back()), static_cast<std::uint32_t>(textos_.size() - 1)).first;
        }
        itens_.push_back({arquivo, linha, it->second});
    }
    // Each problem in file order (those of one line in the order noted): f(arquivo, linha, texto).
    template <typename F>
    void EmOrdem(F&& f) {
        std::stable_sort(itens_.begin(), itens_.end(), [](const TItem& a, const TItem& b) {
            return a.Arquivo != b.Arquivo ? a.Arquivo < b.Arquivo : a.Linha < b.Linha;
        });
        for (const TItem& p : itens_) f(p.Arquivo, p.Linha, textos_[p.Texto]);
    }
    bool Vazio() const { return itens_.empty(); }

private:
    struct TItem {
        int Arquivo;
        int Linha;
        std::uint32_t Texto;
    };
    const std::vector<int>* numeros_[3];
    bool escapa_;
    std::vector<TItem> itens_;
    std::deque<std::string> textos_;
    std::unordered_map<std::string_view, std::uint32_t> indice_;
};

// The food and group tables' rules, on their lines in file order (files 0 and 1 of `rel`).
void Confere(const std::vector<std::string_view>& ing, const std::vector<std::string_view>& gru, TRelatorio& rel);

// The food lines (deciphered) and the group lines, each in file order. A line is named in the
// problems, and in their texts ("igual ao da linha N"), by its entry in `numerosIng` or
// `numerosGru` when given (the line of a CSV), else by its place in the file from 1. The order of
// the keys is checked on the lists loaded as the program loads them. Problems in file order;
// quoted values escaped when `escapa`.
std::vector<TProblemaTabela> ConfereTabelas(const std::vector<std::string>& ing, const std::vector<std::string>& gru,
                                            const std::vector<int>* numerosIng = nullptr,
                                            const std::vector<int>* numerosGru = nullptr, bool escapa = false);

}  // namespace zavo
