#include "Extras.h"

#include <algorithm>
#include <functional>

#include "EstDadUnit.h"
#include "Erros.h"
#include "NumUnit.h"
#include "Registro.h"
#include "base/Quebras.h"

namespace zavo {

TExtras::TColuna TExtras::ColunaDe(std::string_view titulo) {
    const auto tira = [](std::string_view s) {
        s.remove_prefix(std::min(s.find_first_not_of(' '), s.size()));
        return s.substr(0, s.find_last_not_of(' ') + 1);
    };
    titulo = tira(titulo);
    TColuna c{std::string(titulo), std::string(titulo), {}};
    const auto abre = titulo.rfind('(');
    if (abre != std::string_view::npos && abre > 0 && titulo.back() == ')') {
        c.Nome = tira(titulo.substr(0, abre));
        c.Unidade = tira(titulo.substr(abre + 1, titulo.size() - abre - 2));
    }
    return c;
}

std::string_view CampoExt(std::string_view linha, int campo) {
    if (campo < 1 || static_cast<std::size_t>(std::count(linha.begin(), linha.end(), '|')) < std::size_t(campo - 1))
        return {};
    return CamTex(campo, linha);
}

std::string_view TExtras::Linha(int alimento) const {
    if (alimento < 0 || static_cast<std::size_t>(alimento) >= linha_.size()) return {};
    const std::uint32_t inicio = linha_[static_cast<std::size_t>(alimento)];
    if (inicio == kSemLinha) return {};
    const std::string_view resto = std::string_view(bytes_).substr(inicio);
    return resto.substr(0, resto.find_first_of("\r\n"));
}

std::string_view TExtras::Valor(int alimento, int coluna) const {
    const std::string_view v = CampoExt(Linha(alimento), coluna + 2);
    return v.empty() ? kNaoDeterminado : v;
}

int TExtras::Alimento(std::string_view linhaAlimento) const {
    const std::vector<std::string_view>& chaves = chaves_.Linhas();
    if (chavesEmOrdemDeMemoria_) {
        // A view into the table's lines: its key begins where it does.
        const auto it = std::lower_bound(chaves.begin(), chaves.end(), linhaAlimento.data(),
                                         [](std::string_view c, const char* p) { return std::less<>{}(c.data(), p); });
        if (it != chaves.end() && it->data() == linhaAlimento.data()) return static_cast<int>(it - chaves.begin());
    }
    const std::string_view chave = ChaveIng(linhaAlimento);
    int pos = 0;
    if (chave.empty() || !chaves_.Find(chave, pos) || chaves[static_cast<std::size_t>(pos)] != chave) return -1;
    return pos;
}

std::string ProblemaDoValorExt(std::string_view valor) {
    for (const std::string_view texto : {"n.d.", "Tr", "NA", "*", "-", ""})
        if (valor == texto) return {};
    if (!NumeroSimples(valor)) return "não é número nem \"n.d.\", \"Tr\", \"NA\", \"*\" ou \"-\"";
    if (valor.front() == '-') return "quantidade negativa";
    return {};
}

void CarExt(const std::string& caminho, const TLisLin& ChaIng, TExtras& extras) {
    extras = TExtras{};
    extras.bytes_ = LeArquivoTabela(caminho);
    if (extras.bytes_.size() >= TExtras::kSemLinha) throw EZavo("File too large: " + caminho);
    extras.chaves_ = ChaIng;
    const std::vector<std::string_view>& chaves = ChaIng.Linhas();
    extras.chavesEmOrdemDeMemoria_ = std::is_sorted(
        chaves.begin(), chaves.end(), [](std::string_view a, std::string_view b) { return std::less<>{}(a.data(), b.data()); });
    extras.linha_.assign(chaves.size(), TExtras::kSemLinha);
    const char* const inicio = extras.bytes_.data();
    bool cabecalho = true;
    std::string chave;
    ParaCadaLinha(inicio, extras.bytes_.size(), [&](const char* p, std::size_t n) {
        const std::string_view linha(p, n);
        if (cabecalho) {
            cabecalho = false;
            // "Alimento" first, then the columns.
            for (int c = 2; c <= static_cast<int>(std::count(linha.begin(), linha.end(), '|')) + 1; ++c)
                extras.colunas_.push_back(TExtras::ColunaDe(CamTex(c, linha)));
            return;
        }
        chave.assign(CampoExt(linha, 1));
        chave += '|';
        int pos = 0;
        if (!ChaIng.Find(chave, pos) || chaves[static_cast<std::size_t>(pos)] != chave) return;
        std::uint32_t& l = extras.linha_[static_cast<std::size_t>(pos)];
        if (l == TExtras::kSemLinha) l = static_cast<std::uint32_t>(p - inicio);
    });
    // A heading alone (an import without extra columns): no extras, nothing kept.
    if (extras.colunas_.empty()) extras = TExtras{};
}

}  // namespace zavo
