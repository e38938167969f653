#include "Refeicao.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "CodPag.h"
#include "EstDadUnit.h"
#include "FilUnit.h"
#include "NumUnit.h"
#include "Registro.h"
#include "StrUnit.h"
#include "base/Paralelo.h"
#include "base/Quebras.h"

namespace zavo {

namespace {

constexpr std::string_view kBrancos = " \t";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A meal file's blanks: spaces and tabs.
std::string_view Apara(std::string_view s) {
    return SemBrancosNasPontas(s, kBrancos);
}

// A name on a line of its own: line breaks and zero bytes, which would end it, become blanks.
std::string UmaLinha(std::string_view nome) {
    std::string s(nome);
    for (char& c : s)
        if (c == '\n' || c == '\r' || c == '\0') c = ' ';
    return s;
}

// The edit distance of two texts, or `limite` + 1 once it is sure to pass `limite`. Only the
// band of cells within `limite` of the diagonal is worked out: the cost is the length times
// the band, never the product of the lengths. `antes` and `agora` are room the caller keeps.
std::size_t Distancia(std::string_view a, std::string_view b, std::size_t limite, std::vector<std::size_t>& antes,
                      std::vector<std::size_t>& agora) {
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limite) return limite + 1;
    const std::size_t fora = limite + 1;
    antes.assign(b.size() + 1, fora);
    agora.assign(b.size() + 1, fora);
    for (std::size_t j = 0; j <= std::min(b.size(), limite); ++j) antes[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        const std::size_t de = i > limite ? i - limite : 1, ate = std::min(b.size(), i + limite);
        agora[0] = i <= limite ? i : fora;
        if (de > 1) agora[de - 1] = fora;
        std::size_t menor = agora[0];
        for (std::size_t j = de; j <= ate; ++j) {
            agora[j] = std::min({antes[j] + 1, agora[j - 1] + 1, antes[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1), fora});
            menor = std::min(menor, agora[j]);
        }
        if (ate < b.size()) agora[ate + 1] = fora;
        if (menor > limite) return fora;
        std::swap(antes, agora);
    }
    return std::min(antes[b.size()], fora);
}

// How many times each letter, digit and other character stands in a prepared name (up to 255):
// two names whose counts differ by more than twice a limit are further apart than it, which is
// found without the distance's table.
using TContagem = std::array<std::uint8_t, 38>;
TContagem Conta(std::string_view nome) {
    TContagem c{};
    for (const char ch : nome) {
        const std::size_t k = ch >= 'A' && ch <= 'Z'   ? static_cast<std::size_t>(ch - 'A')
                              : ch >= '0' && ch <= '9' ? 26 + static_cast<std::size_t>(ch - '0')
                                                       : 36 + (ch == ' ' ? 0 : 1);
        if (c[k] < 255) ++c[k];
    }
    return c;
}
std::size_t DistanciaMinima(const TContagem& a, const TContagem& b) {
    std::size_t soma = 0;
    for (std::size_t k = 0; k < a.size(); ++k) soma += a[k] > b[k] ? a[k] - b[k] : b[k] - a[k];
    return (soma + 1) / 2;
}

// How many of the names a name finds are listed when it finds several.
constexpr std::size_t kListados = 10;

// Where `agulha` first occurs in the n bytes from p, or null. memmem is glibc's (and the BSDs'),
// not MinGW's: there the string_view search does it.
const char* Procura(const char* p, std::size_t n, std::string_view agulha) {
#if defined(_WIN32)
    const std::size_t em = std::string_view(p, n).find(agulha);
    return em == std::string_view::npos ? nullptr : p + em;
#else
    return static_cast<const char*>(memmem(p, n, agulha.data(), agulha.size()));
#endif
}

}  // namespace

TDia LeDia(std::string_view texto, std::vector<TProblemaDados>& problemas) {
    if (texto.starts_with(kBom)) texto.remove_prefix(kBom.size());
    TDia dia;
    int numero = 0;
    // Lines end as a table's do: CR LF, a lone CR or a lone LF; a zero byte ends the text.
    ParaCadaLinha(texto.data(), ContaQuebras(texto.data(), texto.size()).fim, [&](const char* p, std::size_t n) {
        ++numero;
        const std::string_view linha = Apara(std::string_view(p, n));
        if (linha.empty() || linha[0] == '#') return;
        if (linha.size() >= 2 && linha.front() == '[' && linha.back() == ']') {
            dia.Refeicoes.push_back({std::string(Apara(linha.substr(1, linha.size() - 2))), {}});
            return;
        }
        const auto ponto = linha.rfind(';');
        if (ponto == std::string::npos) {
            problemas.push_back({numero, "falta \"; gramas\" depois do nome"});
            return;
        }
        const std::string_view gramas = Apara(linha.substr(ponto + 1));
        TItemRefeicao item;
        if (!LePorcao(gramas, item.Gramas)) {
            problemas.push_back(
                {numero, "gramas precisam de um número (vírgula ou ponto decimal): \"" + Eco(gramas) + "\""});
            return;
        }
        item.Nome = std::string(Apara(linha.substr(0, ponto)));
        item.LinhaArquivo = numero;
        if (dia.Refeicoes.empty()) dia.Refeicoes.emplace_back();
        dia.Refeicoes.back().Itens.push_back(std::move(item));
    });
    return dia;
}

std::string TextoDia(const TDia& dia) {
    std::string s;
    for (std::size_t k = 0; k < dia.Refeicoes.size(); ++k) {
        const TRefeicao& r = dia.Refeicoes[k];
        // Without its name line, a first name that starts as a byte order mark would lose it.
        if (k > 0 || !r.Nome.empty() || r.Itens.empty() || r.Itens[0].Nome.starts_with(kBom))
            s += "[" + UmaLinha(r.Nome) + "]\n";
        for (const TItemRefeicao& item : r.Itens)
            s += UmaLinha(item.Nome) + " ; " + FormataExato(item.Gramas, ',') + "\n";
    }
    return s;
}

// What the suggestions compare, made at their first call: each name's counts.
struct TBuscaAlimento::TProximos {
    std::vector<TContagem> contagens;
    std::vector<std::size_t> antes, agora;
};

TBuscaAlimento::TBuscaAlimento(const TTabela& tabela) : tabela_(tabela) {
    const std::vector<std::string_view> nenhuma;
    const std::vector<std::string_view>& linhas = tabela.LisIng ? tabela.LisIng->Linhas() : nenhuma;
    // Each half of the list into a buffer of its own, the second on a helper thread; one pass
    // over the lines (measuring the names first would read every line twice, out of memory order).
    struct TMetade {
        std::string nomes;
        std::vector<std::size_t> inicios;
    };
    std::array<TMetade, 2> metades;
    EmDuasMetades(linhas.size(), [&](std::size_t de, std::size_t ate, bool aqui) {
        TMetade& m = metades[aqui ? 0 : 1];
        m.inicios.reserve(ate - de);
        for (std::size_t i = de; i < ate; ++i) {
            m.inicios.push_back(m.nomes.size());
            AcrescentaPreparado(m.nomes, CamTex(kCampoNome, linhas[i]));
            m.nomes += '\n';
        }
    });
    nomes_ = std::move(metades[0].nomes);
    inicios_ = std::move(metades[0].inicios);
    inicios_.reserve(linhas.size() + 1);
    for (const std::size_t inicio : metades[1].inicios) inicios_.push_back(nomes_.size() + inicio);
    nomes_ += metades[1].nomes;
    inicios_.push_back(nomes_.size());
}

TBuscaAlimento::~TBuscaAlimento() = default;

int TBuscaAlimento::Exato(std::string_view nome) const {
    return AchaPorNome(tabela_, nome);
}

std::vector<int> TBuscaAlimento::PorPalavras(std::string_view texto, std::size_t maximo, std::size_t* total) const {
    std::vector<int> linhas;
    std::size_t achados = 0;
    std::vector<std::string> palavras = PalavrasDigitadas(texto);
    // A name holds no line break: a word with one finds nothing, and no match spans two names.
    const bool possivel = !palavras.empty() && std::none_of(palavras.begin(), palavras.end(), [](const auto& p) {
        return p.find('\n') != std::string::npos;
    });
    if (possivel) {
        // The longest word is looked for through the whole buffer: the rarest, as a rule, and the
        // one the search skips furthest with. The others only in the names it finds.
        std::iter_swap(palavras.begin(),
                       std::max_element(palavras.begin(), palavras.end(),
                                        [](const auto& a, const auto& b) { return a.size() < b.size(); }));
        const std::string& guia = palavras.front();
        const char* base = nomes_.data();
        std::size_t pos = 0;
        while (pos < nomes_.size()) {
            const char* achado = Procura(base + pos, nomes_.size() - pos, guia);
            if (!achado) break;
            const auto em = static_cast<std::size_t>(achado - base);
            const auto depois = std::upper_bound(inicios_.begin(), inicios_.end(), em);
            const std::size_t ini = *(depois - 1), fim = *depois - 1;
            const std::string_view nome(base + ini, fim - ini);
            if (std::all_of(palavras.begin() + 1, palavras.end(),
                            [&](const std::string& p) { return nome.find(p) != std::string_view::npos; })) {
                if (achados++ == maximo) break;
                linhas.push_back(static_cast<int>(depois - 1 - inicios_.begin()));
            }
            pos = fim + 1;
        }
    }
    if (total) *total = achados;
    return linhas;
}

std::vector<int> TBuscaAlimento::Candidatos(std::string_view nome, std::size_t maximo, std::size_t* total) const {
    if (const int linha = Exato(nome); linha >= 0) {
        if (total) *total = 1;
        return maximo ? std::vector<int>{linha} : std::vector<int>{};
    }
    return PorPalavras(nome, maximo, total);
}

int TBuscaAlimento::Unico(std::string_view nome) const {
    std::size_t total = 0;
    const std::vector<int> linhas = Candidatos(nome, 1, &total);
    return total == 1 ? linhas[0] : -1;
}

std::vector<std::string> TBuscaAlimento::Proximos(std::string_view nome) const {
    constexpr std::size_t kComparados = 60, kLimiteMaximo = 8;
    const std::size_t n = inicios_.size() - 1;
    // A prepared name's first kComparados characters.
    auto preparado = [&](std::size_t i) {
        return std::string_view(nomes_).substr(inicios_[i], std::min(inicios_[i + 1] - 1 - inicios_[i], kComparados));
    };
    if (!proximos_) {
        auto p = std::make_unique<TProximos>();
        p->contagens.reserve(n);
        for (std::size_t i = 0; i < n; ++i) p->contagens.push_back(Conta(preparado(i)));
        proximos_ = std::move(p);
    }
    std::string alvo = PreparaNome(nome);
    alvo.resize(std::min<std::size_t>(alvo.size(), kComparados));
    const TContagem contagem = Conta(alvo);
    std::size_t limite = std::clamp<std::size_t>(alvo.size() / 3, 1, kLimiteMaximo);
    std::vector<std::pair<std::size_t, std::size_t>> melhores;  // distance, line
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view p = preparado(i);
        if ((p.size() > alvo.size() ? p.size() - alvo.size() : alvo.size() - p.size()) > limite ||
            DistanciaMinima(contagem, proximos_->contagens[i]) > limite)
            continue;
        const std::size_t d = Distancia(alvo, p, limite, proximos_->antes, proximos_->agora);
        if (d > limite) continue;
        melhores.emplace_back(d, i);
        std::stable_sort(melhores.begin(), melhores.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        if (melhores.size() > 3) melhores.pop_back();
        if (melhores.size() == 3) limite = melhores.back().first;
    }
    std::vector<std::string> r;
    for (const auto& [d, i] : melhores) r.emplace_back(CamTex(kCampoNome, (*tabela_.LisIng)[static_cast<int>(i)]));
    return r;
}

void ResolveDia(TDia& dia, const TBuscaAlimento& busca) {
    for (TRefeicao& r : dia.Refeicoes)
        for (TItemRefeicao& item : r.Itens) item.Linha = busca.Unico(Utf8ParaCp1252(item.Nome));
}

int ItensForaDaTabela(const TDia& dia) {
    int fora = 0;
    for (const TRefeicao& r : dia.Refeicoes)
        for (const TItemRefeicao& item : r.Itens) fora += item.Linha < 0;
    return fora;
}

std::string ProblemaDoNome(std::string_view nomeUtf8, const TBuscaAlimento& busca) {
    const std::string nome = Utf8ParaCp1252(nomeUtf8);
    std::size_t total = 0;
    const std::vector<int> linhas = busca.Candidatos(nome, kListados, &total);
    if (total == 1) return "";
    std::string mensagem;
    if (total == 0) {
        mensagem = "alimento não encontrado: \"" + Eco(nomeUtf8) + "\"";
        const std::vector<std::string> perto = busca.Proximos(nome);
        for (std::size_t k = 0; k < perto.size(); ++k)
            mensagem += (k ? ", \"" : "; os mais próximos: \"") + Cp1252ParaUtf8(perto[k]) + "\"";
        return mensagem;
    }
    mensagem = "mais de um alimento para \"" + Eco(nomeUtf8) + "\": ";
    for (std::size_t k = 0; k < linhas.size(); ++k)
        mensagem +=
            (k ? ", \"" : "\"") + Cp1252ParaUtf8(CamTex(kCampoNome, (*busca.Tabela().LisIng)[linhas[k]])) + "\"";
    if (total > kListados) mensagem += " e outros";
    return mensagem;
}

std::string Eco(std::string_view utf8) {
    std::size_t fim = 0;
    for (int caracteres = 0; fim < utf8.size(); ++fim) {
        if ((static_cast<unsigned char>(utf8[fim]) & 0xC0) == 0x80) continue;
        if (++caracteres > 60) return std::string(utf8.substr(0, fim)) + "\u2026";
    }
    return std::string(utf8);
}

namespace {

void SomaEm(const TTabela& t, const TRefeicao& r, std::span<const TNutriente> colunas, std::vector<TSoma>& somas) {
    for (const TItemRefeicao& item : r.Itens) {
        if (item.Linha < 0 || item.Linha >= t.LisIng->Count()) continue;
        const std::string_view linha = (*t.LisIng)[item.Linha];
        for (std::size_t k = 0; k < colunas.size(); ++k) Acrescenta(somas[k], colunas[k], linha, item.Gramas);
    }
}

}  // namespace

std::vector<TSoma> TotaisRefeicao(const TTabela& t, const TRefeicao& r, std::span<const TNutriente> colunas) {
    std::vector<TSoma> somas(colunas.size());
    SomaEm(t, r, colunas, somas);
    return somas;
}

std::vector<TSoma> TotaisDia(const TTabela& t, const TDia& d, std::span<const TNutriente> colunas) {
    std::vector<TSoma> somas(colunas.size());
    for (const TRefeicao& r : d.Refeicoes) SomaEm(t, r, colunas, somas);
    return somas;
}

std::string TextoTotal(const TSoma& soma, const TNutriente& n) {
    // A share of the food is no amount: it has no total.
    if (!n.Escala) return "";
    if (!soma.Numeros && !soma.Incompleta) return "0";
    return (soma.Incompleta && soma.Numeros ? "\u2265 " : "") + TextoSoma(soma);
}

}  // namespace zavo
