#include "Confere.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Colacao.h"
#include "DBUnit.h"
#include "EstDadUnit.h"
#include "OrdLin.h"
#include "Registro.h"

namespace zavo {

namespace {

// A name with control characters: shown in the list, on the sheet and in the window's captions,
// where they do not belong. Always quoted escaped, since they are the point of the report.
void Controles(int arquivo, int i, const char* oque, std::string_view nome, TRelatorio& rel) {
    if (std::none_of(nome.begin(), nome.end(), [](char c) { return EhControleCp1252(static_cast<unsigned char>(c)); }))
        return;
    rel.Anota(arquivo, i,
              std::string(oque) + " com caractere de controle: \"" + Cp1252ParaUtf8(EscapaControles(nome)) + "\"");
}

int Campos(std::string_view linha) {
    return static_cast<int>(std::count(linha.begin(), linha.end(), '|')) + 1;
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
// sorted list), position i of the key list must hold the key of line i.
void Ordem(const TLisLin& doArquivo, int arquivo, TLisLin::TTamanhoChave tamanho, TRelatorio& rel) {
    // A copy shares the loaded lines: only the views are copied, then sorted as the program
    // sorts them. Lines equal under the comparison have equal keys, reported already, so the
    // order among them does not matter here.
    TLisLin linhas(doArquivo);
    linhas.SetSorted(true);
    const std::vector<std::string_view> chaves = ChavesDistintasDe(linhas.Col(), linhas.Linhas(), tamanho);
    if (chaves.size() != static_cast<std::size_t>(linhas.Count())) return;  // equal keys, reported already
    std::unordered_map<std::string_view, int> entradaNoArquivo;             // made at the first line out of order
    for (int i = 0; i < linhas.Count(); ++i) {
        const std::string_view esperada = linhas[i].substr(0, tamanho(linhas[i]));
        if (chaves[static_cast<std::size_t>(i)] == esperada) continue;
        if (entradaNoArquivo.empty())
            for (int j = doArquivo.Count() - 1; j >= 0; --j) entradaNoArquivo[doArquivo[j]] = j;
        const auto it = entradaNoArquivo.find(linhas[i]);
        rel.Anota(arquivo, it == entradaNoArquivo.end() ? -1 : it->second,
                  "fora da ordem das chaves: a linha ocupa a posição " + std::to_string(i) +
                      " da lista ordenada, mas a chave nessa posição é " +
                      rel.Citado(chaves[static_cast<std::size_t>(i)]));
    }
}

}  // namespace

void Confere(const TLisLin& listaIng, const TLisLin& listaGru, TRelatorio& rel) {
    const std::vector<std::string_view>& ing = listaIng.Linhas();
    const std::vector<std::string_view>& gru = listaGru.Linhas();
    for (std::size_t i = 0; i < gru.size(); ++i) {
        const int e = static_cast<int>(i);
        if (gru[i].find('|') == std::string_view::npos)
            rel.Anota(1, e, "sem \"|\": uma linha de grupo é código|nome");
        else
            Controles(1, e, "nome do grupo", CamTex(kGrupoNome, gru[i]), rel);
    }
    Repetidos(gru, 1, CodigoGru, "código de grupo", rel);

    if (ing.empty()) rel.Anota(0, -1, "nenhum alimento");
    std::set<std::string, std::less<>> codigos;
    for (const std::string_view g : gru)
        if (g.find('|') != std::string_view::npos) codigos.emplace(CodigoGru(g));
    for (std::size_t i = 0; i < ing.size(); ++i) {
        const std::string_view l = ing[i];
        const int e = static_cast<int>(i);
        const int campos = Campos(l);
        Controles(0, e, "nome", CamTex(kCampoNome, l), rel);
        if (campos != kCamposAlimento) {
            rel.Anota(0, e, std::to_string(campos) + " campos; uma linha de alimento tem 20");
            continue;
        }
        // The fields in one walk along the line (20 of them: CamTex for each would pass the first
        // ones again and again).
        std::size_t ini = 0;
        for (int c = 1; c <= kCamposAlimento; ++c) {
            const std::size_t fim = std::min(l.find('|', ini), l.size());
            const std::string_view v = l.substr(ini, fim - ini);
            ini = fim + 1;
            if (!CampoNumerico(c)) continue;
            if (const std::string p = ProblemaDoValor(c, v); !p.empty())
                rel.Anota(0, e, "campo " + std::to_string(c) + " " + p + ": " + rel.Citado(v));
        }
        Controles(0, e, "nome científico", CamTex(kCampoNomeCientifico, l), rel);
        if (codigos.find(CamTex(kCampoGrupo, l)) == codigos.end())
            rel.Anota(0, e, "código de grupo desconhecido: " + rel.Citado(CamTex(kCampoGrupo, l)));
    }
    Repetidos(ing, 0, ChaveIng, "nome", rel);

    Ordem(listaIng, 0, TamanhoChaveIng, rel);
    Ordem(listaGru, 1, TamanhoCodigoGru, rel);
}

std::vector<TProblemaTabela> ConfereTabelas(const std::vector<std::string>& ing, const std::vector<std::string>& gru,
                                            const std::vector<int>* numerosIng, const std::vector<int>* numerosGru,
                                            bool escapa) {
    TRelatorio rel(numerosIng, numerosGru, nullptr, escapa);
    // Unsorted lists append each line in turn, in file order.
    auto lista = [](const std::vector<std::string>& linhas) {
        TLisLin l;
        for (const std::string& x : linhas) l.Add(x);
        return l;
    };
    Confere(lista(ing), lista(gru), rel);
    std::vector<TProblemaTabela> problemas;
    rel.EmOrdem([&](int arquivo, int linha, const std::string& texto) {
        problemas.push_back({arquivo, linha, texto});
    });
    return problemas;
}

}  // namespace zavo
