#include "LisLin.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "Arquivo.h"
#include "Erros.h"
#include "Paralelo.h"

namespace zavo {

namespace {

// Texts copied by Add go into blocks of this size; a longer text gets a block of its own.
constexpr std::size_t kTamTrecho = 64 * 1024;

const char* Inicio(const std::shared_ptr<const std::string>& b) {
    return b->data();
}

bool Antes(const char* a, const char* b) {
    return std::less<const char*>()(a, b);
}

}  // namespace

TLisLin::TLisLin(const Colacao& colacao) : colacao_(&colacao) {}

TLisLin::TLisLin(const TLisLin& outra)
    : colacao_(outra.colacao_), linhas_(outra.linhas_), blocos_(outra.blocos_), sorted_(outra.sorted_) {}

TLisLin& TLisLin::operator=(const TLisLin& outra) {
    if (this != &outra) {
        colacao_ = outra.colacao_;
        linhas_ = outra.linhas_;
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
    return linhas_[static_cast<std::size_t>(i)];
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
        auto b = std::make_shared<std::string>(texto);
        std::string_view v(*b);
        Partilha(std::move(b));
        return v;
    }
    if (!trecho_ || trecho_->size() - usado_ < texto.size()) {
        // Sized once and never resized, so views into it stay valid while it fills.
        trecho_ = std::make_shared<std::string>(kTamTrecho, '\0');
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
    linhas_[static_cast<std::size_t>(i)] = Guarda(texto);
}

bool TLisLin::LugarPara(std::string_view texto, int& indice) const {
    // Appending in order is the common case (keys built from sorted lines).
    if (!sorted_ || linhas_.empty() || colacao_->Compara(texto, linhas_.back()) > 0) {
        indice = Count();
        return true;
    }
    return !Find(texto, indice);
}

int TLisLin::Add(std::string_view texto) {
    int i;
    if (!LugarPara(texto, i)) return -1;
    linhas_.insert(linhas_.begin() + i, Guarda(texto));
    return i;
}

int TLisLin::AddDe(const TLisLin& origem, std::string_view linhaDaOrigem) {
    if (linhaDaOrigem.empty()) return Add(linhaDaOrigem);
    const TBloco* bloco = origem.BlocoDe(linhaDaOrigem);
    if (!bloco) return Add(linhaDaOrigem);  // not the origin's storage: keep a copy
    int i;
    if (!LugarPara(linhaDaOrigem, i)) return -1;
    if (&origem != this) Partilha(*bloco);
    linhas_.insert(linhas_.begin() + i, linhaDaOrigem);
    return i;
}

void TLisLin::AtribuiEmOrdem(const TLisLin& origem, std::vector<std::string_view> linhas) {
    Clear();
    for (const TBloco& b : origem.blocos_) Partilha(b);
    linhas_ = std::move(linhas);
    sorted_ = true;
}

void TLisLin::Clear() {
    linhas_.clear();
    blocos_.clear();
    carregado_.reset();
    trecho_.reset();
    usado_ = 0;
}

void TLisLin::Ordena() {
    const Colacao* c = colacao_;
    auto menor = [c](std::string_view a, std::string_view b) { return c->Menor(a, b); };
    // A list built from a sorted one (a filter's result) is in order already.
    if (std::is_sorted(linhas_.begin(), linhas_.end(), menor)) return;
    const bool simples = std::all_of(linhas_.begin(), linhas_.end(), [c](std::string_view l) { return c->Simples(l); });
    if (!simples) {
        std::sort(linhas_.begin(), linhas_.end(), menor);
        return;
    }
    // Most comparisons settle on a whole-number prefix of the weights; only ties compare texts.
    // Each half is summed up and sorted on its own thread, then the two are merged.
    struct Item {
        ColRap::TPrefixo prefixo;
        std::string_view linha;
    };
    auto menorItem = [c](const Item& a, const Item& b) {
        if (a.prefixo != b.prefixo) return a.prefixo < b.prefixo;
        return c->Menor(a.linha, b.linha);
    };
    std::vector<Item> itens(linhas_.size());
    std::size_t meio = itens.size();
    EmDuasMetades(itens.size(), [&](std::size_t ini, std::size_t fim, bool aqui) {
        for (std::size_t i = ini; i < fim; ++i) itens[i] = {c->Prefixo(linhas_[i]), linhas_[i]};
        std::sort(itens.begin() + static_cast<std::ptrdiff_t>(ini), itens.begin() + static_cast<std::ptrdiff_t>(fim),
                  menorItem);
        if (!aqui) meio = ini;
    });
    std::inplace_merge(itens.begin(), itens.begin() + static_cast<std::ptrdiff_t>(meio), itens.end(), menorItem);
    for (std::size_t i = 0; i < itens.size(); ++i) linhas_[i] = itens[i].linha;
}

void TLisLin::SetSorted(bool valor) {
    if (valor && !sorted_) Ordena();
    sorted_ = valor;
}

bool TLisLin::Find(std::string_view texto, int& indice) const {
    const Colacao* c = colacao_;
    auto it = std::lower_bound(linhas_.begin(), linhas_.end(), texto,
                               [c](std::string_view a, std::string_view b) { return c->Menor(a, b); });
    indice = static_cast<int>(it - linhas_.begin());
    return it != linhas_.end() && c->Compara(*it, texto) == 0;
}

void TLisLin::Divide(std::string bytes) {
    auto bloco = std::make_shared<std::string>(std::move(bytes));
    const char* ini = bloco->data();
    // A zero byte ends the text.
    const void* zero = std::memchr(ini, 0, bloco->size());
    const std::size_t fim = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - ini) : bloco->size();

    // Sized once for the most lines the breaks can make (a line per CR and per LF, and one
    // after the last): a file of line breaks costs one view per line, not a vector grown by
    // doubling and copied.
    std::vector<std::string_view> linhas;
    linhas.reserve(static_cast<std::size_t>(std::count(ini, ini + fim, '\n')) +
                   static_cast<std::size_t>(std::count(ini, ini + fim, '\r')) + 1);
    // The next CR and the next LF are each found with memchr and kept until passed, so a file
    // of one kind of break is not searched twice for the other.
    const char* p = ini;
    const char* const e = ini + fim;
    auto proximo = [e](const char* de, char c) {
        const void* q = std::memchr(de, c, static_cast<std::size_t>(e - de));
        return q ? static_cast<const char*>(q) : e;
    };
    const char* cr = p;
    const char* lf = p;
    if (p < e) {
        cr = proximo(p, '\r');
        lf = proximo(p, '\n');
    }
    while (p < e) {
        if (cr < p) cr = proximo(p, '\r');
        if (lf < p) lf = proximo(p, '\n');
        const char* q = std::min(cr, lf);
        linhas.emplace_back(p, static_cast<std::size_t>(q - p));
        if (q == e) break;  // the last line, without a break
        p = q + 1;
        if (*q == '\r' && p < e && *p == '\n') ++p;
    }

    Clear();
    linhas_ = std::move(linhas);
    carregado_ = bloco;
    Partilha(std::move(bloco));
}

void TLisLin::OrdenaCarregadas() {
    if (!sorted_) return;
    // As if each line had been added in turn: equal lines are dropped.
    Ordena();
    const Colacao* c = colacao_;
    linhas_.erase(std::unique(linhas_.begin(), linhas_.end(),
                              [c](std::string_view x, std::string_view y) { return c->Compara(x, y) == 0; }),
                  linhas_.end());
}

void TLisLin::Transforma(const TTransforma& transforma, const TAvisos& avisos) {
    if (avisos.Comeca) avisos.Comeca();
    // The lines are views into the block just read, which this list alone holds yet.
    char* base = carregado_ ? carregado_->data() : nullptr;
    const char* cbase = base;
    const std::size_t n = linhas_.size();
    EmDuasMetades(n, [&](std::size_t ini, std::size_t fim, bool aqui) {
        for (std::size_t i = ini; i < fim; ++i) {
            if (aqui && avisos.Linha) ProgressoDaMetade(i, fim, n, [&](std::size_t linha) { avisos.Linha(linha, n); });
            const std::string_view s = linhas_[i];
            transforma(static_cast<int>(i), base + (s.data() - cbase), s.size());
        }
    });
    if (avisos.Termina) avisos.Termina();
}

void TLisLin::LoadFromBytes(std::string bytes) {
    Divide(std::move(bytes));
    OrdenaCarregadas();
}

void TLisLin::LoadFromBytes(std::string bytes, const TTransforma& transforma, const TAvisos& avisos) {
    Divide(std::move(bytes));
    Transforma(transforma, avisos);
    OrdenaCarregadas();
}

std::string LeArquivoTabela(const std::string& caminho) {
    std::string bytes;
    // Others may read the file too, but not while one of them holds it for writing.
    if (!LeArquivoInteiro(caminho, bytes, true, true)) ErroAbrir(caminho);
    return bytes;
}

void TLisLin::LoadFromFile(const std::string& caminho) {
    LoadFromBytes(LeArquivoTabela(caminho));
}

void TLisLin::LoadFromFile(const std::string& caminho, const TTransforma& transforma, const TAvisos& avisos) {
    LoadFromBytes(LeArquivoTabela(caminho), transforma, avisos);
}

}  // namespace zavo
