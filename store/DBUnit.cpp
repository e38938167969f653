#include "DBUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Arquivo.h"
#include "CriUnit.h"
#include "EstDadUnit.h"
#include "SubArq.h"
#include "base/Memoria.h"
#include "base/Paralelo.h"
#include "base/SisArq.h"

namespace zavo {

std::string PasPro;
std::string PasDad;

std::string PastaDe(const std::string& caminho) {
#if defined(_WIN32)
    const auto barra = caminho.find_last_of("/\\");
#else
    const auto barra = caminho.rfind('/');
#endif
    return barra == std::string::npos ? std::string() : caminho.substr(0, barra + 1);
}

void DefinePastas(const std::string& caminhoExecutavel) {
    PasPro = PastaDe(caminhoExecutavel);
    PasDad = PasPro + "Dados/";
}

void DefinePastas(const std::string& caminhoExecutavel, const std::string& pastaDados) {
    DefinePastas(caminhoExecutavel);
    if (pastaDados.empty()) return;
    PasDad = pastaDados;
    if (PasDad.back() != '/') PasDad += '/';
}

namespace {

void GaranteDe(const std::string& caminho, std::string_view inicio) {
    const std::filesystem::path pasta = sisarq::CaminhoFs(PastaDe(caminho));
    std::error_code ec;
    if (!pasta.empty() && !std::filesystem::is_directory(pasta, ec)) std::filesystem::create_directories(pasta, ec);
    // O_EXCL: an existing file is never touched; a folder at the path makes this fail quietly.
    if (!inicio.empty()) {
        GravaNovo(caminho, inicio);
        return;
    }
    sisarq::TArq arq;
    sisarq::CriaNovo(caminho, false, arq);
}

}  // namespace

void GarArq(const std::string& caminho) {
    GaranteDe(caminho, {});
}

std::string CamArqIng(const std::string& pasta) {
    std::string c = pasta + "ArqIng.dad";
    GarArq(c);
    return c;
}

std::string CamArqGru(const std::string& pasta) {
    std::string c = pasta + "ArqGruIng.dad";
    GarArq(c);
    return c;
}

std::string PastaXdg(const char* variavel, const char* padrao) {
    const char* xdg = std::getenv(variavel);
    std::string pasta;
    // Only an absolute path counts; a relative one would depend on the working folder.
    if (xdg && *xdg == '/') {
        pasta = xdg;
    } else {
        const char* home = std::getenv("HOME");
        pasta = (home && *home ? std::string(home) : sisarq::PastaDoUsuario()) + "/" + padrao;
    }
    if (pasta.empty() || pasta.back() != '/') pasta += '/';
    return pasta;
}

#if defined(_WIN32)

namespace {

// Where the settings were kept before: the root of C:, which a standard user may no longer write.
const std::string kCfgAntigo = "c:/CfgZAVO.ini";

std::string CaminhoCfgNovo() {
    const std::string pasta = sisarq::PastaAplicacoes(false);
    return pasta.empty() ? kCfgAntigo : pasta + "Tabela ZAVO/CfgZAVO.ini";
}

bool Existe(const std::string& caminho) {
    sisarq::TInfo info;
    return sisarq::InfoCaminho(caminho, info) == 0;
}

}  // namespace

std::string CaminhoCfg() {
    const std::string novo = CaminhoCfgNovo();
    return !Existe(novo) && Existe(kCfgAntigo) ? kCfgAntigo : novo;
}

std::string CamArqCfg() {
    std::string c = CaminhoCfgNovo();
    std::string inicio;
    // The old file's values are where the new one starts; it is never written.
    if (c != kCfgAntigo && !Existe(c)) LeArquivoInteiro(kCfgAntigo, inicio, false, true);
    // What a read of it gives: the text before a zero byte.
    if (!inicio.empty() && inicio.back() == '\0') inicio.pop_back();
    GaranteDe(c, inicio);
    return c;
}

#else

std::string CaminhoCfg() {
    return PastaXdg("XDG_CONFIG_HOME", ".config") + "CfgZAVO.ini";
}

std::string CamArqCfg() {
    std::string c = CaminhoCfg();
    GarArq(c);
    return c;
}

#endif

namespace {

// Creates the list where the reference is empty, else empties the one there.
TLisLin& ListaVazia(std::unique_ptr<TLisLin>& ref) {
    if (!ref) ref = std::make_unique<TLisLin>();
    ref->Clear();
    return *ref;
}

// The lines in file order, as the file holds them.
TLisLin& LeLinhas(const std::string& caminho, std::unique_ptr<TLisLin>& ref) {
    TLisLin& l = ListaVazia(ref);
    l.SetSorted(false);
    l.LoadFromFile(caminho);
    return l;
}

}  // namespace

void ChavesDistintas(const Colacao& col, std::vector<std::string_view>& k) {
    // Adding the keys one by one to a sorted list inserts each at its place (at the front, for
    // keys in falling order: quadratic) and drops one equal to a key held. The same outcome in
    // n log n: sort with the position as the last tie-break, then keep the first of each run of
    // equal keys, which is the one that was added first.
    struct Item {
        ColRap::TPrefixo prefixo;
        std::size_t pos;
    };
    // A key equal to the one just before it goes first, in place: the earlier one is kept either
    // way. Runs of equal keys (a file of empty lines: millions of them) then cost no sort and no
    // second vector.
    std::size_t unicos = 0;
    for (std::size_t i = 0; i < k.size(); ++i)
        if (unicos == 0 || col.Compara(k[unicos - 1], k[i]) != 0) k[unicos++] = k[i];
    k.resize(unicos);
    const bool simples = std::all_of(k.begin(), k.end(), [&](std::string_view c) { return col.Simples(c); });
    auto menor = [&](const Item& a, const Item& b) {
        if (simples && a.prefixo != b.prefixo) return a.prefixo < b.prefixo;
        const int c = col.Compara(k[a.pos], k[b.pos]);
        return c != 0 ? c < 0 : a.pos < b.pos;
    };
    std::vector<Item> itens(k.size());
    std::size_t meio = itens.size();
    EmDuasMetades(itens.size(), [&](std::size_t ini, std::size_t fim, bool aqui) {
        for (std::size_t i = ini; i < fim; ++i) itens[i] = {simples ? col.Prefixo(k[i]) : ColRap::TPrefixo{}, i};
        std::sort(itens.begin() + static_cast<std::ptrdiff_t>(ini), itens.begin() + static_cast<std::ptrdiff_t>(fim),
                  menor);
        if (!aqui) meio = ini;
    });
    std::inplace_merge(itens.begin(), itens.begin() + static_cast<std::ptrdiff_t>(meio), itens.end(), menor);
    std::vector<std::string_view> r;
    r.reserve(itens.size());
    for (const Item& it : itens)
        if (r.empty() || col.Compara(r.back(), k[it.pos]) != 0) r.push_back(k[it.pos]);
    k = std::move(r);
}

std::vector<std::string_view> ChavesDistintasDe(const Colacao& col, const std::vector<std::string_view>& linhas,
                                                TLisLin::TTamanhoChave tamanho) {
    std::vector<std::string_view> k;
    for (const std::string_view l : linhas) {
        const std::string_view c = l.substr(0, tamanho(l));
        if (k.empty() || col.Compara(k.back(), c) != 0) k.push_back(c);
    }
    ChavesDistintas(col, k);
    return k;
}

namespace {

// Sorts the lines and builds their key list.
void MontaChaves(TLisLin& linhas, std::unique_ptr<TLisLin>& ref, TLisLin::TTamanhoChave tamanho,
                 const TLisLin::TAvanco& avanco = {}) {
    TLisLin& chaves = ListaVazia(ref);
    chaves.SetSorted(true);
    // Well-formed tables have their keys in strictly increasing order: then the keys are the
    // lines' own prefixes, as the sort hands them out.
    std::vector<std::string_view> k;
    if (!linhas.SetSortedComChaves(tamanho, k, avanco)) {
        // Otherwise each key is added in turn, and equal ones are dropped.
        k = ChavesDistintasDe(chaves.Col(), linhas.Linhas(), tamanho);
    }
    chaves.AtribuiEmOrdem(linhas, std::move(k));
}

}  // namespace

void CarGru(const std::string& caminho, std::unique_ptr<TLisLin>& linhas, std::unique_ptr<TLisLin>& codigos) {
    MontaChaves(LeLinhas(caminho, linhas), codigos, TamanhoCodigoGru);
}

namespace {

// Closes the progress window once it was shown, however the load ends.
class TFechaProgresso {
public:
    explicit TFechaProgresso(Progresso* progresso) : progresso_(progresso) {}
    ~TFechaProgresso() {
        if (mostrado) progresso_->Fecha();
    }
    TFechaProgresso(const TFechaProgresso&) = delete;
    TFechaProgresso& operator=(const TFechaProgresso&) = delete;
    bool mostrado = false;

private:
    Progresso* progresso_;
};

}  // namespace

void CarIng(const std::string& caminho, std::unique_ptr<TLisLin>& linhas, std::unique_ptr<TLisLin>& chaves,
            Progresso* progresso) {
    TLisLin& l = ListaVazia(linhas);
    l.SetSorted(false);
    TLisLin::TAvisos avisos;
    TLisLin::TAvanco avanco;
    TFechaProgresso fecha(progresso);
    // The sort's positions come after every line's, each past the one before.
    int ultima = kParteDecifra;
    if (progresso) {
        avisos.Comeca = [progresso, &fecha] {
            progresso->Maximo(100);
            progresso->Mostra();
            fecha.mostrado = true;
        };
        avisos.Linha = [progresso](std::size_t linha, std::size_t total) {
            progresso->Posicao(PosicaoProgresso(static_cast<int>(linha), static_cast<int>(total), kParteDecifra));
        };
        avanco = [progresso, &ultima](int milesimos) {
            const int p = kParteDecifra + PosicaoProgresso(milesimos, 1000, 100 - kParteDecifra);
            if (p <= ultima) return;
            ultima = p;
            progresso->Posicao(p);
        };
    }
    // Deciphered where they lie, before the list sorts them.
    l.LoadFromFile(caminho, DecLinNoLugar, avisos);
    MontaChaves(l, chaves, TamanhoChaveIng, avanco);
    // A sort that had nothing to report (lines already in order) ends the bar too.
    if (progresso && l.Count() > 0 && ultima < 100) progresso->Posicao(100);
}

int PosicaoProgresso(int i, int n, int fim) {
    if (n <= 0) return 0;
    // Whole-number product (64 bits: no overflow on big tables), float quotient, halves to even.
    const long long produto = static_cast<long long>(i) * fim;
    return static_cast<int>(std::nearbyint(static_cast<double>(produto) / n));
}

}  // namespace zavo
