#include "OrdLin.h"

#include <algorithm>
#include <functional>

#include "ColRap.h"
#include "base/Memoria.h"
#include "base/Paralelo.h"

namespace zavo {

namespace {

// Equal lines (under the comparison) go by address: in a loaded table, that is file order.
bool MenorOuAntes(const Colacao& c, std::string_view a, std::string_view b) {
    const int r = c.Compara(a, b);
    return r != 0 ? r < 0 : std::less<const char*>()(a.data(), b.data());
}

// Most comparisons settle on a whole-number prefix of the weights; only ties compare texts.
struct TItem {
    ColRap::TPrefixo prefixo;
    const char* dados;
    std::uint32_t tamanho;
    // When keys are asked for: the key's bytes (kChaveLonga: ask the line) and, in the top byte,
    // how many of the prefix's weights come from the key.
    std::uint32_t chave;
    std::string_view linha() const { return {dados, tamanho}; }
};

constexpr std::uint32_t kChaveLonga = 0xFFFFFF;
// Lines this long or longer are sorted as texts, without items.
constexpr std::size_t kLinhaLonga = std::size_t{1} << 32;

// Buckets of the first two weights: the sort is then many small sorts, each in cache, shared
// between two threads, with no merge.
constexpr int kBitsBalde = 16;
constexpr std::size_t kBaldes = std::size_t{1} << kBitsBalde;

std::size_t Balde(const TItem& x) {
    return static_cast<std::size_t>(x.prefixo.p0 >> (64 - kBitsBalde));
}

// A run of items with equal prefixes.
struct TEmpate {
    TItem* de;
    TItem* ate;
};

// Each run is sorted by full comparisons of its lines. The lines lie scattered in memory: each
// is asked for a few lines ahead of the sort that reads it, across runs.
void OrdenaEmpates(const Colacao& c, const std::vector<TEmpate>& empates) {
    constexpr int kAdiante = 12;
    std::size_t ea = 0;
    TItem* xa = empates[0].de;
    auto avanca = [&] {
        if (ea == empates.size()) return;
        __builtin_prefetch(xa->dados);
        if (++xa == empates[ea].ate && ++ea < empates.size()) xa = empates[ea].de;
    };
    for (int k = 0; k < kAdiante; ++k) avanca();
    for (const TEmpate& e : empates) {
        for (TItem* x = e.de; x != e.ate; ++x) avanca();
        std::sort(e.de, e.ate, [&c](const TItem& a, const TItem& b) { return MenorOuAntes(c, a.linha(), b.linha()); });
    }
}

// Items in order of their prefixes: each run of equal prefixes is put in order by its lines.
void Desempata(const Colacao& c, TItem* de, TItem* ate) {
    // Runs are taken a few hundred at a time, so the list of them stays small.
    constexpr std::size_t kLote = 256;
    std::vector<TEmpate> empates;
    for (TItem* p = de; p != ate;) {
        TItem* q = p + 1;
        while (q != ate && q->prefixo == p->prefixo) ++q;
        if (q - p > 1) {
            if (empates.empty()) empates.reserve(kLote);
            empates.push_back({p, q});
        }
        if (empates.size() == kLote || (q == ate && !empates.empty())) {
            OrdenaEmpates(c, empates);
            empates.clear();
        }
        p = q;
    }
}

// A sort's steps, in order, and where each ends in thousandths of the whole sort with its keys:
// their shares of the time a table of a million foods takes (bench/zavo-carrega --tempos). The
// items' memory comes first (fresh pages are slow to fault in here); the keys taken from the
// sorted items make the last 50.
enum TEtapa { kEtapaItens, kEtapaPrefixos, kEtapaBaldes, kEtapaOrdem, kEtapaFinal, kEtapas };
constexpr int kFimEtapa[kEtapas] = {200, 390, 460, 800, 950};

// Reports a sort's progress from the calling thread, only when it grows by a thousandth.
class TMarcos {
public:
    explicit TMarcos(const TAvanco* avanco) : avanco_(avanco && *avanco ? avanco : nullptr) {}
    // `feito` of `total` of the step done.
    void Em(TEtapa etapa, std::size_t feito, std::size_t total) {
        if (!avanco_ || total == 0) return;
        const int de = etapa == 0 ? 0 : kFimEtapa[etapa - 1];
        const int m = de + static_cast<int>(static_cast<std::size_t>(kFimEtapa[etapa] - de) * feito / total);
        if (m <= ultimo_) return;
        ultimo_ = m;
        (*avanco_)(m);
    }
    void Fim(TEtapa etapa) { Em(etapa, 1, 1); }

private:
    const TAvanco* avanco_;
    int ultimo_ = 0;
};

// Items are counted for the progress in runs of this many.
constexpr std::size_t kPassoAvanco = std::size_t{1} << 14;

// Sorts the items in place: a counting pass, an in-place permutation into buckets (no second
// array: a table of ten million lines is already the biggest thing in memory), then each bucket.
void OrdenaItens(const Colacao& c, std::vector<TItem>& itens, TMarcos& marcos) {
    std::vector<std::size_t> inicio(kBaldes + 1, 0);
    for (const TItem& x : itens) ++inicio[Balde(x) + 1];
    for (std::size_t b = 0; b < kBaldes; ++b) inicio[b + 1] += inicio[b];
    std::vector<std::size_t> livre(inicio.begin(), inicio.end() - 1);
    for (std::size_t b = 0; b < kBaldes; ++b) {
        while (livre[b] < inicio[b + 1]) {
            TItem x = itens[livre[b]];
            for (std::size_t d = Balde(x); d != b; d = Balde(x)) std::swap(x, itens[livre[d]++]);
            itens[livre[b]++] = x;
        }
        marcos.Em(kEtapaBaldes, inicio[b + 1], itens.size());
    }
    auto menor = [](const TItem& a, const TItem& b) { return a.prefixo < b.prefixo; };
    // The buckets are split between the threads where the items are split in halves.
    EmDuasMetades(itens.size(), [&](std::size_t ini, std::size_t fim, bool aqui) {
        // Each bucket goes to the thread whose half holds its first item.
        auto b =
            static_cast<std::size_t>(std::lower_bound(inicio.begin(), inicio.begin() + kBaldes, ini) - inicio.begin());
        for (; b < kBaldes && inicio[b] < fim; ++b) {
            const auto de = itens.begin() + static_cast<std::ptrdiff_t>(inicio[b]);
            const auto ate = itens.begin() + static_cast<std::ptrdiff_t>(inicio[b + 1]);
            if (aqui) marcos.Em(kEtapaOrdem, inicio[b] - ini, fim - ini);
            if (ate - de < 2) continue;
            std::sort(de, ate, menor);
            Desempata(c, &*de, &*de + (ate - de));
        }
    });
    marcos.Fim(kEtapaOrdem);
}

}  // namespace

bool EmOrdem(const Colacao& c, const std::vector<std::string_view>& linhas) {
    return std::is_sorted(linhas.begin(), linhas.end(),
                          [&c](std::string_view a, std::string_view b) { return c.Menor(a, b); });
}

void OrdenaLinhas(const Colacao& c, std::vector<std::string_view>& linhas, TPedidoChaves* pedido) {
    auto menor = [&c](std::string_view a, std::string_view b) { return MenorOuAntes(c, a, b); };
    // Lines that need ICU (or are too long for an item) are sorted as texts, without items. The
    // first lines are looked at first: a table in a script the fast comparison does not serve
    // shows it at once. The others are looked at as their prefixes are taken, while in cache.
    auto simples = [&c](std::string_view l) { return l.size() < kLinhaLonga && c.Simples(l); };
    auto comoTextos = [&] { std::sort(linhas.begin(), linhas.end(), menor); };
    constexpr std::size_t kPrimeiras = 4096;
    const std::size_t n = linhas.size();
    if (!std::all_of(linhas.begin(), linhas.begin() + static_cast<std::ptrdiff_t>(std::min(n, kPrimeiras)), simples))
        return comoTextos();
    TMarcos marcos(pedido ? pedido->avanco : nullptr);
    std::vector<TItem> itens;
    ReservaGrande(itens, n);
    itens.resize(n);
    marcos.Fim(kEtapaItens);
    bool todasSimples[2] = {true, true};
    EmDuasMetades(n, [&](std::size_t ini, std::size_t fim, bool aqui) {
        for (std::size_t i = ini; i < fim; ++i) {
            if (aqui && (i - ini) % kPassoAvanco == 0) marcos.Em(kEtapaPrefixos, i - ini, fim - ini);
            const std::string_view l = linhas[i];
            if (i >= kPrimeiras && !simples(l)) {
                todasSimples[aqui ? 0 : 1] = false;
                return;
            }
            TItem& x = itens[i];
            x.dados = l.data();
            x.tamanho = static_cast<std::uint32_t>(l.size());
            if (!pedido) {
                x.prefixo = c.Prefixo(l);
                x.chave = 0;
                continue;
            }
            // Taken here, while the line is in cache: after the sort the lines lie scattered.
            const std::size_t chave = pedido->tamanho(l);
            int pesos;
            x.prefixo = c.Prefixo(l, chave, pesos);
            x.chave = static_cast<std::uint32_t>(std::min<std::size_t>(chave, kChaveLonga)) |
                      (static_cast<std::uint32_t>(pesos) << 24);
        }
    });
    if (!todasSimples[0] || !todasSimples[1]) {
        std::vector<TItem>().swap(itens);
        return comoTextos();
    }
    marcos.Fim(kEtapaPrefixos);
    OrdenaItens(c, itens, marcos);
    // The items hold the views: the sorted ones go back into the same vector (its pages already
    // faulted in, where a new vector would fault in fresh ones).
    if (!pedido) {
        EmDuasMetades(n, [&](std::size_t ini, std::size_t fim, bool) {
            for (std::size_t i = ini; i < fim; ++i) linhas[i] = itens[i].linha();
        });
        return;
    }
    // Keys in strictly increasing order, checked on the prefixes where they settle it: the
    // lines are read again only for keys that share their first weights.
    auto chaveDe = [&](const TItem& x) {
        const std::uint32_t k = x.chave & kChaveLonga;
        return std::string_view(x.dados, k == kChaveLonga ? pedido->tamanho(x.linha()) : k);
    };
    auto corta = [](const TItem& x) { return ColRap::Corta(x.prefixo, static_cast<int>(x.chave >> 24)); };
    auto crescem = [&](const TItem& a, const TItem& b) {
        const auto pa = corta(a), pb = corta(b);
        if (pa != pb) return pa < pb;
        const std::string_view ca = chaveDe(a), cb = chaveDe(b);
        return c.Compara(ca, cb) < 0;
    };
    std::vector<std::uint32_t>& tamanhos = pedido->tamanhos;
    ReservaGrande(tamanhos, n);
    tamanhos.resize(n);
    bool crescentes[2] = {true, true};
    EmDuasMetades(n, [&](std::size_t ini, std::size_t fim, bool aqui) {
        bool& ok = crescentes[aqui ? 0 : 1];
        constexpr std::size_t kAdiante = 16;
        for (std::size_t i = ini; i < fim; ++i) {
            if (aqui && (i - ini) % kPassoAvanco == 0) marcos.Em(kEtapaFinal, i - ini, fim - ini);
            const TItem& x = itens[i];
            linhas[i] = x.linha();
            if (!ok) continue;
            // Keys whose prefixes tie are read from their scattered lines: asked for early.
            if (const std::size_t j = i + kAdiante; j < fim && corta(itens[j - 1]) == corta(itens[j]))
                __builtin_prefetch(itens[j].dados);
            tamanhos[i] = static_cast<std::uint32_t>(chaveDe(x).size());
            if (i > ini && !crescem(itens[i - 1], x)) ok = false;
        }
    });
    marcos.Fim(kEtapaFinal);
    pedido->feito = true;
    pedido->crescentes = crescentes[0] && crescentes[1] && (n < 2 || crescem(itens[n / 2 - 1], itens[n / 2]));
}

bool TomaChaves(const Colacao& col, const std::vector<std::string_view>& v, TPedidoChaves& pedido,
                std::vector<std::string_view>& chaves) {
    const TTamanhoChave tamanho = pedido.tamanho;
    const std::size_t n = v.size();
    chaves.clear();
    if (pedido.feito) {
        if (!pedido.crescentes) return false;
        std::vector<std::uint32_t>& t = pedido.tamanhos;
        ReservaGrande(chaves, n);
        chaves.resize(n);
        EmDuasMetades(n, [&](std::size_t ini, std::size_t fim, bool) {
            for (std::size_t i = ini; i < fim; ++i) chaves[i] = {v[i].data(), t[i]};
        });
        if (pedido.avanco && *pedido.avanco) (*pedido.avanco)(1000);
        return true;
    }
    // Sorted without prefixes: each key is read from its line, on two threads, each half into a
    // vector of its own. A half stops at its first key out of order, so a hostile table
    // (millions of empty lines) touches no more memory than the keys it holds.
    std::vector<std::string_view> segunda;
    ReservaGrande(chaves, n);
    bool crescentes[2] = {true, true};
    EmDuasMetades(n, [&](std::size_t ini, std::size_t fim, bool aqui) {
        std::vector<std::string_view>& parte = aqui ? chaves : segunda;
        if (!aqui) ReservaGrande(parte, fim - ini);
        for (std::size_t i = ini; i < fim; ++i) {
            // Sorted lines lie scattered in memory: ask for a later one early.
            if (i + 16 < fim) __builtin_prefetch(v[i + 16].data());
            const std::string_view l = v[i];
            const std::string_view c = l.substr(0, tamanho(l));
            if (!parte.empty()) {
                // Copied first: ThreadSanitizer does not see the loads of by-value arguments.
                const std::string_view a = parte.back();
                if (col.Compara(a, c) >= 0) {
                    crescentes[aqui ? 0 : 1] = false;
                    return;
                }
            }
            parte.push_back(c);
        }
    });
    // The junction of the halves is checked after the join.
    if (!(crescentes[0] && crescentes[1] &&
          (chaves.empty() || segunda.empty() || col.Compara(chaves.back(), segunda.front()) < 0)))
        return false;
    chaves.insert(chaves.end(), segunda.begin(), segunda.end());
    return true;
}

void TiraIguais(const Colacao& c, std::vector<std::string_view>& linhas) {
    linhas.erase(std::unique(linhas.begin(), linhas.end(),
                             [&c](std::string_view x, std::string_view y) { return c.Compara(x, y) == 0; }),
                 linhas.end());
}

}  // namespace zavo
