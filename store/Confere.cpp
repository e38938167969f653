#include "Confere.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Colacao.h"
#include "DBUnit.h"
#include "EstDadUnit.h"
#include "OrdLin.h"
#include "Registro.h"
#include "base/Paralelo.h"

namespace zavo {

namespace {

// A name with control characters: shown in the list, on the sheet and in the window's captions,
// where they do not belong. Always quoted escaped, since they are the point of the report.
std::string Controles(const char* oque, std::string_view nome) {
    if (!TemControleCp1252(nome)) return {};
    return std::string(oque) + " com caractere de controle: \"" + Cp1252ParaUtf8(EscapaControles(nome)) + "\"";
}

// The food lines are checked in this many parts at once.
constexpr std::size_t kPartesConfere = 8;

// Each problem of a food line, in the order valida names them, to anota(texto); anota returning
// false ends the walk. `codigos`: the groups' codes.
template <typename Anota>
void ProblemasDoAlimento(std::string_view l, const std::unordered_set<std::string_view>& codigos, const TRelatorio& rel,
                         Anota&& anota) {
    // The bars found in one walk along the line (CamTex for each field would pass the first ones
    // again and again).
    std::array<std::size_t, kCamposAlimento> barras;
    const int campos = Barras(l, barras.data(), static_cast<int>(barras.size())) + 1;
    auto campo = [&](int c) {
        const std::size_t ini = c == 1 ? 0 : barras[static_cast<std::size_t>(c - 2)] + 1;
        const std::size_t fim = c == campos ? l.size() : barras[static_cast<std::size_t>(c - 1)];
        return l.substr(ini, fim - ini);
    };
    if (std::string p = Controles("nome", campo(1)); !p.empty() && !anota(std::move(p))) return;
    if (campos != kCamposAlimento) {
        anota(std::to_string(campos) + " campos; uma linha de alimento tem 20");
        return;
    }
    for (int c = 1; c <= kCamposAlimento; ++c) {
        if (!CampoNumerico(c)) continue;
        const std::string_view v = campo(c);
        if (const std::string p = ProblemaDoValor(c, v); !p.empty())
            if (!anota("campo " + std::to_string(c) + " " + p + ": " + rel.Citado(v))) return;
    }
    if (std::string p = Controles("nome científico", campo(kCampoNomeCientifico)); !p.empty() && !anota(std::move(p)))
        return;
    if (!codigos.contains(campo(kCampoGrupo))) anota("código de grupo desconhecido: " + rel.Citado(campo(kCampoGrupo)));
}

// Reports each line whose key equals (under the list's comparison) that of an earlier line. The
// keys are sorted as the tables are (a million in a fraction of a second); a key is a prefix of
// its line, so a run of equal keys finds its lines' numbers through their first byte.
template <typename Chave>
void Repetidos(const std::vector<std::string_view>& linhas, int arquivo, Chave chave, const char* oque,
               TRelatorio& rel) {
    std::vector<std::string_view> chaves;
    chaves.reserve(linhas.size());
    for (const std::string_view l : linhas)
        if (l.find('|') != std::string_view::npos) chaves.push_back(chave(l));
    const Colacao& col = Colacao::Padrao();
    if (!EmOrdem(col, chaves)) OrdenaLinhas(col, chaves, nullptr);
    std::unordered_map<const char*, int> indiceDe;  // made at the first run of equal keys
    std::vector<int> run;
    std::size_t ini = 0;
    for (std::size_t k = 1; k <= chaves.size(); ++k) {
        if (k < chaves.size() && col.Compara(chaves[ini], chaves[k]) == 0) continue;
        if (k - ini > 1) {
            if (indiceDe.empty())
                for (std::size_t i = 0; i < linhas.size(); ++i) indiceDe.emplace(linhas[i].data(), static_cast<int>(i));
            run.clear();
            for (std::size_t j = ini; j < k; ++j) run.push_back(indiceDe.at(chaves[j].data()));
            std::sort(run.begin(), run.end());
            for (std::size_t j = 1; j < run.size(); ++j)
                rel.Anota(arquivo, run[j],
                          std::string(oque) + " igual ao da linha " + std::to_string(rel.Numero(arquivo, run[0])) +
                              ": " + rel.Citado(CamTex(kCampoNome, linhas[static_cast<std::size_t>(run[j])])));
        }
        ini = k;
    }
}

// After loading as the program does (the lines sorted, then the key of each added in turn to a
// sorted list), position i of the key list must hold the key of line i. `ordenadas` are the
// lines of the file (`doArquivo`) sorted as the program sorts them.
void Ordem(const std::vector<std::string_view>& doArquivo, const std::vector<std::string_view>& ordenadas, int arquivo,
           TTamanhoChave tamanho, TRelatorio& rel) {
    // Lines equal under the comparison have equal keys, reported already, so the order among
    // them does not matter here.
    const std::vector<std::string_view> chaves = ChavesDistintasDe(Colacao::Padrao(), ordenadas, tamanho);
    if (chaves.size() != ordenadas.size()) return;               // equal keys, reported already
    std::unordered_map<std::string_view, int> entradaNoArquivo;  // made at the first line out of order
    for (std::size_t i = 0; i < ordenadas.size(); ++i) {
        const std::string_view esperada = ordenadas[i].substr(0, tamanho(ordenadas[i]));
        if (chaves[i] == esperada) continue;
        if (entradaNoArquivo.empty())
            for (std::size_t j = doArquivo.size(); j-- > 0;) entradaNoArquivo[doArquivo[j]] = static_cast<int>(j);
        const auto it = entradaNoArquivo.find(ordenadas[i]);
        rel.Anota(arquivo, it == entradaNoArquivo.end() ? -1 : it->second,
                  "fora da ordem das chaves: a linha ocupa a posição " + std::to_string(i) +
                      " da lista ordenada, mas a chave nessa posição é " + rel.Citado(chaves[i]));
    }
}

// The lines sorted as the program loads them, and whether their keys then come in strictly
// increasing order. When they do, no two keys are equal and each key stands at its line's
// place: neither Repetidos nor Ordem has anything to report, and neither needs its own sort.
struct TOrdenadas {
    std::vector<std::string_view> Linhas;
    bool ChavesCrescentes = false;
};
TOrdenadas Ordena(const std::vector<std::string_view>& linhas, TTamanhoChave tamanho) {
    const Colacao& col = Colacao::Padrao();
    TOrdenadas o{linhas, false};
    TPedidoChaves pedido{tamanho, nullptr, {}, false, false};
    if (!EmOrdem(col, o.Linhas)) OrdenaLinhas(col, o.Linhas, &pedido);
    std::vector<std::string_view> chaves;
    o.ChavesCrescentes = TomaChaves(col, o.Linhas, pedido, chaves);
    return o;
}

}  // namespace

void Confere(const std::vector<std::string_view>& ing, const std::vector<std::string_view>& gru, TRelatorio& rel) {
    for (std::size_t i = 0; i < gru.size(); ++i) {
        const int e = static_cast<int>(i);
        if (gru[i].find('|') == std::string_view::npos)
            rel.Anota(1, e, "sem \"|\": uma linha de grupo é código|nome");
        else if (std::string p = Controles("nome do grupo", CamTex(kGrupoNome, gru[i])); !p.empty())
            rel.Anota(1, e, std::move(p));
    }
    const TOrdenadas gruOrdenadas = Ordena(gru, TamanhoCodigoGru);
    if (!gruOrdenadas.ChavesCrescentes) Repetidos(gru, 1, CodigoGru, "código de grupo", rel);

    if (ing.empty()) rel.Anota(0, -1, "nenhum alimento");
    std::unordered_set<std::string_view> codigos;
    for (const std::string_view g : gru)
        if (g.find('|') != std::string_view::npos) codigos.insert(CodigoGru(g));
    // The lines with some problem are found in parts at once, then their problems noted in order;
    // meanwhile a helper sorts the lines, whose keys are checked after.
    const std::size_t partes = ing.size() < kMinimoParalelo ? 1 : kPartesConfere;
    std::vector<std::vector<std::size_t>> comProblema(partes);
    const auto procura = [&] {
        EmPartes(partes, [&](std::size_t k) {
            std::vector<std::size_t>& minhas = comProblema[k];
            const std::size_t ini = ing.size() * k / partes, fim = ing.size() * (k + 1) / partes;
            for (std::size_t i = ini; i < fim; ++i) {
                bool tem = false;
                ProblemasDoAlimento(ing[i], codigos, rel, [&](std::string&&) {
                    tem = true;
                    return false;
                });
                if (tem) minhas.push_back(i);
            }
        });
    };
    TOrdenadas ingOrdenadas;
    const auto ordena = [&] { ingOrdenadas = Ordena(ing, TamanhoChaveIng); };
    if (partes > 1) {
        AoMesmoTempo(procura, ordena);
    } else {
        procura();
        ordena();
    }
    for (const std::vector<std::size_t>& parte : comProblema)
        for (const std::size_t i : parte)
            ProblemasDoAlimento(ing[i], codigos, rel, [&](std::string&& texto) {
                rel.Anota(0, static_cast<int>(i), std::move(texto));
                return true;
            });
    if (!ingOrdenadas.ChavesCrescentes) {
        Repetidos(ing, 0, ChaveIng, "nome", rel);
        Ordem(ing, ingOrdenadas.Linhas, 0, TamanhoChaveIng, rel);
    }
    if (!gruOrdenadas.ChavesCrescentes) Ordem(gru, gruOrdenadas.Linhas, 1, TamanhoCodigoGru, rel);
}

std::vector<TProblemaTabela> ConfereTabelas(const std::vector<std::string>& ing, const std::vector<std::string>& gru,
                                            const std::vector<int>* numerosIng, const std::vector<int>* numerosGru,
                                            bool escapa) {
    TRelatorio rel(numerosIng, numerosGru, nullptr, escapa);
    // Views of the lines where they are: the checks copy nothing.
    auto vistas = [](const std::vector<std::string>& linhas) {
        return std::vector<std::string_view>(linhas.begin(), linhas.end());
    };
    Confere(vistas(ing), vistas(gru), rel);
    std::vector<TProblemaTabela> problemas;
    rel.EmOrdem([&](int arquivo, int linha, const std::string& texto) {
        problemas.push_back({arquivo, linha, texto});
    });
    return problemas;
}

}  // namespace zavo
