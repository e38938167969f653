#include "LisLin.h"

#include <algorithm>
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

void TLisLin::Ordena(TPedidoChaves* pedido) {
    // A list built from a sorted one (a filter's result) is in order already: its views stay
    // shared with the lists that hold them.
    if (EmOrdem(*colacao_, L())) return;
    OrdenaLinhas(*colacao_, Escreve(), pedido);
}

bool TLisLin::SetSortedComChaves(TTamanhoChave tamanho, std::vector<std::string_view>& chaves, const TAvanco& avanco) {
    TPedidoChaves pedido{tamanho, &avanco, {}, false, false};
    if (!sorted_) Ordena(&pedido);
    sorted_ = true;
    return TomaChaves(*colacao_, L(), pedido, chaves);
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
    TiraIguais(*colacao_, Escreve());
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

}  // namespace

TMemoria LeBytesTabela(const std::string& caminho) {
    TMemoria bytes;
    // Others may read the file too, but not while one of them holds it for writing.
    if (!LeArquivoGrande(caminho, bytes, true, true)) ErroAbrir(caminho);
    return bytes;
}

void TLisLin::LoadFromBytes(std::string bytes) {
    Carrega(Copia(bytes), nullptr, {});
}

void TLisLin::LoadFromBytes(std::string bytes, const TTransforma& transforma, const TAvisos& avisos) {
    Carrega(Copia(bytes), &transforma, avisos);
}

void TLisLin::LoadFromMemory(TMemoria bytes) {
    Carrega(std::move(bytes), nullptr, {});
}

void TLisLin::LoadFromMemory(TMemoria bytes, const TTransforma& transforma, const TAvisos& avisos) {
    Carrega(std::move(bytes), &transforma, avisos);
}

std::string LeArquivoTabela(const std::string& caminho) {
    std::string bytes;
    // Others may read the file too, but not while one of them holds it for writing.
    if (!LeArquivoInteiro(caminho, bytes, true, true)) ErroAbrir(caminho);
    return bytes;
}

void TLisLin::LoadFromFile(const std::string& caminho) {
    Carrega(LeBytesTabela(caminho), nullptr, {});
}

void TLisLin::LoadFromFile(const std::string& caminho, const TTransforma& transforma, const TAvisos& avisos) {
    Carrega(LeBytesTabela(caminho), &transforma, avisos);
}

}  // namespace zavo
