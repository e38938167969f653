#include "Nutrientes.h"

#include <algorithm>

#include "EstDadUnit.h"
#include "FilUnit.h"
#include "NumUnit.h"
#include "Paralelo.h"

namespace zavo {

namespace {

// Display order: carbohydrates before proteins, ash before fibre.
constexpr TNutriente kNutrientes[] = {
    {"Energia (Kcal)............: ", 2, true},
    {"Umidade (g)...............: ", 3, true},
    {"Carboidratos (g)..........: ", 6, true},
    {"Prote\xEDnas (g).............: ", 4, true},
    {"Lip\xED"
     "dios (g)..............: ",
     5, true},
    {"Cinzas (g)................: ", 8, true},
    {"Fibra alimentar (g).......: ", 7, true},
    {"C\xE1lcio (mg)...............: ", 9, true},
    {"F\xF3sforo (mg)..............: ", 10, true},
    {"Ferro (mg)................: ", 11, true},
    {"Retinol Equivalente (mmg).: ", 12, true},
    {"Vitamina B1 (mg)..........: ", 13, true},
    {"Vitamina B2 (mg)..........: ", 14, true},
    {"Niacina (mg)..............: ", 15, true},
    {"Vitamina C (mg)...........: ", 16, true},
    {"Parte n\xE3o comest\xEDvel (%)..: ", 17, false},
};
constexpr TNutriente kObservacoes = {
    "N\xFAmero de observa\xE7\xF5"
    "es.....: ",
    18, false};

constexpr bool RotulosDe28() {
    for (const auto& v : kNutrientes)
        if (std::char_traits<char>::length(v.Rotulo) != 28) return false;
    return std::char_traits<char>::length(kObservacoes.Rotulo) == 28;
}
static_assert(RotulosDe28(), "the value labels line the values up in one column");

std::string SemBrancosNasPontas(std::string s) {
    s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The value's kind, and its number when it is one.
TTipoValor LeTipado(std::string_view valor, long double& numero) {
    int casas = 0;
    if (LeValor(valor, numero, casas)) return TTipoValor::Numero;
    numero = 0;
    return valor == "n.d." ? TTipoValor::NaoDisponivel : TTipoValor::Texto;
}

}  // namespace

std::span<const TNutriente> Nutrientes() {
    return kNutrientes;
}

const TNutriente& Observacoes() {
    return kObservacoes;
}

std::string NomeNutriente(const TNutriente& n) {
    std::string r(n.Rotulo);
    r.erase(r.find_last_not_of(".: ") + 1);
    return r;
}

std::string ChaveNutriente(std::string_view nome) {
    std::string r;
    for (char c : TirAce(std::string(nome))) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) r += c;
    }
    return r;
}

const TNutriente* AchaNutriente(std::string_view nome) {
    const std::string chave = ChaveNutriente(nome);
    if (chave.empty()) return nullptr;
    for (const TNutriente& n : kNutrientes) {
        const std::string completo = NomeNutriente(n);
        // With its unit ("Ferro (mg)") or without ("Ferro").
        const std::string semUnidade = completo.substr(0, completo.rfind(" ("));
        if (chave == ChaveNutriente(completo) || chave == ChaveNutriente(semUnidade)) return &n;
    }
    return nullptr;
}

std::string ValorNaFicha(const TNutriente& n, std::string_view linha, double porcao) {
    const std::string_view valor = CamTex(n.Campo, linha);
    return n.Escala ? CalVal(valor, porcao) : std::string(valor);
}

std::string ValorMostrado(const TNutriente& n, std::string_view linha, double porcao) {
    return SemBrancosNasPontas(ValorNaFicha(n, linha, porcao));
}

TTipoValor TipoValor(std::string_view valor) {
    long double numero = 0;
    return LeTipado(valor, numero);
}

TColuna LeColuna(const std::vector<std::string_view>& linhas, int campo) {
    TColuna c;
    c.Numeros.resize(linhas.size());
    c.Tipos.resize(linhas.size());
    // Each half of the lines on its own thread; each writes its own positions.
    EmDuasMetades(linhas.size(), [&](std::size_t ini, std::size_t fim, bool) {
        for (std::size_t i = ini; i < fim; ++i) {
            // Lines in the list's order lie scattered in memory: ask for a later one early.
            if (i + 16 < fim) __builtin_prefetch(linhas[i + 16].data());
            c.Tipos[i] = LeTipado(CamTex(campo, linhas[i]), c.Numeros[i]);
        }
    });
    return c;
}

std::vector<int> OrdenaPorColuna(const TColuna& coluna, bool crescente) {
    // The keys beside their positions, so that the sort reads memory in sequence.
    struct Chave {
        long double valor;
        TTipoValor tipo;
        int posicao;
    };
    const auto menor = [](const Chave& a, const Chave& b) {
        if (a.tipo != b.tipo) return a.tipo < b.tipo;
        if (a.tipo == TTipoValor::Numero && a.valor != b.valor) return a.valor < b.valor;
        return a.posicao < b.posicao;
    };
    const std::size_t n = coluna.Tipos.size();
    std::vector<Chave> chaves(n);
    std::size_t meio = n;
    // Each half sorted on its own thread, then the two merged.
    EmDuasMetades(n, [&](std::size_t ini, std::size_t fim, bool aqui) {
        if (aqui) meio = fim == n ? n : fim;
        for (std::size_t i = ini; i < fim; ++i)
            chaves[i] = {crescente ? coluna.Numeros[i] : -coluna.Numeros[i], coluna.Tipos[i], static_cast<int>(i)};
        std::sort(chaves.begin() + static_cast<std::ptrdiff_t>(ini), chaves.begin() + static_cast<std::ptrdiff_t>(fim),
                  menor);
    });
    std::inplace_merge(chaves.begin(), chaves.begin() + static_cast<std::ptrdiff_t>(meio), chaves.end(), menor);
    std::vector<int> ordem(n);
    for (std::size_t i = 0; i < n; ++i) ordem[i] = chaves[i].posicao;
    return ordem;
}

std::vector<int> Lugares(const TColuna& coluna, const std::vector<int>& ordem) {
    std::vector<int> lugares(ordem.size(), 0);
    for (std::size_t k = 0; k < ordem.size(); ++k) {
        const auto i = static_cast<std::size_t>(ordem[k]);
        if (coluna.Tipos[i] != TTipoValor::Numero) continue;
        const bool igualAoAnterior =
            k > 0 && lugares[k - 1] > 0 && coluna.Numeros[static_cast<std::size_t>(ordem[k - 1])] == coluna.Numeros[i];
        lugares[k] = igualAoAnterior ? lugares[k - 1] : static_cast<int>(k) + 1;
    }
    return lugares;
}

std::vector<std::vector<std::string>> TabelaComparacao(const std::vector<std::string_view>& linhas, double porcao) {
    std::vector<std::vector<std::string>> tabela(1, {"nutriente"});
    for (std::string_view l : linhas) tabela[0].emplace_back(CamTex(1, l));
    for (const TNutriente& n : kNutrientes) {
        std::vector<std::string> linha{NomeNutriente(n)};
        for (std::string_view l : linhas) linha.push_back(ValorMostrado(n, l, porcao));
        tabela.push_back(std::move(linha));
    }
    return tabela;
}

void Acrescenta(TSoma& soma, const TNutriente& n, std::string_view linha, double porcao) {
    long double numero = 0;
    int casas = 0;
    if (!LeValor(CamTex(n.Campo, linha), numero, casas)) {
        soma.Incompleta = true;
        return;
    }
    soma.Total += NaPorcao(numero, porcao);
    soma.Casas = std::max(soma.Casas, casas);
    soma.Numeros = true;
}

std::string TextoSoma(const TSoma& soma) {
    return soma.Numeros ? EscreveValor(soma.Total, soma.Casas) : "n.d.";
}

}  // namespace zavo
