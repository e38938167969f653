/*
 * Loads a file of extra per-food columns, matches it to the food table by key, and answers lookups
 * into it. CarExt keeps the file's bytes whole and takes the column titles from the heading. For
 * each food index it records the byte offset of the first line whose first field, followed by a
 * bar, equals that food's key; lines with unknown names are skipped. Valor reads a field from the
 * line at that offset. Alimento maps a view into a food-table line back to its index, first by
 * address and then by key, using the key list that TExtras keeps.
 */
#include "Extras.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "ArqExt.h"
#include "EstDadUnit.h"
#include "Erros.h"
#include "NumUnit.h"
#include "Registro.h"
#include "StrUnit.h"
#include "base/Quebras.h"

namespace zavo {

TExtras::TColuna TExtras::ColunaDe(std::string_view titulo) {
    TColunaExtra partes = PartesDoTitulo(titulo);
    return {std::string(SemBrancosNasPontas(titulo)), std::move(partes.Nome), std::move(partes.Unidade)};
}

std::string_view CampoExt(std::string_view linha, int campo) {
    // Field n exists only with at least n-1 bars; otherwise CamTex would repeat the last field.
    // For "a|b", field 3 has one bar where two are needed, so it gives "".
    if (campo < 1 || static_cast<std::size_t>(std::count(linha.begin(), linha.end(), '|')) < std::size_t(campo - 1))
        return {};
    return CamTex(campo, linha);
}

std::string_view TExtras::Linha(int alimento) const {
    // An index out of range, or a food that the file did not name, gives an empty view, which
    // Valor turns into kNaoDeterminado.
    if (alimento < 0 || static_cast<std::size_t>(alimento) >= linha_.size()) return {};
    const std::uint32_t inicio = linha_[static_cast<std::size_t>(alimento)];
    if (inicio == kSemLinha) return {};
    const std::string_view resto = std::string_view(bytes_).substr(inicio);
    // Offsets point into the whole file, so the line ends at its first CR or LF.
    return resto.substr(0, resto.find_first_of("\r\n"));
}

std::string_view TExtras::Valor(int alimento, int coluna) const {
    // Field 1 holds the food's name, so column 0 is field 2.
    const std::string_view v = CampoExt(Linha(alimento), coluna + 2);
    return v.empty() ? kNaoDeterminado : v;
}

int TExtras::Alimento(std::string_view linhaAlimento) const {
    const std::vector<std::string_view>& chaves = chaves_.Linhas();
    // A view into the table's lines: its key begins where it does.
    const auto endereco = [&](std::size_t k) { return chaves[porEndereco_.empty() ? k : porEndereco_[k]].data(); };
    std::size_t de = 0, ate = chaves.size();
    // Lower-bound search by address; std::less<> gives a total order even on pointers into
    // different buffers.
    while (de < ate) {
        const std::size_t meio = de + (ate - de) / 2;
        if (std::less<>{}(endereco(meio), linhaAlimento.data()))
            de = meio + 1;
        else
            ate = meio;
    }
    // A match by address only counts when the view starts exactly at a key's first byte.
    if (de < chaves.size() && endereco(de) == linhaAlimento.data())
        return static_cast<int>(porEndereco_.empty() ? de : porEndereco_[de]);
    // A copy: by its key.
    const std::string_view chave = ChaveIng(linhaAlimento);
    int pos = 0;
    // Only a position whose key equals the line's key, byte for byte, is accepted; anything else
    // gives -1.
    if (chave.empty() || !chaves_.Find(chave, pos) || chaves[static_cast<std::size_t>(pos)] != chave) return -1;
    return pos;
}

std::string ProblemaDoValorExt(std::string_view valor) {
    // These placeholders, and the empty value, are accepted as they stand.
    for (const std::string_view texto : {"n.d.", "Tr", "NA", "*", "-", ""})
        if (valor == texto) return {};
    if (!NumeroSimples(valor)) return "não é número nem \"n.d.\", \"Tr\", \"NA\", \"*\" ou \"-\"";
    // NumeroSimples has passed, so a leading '-' can only mean a negative number.
    if (valor.front() == '-') return "quantidade negativa";
    return {};
}

void CarExt(const std::string& caminho, const TLisLin& ChaIng, TExtras& extras) {
    extras = TExtras{};
    extras.bytes_ = LeArquivoTabela(caminho);
    // Offsets are 32-bit and kSemLinha marks a food without a line, so every offset must stay
    // below it.
    if (extras.bytes_.size() >= TExtras::kSemLinha) throw EZavo("File too large: " + caminho);
    const std::vector<std::string_view>& chaves = ChaIng.Linhas();
    const auto n = static_cast<std::uint32_t>(chaves.size());
    const auto antes = [&](std::uint32_t a, std::uint32_t b) {
        return std::less<>{}(chaves[a].data(), chaves[b].data());
    };
    std::vector<std::uint32_t> ordem(n);
    std::iota(ordem.begin(), ordem.end(), 0u);
    // When the keys already rise by address, no index array is kept and Alimento indexes the keys
    // directly.
    if (!std::is_sorted(ordem.begin(), ordem.end(), antes)) {
        std::sort(ordem.begin(), ordem.end(), antes);
        extras.porEndereco_ = std::move(ordem);
    }
    // The importer writes the lines in the table's order: the food after the last one found is
    // tried first. Otherwise the name's key is found by its bytes: a hash of each key of the
    // table, sorted, made at the first such name and kept for the time of the reading.
    std::int64_t ultima = -1;
    const std::hash<std::string_view> hash;
    std::vector<std::pair<std::size_t, std::uint32_t>> porHash;
    const auto posicao = [&](std::string_view chave) -> std::int64_t {
        // This hit needs the file's next line to name the food that follows the last one matched;
        // any other line falls through to the hash search.
        if (ultima + 1 < n && chaves[static_cast<std::size_t>(ultima + 1)] == chave) return ++ultima;
        if (porHash.empty()) {
            porHash.resize(n);
            // Built once, on the first miss, then reused for the rest of the file.
            for (std::uint32_t i = 0; i < n; ++i) porHash[i] = {hash(chaves[i]), i};
            std::sort(porHash.begin(), porHash.end());
        }
        const std::size_t h = hash(chave);
        auto it = std::lower_bound(porHash.begin(), porHash.end(), h,
                                   [](const auto& par, std::size_t valor) { return par.first < valor; });
        for (; it != porHash.end() && it->first == h; ++it)
            if (chaves[it->second] == chave) return ultima = it->second;
        return -1;
    };
    // Each food starts with no line until the file names it.
    extras.linha_.assign(n, TExtras::kSemLinha);
    const char* const inicio = extras.bytes_.data();
    bool cabecalho = true;
    std::string chave;
    ParaCadaLinha(inicio, extras.bytes_.size(), [&](const char* p, std::size_t tamanho) {
        const std::string_view linha(p, tamanho);
        if (cabecalho) {
            cabecalho = false;
            // "Alimento" first, then the columns.
            for (int c = 2; c <= static_cast<int>(std::count(linha.begin(), linha.end(), '|')) + 1; ++c)
                extras.colunas_.push_back(TExtras::ColunaDe(CamTex(c, linha)));
            return;
        }
        // The name with a bar appended matches the form of a food key, "name|".
        chave.assign(CampoExt(linha, 1));
        chave += '|';
        const std::int64_t pos = posicao(chave);
        if (pos < 0) return;
        std::uint32_t& l = extras.linha_[static_cast<std::size_t>(pos)];
        // Only the first line for a food is kept; later lines with the same name are ignored.
        if (l == TExtras::kSemLinha) l = static_cast<std::uint32_t>(p - inicio);
    });
    // A heading alone (an import without extra columns): no extras, nothing kept.
    if (extras.colunas_.empty()) {
        extras = TExtras{};
        return;
    }
    // The copy lets Alimento resolve views after the caller's list has changed; it is taken only
    // when there are columns.
    extras.chaves_ = ChaIng;
}

}  // namespace zavo
