#include "LisLin.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "Arquivo.h"
#include "Erros.h"
#include "base/Paralelo.h"
#include "base/Quebras.h"

namespace zavo {

namespace {

// Texts copied by Add go into blocks of this size; a longer text gets a block of its own.
constexpr std::size_t kTamTrecho = 64 * 1024;

const char* Inicio(const std::shared_ptr<const TMemoria>& b) {
    return b->data();
}

bool Antes(const char* a, const char* b) {
    return std::less<const char*>()(a, b);
}

// The views of every empty list: shared, so never written (Escreve copies it first).
const std::shared_ptr<std::vector<std::string_view>>& Vazio() {
    static const auto vazio = std::make_shared<std::vector<std::string_view>>();
    return vazio;
}

}  // namespace

TLisLin::TLisLin(const Colacao& colacao) : colacao_(&colacao), vistas_(Vazio()) {}

TLisLin::TLisLin(const TLisLin& outra)
    : colacao_(outra.colacao_), vistas_(outra.vistas_), blocos_(outra.blocos_), sorted_(outra.sorted_) {}

// The list moved from is left empty, as a list that was cleared.
TLisLin::TLisLin(TLisLin&& outra) noexcept
    : colacao_(outra.colacao_),
      vistas_(std::exchange(outra.vistas_, Vazio())),
      blocos_(std::move(outra.blocos_)),
      carregado_(std::move(outra.carregado_)),
      trecho_(std::move(outra.trecho_)),
      usado_(std::exchange(outra.usado_, 0)),
      sorted_(outra.sorted_) {
    outra.blocos_.clear();
}

TLisLin& TLisLin::operator=(TLisLin&& outra) noexcept {
    if (this != &outra) {
        colacao_ = outra.colacao_;
        vistas_ = std::exchange(outra.vistas_, Vazio());
        blocos_ = std::move(outra.blocos_);
        outra.blocos_.clear();
        carregado_ = std::move(outra.carregado_);
        trecho_ = std::move(outra.trecho_);
        usado_ = std::exchange(outra.usado_, 0);
        sorted_ = outra.sorted_;
    }
    return *this;
}

TLisLin::TVistas& TLisLin::Escreve() {
    if (vistas_.use_count() > 1) vistas_ = std::make_shared<TVistas>(*vistas_);
    return *vistas_;
}

void TLisLin::Substitui(TVistas linhas) {
    vistas_ = std::make_shared<TVistas>(std::move(linhas));
}

TLisLin& TLisLin::operator=(const TLisLin& outra) {
    if (this != &outra) {
        colacao_ = outra.colacao_;
        vistas_ = outra.vistas_;
        blocos_ = outra.blocos_;
        carregado_.reset();
        trecho_.reset();
        usado_ = 0;
        sorted_ = outra.sorted_;
    }
    return *this;
}

void TLisLin::ChecaIndice(int i) const {
    if (i < 0 || i >= Count()) ErroIndice(i);
}

std::string_view TLisLin::operator[](int i) const {
    ChecaIndice(i);
    return L()[static_cast<std::size_t>(i)];
}

void TLisLin::Partilha(TBloco bloco) {
    auto it = std::lower_bound(blocos_.begin(), blocos_.end(), Inicio(bloco),
                               [](const TBloco& b, const char* p) { return Antes(Inicio(b), p); });
    if (it != blocos_.end() && (*it)->data() == bloco->data()) return;
    blocos_.insert(it, std::move(bloco));
}

const TLisLin::TBloco* TLisLin::BlocoDe(std::string_view texto) const {
    const char* p = texto.data();
    auto it = std::upper_bound(blocos_.begin(), blocos_.end(), p,
                               [](const char* q, const TBloco& b) { return Antes(q, Inicio(b)); });
    if (it == blocos_.begin()) return nullptr;
    --it;
    const char* ini = (*it)->data();
    const char* fim = ini + (*it)->size();
    if (Antes(fim, p) || static_cast<std::size_t>(fim - p) < texto.size()) return nullptr;
    return &*it;
}

std::string_view TLisLin::Guarda(std::string_view texto) {
    if (texto.empty()) return {};
    if (texto.size() > kTamTrecho / 4) {
        auto b = std::make_shared<TMemoria>(texto.size());
        std::memcpy(b->data(), texto.data(), texto.size());
        b->DefineTamanho(texto.size());
        std::string_view v(b->data(), b->size());
        Partilha(std::move(b));
        return v;
    }
    if (!trecho_ || trecho_->size() - usado_ < texto.size()) {
        // Sized once and never resized, so views into it stay valid while it fills.
        trecho_ = std::make_shared<TMemoria>(kTamTrecho);
        trecho_->DefineTamanho(kTamTrecho);
        usado_ = 0;
        Partilha(trecho_);
    }
    char* d = trecho_->data() + usado_;
    std::memcpy(d, texto.data(), texto.size());
    usado_ += texto.size();
    return {d, texto.size()};
}

void TLisLin::Put(int i, std::string_view texto) {
    ChecaIndice(i);
    const std::string_view v = Guarda(texto);
    Escreve()[static_cast<std::size_t>(i)] = v;
}

bool TLisLin::LugarPara(std::string_view texto, int& indice) const {
    // Appending in order is the common case (keys built from sorted lines).
    if (!sorted_ || L().empty() || colacao_->Compara(texto, L().back()) > 0) {
        indice = Count();
        return true;
    }
    return !Find(texto, indice);
}

int TLisLin::Add(std::string_view texto) {
    int i;
    if (!LugarPara(texto, i)) return -1;
    const std::string_view v = Guarda(texto);
    TVistas& linhas = Escreve();
    linhas.insert(linhas.begin() + i, v);
    return i;
}

int TLisLin::AddDe(const TLisLin& origem, std::string_view linhaDaOrigem) {
    if (linhaDaOrigem.empty()) return Add(linhaDaOrigem);
    const TBloco* bloco = origem.BlocoDe(linhaDaOrigem);
    if (!bloco) return Add(linhaDaOrigem);  // not the origin's storage: keep a copy
    int i;
    if (!LugarPara(linhaDaOrigem, i)) return -1;
    if (&origem != this) Partilha(*bloco);
    TVistas& linhas = Escreve();
    linhas.insert(linhas.begin() + i, linhaDaOrigem);
    return i;
}

void TLisLin::AtribuiEmOrdem(const TLisLin& origem, std::vector<std::string_view> linhas) {
    Clear();
    for (const TBloco& b : origem.blocos_) Partilha(b);
    Substitui(std::move(linhas));
    sorted_ = true;
}

void TLisLin::Clear() {
    vistas_ = Vazio();
    blocos_.clear();
    carregado_.reset();
    trecho_.reset();
    usado_ = 0;
}

namespace {

// Equal lines (under the comparison) go by address: in a loaded table, that is file order.
bool MenorOuAntes(const Colacao& c, std::string_view a, std::string_view b) {
    const int r = c.Compara(a, b);
    return r != 0 ? r < 0 : Antes(a.data(), b.data());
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
    explicit TMarcos(const TLisLin::TAvanco* avanco) : avanco_(avanco && *avanco ? avanco : nullptr) {}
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
    const TLisLin::TAvanco* avanco_;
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

void TLisLin::Ordena(TPedidoChaves* pedido) {
    const Colacao& c = *colacao_;
    auto menor = [&c](std::string_view a, std::string_view b) { return MenorOuAntes(c, a, b); };
    const TVistas& atuais = L();
    // A list built from a sorted one (a filter's result) is in order already.
    if (std::is_sorted(atuais.begin(), atuais.end(),
                       [&c](std::string_view a, std::string_view b) { return c.Menor(a, b); }))
        return;
    // Lines that need ICU (or are too long for an item) are sorted as texts, without items. The
    // first lines are looked at first: a table in a script the fast comparison does not serve
    // shows it at once. The others are looked at as their prefixes are taken, while in cache.
    auto simples = [&c](std::string_view l) { return l.size() < kLinhaLonga && c.Simples(l); };
    auto comoTextos = [&] {
        TVistas& linhas = Escreve();
        std::sort(linhas.begin(), linhas.end(), menor);
    };
    constexpr std::size_t kPrimeiras = 4096;
    const std::size_t n = atuais.size();
    if (!std::all_of(atuais.begin(), atuais.begin() + static_cast<std::ptrdiff_t>(std::min(n, kPrimeiras)), simples))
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
            const std::string_view l = atuais[i];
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
    // The items hold the views: the list's own vector, unless shared, takes the sorted views
    // (its pages already faulted in, where a new vector would fault in fresh ones).
    TVistas linhas;
    if (vistas_.use_count() == 1) linhas = std::move(*vistas_);
    vistas_ = Vazio();
    marcos.Fim(kEtapaPrefixos);
    OrdenaItens(c, itens, marcos);
    if (linhas.size() != n) {
        TVistas().swap(linhas);
        ReservaGrande(linhas, n);
        linhas.resize(n);
    }
    if (!pedido) {
        EmDuasMetades(n, [&](std::size_t ini, std::size_t fim, bool) {
            for (std::size_t i = ini; i < fim; ++i) linhas[i] = itens[i].linha();
        });
        Substitui(std::move(linhas));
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
    std::vector<TItem>().swap(itens);
    Substitui(std::move(linhas));
}

bool TLisLin::SetSortedComChaves(TTamanhoChave tamanho, std::vector<std::string_view>& chaves, const TAvanco& avanco) {
    TPedidoChaves pedido{tamanho, {}, false, false, &avanco};
    if (!sorted_) Ordena(&pedido);
    sorted_ = true;
    const TVistas& v = L();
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
        if (avanco) avanco(1000);
        return true;
    }
    // Sorted without prefixes: each key is read from its line, on two threads, each half into a
    // vector of its own. A half stops at its first key out of order, so a hostile table
    // (millions of empty lines) touches no more memory than the keys it holds.
    const Colacao& col = *colacao_;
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

void TLisLin::SetSorted(bool valor) {
    if (valor && !sorted_) Ordena(nullptr);
    sorted_ = valor;
}

bool TLisLin::Find(std::string_view texto, int& indice) const {
    const Colacao* c = colacao_;
    const TVistas& linhas = L();
    auto it = std::lower_bound(linhas.begin(), linhas.end(), texto,
                               [c](std::string_view a, std::string_view b) { return c->Menor(a, b); });
    indice = static_cast<int>(it - linhas.begin());
    return it != linhas.end() && c->Compara(*it, texto) == 0;
}

namespace {

// Below this a text is split on one thread.
constexpr std::size_t kMinimoDuasPartes = std::size_t{1} << 20;

// Where the second half of a text begins: just after the first line break from its middle on
// (after both bytes of a CR LF), so that each half holds whole lines.
std::size_t Meio(const char* p, std::size_t n) {
    const char* e = p + n;
    const char* m = p + n / 2;
    auto proximo = [e](const char* de, char c) {
        const void* q = std::memchr(de, c, static_cast<std::size_t>(e - de));
        return q ? static_cast<const char*>(q) : e;
    };
    const char* q = std::min(proximo(m, '\r'), proximo(m, '\n'));
    if (q == e) return n;
    ++q;
    if (q[-1] == '\r' && q < e && *q == '\n') ++q;
    return static_cast<std::size_t>(q - p);
}

}  // namespace

void TLisLin::Divide(TMemoria bytes, const TTransforma* transforma, const TAvisos& avisos) {
    auto bloco = std::make_shared<TMemoria>(std::move(bytes));
    char* const ini = bloco->data();
    const std::size_t tamanho = bloco->size();
    // Counted first, so that the views take one allocation; a big text in two halves of whole
    // lines, each counted and split on its own thread. The count also finds where a zero byte
    // ends the text; one in the first half leaves the second out.
    const std::size_t meio = tamanho < kMinimoDuasPartes ? tamanho : Meio(ini, tamanho);
    TQuebras q[2];
    const bool duas = meio < tamanho;
    auto emDuas = [duas](auto&& a, auto&& b) {
        if (duas)
            AoMesmoTempo(a, b);
        else
            a();  // a small text: no thread for an empty second half
    };
    emDuas([&] { q[0] = ContaQuebras(ini, meio); }, [&] { q[1] = ContaQuebras(ini + meio, tamanho - meio); });
    if (q[0].fim < meio) q[1] = {};
    const std::size_t n = q[0].linhas + q[1].linhas;
    std::vector<std::string_view> linhas;
    ReservaGrande(linhas, n);
    linhas.resize(n);
    // Each line is transformed as soon as it is found, while in cache; progress is reported from
    // the first half, which holds lines [0, q[0].linhas).
    if (transforma && avisos.Comeca) avisos.Comeca();
    auto parte = [&](std::size_t de, std::size_t ate, std::size_t primeira, bool aqui) {
        std::size_t k = primeira;
        ParaCadaLinha(ini + de, ate - de, [&](const char* p, std::size_t tam) {
            linhas[k] = std::string_view(p, tam);
            if (transforma) {
                if (aqui && avisos.Linha)
                    ProgressoDaMetade(k, q[0].linhas, n, [&](std::size_t linha) { avisos.Linha(linha, n); });
                (*transforma)(static_cast<int>(k), ini + (p - ini), tam);
            }
            ++k;
        });
    };
    emDuas([&] { parte(0, q[0].fim, 0, true); }, [&] { parte(meio, meio + q[1].fim, q[0].linhas, false); });
    if (transforma && avisos.Termina) avisos.Termina();

    Clear();
    Substitui(std::move(linhas));
    carregado_ = bloco;
    Partilha(std::move(bloco));
}

void TLisLin::OrdenaCarregadas() {
    if (!sorted_) return;
    // As if each line had been added in turn: equal lines are dropped.
    Ordena(nullptr);
    const Colacao* c = colacao_;
    TVistas& linhas = Escreve();
    linhas.erase(std::unique(linhas.begin(), linhas.end(),
                             [c](std::string_view x, std::string_view y) { return c->Compara(x, y) == 0; }),
                 linhas.end());
}

void TLisLin::Carrega(TMemoria bytes, const TTransforma* transforma, const TAvisos& avisos) {
    Divide(std::move(bytes), transforma, avisos);
    OrdenaCarregadas();
}

namespace {

TMemoria Copia(const std::string& bytes) {
    TMemoria m(bytes.size());
    if (!bytes.empty()) std::memcpy(m.data(), bytes.data(), bytes.size());
    m.DefineTamanho(bytes.size());
    return m;
}

TMemoria LeTabela(const std::string& caminho) {
    TMemoria bytes;
    // Others may read the file too, but not while one of them holds it for writing.
    if (!LeArquivoGrande(caminho, bytes, true, true)) ErroAbrir(caminho);
    return bytes;
}

}  // namespace

void TLisLin::LoadFromBytes(std::string bytes) {
    Carrega(Copia(bytes), nullptr, {});
}

void TLisLin::LoadFromBytes(std::string bytes, const TTransforma& transforma, const TAvisos& avisos) {
    Carrega(Copia(bytes), &transforma, avisos);
}

std::string LeArquivoTabela(const std::string& caminho) {
    std::string bytes;
    // Others may read the file too, but not while one of them holds it for writing.
    if (!LeArquivoInteiro(caminho, bytes, true, true)) ErroAbrir(caminho);
    return bytes;
}

void TLisLin::LoadFromFile(const std::string& caminho) {
    Carrega(LeTabela(caminho), nullptr, {});
}

void TLisLin::LoadFromFile(const std::string& caminho, const TTransforma& transforma, const TAvisos& avisos) {
    Carrega(LeTabela(caminho), &transforma, avisos);
}

}  // namespace zavo
