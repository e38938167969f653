// ranking, compara and refeicao: the sheet's values of many foods at once.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Arquivo.h"
#include "CodPag.h"
#include "Comandos.h"
#include "Comum.h"
#include "EstDadUnit.h"
#include "Ficha.h"
#include "FilUnit.h"
#include "NumUnit.h"
#include "Nutrientes.h"
#include "Refeicao.h"
#include "Registro.h"
#include "TabelaTexto.h"

namespace zavo {

namespace {

// Table text (CP1252) as a UTF-8 cell; on a terminal its control characters are escaped.
std::string Celula(std::string_view cp1252) {
    return Cp1252ParaUtf8(SaidaTerminal() ? EscapaControles(cp1252) : std::string(cp1252));
}

// How a user may write a nutrient's name: "ferro", "vitamina-b1", "parte-nao-comestivel".
std::string NomeParaUsuario(const TNutriente& n) {
    std::string nome = NomeNutriente(n);
    nome = TirAce(nome.substr(0, nome.rfind(" (")));
    for (char& c : nome) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == ' ') c = '-';
    }
    return nome;
}

const TNutriente& NutrienteDe(const std::string& nomeUtf8, std::span<const TNutriente> colunas) {
    if (const TNutriente* n = AchaNutriente(Utf8ParaCp1252(nomeUtf8), colunas)) return *n;
    std::string validos;
    for (const TNutriente& n : colunas) validos += (validos.empty() ? "" : ", ") + NomeParaUsuario(n);
    throw EUso("ranking: nutriente desconhecido: " + nomeUtf8 + " (os nomes: " + validos + ")");
}

// The folder of a ranking. A name that is none of the sheet's is a usage error before the folder
// is read, as long as the folder cannot be read to look for it among its extras.
TTabela CarregaParaRanking(const TArgumentos& args) {
    if (AchaNutriente(Utf8ParaCp1252(*args.Nutriente))) return CarregaPasta(args.Arquivos[0]);
    try {
        return CarregaPasta(args.Arquivos[0]);
    } catch (...) {
        NutrienteDe(*args.Nutriente, Nutrientes());
        throw;
    }
}

void Escreve(std::ostream& saida, const std::vector<std::vector<std::string>>& linhas, TFormatoTabela formato) {
    saida << FormataTabela(linhas, formato);
}

// A table too big to hold whole: `linha(k, celulas)` makes row k of `linhas` (0 the heading),
// and each row is written as soon as it is made. The aligned text makes every row twice, the
// first pass to measure the columns.
template <typename F>
void Escreve(std::ostream& saida, std::size_t linhas, F&& linha, TFormatoTabela formato) {
    std::string texto;
    TEscritaTabela escrita(texto, formato);
    std::vector<std::string> celulas;
    for (int passo = escrita.Alinha() ? 0 : 1; passo < 2; ++passo) {
        for (std::size_t k = 0; k < linhas; ++k) {
            celulas.clear();
            linha(k, celulas);
            if (passo == 0) {
                escrita.Mede(celulas);
                continue;
            }
            escrita.Acrescenta(celulas);
            saida << texto;
            texto.clear();
        }
    }
}

// A meal's name (UTF-8) as a cell: on a terminal its control characters are escaped.
std::string CelulaUtf8(const std::string& utf8) {
    return SaidaTerminal() ? Cp1252ParaUtf8(EscapaControles(Utf8ParaCp1252(utf8))) : utf8;
}

// The meal file's day with each food found in the table. Every line that cannot be read or whose
// name stands for no single food is reported, in the file's order.
TDia LeDiaDoArquivo(const TTabela& t, const std::string& arquivo) {
    std::vector<TProblemaDados> problemas;
    TDia dia = LeDia(LeEntrada(arquivo), problemas);
    const TBuscaAlimento busca(t);
    ResolveDia(dia, busca);
    bool algum = false;
    for (const TRefeicao& r : dia.Refeicoes) {
        for (const TItemRefeicao& item : r.Itens) {
            algum = true;
            if (item.Linha < 0) problemas.push_back({item.LinhaArquivo, ProblemaDoNome(item.Nome, busca)});
        }
    }
    std::stable_sort(problemas.begin(), problemas.end(),
                     [](const TProblemaDados& a, const TProblemaDados& b) { return a.Linha < b.Linha; });
    if (!problemas.empty()) throw EDados(arquivo, std::move(problemas));
    if (!algum) throw EDados(arquivo, 0, "nenhum alimento");
    return dia;
}

}  // namespace

int ComandoRanking(const TArgumentos& args, std::ostream& saida) {
    const TTabela t = CarregaParaRanking(args);
    const std::vector<TNutriente> colunas = NutrientesDe(t.Extras.get());
    const TNutriente& n = NutrienteDe(*args.Nutriente, colunas);
    TLisLin LisFil;
    MontaLisFil(*t.LisIng, FiltroDe(t, args), LisFil, nullptr);
    const std::vector<std::string_view> linhas(LisFil.Linhas().begin(), LisFil.Linhas().end());
    const TColuna coluna = LeColuna(linhas, n);
    const std::vector<int> ordem = OrdenaPorColuna(coluna, args.Crescente);
    const std::size_t quantos = std::min<std::size_t>(
        ordem.size(), static_cast<std::size_t>(args.Top.value_or(std::numeric_limits<long long>::max())));

    std::vector<std::vector<std::string>> tabela{{"posição", "alimento", "grupo", Cp1252ParaUtf8(NomeNutriente(n))}};
    const std::vector<int> lugares = Lugares(coluna, ordem);
    for (std::size_t k = 0; k < quantos; ++k) {
        const std::string_view linha = linhas[static_cast<std::size_t>(ordem[k])];
        tabela.push_back({lugares[k] ? std::to_string(lugares[k]) : "-", Celula(CamTex(kCampoNome, linha)),
                          Celula(NomeGrupoDe(t, linha)), Celula(ValorMostrado(n, linha, args.Porcao))});
    }
    Escreve(saida, tabela, args.Formato);
    return kSaidaFeito;
}

int ComandoCompara(const TArgumentos& args, std::ostream& saida) {
    const TTabela t = CarregaPasta(args.Arquivos[0]);
    std::vector<std::string_view> alimentos;
    for (std::size_t k = 1; k < args.Arquivos.size(); ++k)
        alimentos.push_back((*t.LisIng)[AchaAlimento(t, args.Arquivos[k])]);
    std::vector<std::vector<std::string>> tabela =
        TabelaComparacao(alimentos, args.Porcao, NutrientesDe(t.Extras.get()));
    for (auto& linha : tabela)
        for (auto& celula : linha) celula = Celula(celula);
    Escreve(saida, tabela, args.Formato);
    return kSaidaFeito;
}

int ComandoRefeicao(const TArgumentos& args, std::ostream& saida) {
    const TTabela t = CarregaPasta(args.Arquivos[0]);
    const TDia dia = LeDiaDoArquivo(t, args.Arquivos[1]);
    const std::vector<TNutriente> nutrientes = NutrientesDe(t.Extras.get());
    // Each meal's foods, then its total; after several meals, the day's total. A file with no
    // meal's name is one meal, with the column "total".
    const std::size_t refeicoes = dia.Refeicoes.size();
    std::vector<std::vector<TSoma>> totais;
    for (const TRefeicao& r : dia.Refeicoes) totais.push_back(TotaisRefeicao(t, r, nutrientes));
    if (refeicoes > 1) totais.push_back(TotaisDia(t, dia, nutrientes));
    // One column per food: its rows are made one at a time, never the whole table.
    auto linha = [&](std::size_t k, std::vector<std::string>& celulas) {
        if (k == 0) {
            celulas.emplace_back("nutriente");
            for (std::size_t m = 0; m < refeicoes; ++m) {
                const TRefeicao& r = dia.Refeicoes[m];
                for (const TItemRefeicao& item : r.Itens)
                    celulas.push_back(Celula(CamTex(kCampoNome, (*t.LisIng)[item.Linha])) + " (" +
                                      FormataGeral(item.Gramas, ',') + " g)");
                if (refeicoes == 1 && r.Nome.empty())
                    celulas.emplace_back("total");
                else
                    celulas.push_back(
                        "total (" + (r.Nome.empty() ? "refeição " + std::to_string(m + 1) : CelulaUtf8(r.Nome)) + ")");
            }
            if (refeicoes > 1) celulas.emplace_back("total do dia");
            return;
        }
        const TNutriente& n = nutrientes[k - 1];
        celulas.push_back(Cp1252ParaUtf8(NomeNutriente(n)));
        for (std::size_t m = 0; m < refeicoes; ++m) {
            for (const TItemRefeicao& item : dia.Refeicoes[m].Itens)
                celulas.push_back(Celula(ValorMostrado(n, (*t.LisIng)[item.Linha], item.Gramas)));
            celulas.push_back(TextoTotal(totais[m][k - 1], n));
        }
        if (refeicoes > 1) celulas.push_back(TextoTotal(totais.back()[k - 1], n));
    };
    Escreve(saida, nutrientes.size() + 1, linha, args.Formato);
    return kSaidaFeito;
}

}  // namespace zavo
