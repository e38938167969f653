// importa-csv: a data folder from a spreadsheet saved as CSV.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "Arquivo.h"
#include "CodPag.h"
#include "Comandos.h"
#include "Comum.h"
#include "CriUnit.h"
#include "Csv.h"
#include "EstDadUnit.h"
#include "Resumo.h"
#include "Registro.h"
#include "TabelaTexto.h"
#include "Valida.h"

namespace zavo {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Valid UTF-8, whether or not each character has a byte in code page 1252.
bool Utf8Valido(std::string_view t) {
    while (const TProblemaCp1252 p = ProblemaCp1252(t)) {
        if (p.Tipo == TProblemaCp1252::TTipo::Utf8Invalido) return false;
        t.remove_prefix(p.Posicao + p.Tamanho);
    }
    return true;
}

// How the bytes of a text file are to be read.
struct TCodificacao {
    bool Utf8 = true;
    bool Bom = false;
    const char* Nome() const { return !Utf8 ? "Windows-1252" : Bom ? "UTF-8 com BOM" : "UTF-8"; }
};

// A BOM or valid UTF-8 is UTF-8 (the BOM taken off); anything else is code page 1252.
TCodificacao DetectaCodificacao(std::string& bytes) {
    TCodificacao c;
    if (std::string_view(bytes).substr(0, 3) == kBom) {
        bytes.erase(0, 3);
        c.Bom = true;
        return c;
    }
    c.Utf8 = Utf8Valido(bytes);
    return c;
}

// A text cell in CP1252, or the reason why it cannot be one.
std::optional<std::string> ParaCp1252(std::string_view celula, const TCodificacao& cod, std::string& problema) {
    if (!cod.Utf8) return std::string(celula);
    std::string r;
    r.reserve(celula.size());
    const TProblemaCp1252 p = ProblemaCp1252(celula, &r);
    if (!p) return r;
    if (p.Tipo == TProblemaCp1252::TTipo::Utf8Invalido) {
        problema = "texto que não é UTF-8 válido";
    } else {
        char cp[16];
        std::snprintf(cp, sizeof cp, "U+%04X", static_cast<unsigned>(p.Ponto));
        problema = "caractere fora da página de código 1252: \"" + std::string(celula.substr(p.Posicao, p.Tamanho)) +
                   "\" (" + cp + ")";
    }
    return std::nullopt;
}

// The separator of the first record: of TAB, ";" and ",", the first that splits it into 20 or 21
// columns; else the one that splits it most.
char DetectaSeparador(std::string_view t) {
    std::map<char, int> conta{{'\t', 0}, {';', 0}, {',', 0}};
    bool aspas = false, conteudo = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '"') aspas = !aspas;
        if (aspas) continue;
        if (c == '\r' || c == '\n') {
            if (conteudo) break;
            continue;
        }
        conteudo = true;
        if (const auto it = conta.find(c); it != conta.end()) ++it->second;
    }
    for (const char s : {'\t', ';', ','})
        if (conta[s] == kCamposAlimento - 1 || conta[s] == kCamposAlimento) return s;
    char melhor = ';';
    for (const char s : {'\t', ';', ','})
        if (conta[s] > conta[melhor]) melhor = s;
    return melhor;
}

const char* NomeSeparador(char s) {
    return s == '\t' ? "TAB" : s == ';' ? "\";\"" : "\",\"";
}

std::string Coluna(int c) {
    return "coluna " + std::to_string(c) + " (" + kRegistro[static_cast<std::size_t>(c - 1)].Titulo + "): ";
}

bool Vazio(std::string_view t) {
    return t.find_first_not_of(" \t") == std::string_view::npos;
}

// A header: no number in either notation, no "n.d." and no empty cell in the value columns.
bool EhCabecalho(const TRegistroCsv& r) {
    const int n = std::min<int>(static_cast<int>(r.Campos.size()), 18);
    for (int c = 2; c <= n; ++c) {
        const std::string& v = r.Campos[static_cast<std::size_t>(c - 1)];
        if (v.empty() || v == kNaoDeterminado || NumeroSimples(v, ',') || NumeroSimples(v, '.')) return false;
    }
    return n >= 2;
}

struct TGrupos {
    std::vector<std::string> Linhas;           // the group table's lines (CP1252), in the order written
    std::vector<int> Numeros;                  // the line of each in its source (the group file or the CSV)
    std::map<std::string, std::string> Nomes;  // code -> name (CP1252)
};

// The group file: one code|name line per group, UTF-8 or CP1252; empty lines skipped.
TGrupos LeGrupos(const std::string& caminho) {
    std::string bytes = LeEntrada(caminho);
    const TCodificacao cod = DetectaCodificacao(bytes);
    TGrupos g;
    std::vector<TProblemaDados> problemas;
    std::map<std::string, int> linhaDoCodigo;
    int linha = 1;
    std::size_t i = 0;
    while (i <= bytes.size()) {
        std::size_t fim = bytes.find_first_of("\r\n", i);
        if (fim == std::string::npos) fim = bytes.size();
        const std::string_view l(bytes.data() + i, fim - i);
        const int esta = linha;
        if (fim < bytes.size()) {
            i = fim + (bytes[fim] == '\r' && fim + 1 < bytes.size() && bytes[fim + 1] == '\n' ? 2 : 1);
            ++linha;
        } else {
            i = bytes.size() + 1;
        }
        if (l.empty()) continue;
        std::string problema;
        const std::optional<std::string> t = ParaCp1252(l, cod, problema);
        if (!t) {
            problemas.push_back({esta, problema});
            continue;
        }
        const auto barra = t->find('|');
        if (barra == std::string::npos) {
            problemas.push_back({esta, "sem \"|\": uma linha de grupo é código|nome"});
            continue;
        }
        const std::string codigo = t->substr(0, barra);
        const std::string nome(CamTex(kGrupoNome, *t));
        if (codigo.empty()) problemas.push_back({esta, "código de grupo vazio"});
        if (std::any_of(t->begin(), t->end(), [](char c) { return EhControleCp1252(static_cast<unsigned char>(c)); }))
            problemas.push_back({esta, "caractere de controle: \"" + Cp1252ParaUtf8(EscapaControles(*t)) + "\""});
        if (const auto [it, novo] = linhaDoCodigo.emplace(codigo, esta); !novo)
            problemas.push_back({esta, "código de grupo igual ao da linha " + std::to_string(it->second) + ": \"" +
                                           Resumo(Cp1252ParaUtf8(codigo)) + "\""});
        g.Linhas.push_back(*t);
        g.Numeros.push_back(esta);
        g.Nomes.emplace(codigo, nome);
    }
    if (!problemas.empty()) throw EDados(caminho, std::move(problemas));
    return g;
}

}  // namespace

int ComandoImportaCsv(const TArgumentos& args, std::ostream& saida) {
    const std::string& csv = args.Arquivos[0];
    const std::string& pasta = args.Arquivos[1];
    std::string bytes = LeEntrada(csv);
    std::optional<TGrupos> doArquivo;
    if (args.Grupos) doArquivo = LeGrupos(*args.Grupos);

    if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0)
        throw EDados(csv, 0,
                     "arquivo em UTF-16 (\"Texto Unicode\"): salve a planilha como CSV em UTF-8 ou Windows-1252");
    const TCodificacao cod = DetectaCodificacao(bytes);
    // "sep=;" on the first line, as Excel writes and reads it: the separator named, and the line
    // left empty so that the others keep their numbers.
    std::optional<char> separadorDado;
    if (bytes.size() >= 5 && bytes.compare(0, 4, "sep=") == 0 &&
        (bytes.size() == 5 || bytes[5] == '\r' || bytes[5] == '\n')) {
        separadorDado = bytes[4];
        bytes.erase(0, 5);
    }
    const char separador = separadorDado ? *separadorDado : DetectaSeparador(bytes);
    std::vector<TRegistroCsv> regs = LeCsv(bytes, csv, separador);
    // The "'" that keeps a spreadsheet from running a cell as a formula is not the cell's.
    for (TRegistroCsv& r : regs)
        for (std::string& c : r.Campos)
            if (const std::string_view sem = TiraProtecao(c); sem.size() != c.size()) c.erase(0, 1);
    regs.erase(std::remove_if(regs.begin(), regs.end(),
                              [](const TRegistroCsv& r) {
                                  return std::all_of(r.Campos.begin(), r.Campos.end(),
                                                     [](const std::string& c) { return Vazio(c); });
                              }),
               regs.end());
    std::size_t primeiro = 0;
    std::optional<int> cabecalho;
    if (!regs.empty() && EhCabecalho(regs.front())) {
        cabecalho = regs.front().Linha;
        primeiro = 1;
    }
    if (primeiro >= regs.size()) throw EDados(csv, 0, "nenhum alimento");

    const std::size_t colunas =
        regs[primeiro].Campos.size() == kCamposAlimento + 1 ? kCamposAlimento + 1 : kCamposAlimento;
    const bool colunaDeNomes = colunas == kCamposAlimento + 1;  // column 21: the group's name
    const bool codigos = colunaDeNomes || doArquivo.has_value();

    // The decimal separator: that of the first value written with one.
    char decimal = 0;
    int linhaDecimal = 0, colunaDecimal = 0;
    for (std::size_t k = primeiro; k < regs.size() && !decimal; ++k)
        for (int c = 1; c <= static_cast<int>(regs[k].Campos.size()) && !decimal; ++c) {
            if (!CampoNumerico(c)) continue;
            const std::string& v = regs[k].Campos[static_cast<std::size_t>(c - 1)];
            for (const char s : {',', '.'})
                if (v.find(s) != std::string::npos && NumeroSimples(v, s)) {
                    decimal = s;
                    linhaDecimal = regs[k].Linha;
                    colunaDecimal = c;
                }
        }
    const char outro = decimal == '.' ? ',' : '.';

    std::vector<TProblemaDados> problemas;
    std::vector<std::string> linhas;
    std::vector<int> numeros;
    TGrupos gerados;                          // from the CSV's columns, without --grupos
    std::map<std::string, int> codigoDe;      // group name -> index in gerados (names in column 20)
    std::map<std::string, int> linhaDoGrupo;  // code -> CSV line that first named it
    for (std::size_t k = primeiro; k < regs.size(); ++k) {
        const TRegistroCsv& r = regs[k];
        auto problema = [&](std::string texto) { problemas.push_back({r.Linha, std::move(texto)}); };
        if (r.Campos.size() != colunas) {
            problema(std::to_string(r.Campos.size()) + " colunas em vez de " + std::to_string(colunas));
            continue;
        }
        std::vector<std::string> campos(colunas);
        bool ok = true;
        for (int c = 1; c <= static_cast<int>(colunas); ++c) {
            const std::string& v = r.Campos[static_cast<std::size_t>(c - 1)];
            std::string& f = campos[static_cast<std::size_t>(c - 1)];
            if (CampoNumerico(c)) {
                if (v.empty() && CampoQuantidade(c)) {
                    f = kNaoDeterminado;
                } else if (v.empty() || v == kNaoDeterminado) {
                    f = v;
                } else if (NumeroSimples(v, decimal ? decimal : ',')) {
                    f = v;
                    std::replace(f.begin(), f.end(), '.', ',');
                    if (const std::string p = ProblemaDoValor(c, f); !p.empty()) {
                        problema(Coluna(c) + p + ": \"" + Resumo(v) + "\"");
                        ok = false;
                    }
                } else if (decimal && NumeroSimples(v, outro)) {
                    problema(Coluna(c) + (outro == '.' ? "ponto" : "vírgula") + " decimal em \"" + v +
                             "\", mas o arquivo usa " + (decimal == '.' ? "ponto" : "vírgula") + " decimal (linha " +
                             std::to_string(linhaDecimal) + ", coluna " + std::to_string(colunaDecimal) + ")");
                    ok = false;
                } else {
                    std::string erro;
                    const auto t = ParaCp1252(v, cod, erro);
                    problema(Coluna(c) + "não é número nem \"n.d.\": \"" +
                             Resumo(t ? Cp1252ParaUtf8(EscapaControles(*t)) : v) + "\"");
                    ok = false;
                }
                continue;
            }
            std::string erro;
            const std::optional<std::string> t = ParaCp1252(v, cod, erro);
            if (!t) {
                problema(Coluna(c) + erro);
                ok = false;
                continue;
            }
            const std::string citado = "\"" + Resumo(Cp1252ParaUtf8(EscapaControles(*t))) + "\"";
            if (t->find('|') != std::string::npos) {
                problema(Coluna(c) + "\"|\" separa os campos da tabela e não pode estar num valor: " + citado);
                ok = false;
            } else if (std::any_of(t->begin(), t->end(),
                                   [](char ch) { return EhControleCp1252(static_cast<unsigned char>(ch)); })) {
                problema(Coluna(c) + "caractere de controle (quebra de linha, TAB...): " + citado);
                ok = false;
            } else if (t->empty() && c != 19) {
                problema(Coluna(c) + (c == 1 ? "nome vazio" : c == 20 && codigos ? "código vazio" : "grupo vazio"));
                ok = false;
            }
            f = *t;
        }
        if (!ok) continue;

        // The group: a code known to the group file or named in column 21, or a name given a code.
        std::string& grupo = campos[kCamposAlimento - 1];
        if (doArquivo) {
            const auto it = doArquivo->Nomes.find(grupo);
            if (it == doArquivo->Nomes.end()) {
                problema(Coluna(20) + "código de grupo sem grupo em " + *args.Grupos + ": \"" +
                         Resumo(Cp1252ParaUtf8(grupo)) + "\"");
                continue;
            }
            if (colunaDeNomes && campos[kCamposAlimento] != it->second) {
                problema(Coluna(21) + "o grupo \"" + Resumo(Cp1252ParaUtf8(grupo)) + "\" se chama \"" +
                         Resumo(Cp1252ParaUtf8(it->second)) + "\" em " + *args.Grupos);
                continue;
            }
        } else if (colunaDeNomes) {
            const std::string& nome = campos[kCamposAlimento];
            const auto [it, novo] = gerados.Nomes.emplace(grupo, nome);
            if (novo) {
                linhaDoGrupo[grupo] = r.Linha;
            } else if (it->second != nome) {
                problema(Coluna(21) + "o grupo \"" + Resumo(Cp1252ParaUtf8(grupo)) + "\" já se chama \"" +
                         Resumo(Cp1252ParaUtf8(it->second)) + "\" (linha " + std::to_string(linhaDoGrupo[grupo]) + ")");
                continue;
            }
        } else {
            const auto [it, novo] = codigoDe.emplace(grupo, static_cast<int>(codigoDe.size()));
            if (novo) linhaDoGrupo[grupo] = r.Linha;
            grupo = std::to_string(it->second);  // the number; made a code below
        }

        std::string linha = campos[0];
        for (int c = 2; c <= kCamposAlimento; ++c) linha += "|" + campos[static_cast<std::size_t>(c - 1)];
        linhas.push_back(std::move(linha));
        numeros.push_back(r.Linha);
    }
    if (!problemas.empty()) throw EDados(csv, std::move(problemas));

    TGrupos grupos;
    if (doArquivo) {
        grupos = std::move(*doArquivo);
    } else if (colunaDeNomes) {
        for (const auto& [codigo, nome] : gerados.Nomes) {
            grupos.Linhas.push_back(codigo + "|" + nome);
            grupos.Numeros.push_back(linhaDoGrupo[codigo]);
        }
    } else {
        // Codes 01, 02, ... in the order the names first appear, all of one width.
        const std::size_t largura = std::max<std::size_t>(2, std::to_string(codigoDe.size()).size());
        auto codigo = [&](int indice) {
            std::string s = std::to_string(indice + 1);
            return std::string(largura - s.size(), '0') + s;
        };
        std::vector<std::pair<int, std::string>> porOrdem;
        for (const auto& [nome, indice] : codigoDe) porOrdem.emplace_back(indice, nome);
        std::sort(porOrdem.begin(), porOrdem.end());
        for (const auto& [indice, nome] : porOrdem) {
            grupos.Linhas.push_back(codigo(indice) + "|" + nome);
            grupos.Numeros.push_back(linhaDoGrupo[nome]);
        }
        for (std::string& l : linhas) {
            const auto barra = l.rfind('|');
            l = l.substr(0, barra + 1) + codigo(std::stoi(l.substr(barra + 1)));
        }
    }

    // What valida would say of the folder, by the lines of the CSV (and of the group file).
    const std::vector<TProblemaTabela> restantes = ConfereTabelas(linhas, grupos.Linhas, &numeros, &grupos.Numeros);
    std::vector<TProblemaDados> doCsv, doGrupo;
    for (const TProblemaTabela& p : restantes)
        (p.Arquivo == 1 && args.Grupos ? doGrupo : doCsv).push_back({p.Linha, p.Texto});
    if (!doGrupo.empty()) throw EDados(*args.Grupos, std::move(doGrupo));
    if (!doCsv.empty()) {
        std::stable_sort(doCsv.begin(), doCsv.end(),
                         [](const TProblemaDados& a, const TProblemaDados& b) { return a.Linha < b.Linha; });
        throw EDados(csv, std::move(doCsv));
    }

    std::string arqGru;
    for (const std::string& l : grupos.Linhas) arqGru += l + "\r\n";
    GravaTabelas(pasta, CifLinhas(linhas), arqGru);

    saida << "lido: " << cod.Nome() << ", separador " << NomeSeparador(separador) << ", "
          << (decimal == '.' ? "ponto" : "vírgula") << " decimal, "
          << (cabecalho ? "cabeçalho na linha " + std::to_string(*cabecalho) : std::string("sem cabeçalho")) << '\n';
    saida << linhas.size() << " alimentos e " << grupos.Linhas.size() << " grupos gravados em " << pasta << '\n';
    return kSaidaFeito;
}

}  // namespace zavo
