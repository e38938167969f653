#include "Nutrientes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <unordered_map>

#include "EstDadUnit.h"
#include "Extras.h"
#include "FilUnit.h"
#include "NumUnit.h"
#include "Registro.h"
#include "base/Digitos.h"
#include "base/Extendido.h"
#include "base/Inteiro128.h"
#include "base/Memoria.h"
#include "base/Paralelo.h"

namespace zavo {

namespace {

// Display order: carbohydrates before proteins, ash before fibre.
constexpr TNutriente kNutrientes[] = {
    {"Energia (Kcal)............: ", kCampoEnergia, true},
    {"Umidade (g)...............: ", kCampoUmidade, true},
    {"Carboidratos (g)..........: ", kCampoCarboidratos, true},
    {"Prote\xEDnas (g).............: ", kCampoProteinas, true},
    {"Lip\xED"
     "dios (g)..............: ",
     kCampoLipidios, true},
    {"Cinzas (g)................: ", kCampoCinzas, true},
    {"Fibra alimentar (g).......: ", kCampoFibra, true},
    {"C\xE1lcio (mg)...............: ", kCampoCalcio, true},
    {"F\xF3sforo (mg)..............: ", kCampoFosforo, true},
    {"Ferro (mg)................: ", kCampoFerro, true},
    {"Retinol Equivalente (mmg).: ", kCampoRetinol, true},
    {"Vitamina B1 (mg)..........: ", kCampoVitaminaB1, true},
    {"Vitamina B2 (mg)..........: ", kCampoVitaminaB2, true},
    {"Niacina (mg)..............: ", kCampoNiacina, true},
    {"Vitamina C (mg)...........: ", kCampoVitaminaC, true},
    {"Parte n\xE3o comest\xEDvel (%)..: ", kCampoParteNaoComestivel, false},
};
constexpr TNutriente kObservacoes = {
    "N\xFAmero de observa\xE7\xF5"
    "es.....: ",
    kCampoObservacoes, false};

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
TTipoValor LeTipado(std::string_view valor, TExtendido& numero) {
    int casas = 0;
    if (LeValor(valor, numero, casas)) return TTipoValor::Numero;
    numero = TExtendido{};
    return valor == "n.d." ? TTipoValor::NaoDisponivel : TTipoValor::Texto;
}

}  // namespace

std::span<const TNutriente> Nutrientes() {
    return kNutrientes;
}

const TNutriente& Observacoes() {
    return kObservacoes;
}

std::vector<TNutriente> NutrientesDe(const TExtras* extras) {
    std::vector<TNutriente> r(std::begin(kNutrientes), std::end(kNutrientes));
    if (!extras) return r;
    for (std::size_t j = 0; j < extras->Colunas().size(); ++j)
        r.push_back({extras->Colunas()[j].Titulo.c_str(), static_cast<int>(j), true, extras});
    return r;
}

std::string NomeNutriente(const TNutriente& n) {
    std::string r(n.Rotulo);
    if (n.Extras) return r;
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
    return AchaNutriente(nome, kNutrientes);
}

const TNutriente* AchaNutriente(std::string_view nome, std::span<const TNutriente> colunas) {
    const std::string chave = ChaveNutriente(nome);
    if (chave.empty()) return nullptr;
    for (const TNutriente& n : colunas) {
        const std::string completo = NomeNutriente(n);
        // With its unit ("Ferro (mg)") or without ("Ferro").
        const std::string semUnidade = completo.substr(0, completo.rfind(" ("));
        if (chave == ChaveNutriente(completo) || chave == ChaveNutriente(semUnidade)) return &n;
    }
    return nullptr;
}

std::string_view ValorGuardado(const TNutriente& n, std::string_view linha) {
    if (n.Extras) return n.Extras->Valor(n.Extras->Alimento(linha), n.Campo);
    return CamTex(n.Campo, linha);
}

std::string ValorNaFicha(const TNutriente& n, std::string_view linha, double porcao) {
    const std::string_view valor = ValorGuardado(n, linha);
    return n.Escala ? CalVal(valor, porcao) : std::string(valor);
}

std::string ValorMostrado(const TNutriente& n, std::string_view linha, double porcao) {
    return SemBrancosNasPontas(ValorNaFicha(n, linha, porcao));
}

TTipoValor TipoValor(std::string_view valor) {
    TExtendido numero{};
    return LeTipado(valor, numero);
}

namespace {

using Chave = TU128;

// faz(i, linhas[i], aqui) for every line, on two threads (`aqui` on the calling one), in the order the lines lie in
// memory: a list in name order scatters them over the loaded table, and the reads wait on memory; in memory order they
// are one stream. The lines are sorted by address, to the cache line.
template <typename F>
void EmOrdemDaMemoria(const std::vector<std::string_view>& linhas, F&& faz) {
    const std::size_t n = linhas.size();
    std::uintptr_t menor = UINTPTR_MAX, maior = 0;
    bool curtas = true;
    for (std::string_view l : linhas) {
        const auto p = reinterpret_cast<std::uintptr_t>(l.data());
        menor = std::min(menor, p);
        maior = std::max(maior, p);
        curtas = curtas && l.size() <= UINT32_MAX;
    }
    if (n < kMinimoParalelo || !curtas) {
        EmBlocos(n, 8192, [&](std::size_t ini, std::size_t fim, bool aqui) {
            for (std::size_t i = ini; i < fim; ++i) faz(i, linhas[i], aqui);
        });
        return;
    }
    // A key: the line's offset from the lowest, over its size and its position.
    TRascunho area(2 * n * sizeof(Chave));
    Chave* chaves = reinterpret_cast<Chave*>(area.data());
    Chave* outra = chaves + n;
    const int ate = 64 + static_cast<int>(std::bit_width(maior - menor));
    EmDuasMetades(n, [&](std::size_t ini, std::size_t fim, bool) {
        for (std::size_t i = ini; i < fim; ++i) {
            const auto p = reinterpret_cast<std::uintptr_t>(linhas[i].data());
            chaves[i] = (Chave{p - menor} << 64) | (Chave{linhas[i].size()} << 32) | Chave{i};
        }
    });
    const Chave* ordenada = OrdenaPorDigitos(chaves, outra, n, 64 + 6, ate);
    const auto linha = [&](std::size_t j) {
        const auto deslocamento = static_cast<std::uint64_t>(ordenada[j] >> 64);
        const auto tamanho = static_cast<std::uint32_t>(static_cast<std::uint64_t>(ordenada[j]) >> 32);
        return std::string_view(reinterpret_cast<const char*>(menor + deslocamento), tamanho);
    };
    // Blocks of lines next to each other in memory; a later line asked for ahead.
    EmBlocos(n, 8192, [&](std::size_t ini, std::size_t fim, bool aqui) {
        for (std::size_t j = ini; j < fim; ++j) {
            if (j + 8 < fim) __builtin_prefetch(linha(j + 8).data() + 64);
            faz(static_cast<std::uint32_t>(ordenada[j]), linha(j), aqui);
        }
    });
}

}  // namespace

TColuna LeColuna(const std::vector<std::string_view>& linhas, int campo) {
    return LeColuna(linhas, TNutriente{"", campo, true});
}

TColuna LeColuna(const std::vector<std::string_view>& linhas, const TNutriente& n) {
    TColuna c;
    ReservaGrande(c.Numeros, linhas.size());
    ReservaGrande(c.Tipos, linhas.size());
    c.Numeros.resize(linhas.size());
    c.Tipos.resize(linhas.size());
    // Each line writes its own position.
    EmOrdemDaMemoria(linhas, [&](std::size_t i, std::string_view linha, bool) {
        c.Tipos[i] = LeTipado(ValorGuardado(n, linha), c.Numeros[i]);
    });
    return c;
}

namespace {

// A key whose unsigned order is the column's order: the value's bits ordered as integers above,
// the position below (so equal values keep their given order). The extended type's 80 bits are
// a sign and exponent over a 64-bit mantissa; for a negative value every bit is flipped, so that
// a larger magnitude comes first. "n.d." and texts take an exponent no finite value has.
Chave ChaveDe(TExtendido valor, TTipoValor tipo, std::size_t posicao) {
    std::uint16_t sinalExpoente = 0xFFFF;
    std::uint64_t mantissa = tipo == TTipoValor::NaoDisponivel ? 0 : 1;
    if (tipo == TTipoValor::Numero) {
        if (valor == TExtendido{}) valor = TExtendido{};  // -0 equals 0: the same key
        PartesExtendido(valor, sinalExpoente, mantissa);
        if (sinalExpoente & 0x8000) {
            sinalExpoente = static_cast<std::uint16_t>(~sinalExpoente);
            mantissa = ~mantissa;
        } else {
            sinalExpoente |= 0x8000;
        }
    }
    return (Chave{sinalExpoente} << 96) | (Chave{mantissa} << 32) | Chave{posicao};
}

// The keys' positions, in the keys' order: two sorted runs merged, the first half of the
// result from the front on this thread, the second from the back on a helper. The keys all
// differ, so the two ends meet exactly.
void Junta(const Chave* a, std::size_t na, const Chave* b, std::size_t nb, int* ordem) {
    const std::size_t n = na + nb, meio = n / 2;
    AoMesmoTempo(
        [&] {
            std::size_t i = 0, j = 0;
            for (std::size_t k = 0; k < meio; ++k) {
                const bool deA = j == nb || (i < na && a[i] < b[j]);
                ordem[k] = static_cast<int>(static_cast<std::uint32_t>(deA ? a[i++] : b[j++]));
            }
        },
        [&] {
            std::size_t i = na, j = nb;
            for (std::size_t k = n; k-- > meio;) {
                const bool deA = j == 0 || (i > 0 && b[j - 1] < a[i - 1]);
                ordem[k] = static_cast<int>(static_cast<std::uint32_t>(deA ? a[--i] : b[--j]));
            }
        });
}

}  // namespace

std::vector<int> OrdenaPorColuna(const TColuna& coluna, bool crescente) {
    const std::size_t n = coluna.Tipos.size();
    const auto chave = [&](std::size_t i) {
        return ChaveDe(crescente ? coluna.Numeros[i] : -coluna.Numeros[i], coluna.Tipos[i], i);
    };
    std::vector<int> ordem;
    ReservaGrande(ordem, n);
    ordem.resize(n);
    // Every key differs (by its position); a few thousand sort faster by comparison.
    if (n < kMinimoParalelo) {
        std::vector<Chave> chaves(n);
        for (std::size_t i = 0; i < n; ++i) chaves[i] = chave(i);
        std::sort(chaves.begin(), chaves.end());
        for (std::size_t i = 0; i < n; ++i) ordem[i] = static_cast<int>(static_cast<std::uint32_t>(chaves[i]));
        return ordem;
    }
    // Each half sorted by its own thread by the value's 80 bits (the positions are in order
    // already), then the halves merged.
    TRascunho area(2 * n * sizeof(Chave));
    Chave* chaves = reinterpret_cast<Chave*>(area.data());
    Chave* outra = chaves + n;
    const Chave* ordenada[2] = {};
    std::size_t fimPrimeira = n;
    EmDuasMetades(n, [&](std::size_t ini, std::size_t fim, bool aqui) {
        for (std::size_t i = ini; i < fim; ++i) chaves[i] = chave(i);
        ordenada[aqui ? 0 : 1] = OrdenaPorDigitos(chaves + ini, outra + ini, fim - ini, 32, 112);
        if (aqui) fimPrimeira = fim;
    });
    if (fimPrimeira == n) {
        for (std::size_t i = 0; i < n; ++i) ordem[i] = static_cast<int>(static_cast<std::uint32_t>(ordenada[0][i]));
    } else {
        Junta(ordenada[0], fimPrimeira, ordenada[1], n - fimPrimeira, ordem.data());
    }
    return ordem;
}

std::vector<int> OrdenaPorTexto(const std::vector<std::string_view>& linhas, int campo) {
    const std::size_t n = linhas.size();
    // Few distinct codes among many lines: each line gets its code's number, from a dictionary
    // of each thread's own (the helper's numbers marked), then its code's rank among all texts;
    // a counting sort by rank keeps equal ones in their order without comparing texts again.
    constexpr std::uint32_t kDoAjudante = std::uint32_t{1} << 31;
    TDaLinha<std::unordered_map<std::string_view, std::uint32_t>> numero[2];
    std::vector<std::uint32_t> codigoDe;
    ReservaGrande(codigoDe, n);
    codigoDe.resize(n);
    EmOrdemDaMemoria(linhas, [&](std::size_t i, std::string_view linha, bool aqui) {
        auto& dicionario = numero[aqui ? 0 : 1].valor;
        const std::uint32_t k =
            dicionario.try_emplace(CamTex(campo, linha), static_cast<std::uint32_t>(dicionario.size())).first->second;
        codigoDe[i] = aqui ? k : k | kDoAjudante;
    });
    std::vector<std::string_view> distintos;
    for (const auto& dicionario : numero)
        for (const auto& [texto, k] : dicionario.valor) distintos.push_back(texto);
    std::sort(distintos.begin(), distintos.end());
    distintos.erase(std::unique(distintos.begin(), distintos.end()), distintos.end());
    std::vector<std::uint32_t> posto[2];
    for (int t = 0; t < 2; ++t) {
        posto[t].resize(numero[t].valor.size());
        for (const auto& [texto, k] : numero[t].valor)
            posto[t][k] = static_cast<std::uint32_t>(std::lower_bound(distintos.begin(), distintos.end(), texto) -
                                                     distintos.begin());
    }
    // inicio[r]: where the lines of rank r begin in the order.
    std::vector<std::size_t> inicio(distintos.size(), 0);
    for (std::uint32_t& c : codigoDe) {
        c = c & kDoAjudante ? posto[1][c & ~kDoAjudante] : posto[0][c];
        ++inicio[c];
    }
    std::exclusive_scan(inicio.begin(), inicio.end(), inicio.begin(), std::size_t{0});
    std::vector<int> ordem;
    ReservaGrande(ordem, n);
    ordem.resize(n);
    for (std::size_t i = 0; i < n; ++i) ordem[inicio[codigoDe[i]]++] = static_cast<int>(i);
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

std::string ValoresPorPorcao(double porcao) {
    return "Valores por " + FormataGeral(porcao, ',') + " g";
}

std::vector<std::vector<std::string>> TabelaComparacao(const std::vector<std::string_view>& linhas, double porcao,
                                                       std::span<const TNutriente> colunas) {
    std::vector<std::vector<std::string>> tabela(1, {"nutriente"});
    for (std::string_view l : linhas) tabela[0].emplace_back(CamTex(kCampoNome, l));
    for (const TNutriente& n : colunas) {
        std::vector<std::string> linha{NomeNutriente(n)};
        for (std::string_view l : linhas) linha.push_back(ValorMostrado(n, l, porcao));
        tabela.push_back(std::move(linha));
    }
    return tabela;
}

void Acrescenta(TSoma& soma, const TNutriente& n, std::string_view linha, double porcao) {
    TExtendido numero{};
    int casas = 0;
    if (!LeValor(ValorGuardado(n, linha), numero, casas)) {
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
