#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CodPag.h"
#include "Colacao.h"
#include "Comandos.h"
#include "Comum.h"
#include "CriUnit.h"
#include "DBUnit.h"
#include "EstDadUnit.h"
#include "Extras.h"
#include "LisLin.h"
#include "OrdLin.h"
#include "NumUnit.h"
#include "Registro.h"
#include "Valida.h"

namespace zavo {

namespace {

// Problems, each named by its line as the caller numbers the lines. A table of millions of bad
// lines gives millions of problems, most with the same few texts: each text is kept once and a
// problem costs a few numbers, not a string of its own.
class TRelatorio {
public:
    TRelatorio(const std::vector<int>* numerosIng, const std::vector<int>* numerosGru,
               const std::vector<int>* numerosExt = nullptr)
        : numeros_{numerosIng, numerosGru, numerosExt} {}
    // The number shown for entry i (from 0) of a file.
    int Numero(int arquivo, int i) const {
        const std::vector<int>* n = numeros_[arquivo];
        return n && i >= 0 && static_cast<std::size_t>(i) < n->size() ? (*n)[static_cast<std::size_t>(i)] : i + 1;
    }
    // A problem of entry i (from 0); -1 for the file as a whole.
    void Anota(int arquivo, int i, std::string texto) {
        AnotaNaLinha(arquivo, i < 0 ? 0 : Numero(arquivo, i), std::move(texto));
    }
    // A problem named by its line as shown.
    void AnotaNaLinha(int arquivo, int linha, std::string texto) {
        auto [it, novo] = indice_.try_emplace(std::string_view(texto), static_cast<std::uint32_t>(textos_.size()));
        if (novo) {
            // The key views the text where it stays (a deque never moves its elements).
            textos_.push_back(std::move(texto));
            indice_.erase(it);
            it =
                indice_.emplace(std::string_view(textos_.back()), static_cast<std::uint32_t>(textos_.size() - 1)).first;
        }
        itens_.push_back({arquivo, linha, it->second});
    }
    // Each problem in file order (those of one line in the order noted): f(arquivo, linha, texto).
    template <typename F>
    void EmOrdem(F&& f) {
        std::stable_sort(itens_.begin(), itens_.end(), [](const TItem& a, const TItem& b) {
            return a.Arquivo != b.Arquivo ? a.Arquivo < b.Arquivo : a.Linha < b.Linha;
        });
        for (const TItem& p : itens_) f(p.Arquivo, p.Linha, textos_[p.Texto]);
    }
    bool Vazio() const { return itens_.empty(); }

private:
    struct TItem {
        int Arquivo;
        int Linha;
        std::uint32_t Texto;
    };
    const std::vector<int>* numeros_[3];
    std::vector<TItem> itens_;
    std::deque<std::string> textos_;
    std::unordered_map<std::string_view, std::uint32_t> indice_;
};

// Quoted for the report, which goes to standard output: escaped there on a terminal.
std::string Citado(std::string_view cp1252) {
    return "\"" + Cp1252ParaUtf8(SaidaTerminal() ? EscapaControles(cp1252) : std::string(cp1252)) + "\"";
}

// A name with control characters: shown in the list, on the sheet and in the window's captions,
// where they do not belong. Always quoted escaped, since they are the point of the report.
void Controles(int arquivo, int i, const char* oque, std::string_view nome, TRelatorio& rel) {
    if (std::none_of(nome.begin(), nome.end(), [](char c) { return EhControleCp1252(static_cast<unsigned char>(c)); }))
        return;
    rel.Anota(arquivo, i,
              std::string(oque) + " com caractere de controle: \"" + Cp1252ParaUtf8(EscapaControles(nome)) + "\"");
}

// A table file read whole, as the program splits it into lines (views into the list's own
// buffer, each line deciphered in place when `decifra`), and the first line (from 1) that holds a
// zero byte, 0 when none does. A file that cannot be read ends the check ("Cannot open file %s").
TLisLin LeArquivo(const std::string& caminho, bool decifra, int& linhaDoZero) {
    std::string bytes = LeArquivoTabela(caminho);
    const std::vector<int> zeros = LinhasComByteZero(bytes);
    linhaDoZero = zeros.empty() ? 0 : zeros.front();
    TLisLin l;
    if (decifra)
        l.LoadFromBytes(std::move(bytes), DecLinNoLugar);
    else
        l.LoadFromBytes(std::move(bytes));
    return l;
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
                              ": " + Citado(CamTex(kCampoNome, linhas[static_cast<std::size_t>(run[j])])));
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
                      " da lista ordenada, mas a chave nessa posição é " + Citado(chaves[static_cast<std::size_t>(i)]));
    }
}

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
                rel.Anota(0, e, "campo " + std::to_string(c) + " " + p + ": " + Citado(v));
        }
        Controles(0, e, "nome científico", CamTex(kCampoNomeCientifico, l), rel);
        if (codigos.find(CamTex(kCampoGrupo, l)) == codigos.end())
            rel.Anota(0, e, "código de grupo desconhecido: " + Citado(CamTex(kCampoGrupo, l)));
    }
    Repetidos(ing, 0, ChaveIng, "nome", rel);

    Ordem(listaIng, 0, TamanhoChaveIng, rel);
    Ordem(listaGru, 1, TamanhoCodigoGru, rel);
}

// The extra nutrients (file 2): the heading's units, each line's food and values. `entradas`
// are the lines after the heading.
void ConfereExtras(const TLisLin& ing, std::string_view cabecalho, const std::vector<std::string_view>& entradas,
                   TRelatorio& rel) {
    const int colunas = static_cast<int>(std::count(cabecalho.begin(), cabecalho.end(), '|'));
    for (int c = 2; c <= colunas + 1; ++c)
        if (TExtras::ColunaDe(CamTex(c, cabecalho)).Unidade.empty())
            rel.AnotaNaLinha(
                2, 1, "coluna " + std::to_string(c) + " sem unidade entre parênteses: " + Citado(CamTex(c, cabecalho)));
    std::set<std::string_view, std::less<>> nomes;
    for (const std::string_view l : ing.Linhas()) nomes.insert(CamTex(kCampoNome, l));
    std::unordered_map<std::string_view, int> primeira;
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        const std::string_view l = entradas[i];
        const int e = static_cast<int>(i);
        const std::string_view nome = CampoExt(l, 1);
        if (!nomes.contains(nome)) rel.Anota(2, e, "nenhum alimento tem o nome " + Citado(nome));
        if (const auto [it, novo] = primeira.try_emplace(nome, e); !novo)
            rel.Anota(2, e,
                      "nome igual ao da linha " + std::to_string(rel.Numero(2, it->second)) + ": " + Citado(nome));
        for (int c = 2; c <= colunas + 1; ++c) {
            const std::string_view v = CampoExt(l, c);
            if (const std::string p = ProblemaDoValorExt(v); !p.empty())
                rel.Anota(2, e, "campo " + std::to_string(c) + " " + p + ": " + Citado(v));
        }
    }
}

}  // namespace

std::vector<TProblemaTabela> ConfereTabelas(const std::vector<std::string>& ing, const std::vector<std::string>& gru,
                                            const std::vector<int>* numerosIng, const std::vector<int>* numerosGru) {
    TRelatorio rel(numerosIng, numerosGru);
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

int ComandoValida(const TArgumentos& args, std::ostream& saida) {
    const std::string& pasta = args.Arquivos[0];
    ExigePasta(pasta);
    int zeroIng = 0, zeroGru = 0;
    const TLisLin ing = LeArquivo(JuntaCaminho(pasta, kArqIng), true, zeroIng);
    const TLisLin gru = LeArquivo(JuntaCaminho(pasta, kArqGru), false, zeroGru);

    // The extra nutrients' entries are their lines after the heading.
    std::vector<int> numerosExt;
    TRelatorio rel(nullptr, nullptr, &numerosExt);
    // Noted first: the first thing seen in its line.
    if (zeroIng) rel.AnotaNaLinha(0, zeroIng, kTextoByteZero);
    if (zeroGru) rel.AnotaNaLinha(1, zeroGru, kTextoByteZero);
    Confere(ing, gru, rel);
    // The extra nutrients, where the folder holds them.
    const std::string arqExt = JuntaCaminho(pasta, kArqExt);
    std::error_code ec;
    const bool comExtras = std::filesystem::exists(arqExt, ec);
    int zeroExt = 0, colunasExt = 0;
    if (comExtras) {
        const TLisLin ext = LeArquivo(arqExt, false, zeroExt);
        if (zeroExt) rel.AnotaNaLinha(2, zeroExt, kTextoByteZero);
        const std::string_view cabecalho = ext.Count() > 0 ? ext[0] : std::string_view();
        colunasExt = static_cast<int>(std::count(cabecalho.begin(), cabecalho.end(), '|'));
        std::vector<std::string_view> entradas;
        for (int i = 1; i < ext.Count(); ++i) {
            entradas.push_back(ext[i]);
            numerosExt.push_back(i + 1);
        }
        ConfereExtras(ing, cabecalho, entradas, rel);
    }
    const char* const arquivos[] = {kArqIng, kArqGru, kArqExt};
    rel.EmOrdem([&](int arquivo, int linha, const std::string& texto) {
        saida << TextoProblema(arquivos[arquivo], linha, texto) << '\n';
    });
    if (!rel.Vazio()) return kSaidaDados;
    saida << "OK: " << ing.Count() << " alimentos, " << gru.Count() << " grupos";
    if (comExtras) saida << ", " << colunasExt << " nutrientes extras";
    saida << '\n';
    return kSaidaFeito;
}

}  // namespace zavo
