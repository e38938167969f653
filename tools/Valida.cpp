#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "CodPag.h"
#include "Colacao.h"
#include "Comandos.h"
#include "Comum.h"
#include "CriUnit.h"
#include "DBUnit.h"
#include "EstDadUnit.h"
#include "LisLin.h"
#include "NumUnit.h"

namespace zavo {

namespace {

struct TProblema {
    int Arquivo;        // 0: food table, 1: group table
    int Linha;          // from 1; 0 for the file as a whole
    std::string Texto;  // UTF-8
};

class TRelatorio {
public:
    void Anota(int arquivo, int linha, std::string texto) { problemas_.push_back({arquivo, linha, std::move(texto)}); }
    int Escreve(std::ostream& saida) {
        std::stable_sort(problemas_.begin(), problemas_.end(), [](const TProblema& a, const TProblema& b) {
            return a.Arquivo != b.Arquivo ? a.Arquivo < b.Arquivo : a.Linha < b.Linha;
        });
        for (const TProblema& p : problemas_)
            saida << TextoProblema(p.Arquivo == 0 ? kArqIng : kArqGru, p.Linha, p.Texto) << '\n';
        return problemas_.empty() ? kSaidaFeito : kSaidaDados;
    }

private:
    std::vector<TProblema> problemas_;
};

// Quoted for the report, which goes to standard output: escaped there on a terminal.
std::string Citado(std::string_view cp1252) {
    return "\"" + Cp1252ParaUtf8(SaidaTerminal() ? EscapaControles(cp1252) : std::string(cp1252)) + "\"";
}

// A name with control characters: shown in the list, on the sheet and in the window's captions,
// where they do not belong. Always quoted escaped, since they are the point of the report.
void Controles(int arquivo, int linha, const char* oque, std::string_view nome, TRelatorio& rel) {
    if (std::none_of(nome.begin(), nome.end(), [](char c) { return EhControleCp1252(static_cast<unsigned char>(c)); }))
        return;
    rel.Anota(arquivo, linha,
              std::string(oque) + " com caractere de controle: \"" + Cp1252ParaUtf8(EscapaControles(nome)) + "\"");
}

// A table file read whole: its lines as the program splits them. A file that cannot be read
// ends the check ("Cannot open file %s").
std::vector<std::string> LeArquivo(const std::string& caminho, int arquivo, TRelatorio& rel) {
    std::string bytes = LeArquivoTabela(caminho);
    const std::vector<int> zeros = LinhasComByteZero(bytes);
    if (!zeros.empty()) rel.Anota(arquivo, zeros.front(), kTextoByteZero);
    TLisLin l;
    l.LoadFromBytes(std::move(bytes));
    return std::vector<std::string>(l.Linhas().begin(), l.Linhas().end());
}

// A value as CalVal reads it: CalVal gives a text that is no number back as it stands, and any
// number padded or cut to 15 characters. A leading blank (allowed before a number) keeps the
// probe from being 15 characters long itself.
bool EhNumero(std::string_view valor) {
    std::string sonda(valor);
    if (sonda.size() == 15) sonda.insert(sonda.begin(), ' ');
    return CalVal(sonda, 100) != sonda;
}

int Campos(std::string_view linha) {
    return static_cast<int>(std::count(linha.begin(), linha.end(), '|')) + 1;
}

// Reports each line whose key equals (under the list's comparison) that of an earlier line.
template <typename Chave>
void Repetidos(const std::vector<std::string>& linhas, int arquivo, Chave chave, const char* oque, TRelatorio& rel) {
    std::vector<int> ordem;
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i)
        if (linhas[static_cast<std::size_t>(i)].find('|') != std::string::npos) ordem.push_back(i);
    const Colacao& col = Colacao::Padrao();
    auto ch = [&](int i) { return chave(std::string_view(linhas[static_cast<std::size_t>(i)])); };
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return col.Compara(ch(a), ch(b)) < 0; });
    std::size_t ini = 0;
    for (std::size_t k = 1; k <= ordem.size(); ++k) {
        if (k < ordem.size() && col.Compara(ch(ordem[ini]), ch(ordem[k])) == 0) continue;
        for (std::size_t j = ini + 1; j < k; ++j)
            rel.Anota(arquivo, ordem[j] + 1,
                      std::string(oque) + " igual ao da linha " + std::to_string(ordem[ini] + 1) + ": " +
                          Citado(CamTex(1, linhas[static_cast<std::size_t>(ordem[j])])));
        ini = k;
    }
}

// After loading as the program does, position i of the key list must hold the key of line i.
template <typename Chave>
void Ordem(const TLisLin& linhas, const TLisLin& chaves, const std::vector<std::string>& doArquivo, int arquivo,
           Chave chave, TRelatorio& rel) {
    if (chaves.Count() != linhas.Count()) return;  // equal keys, reported already
    std::unordered_map<std::string_view, int> linhaNoArquivo;
    for (int i = static_cast<int>(doArquivo.size()) - 1; i >= 0; --i)
        linhaNoArquivo[doArquivo[static_cast<std::size_t>(i)]] = i + 1;
    for (int i = 0; i < linhas.Count(); ++i) {
        const std::string_view esperada = chave(linhas[i]);
        if (chaves[i] == esperada) continue;
        const auto it = linhaNoArquivo.find(linhas[i]);
        rel.Anota(arquivo, it == linhaNoArquivo.end() ? 0 : it->second,
                  "fora da ordem das chaves: a linha ocupa a posição " + std::to_string(i) +
                      " da lista ordenada, mas a chave nessa posição é " + Citado(chaves[i]));
    }
}

}  // namespace

int ComandoValida(const TArgumentos& args, std::ostream& saida) {
    const std::string& pasta = args.Arquivos[0];
    ExigePasta(pasta);
    const std::string arqIng = JuntaCaminho(pasta, kArqIng);
    const std::string arqGru = JuntaCaminho(pasta, kArqGru);
    TRelatorio rel;

    std::vector<std::string> ing = LeArquivo(arqIng, 0, rel);
    const std::vector<std::string> gru = LeArquivo(arqGru, 1, rel);
    for (std::size_t i = 0; i < ing.size(); ++i) ing[i] = DecLin(static_cast<int>(i), ing[i]);

    for (std::size_t i = 0; i < gru.size(); ++i) {
        if (gru[i].find('|') == std::string::npos)
            rel.Anota(1, static_cast<int>(i) + 1, "sem \"|\": uma linha de grupo é código|nome");
        else
            Controles(1, static_cast<int>(i) + 1, "nome do grupo", CamTex(2, gru[i]), rel);
    }
    Repetidos(gru, 1, CodigoGru, "código de grupo", rel);

    if (ing.empty()) rel.Anota(0, 0, "nenhum alimento");
    std::set<std::string, std::less<>> codigos;
    for (const std::string& g : gru)
        if (g.find('|') != std::string::npos) codigos.emplace(CodigoGru(g));
    for (std::size_t i = 0; i < ing.size(); ++i) {
        const std::string_view l = ing[i];
        const int n = static_cast<int>(i) + 1;
        const int campos = Campos(l);
        Controles(0, n, "nome", CamTex(1, l), rel);
        if (campos != 20) {
            rel.Anota(0, n, std::to_string(campos) + " campos; uma linha de alimento tem 20");
            continue;
        }
        for (int c = 2; c <= 16; ++c) {
            const std::string_view v = CamTex(c, l);
            if (v != "n.d." && !EhNumero(v))
                rel.Anota(0, n, "campo " + std::to_string(c) + " não é número nem \"n.d.\": " + Citado(v));
        }
        Controles(0, n, "nome científico", CamTex(19, l), rel);
        if (codigos.find(CamTex(20, l)) == codigos.end())
            rel.Anota(0, n, "código de grupo desconhecido: " + Citado(CamTex(20, l)));
    }
    Repetidos(ing, 0, ChaveIng, "nome", rel);

    // The order as the program loads the tables.
    {
        std::unique_ptr<TLisLin> linhas, chaves;
        CarIng(arqIng, linhas, chaves, nullptr);
        Ordem(*linhas, *chaves, ing, 0, ChaveIng, rel);
    }
    {
        std::unique_ptr<TLisLin> linhas, codigos;
        CarGru(arqGru, linhas, codigos);
        Ordem(*linhas, *codigos, gru, 1, CodigoGru, rel);
    }

    const int r = rel.Escreve(saida);
    if (r == kSaidaFeito) saida << "OK: " << ing.size() << " alimentos, " << gru.size() << " grupos\n";
    return r;
}

}  // namespace zavo
