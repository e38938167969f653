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
#include "Registro.h"
#include "TabelaTexto.h"
#include "base/Quebras.h"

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

// The edit distance of two texts, or `limite` + 1 once it is sure to pass `limite`. Only the
// band of cells within `limite` of the diagonal is worked out: the cost is the length times
// the band, never the product of the lengths. `antes` and `agora` are room the caller keeps.
std::size_t Distancia(std::string_view a, std::string_view b, std::size_t limite, std::vector<std::size_t>& antes,
                      std::vector<std::size_t>& agora) {
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limite) return limite + 1;
    const std::size_t fora = limite + 1;
    antes.assign(b.size() + 1, fora);
    agora.assign(b.size() + 1, fora);
    for (std::size_t j = 0; j <= std::min(b.size(), limite); ++j) antes[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        const std::size_t de = i > limite ? i - limite : 1, ate = std::min(b.size(), i + limite);
        agora[0] = i <= limite ? i : fora;
        if (de > 1) agora[de - 1] = fora;
        std::size_t menor = agora[0];
        for (std::size_t j = de; j <= ate; ++j) {
            agora[j] = std::min({antes[j] + 1, agora[j - 1] + 1, antes[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1), fora});
            menor = std::min(menor, agora[j]);
        }
        if (ate < b.size()) agora[ate + 1] = fora;
        if (menor > limite) return fora;
        std::swap(antes, agora);
    }
    return std::min(antes[b.size()], fora);
}

// How many times each letter, digit and other character stands in a prepared name (up to 255):
// two names whose counts differ by more than twice a limit are further apart than it, which is
// found without the distance's table.
using TContagem = std::array<std::uint8_t, 38>;
TContagem Conta(std::string_view nome) {
    TContagem c{};
    for (const char ch : nome) {
        const std::size_t k = ch >= 'A' && ch <= 'Z'   ? static_cast<std::size_t>(ch - 'A')
                              : ch >= '0' && ch <= '9' ? 26 + static_cast<std::size_t>(ch - '0')
                                                       : 36 + (ch == ' ' ? 0 : 1);
        if (c[k] < 255) ++c[k];
    }
    return c;
}
std::size_t DistanciaMinima(const TContagem& a, const TContagem& b) {
    std::size_t soma = 0;
    for (std::size_t k = 0; k < a.size(); ++k) soma += a[k] > b[k] ? a[k] - b[k] : b[k] - a[k];
    return (soma + 1) / 2;
}

// A name echoed in a message: at most 60 characters (UTF-8, never cut inside a character).
std::string Eco(const std::string& nome) {
    std::size_t fim = 0;
    for (int caracteres = 0; fim < nome.size(); ++fim) {
        if ((static_cast<unsigned char>(nome[fim]) & 0xC0) == 0x80) continue;
        if (++caracteres > 60) return nome.substr(0, fim) + "\u2026";
    }
    return nome;
}

// The names of the table as the suggestions compare them, made once per run.
class TNomesProximos {
public:
    explicit TNomesProximos(const TLisLin& LisIng) : LisIng_(LisIng) {}

    // Up to three names of the table near `nome` (accents and case aside), nearest first. Near
    // means at most one edit in three characters (no more than 8): a name further off is no
    // suggestion. Only the first 60 characters are compared, so a long name costs no more.
    std::vector<std::string> Para(const std::string& nome) {
        if (preparados_.empty()) {
            for (int i = 0; i < LisIng_.Count(); ++i) {
                std::string p = PreparaNome(CamTex(kCampoNome, LisIng_[i]));
                p.resize(std::min(p.size(), kComparados));
                contagens_.push_back(Conta(p));
                preparados_.push_back(std::move(p));
            }
        }
        std::string alvo = PreparaNome(nome);
        alvo.resize(std::min<std::size_t>(alvo.size(), kComparados));
        const TContagem contagem = Conta(alvo);
        std::size_t limite = std::clamp<std::size_t>(alvo.size() / 3, 1, kLimiteMaximo);
        std::vector<std::pair<std::size_t, int>> melhores;  // distance, line
        for (int i = 0; i < static_cast<int>(preparados_.size()); ++i) {
            const std::string& p = preparados_[static_cast<std::size_t>(i)];
            if ((p.size() > alvo.size() ? p.size() - alvo.size() : alvo.size() - p.size()) > limite ||
                DistanciaMinima(contagem, contagens_[static_cast<std::size_t>(i)]) > limite)
                continue;
            const std::size_t d = Distancia(alvo, p, limite, antes_, agora_);
            if (d > limite) continue;
            melhores.emplace_back(d, i);
            std::stable_sort(melhores.begin(), melhores.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            if (melhores.size() > 3) melhores.pop_back();
            if (melhores.size() == 3) limite = melhores.back().first;
        }
        std::vector<std::string> r;
        for (const auto& [d, i] : melhores) r.emplace_back(CamTex(kCampoNome, LisIng_[i]));
        return r;
    }

private:
    static constexpr std::size_t kComparados = 60, kLimiteMaximo = 8;
    const TLisLin& LisIng_;
    std::vector<std::string> preparados_;  // the names' first kComparados characters, prepared
    std::vector<TContagem> contagens_;     // of each of them
    std::vector<std::size_t> antes_, agora_;
};

// A food of the meal file: its line in the table and its portion.
struct TParte {
    int Linha;
    double Gramas;
};

std::vector<TParte> LeRefeicao(const TTabela& t, const std::string& arquivo) {
    std::string bytes = LeEntrada(arquivo);
    std::string_view texto = bytes;
    if (texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);
    TNomesProximos proximos(*t.LisIng);
    std::vector<TParte> partes;
    std::vector<TProblemaDados> problemas;
    int numero = 0;
    // Lines end as a table's do: CR LF, a lone CR or a lone LF; a zero byte ends the text.
    ParaCadaLinha(texto.data(), ContaQuebras(texto.data(), texto.size()).fim, [&](const char* p, std::size_t n) {
        ++numero;
        const std::string_view linha(p, n);
        const auto primeiro = linha.find_first_not_of(" \t");
        if (primeiro == std::string::npos || linha[primeiro] == '#') return;
        const auto ponto = linha.rfind(';');
        if (ponto == std::string::npos) {
            problemas.push_back({numero, "falta \"; gramas\" depois do nome"});
            return;
        }
        std::string nome(linha.substr(0, ponto)), gramas(linha.substr(ponto + 1));
        nome.erase(0, nome.find_first_not_of(" \t"));
        nome.erase(nome.find_last_not_of(" \t") + 1);
        gramas.erase(0, gramas.find_first_not_of(" \t"));
        gramas.erase(gramas.find_last_not_of(" \t") + 1);
        double g = 0;
        if (!LePorcao(gramas, g)) {
            problemas.push_back(
                {numero, "gramas precisam de um número (vírgula ou ponto decimal): \"" + Eco(gramas) + "\""});
            return;
        }
        int indice = 0;
        if (!t.ChaIng->Find(Utf8ParaCp1252(nome) + "|", indice) || indice >= t.LisIng->Count()) {
            std::string mensagem = "alimento não encontrado: \"" + Eco(nome) + "\"";
            const auto perto = proximos.Para(Utf8ParaCp1252(nome));
            for (std::size_t k = 0; k < perto.size(); ++k)
                mensagem += (k ? ", \"" : "; os mais próximos: \"") + Cp1252ParaUtf8(perto[k]) + "\"";
            problemas.push_back({numero, std::move(mensagem)});
            return;
        }
        partes.push_back({indice, g});
    });
    if (!problemas.empty()) throw EDados(arquivo, std::move(problemas));
    if (partes.empty()) throw EDados(arquivo, 0, "nenhum alimento");
    return partes;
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
    const std::vector<TParte> partes = LeRefeicao(t, args.Arquivos[1]);
    const std::vector<TNutriente> nutrientes = NutrientesDe(t.Extras.get());
    // One column per food: its rows are made one at a time, never the whole table.
    auto linha = [&](std::size_t k, std::vector<std::string>& celulas) {
        if (k == 0) {
            celulas.emplace_back("nutriente");
            for (const TParte& p : partes)
                celulas.push_back(Celula(CamTex(kCampoNome, (*t.LisIng)[p.Linha])) + " (" +
                                  FormataGeral(p.Gramas, ',') + " g)");
            celulas.emplace_back("total");
            return;
        }
        const TNutriente& n = nutrientes[k - 1];
        celulas.push_back(Cp1252ParaUtf8(NomeNutriente(n)));
        TSoma soma;
        for (const TParte& p : partes) {
            const std::string_view alimento = (*t.LisIng)[p.Linha];
            celulas.push_back(Celula(ValorMostrado(n, alimento, p.Gramas)));
            Acrescenta(soma, n, alimento, p.Gramas);
        }
        // A share of the food is no amount: it has no total.
        if (!n.Escala)
            celulas.emplace_back();
        else
            celulas.push_back((soma.Incompleta && soma.Numeros ? "≥ " : "") + TextoSoma(soma));
    };
    Escreve(saida, nutrientes.size() + 1, linha, args.Formato);
    return kSaidaFeito;
}

}  // namespace zavo
