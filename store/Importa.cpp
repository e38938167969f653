#include "Importa.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "Arquivo.h"
#include "CodPag.h"
#include "Confere.h"
#include "Decimal.h"
#include "Extras.h"
#include "Fonte.h"
#include "LisLin.h"
#include "NumUnit.h"
#include "Nutrientes.h"
#include "CriUnit.h"
#include "EstDadUnit.h"
#include "Registro.h"
#include "Resumo.h"
#include "RegistroCsv.h"
#include "SubArq.h"
#include "TabelaTexto.h"
#include "base/Paralelo.h"

namespace zavo {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// ---- text ----

std::string Citado(std::string_view cp1252) {
    return "\"" + Resumo(Cp1252ParaUtf8(EscapaControles(cp1252))) + "\"";
}

bool Branco(char c) {
    return c == ' ' || c == '\t';
}
bool Vazio(std::string_view t) {
    return std::all_of(t.begin(), t.end(), Branco);
}
// Blanks at either end dropped and runs of blanks made one.
std::string SemBrancosSobrando(std::string_view t) {
    std::string r;
    for (const char c : t) {
        if (Branco(c)) {
            if (!r.empty() && r.back() != ' ') r += ' ';
        } else {
            r += c;
        }
    }
    if (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

// ---- headings ----

// A heading split into its name and the unit in parentheses at its end (CP1252), its blanks
// tidied first.
using TTitulo = TColunaExtra;
TTitulo PartesDoCabecalho(std::string_view t) {
    return PartesDoTitulo(SemBrancosSobrando(t));
}

// Units that the importer knows: mass per 100 g (powers of ten of a gram), energy, percent.
enum class TGrandeza { Nenhuma, Massa, Energia, Porcento };
struct TUnidade {
    TGrandeza Grandeza = TGrandeza::Nenhuma;
    int Expoente = 0;  // mass: 10^Expoente g; energy: 0 kcal, 1 kJ
};
TUnidade LeUnidade(std::string_view cp1252) {
    std::string u;
    for (const char c : cp1252)
        if (!Branco(c)) u += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (u == "g") return {TGrandeza::Massa, 0};
    if (u == "mg") return {TGrandeza::Massa, -3};
    if (u == "\xB5g" || u == "mcg" || u == "ug") return {TGrandeza::Massa, -6};
    if (u == "kcal") return {TGrandeza::Energia, 0};
    if (u == "kj") return {TGrandeza::Energia, 1};
    if (u == "%") return {TGrandeza::Porcento, 0};
    return {};
}

// The usual names of each field (ChaveNutriente form), besides its own heading.
struct TSinonimos {
    int Campo;
    std::vector<const char*> Nomes;
};
const std::vector<TSinonimos>& Sinonimos() {
    static const std::vector<TSinonimos> s = {
        {kCampoNome,
         {"ALIMENTO", "DESCRICAO", "DESCRICAODOALIMENTO", "NOME", "NOMEDOALIMENTO", "FOOD", "FOODNAME", "DESCRIPTION"}},
        {kCampoEnergia, {"ENERGIA", "CALORIAS", "ENERGY", "VALORENERGETICO"}},
        {kCampoUmidade, {"UMIDADE", "AGUA", "MOISTURE", "WATER"}},
        {kCampoProteinas, {"PROTEINA", "PROTEINAS", "PROTEIN", "PROTEINS"}},
        {kCampoLipidios,
         {"LIPIDEOS", "LIPIDIOS", "LIPIDEO", "LIPIDIO", "GORDURASTOTAIS", "GORDURATOTAL", "FAT", "TOTALFAT", "LIPIDS"}},
        {kCampoCarboidratos, {"CARBOIDRATO", "CARBOIDRATOS", "CARBOHYDRATE", "CARBOHYDRATES"}},
        {kCampoFibra, {"FIBRA", "FIBRAS", "FIBRAALIMENTAR", "FIBER", "FIBRE", "DIETARYFIBER", "DIETARYFIBRE"}},
        {kCampoCinzas, {"CINZAS", "CINZA", "ASH"}},
        {kCampoCalcio, {"CALCIO", "CALCIUM"}},
        {kCampoFosforo, {"FOSFORO", "PHOSPHORUS"}},
        {kCampoFerro, {"FERRO", "IRON"}},
        {kCampoRetinol,
         {"RETINOLEQUIVALENTE", "RE", "EQUIVALENTEDERETINOL", "RETINOLEQUIVALENTS", "RETINOLEQUIVALENT"}},
        {kCampoVitaminaB1, {"VITAMINAB1", "TIAMINA", "THIAMIN", "THIAMINE", "B1"}},
        {kCampoVitaminaB2, {"VITAMINAB2", "RIBOFLAVINA", "RIBOFLAVIN", "B2"}},
        {kCampoNiacina, {"NIACINA", "VITAMINAB3", "NIACIN", "B3"}},
        {kCampoVitaminaC, {"VITAMINAC", "ACIDOASCORBICO", "ASCORBICACID", "VITAMINC", "C"}},
        {kCampoParteNaoComestivel, {"PARTENAOCOMESTIVEL", "NAOCOMESTIVEL", "REFUSE", "INEDIBLEPORTION"}},
        {kCampoObservacoes, {"NUMERODEOBSERVACOES", "OBSERVACOES", "NUMEROOBSERVACOES", "OBSERVATIONS"}},
        {kCampoNomeCientifico, {"NOMECIENTIFICO", "SCIENTIFICNAME"}},
        {kCampoGrupo, {"CODIGODOGRUPO", "CODIGOGRUPO", "GROUPCODE"}},
        {kCampoGrupoNome, {"GRUPO", "CATEGORIA", "GROUP", "CATEGORY", "NOMEDOGRUPO"}},
    };
    return s;
}
// "Retinol" alone: the sheet's field only when no column of retinol equivalents is there.
constexpr std::string_view kRetinol = "RETINOL";

std::string ChaveTitulo(std::string_view cp1252) {
    return ChaveNutriente(PartesDoCabecalho(cp1252).Nome);
}
std::string TituloCp(int campo) {
    return Utf8ParaCp1252(DescricaoCampo(campo).Titulo);
}
// The field a heading's name stands for; 0 when none.
int CampoDoNome(const std::string& chave) {
    if (chave.empty()) return 0;
    for (const TDescricaoCampo& d : kRegistro)
        if (chave == ChaveTitulo(Utf8ParaCp1252(d.Titulo))) return d.Campo;
    for (const TSinonimos& s : Sinonimos())
        for (const char* n : s.Nomes)
            if (chave == n) return s.Campo;
    return 0;
}
TUnidade UnidadeDoCampo(int campo) {
    return LeUnidade(PartesDoCabecalho(TituloCp(campo)).Unidade);
}

// ---- encoding ----

struct TCodificacao {
    bool Utf8 = true;
    bool Bom = false;
    const char* Nome() const { return !Utf8 ? "Windows-1252" : Bom ? "UTF-8 com BOM" : "UTF-8"; }
};

std::optional<std::string> ParaCp1252(std::string_view celula, const TCodificacao& cod, std::string& problema) {
    return TextoCp1252(celula, cod.Utf8, problema);
}

}  // namespace

std::optional<std::string> TextoCp1252(std::string_view celula, bool utf8, std::string& problema) {
    std::string r;
    if (!TextoCp1252(celula, utf8, r, problema)) return std::nullopt;
    return r;
}

bool TextoCp1252(std::string_view celula, bool utf8, std::string& texto, std::string& problema) {
    if (!utf8) {
        texto.assign(celula);
        return true;
    }
    texto.clear();
    const TProblemaCp1252 p = ProblemaCp1252(celula, &texto);
    if (!p) return true;
    if (p.Tipo == TProblemaCp1252::TTipo::Utf8Invalido) {
        problema = "texto que não é UTF-8 válido";
    } else {
        char cp[16];
        std::snprintf(cp, sizeof cp, "U+%04X", static_cast<unsigned>(p.Ponto));
        problema = "caractere fora da página de código 1252: \"" + std::string(celula.substr(p.Posicao, p.Tamanho)) +
                   "\" (" + cp + ")";
    }
    return false;
}

namespace {

// ---- the analysis ----

struct TAnalisador {
    const TOpcoesImportacao& Opcoes;
    TAnaliseCsv& A;
    TCodificacao Cod;

    void Problema(int linha, std::string texto) {
        if (A.Problemas.size() < kMaxProblemas) A.Problemas.push_back({linha, std::move(texto)});
        ++A.TotalProblemas;
    }

    // The encoding: a BOM or valid UTF-8 is UTF-8; bytes that are no UTF-8 beside valid
    // multi-byte characters are a problem at the first of them; no valid multi-byte
    // character at all is code page 1252.
    bool DetectaCodificacao(std::string_view& bytes) {
        if (bytes.substr(0, 3) == kBom) {
            bytes.remove_prefix(3);
            Cod.Bom = true;
            return true;
        }
        bool multibyte = false;
        std::optional<std::size_t> invalido;
        std::string_view t = bytes;
        std::size_t base = 0;
        for (;;) {
            const TProblemaCp1252 p = ProblemaCp1252(t);
            const std::string_view antes = t.substr(0, p ? p.Posicao : t.size());
            if (std::any_of(antes.begin(), antes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
                multibyte = true;
            if (!p) break;
            if (p.Tipo == TProblemaCp1252::TTipo::Utf8Invalido) {
                if (!invalido) invalido = base + p.Posicao;
            } else {
                multibyte = true;
            }
            t.remove_prefix(p.Posicao + p.Tamanho);
            base += p.Posicao + p.Tamanho;
        }
        if (!invalido) return true;
        if (!multibyte) {
            Cod.Utf8 = false;
            return true;
        }
        // The line and the column (in characters) of the first bad byte.
        int linha = 1;
        std::size_t inicio = 0;
        for (std::size_t i = 0; i < *invalido; ++i)
            if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) {
                ++linha;
                inicio = i + 1;
            }
        int coluna = 1;
        for (std::size_t i = inicio; i < *invalido; ++i)
            if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) ++coluna;
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(bytes[*invalido])));
        Problema(linha, std::string("o byte ") + hex + ", no caractere " + std::to_string(coluna) +
                            " da linha, não é UTF-8, mas o arquivo tem caracteres em UTF-8: salve-o todo em UTF-8");
        return false;
    }

    // The separator of the first record: of TAB, ";" and ",", the first that splits it into 20
    // or 21 columns; else the one that splits it most.
    static char DetectaSeparador(std::string_view t) {
        std::array<int, 3> conta{};
        const std::array<char, 3> seps{'\t', ';', ','};
        for (std::size_t i = 0; i < seps.size(); ++i) conta[i] = CamposDoPrimeiroRegistro(t, seps[i]) - 1;
        for (std::size_t i = 0; i < seps.size(); ++i)
            if (conta[i] == kCamposAlimento - 1 || conta[i] == kCamposAlimento) return seps[i];
        std::size_t melhor = 1;
        for (std::size_t i = 0; i < seps.size(); ++i)
            if (conta[i] > conta[melhor]) melhor = i;
        return seps[melhor];
    }

    // A header: no number in either notation, no "n.d." and no empty cell in its columns 2 to 18.
    static bool EhCabecalho(const TRegistroCsv& r) {
        const int n = std::min<int>(static_cast<int>(r.Campos.size()), 18);
        for (int c = 2; c <= n; ++c) {
            const std::string& v = r.Campos[static_cast<std::size_t>(c - 1)];
            if (v.empty() || v == kNaoDeterminado || NumeroSimples(v, ',') || NumeroSimples(v, '.')) return false;
        }
        return n >= 2;
    }

    // The columns of a header row, mapped by their headings.
    bool MapeiaCabecalho(const TRegistroCsv& cab, std::size_t celulasDosDados) {
        const std::size_t n = cab.Campos.size();
        std::vector<TTitulo> partes(n);
        std::vector<std::string> chaves(n);
        A.Colunas.resize(n);
        A.Exportacao = n >= kRegistro.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::string erro;
            const std::string cp = ParaCp1252(cab.Campos[i], Cod, erro).value_or(Utf8ParaCp1252(cab.Campos[i]));
            TColunaCsv& c = A.Colunas[i];
            c.Coluna = static_cast<int>(i) + 1;
            c.Titulo = Cp1252ParaUtf8(cp);
            partes[i] = PartesDoCabecalho(cp);
            c.Unidade = Cp1252ParaUtf8(partes[i].Unidade);
            chaves[i] = ChaveNutriente(partes[i].Nome);
            if (i < kRegistro.size() && c.Titulo != kRegistro[i].Titulo) A.Exportacao = false;
        }
        // The mapping file first, then the headings.
        std::vector<int> campo(n, 0);
        std::vector<bool> fora(n, false), extra(n, false);
        bool temRe = false;
        for (std::size_t i = 0; i < n; ++i) {
            const auto regra = std::find_if(Opcoes.Regras.begin(), Opcoes.Regras.end(), [&](const TRegraColuna& r) {
                const TTitulo p = PartesDoCabecalho(Utf8ParaCp1252(r.Titulo));
                return ChaveNutriente(p.Nome) == chaves[i] &&
                       (p.Unidade.empty() || ChaveNutriente(p.Unidade) == ChaveNutriente(partes[i].Unidade));
            });
            if (regra != Opcoes.Regras.end()) {
                A.Colunas[i].PelaRegra = true;
                if (regra->Destino == TDestinoColuna::Campo)
                    campo[i] = regra->Campo;
                else if (regra->Destino == TDestinoColuna::Extra) {
                    extra[i] = true;
                    if (!regra->Unidade.empty()) {
                        partes[i].Unidade = regra->Unidade;
                        A.Colunas[i].Unidade = Cp1252ParaUtf8(regra->Unidade);
                    }
                } else
                    fora[i] = true;
                continue;
            }
            // After exporta's own columns, its extra nutrients.
            if (A.Exportacao && i >= kRegistro.size()) {
                extra[i] = true;
                continue;
            }
            campo[i] = CampoDoNome(chaves[i]);
            if (campo[i] == kCampoRetinol) temRe = true;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (!A.Colunas[i].PelaRegra && !extra[i] && chaves[i] == kRetinol) {
                if (temRe)
                    extra[i] = true;
                else
                    campo[i] = kCampoRetinol;
            }
        // The header of earlier versions, one cell short of the rows: the group's code, then its name.
        if (!A.Exportacao && n == kCamposAlimento && celulasDosDados == n + 1 && campo[n - 1] == kCampoGrupoNome) {
            campo[n - 1] = kCampoGrupo;
            campo.push_back(kCampoGrupoNome);
            fora.push_back(false);
            extra.push_back(false);
            partes.push_back({});
            TColunaCsv c;
            c.Coluna = static_cast<int>(n) + 1;
            A.Colunas.push_back(c);
        }
        // One column per field: the one in the field's unit, else the first; the others extras.
        std::map<int, std::size_t> dono;
        for (std::size_t i = 0; i < campo.size(); ++i) {
            if (!campo[i]) continue;
            const auto it = dono.find(campo[i]);
            if (it == dono.end()) {
                dono[campo[i]] = i;
                continue;
            }
            // A heading with no unit is in the field's.
            const TUnidade doCampo = UnidadeDoCampo(campo[i]);
            auto naDoCampo = [&](const std::string& unidade) {
                const TUnidade u = LeUnidade(unidade);
                return unidade.empty() || (u.Grandeza == doCampo.Grandeza && u.Expoente == doCampo.Expoente);
            };
            const bool melhor = naDoCampo(partes[i].Unidade) && !naDoCampo(partes[it->second].Unidade);
            const std::size_t perde = melhor ? it->second : i;
            if (melhor) it->second = i;
            A.Colunas[perde].Nota = "outra coluna já preenche " + std::string(DescricaoCampo(campo[perde]).Titulo);
            campo[perde] = 0;
            extra[perde] = true;
        }
        // With --grupos, the group column holds codes.
        if (Opcoes.Grupos && dono.count(kCampoGrupoNome) && !dono.count(kCampoGrupo)) {
            const std::size_t i = dono[kCampoGrupoNome];
            campo[i] = kCampoGrupo;
            dono.erase(kCampoGrupoNome);
            dono[kCampoGrupo] = i;
        }
        for (std::size_t i = 0; i < campo.size(); ++i) {
            TColunaCsv& c = A.Colunas[i];
            if (campo[i]) {
                c.Destino = TDestinoColuna::Campo;
                c.Campo = campo[i];
                if (!Converte(c, partes[i].Unidade)) return false;
            } else if (!fora[i] && (extra[i] || LeUnidade(partes[i].Unidade).Grandeza != TGrandeza::Nenhuma) &&
                       !partes[i].Nome.empty()) {
                // An extra nutrient is read by its unit: without one its amounts mean nothing.
                if (partes[i].Unidade.empty()) {
                    Problema(cab.Linha, "coluna " + std::to_string(c.Coluna) + " (\"" + Resumo(c.Titulo) +
                                            "\"): um nutriente extra precisa da sua unidade: dê-a no título (\"" +
                                            Resumo(c.Titulo) + " (mg)\") ou no arquivo de colunas (\"" +
                                            Resumo(c.Titulo) + " = extra (mg)\")");
                    continue;
                }
                c.Destino = TDestinoColuna::Extra;
                c.Extra = static_cast<int>(A.Extras.size());
                A.Extras.push_back({partes[i].Nome, partes[i].Unidade});
            }
        }
        for (int f = 1; f <= kCamposAlimento; ++f)
            if (!dono.count(f) && f != kCampoNome && f != kCampoGrupo) A.SemColuna.push_back(f);
        std::string falta;
        if (!dono.count(kCampoNome)) falta = "do nome do alimento (Alimento, Descrição, Nome, Food)";
        if (!dono.count(kCampoGrupo) && !dono.count(kCampoGrupoNome))
            falta += std::string(falta.empty() ? "" : " e ") + "do grupo (Grupo, Categoria, Group, Código do grupo)";
        else if (!dono.count(kCampoGrupoNome) && !Opcoes.Grupos)
            falta += std::string(falta.empty() ? "" : " e ") + "do nome do grupo (Grupo), ou --grupos ARQUIVO";
        if (falta.empty()) return true;
        std::string achados, esperados;
        for (const TColunaCsv& c : A.Colunas) achados += (achados.empty() ? "\"" : ", \"") + Resumo(c.Titulo) + "\"";
        for (const TDescricaoCampo& d : kRegistro) esperados += (esperados.empty() ? "" : ", ") + std::string(d.Titulo);
        Problema(cab.Linha, "cabeçalho não entendido: falta a coluna " + falta + ". Colunas encontradas: " + achados +
                                ". Campos da tabela: " + esperados +
                                ". Dê a coluna de cada campo com --colunas ARQUIVO (zavo-dados importa-csv --help)");
        return false;
    }

    // The conversion of a field's column from the heading's unit to the field's.
    bool Converte(TColunaCsv& c, const std::string& unidadeCp) {
        if (unidadeCp.empty() || !CampoNumerico(c.Campo)) return true;
        const TUnidade u = LeUnidade(unidadeCp), f = UnidadeDoCampo(c.Campo);
        const bool porcentoEmGramas =
            (u.Grandeza == TGrandeza::Porcento && f.Grandeza == TGrandeza::Massa && f.Expoente == 0) ||
            (u.Grandeza == TGrandeza::Massa && u.Expoente == 0 && f.Grandeza == TGrandeza::Porcento);
        if (porcentoEmGramas || (u.Grandeza == f.Grandeza && u.Expoente == f.Expoente) ||
            f.Grandeza == TGrandeza::Nenhuma)
            return true;
        if (u.Grandeza == TGrandeza::Massa && f.Grandeza == TGrandeza::Massa) {
            c.Potencia = u.Expoente - f.Expoente;
        } else if (u.Grandeza == TGrandeza::Energia && f.Grandeza == TGrandeza::Energia) {
            c.Potencia = 3;  // 1 kcal = 4,184 kJ
            c.Divisor = 4184;
        } else {
            Problema(A.Cabecalho, "coluna " + std::to_string(c.Coluna) + " (" + DescricaoCampo(c.Campo).Titulo +
                                      "): a unidade \"" + c.Unidade + "\" não se converte na da tabela");
            return false;
        }
        return true;
    }

    // Positional columns, as the sheet's fields are numbered (and the group's name in column 21).
    void MapeiaPosicoes(std::size_t colunas) {
        for (std::size_t i = 0; i < colunas; ++i) {
            TColunaCsv c;
            c.Coluna = static_cast<int>(i) + 1;
            c.Destino = TDestinoColuna::Campo;
            c.Campo = static_cast<int>(i) + 1;
            // Column 20 alone holds the group's name, but its code with a group file.
            if (c.Campo == kCampoGrupo && colunas == kCamposAlimento && !Opcoes.Grupos) c.Campo = kCampoGrupoNome;
            A.Colunas.push_back(c);
        }
    }

    std::string Coluna(const TColunaCsv& c) const {
        const std::string titulo = c.Destino == TDestinoColuna::Campo ? DescricaoCampo(c.Campo).Titulo : c.Titulo;
        return "coluna " + std::to_string(c.Coluna) + " (" + titulo + "): ";
    }
};

// The decimals of a number as the tables write it.
int Casas(std::string_view v) {
    const auto p = v.find(',');
    return p == std::string_view::npos ? 0 : static_cast<int>(v.size() - p - 1);
}
std::string ComCasas(std::string v, int casas) {
    const int tem = Casas(v);
    if (tem >= casas) return v;
    if (tem == 0) v += ',';
    v.append(static_cast<std::size_t>(casas - tem), '0');
    return v;
}

// Codes 01, 02, ... for the group names in the order they first appear, all of one width: the
// group lines, and each food line's last field (the name's index until now) made its code.
void DaCodigos(const std::map<std::string, int, std::less<>>& codigoDe,
               std::map<std::string, int, std::less<>>& linhaDoGrupo, TAnaliseCsv& a) {
    const std::size_t largura = std::max<std::size_t>(2, std::to_string(codigoDe.size()).size());
    auto codigo = [&](int indice) {
        std::string s = std::to_string(indice + 1);
        return std::string(largura - s.size(), '0') + s;
    };
    std::vector<std::pair<int, std::string>> porOrdem;
    for (const auto& [nome, indice] : codigoDe) porOrdem.emplace_back(indice, nome);
    std::sort(porOrdem.begin(), porOrdem.end());
    for (const auto& [indice, nome] : porOrdem) {
        a.Grupos.push_back(codigo(indice) + "|" + nome);
        a.NumerosGrupos.push_back(linhaDoGrupo[nome]);
    }
    for (std::string& l : a.Linhas) {
        const auto barra = l.rfind('|');
        l = l.substr(0, barra + 1) + codigo(std::stoi(l.substr(barra + 1)));
    }
}

// Each output column (the fields by number, then the extras) written with its most decimals,
// padded with zeros, where some number of it has fewer; a note names those columns.
void CompletaDecimais(const std::vector<int>& maxCasas, const std::vector<int>& minCasas, TAnaliseCsv& a) {
    std::vector<bool> completa(maxCasas.size(), false);
    bool alguma = false;
    for (std::size_t s = 0; s < maxCasas.size(); ++s)
        if (minCasas[s] < maxCasas[s]) completa[s] = alguma = true;
    if (!alguma) return;
    auto ajustado = [&](std::string_view v, std::size_t s) {
        if (!completa[s] || !NumeroSimples(v)) return std::string(v);
        std::string r = ComCasas(std::string(v), maxCasas[s]);
        return r.size() > kLarguraValor ? std::string(v) : r;
    };
    for (std::string& l : a.Linhas) {
        std::string nova;
        nova.reserve(l.size() + 8);
        std::size_t inicio = 0;
        for (int f = 1; f <= kCamposAlimento; ++f) {
            const std::size_t fim = f == kCamposAlimento ? l.size() : l.find('|', inicio);
            if (f > 1) nova += '|';
            nova += ajustado(std::string_view(l).substr(inicio, fim - inicio), static_cast<std::size_t>(f));
            inicio = fim + 1;
        }
        l = std::move(nova);
    }
    for (std::vector<std::string>& e : a.ValoresExtras)
        for (std::size_t x = 0; x < e.size(); ++x) e[x] = ajustado(e[x], kCamposAlimento + 1 + x);
    std::string n = "decimais completados com zeros, cada coluna com o maior número de casas que tem: ";
    bool primeira = true;
    for (std::size_t s = 1; s < maxCasas.size(); ++s) {
        if (!completa[s]) continue;
        const std::string coluna = s <= kCamposAlimento
                                       ? std::string(DescricaoCampo(static_cast<int>(s)).Titulo)
                                       : Cp1252ParaUtf8(TituloExtra(a.Extras[s - kCamposAlimento - 1]));
        n += (primeira ? "" : ", ") + coluna + " com " + std::to_string(maxCasas[s]);
        primeira = false;
    }
    a.Notas.push_back(n + " (--valores-como-estao os deixa como estão)");
}

// The records of the CSV as the analysis takes them: the "'" that keeps a spreadsheet from
// running a cell as a formula is not the cell's, and a record of blank cells is none.
class TRegistros {
public:
    TRegistros(std::string_view texto, char separador) : leitor_(texto, separador) {}
    // The records that start in [inicio, fim) of this one's text, lines numbered from 1 there.
    TRegistros(const TRegistros& de, std::size_t inicio, std::size_t fim)
        : leitor_(de.leitor_.Texto(), de.Separador(), inicio, fim) {}
    bool Proximo() {
        while (leitor_.Proximo()) {
            bool vazio = true;
            for (std::string_view& c : leitor_.Campos()) {
                if (const std::string_view sem = TiraProtecao(c); sem.size() != c.size()) c.remove_prefix(1);
                vazio = vazio && Vazio(c);
            }
            if (!vazio) return true;
        }
        return false;
    }
    int Linha() const { return leitor_.Linha(); }
    void Ate(std::size_t fim) { leitor_.Ate(fim); }
    std::size_t Posicao() const { return leitor_.Posicao(); }
    int LinhaAtual() const { return leitor_.LinhaAtual(); }
    std::string_view Texto() const { return leitor_.Texto(); }
    char Separador() const { return leitor_.Separador(); }
    const std::vector<std::string_view>& Campos() { return leitor_.Campos(); }
    TRegistroCsv Copia() { return {Linha(), std::vector<std::string>(Campos().begin(), Campos().end())}; }
    // To the end of the text: a malformed quote further on is the problem to report.
    void Termina() {
        while (leitor_.Proximo()) {
        }
    }

private:
    TLeitorCsv leitor_;
};

// A big CSV's foods are read in parts at once: up to kPartes of them, of kBytesPorParte at least.
constexpr std::size_t kPartes = 8;
constexpr std::size_t kBytesPorParte = std::size_t{1} << 20;

// Where the text from `inicio` (a record's start) splits into about `partes` parts of like
// size, each starting at a record, with `inicio` first and the text's end last: past the line
// break that follows each even share, outside quotes as counting them tells, and past the empty
// lines after it. A quote inside an unquoted cell misleads the count; the reader finds it out,
// since the parts then do not meet.
std::vector<std::size_t> CortesEmRegistros(std::string_view t, std::size_t inicio, std::size_t partes) {
    std::vector<std::size_t> cortes{inicio};
    bool aspas = false;
    std::size_t contado = inicio;
    for (std::size_t k = 1; k < partes; ++k) {
        std::size_t c = std::max(contado, inicio + (t.size() - inicio) / partes * k);
        for (const char* q = t.data() + contado;
             (q = static_cast<const char*>(std::memchr(q, '"', static_cast<std::size_t>(t.data() + c - q)))); ++q)
            aspas = !aspas;
        for (; c < t.size() && (aspas || (t[c] != '\r' && t[c] != '\n')); ++c)
            if (t[c] == '"') aspas = !aspas;
        while (c < t.size() && (t[c] == '\r' || t[c] == '\n')) ++c;
        contado = c;
        if (c >= t.size()) break;
        cortes.push_back(c);
    }
    cortes.push_back(t.size());
    return cortes;
}

// What a part of the foods gave, read on its own: its lines numbered from 1 at its start (the
// first part's as the file's), each problem placed among its lines.
struct TParteCsv {
    std::size_t Inicio = 0, Fim = 0;  // bytes of the text
    std::vector<std::string> Linhas;  // foods whose cells are right, the group's code as the CSV has it
    std::vector<int> Numeros;
    std::vector<std::uint32_t> Grupos;  // each line's group name, in Nomes
    std::vector<std::string> Nomes;
    std::vector<std::vector<std::string>> ValoresExtras;
    struct TProblema {
        std::size_t Antes;  // lines of the part before it
        int Linha;
        std::string Texto;
    };
    std::vector<TProblema> Problemas;  // the first kMaxProblemas: no later one is among the file's first
    std::size_t TotalProblemas = 0;
    std::vector<std::pair<int, std::string>> Ilegiveis;  // the first kMaxProblemas: line, then text
    std::size_t TotalIlegiveis = 0;
    std::size_t NomesAparados = 0;
    std::vector<int> MaxCasas, MinCasas;
    int LinhaFinal = 1;                               // the reader's line where it stopped
    bool Inteira = false;                             // stopped at Fim: the next part starts at a record
    std::optional<std::pair<int, std::string>> Erro;  // a malformed quote

    void Problema(int linha, std::string texto) {
        if (Problemas.size() < kMaxProblemas) Problemas.push_back({Linhas.size(), linha, std::move(texto)});
        ++TotalProblemas;
    }
};

// The records after the separator is known: the header, the columns, the foods and the groups.
void AnalisaRegistros(std::string_view texto, const TOpcoesImportacao& opcoes, TAnalisador& an, TAnaliseCsv& a);

}  // namespace

TAnaliseCsv AnalisaCsv(std::string_view bytes, const TOpcoesImportacao& opcoes) {
    TAnaliseCsv a;
    TAnalisador an{opcoes, a, {}};
    if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0) {
        an.Problema(0, "arquivo em UTF-16 (\"Texto Unicode\"): salve a planilha como CSV em UTF-8 ou Windows-1252");
        return a;
    }
    std::string_view texto = bytes;
    const bool codificacaoOk = an.DetectaCodificacao(texto);
    a.Codificacao = an.Cod.Nome();
    if (!codificacaoOk) return a;
    // "sep=;" on the first line, as Excel writes and reads it: the separator named, and the line
    // left empty so that the others keep their numbers.
    std::optional<char> separadorDado;
    if (texto.size() >= 5 && texto.substr(0, 4) == "sep=" &&
        (texto.size() == 5 || texto[5] == '\r' || texto[5] == '\n')) {
        separadorDado = texto[4];
        texto.remove_prefix(5);
    }
    a.Separador = separadorDado ? *separadorDado : TAnalisador::DetectaSeparador(texto);
    try {
        AnalisaRegistros(texto, opcoes, an, a);
    } catch (const ECsv& e) {
        // A malformed quote anywhere is the one problem said: nothing before it is taken.
        TAnaliseCsv so;
        so.Codificacao = a.Codificacao;
        so.Separador = a.Separador;
        a = std::move(so);
        an.Problema(e.Linha, e.what());
    }
    return a;
}

namespace {

void AnalisaRegistros(std::string_view texto, const TOpcoesImportacao& opcoes, TAnalisador& an, TAnaliseCsv& a) {
    TRegistros regs(texto, a.Separador);
    const bool temRegistro = regs.Proximo();
    std::optional<TRegistroCsv> cabecalho;
    if (temRegistro) {
        TRegistroCsv primeiro = regs.Copia();
        if (TAnalisador::EhCabecalho(primeiro)) {
            a.Cabecalho = primeiro.Linha;
            cabecalho = std::move(primeiro);
        }
    }
    if (!temRegistro || (cabecalho && !regs.Proximo())) {
        an.Problema(0, "nenhum alimento");
        return;
    }
    // `regs` stands at the first food.
    std::size_t colunas;
    if (a.Cabecalho) {
        if (!an.MapeiaCabecalho(*cabecalho, regs.Campos().size())) {
            regs.Termina();
            return;
        }
        colunas = a.Colunas.size();
    } else {
        colunas = regs.Campos().size() == kCamposAlimento + 1 ? kCamposAlimento + 1 : kCamposAlimento;
        an.MapeiaPosicoes(colunas);
    }
    // Values and names as typed: without a header (as earlier versions read them), in exporta's
    // own files (so that they come back byte for byte), and when asked.
    const bool ajusta = a.Cabecalho && !a.Exportacao && !opcoes.ValoresComoEstao;
    // A spreadsheet of one's own (a header, not exporta's): names trimmed, blank cells "n.d.".
    const bool daPlanilha = a.Cabecalho && !a.Exportacao;

    // Where each field comes from: the column's index, -1 for none.
    std::array<int, kCamposAlimento + 2> deCampo{};
    deCampo.fill(-1);
    for (std::size_t i = 0; i < a.Colunas.size(); ++i)
        if (a.Colunas[i].Destino == TDestinoColuna::Campo)
            deCampo[static_cast<std::size_t>(a.Colunas[i].Campo)] = static_cast<int>(i);
    const bool colunaDeNomes = deCampo[kCampoGrupoNome] >= 0;
    const bool colunaDeCodigos = deCampo[kCampoGrupo] >= 0;
    auto numerica = [&](const TColunaCsv& c) {
        return c.Destino == TDestinoColuna::Extra || (c.Destino == TDestinoColuna::Campo && CampoNumerico(c.Campo));
    };

    // The decimal separator: that of the first value written with one.
    char decimal = 0;
    int linhaDecimal = 0, colunaDecimal = 0;
    {
        TRegistros busca = regs;  // from the first food on, read ahead
        for (bool tem = true; tem && !decimal; tem = busca.Proximo()) {
            const std::vector<std::string_view>& campos = busca.Campos();
            for (std::size_t i = 0; i < std::min(a.Colunas.size(), campos.size()) && !decimal; ++i) {
                if (!numerica(a.Colunas[i])) continue;
                const std::string_view v = campos[i];
                for (const char s : {',', '.'})
                    if (v.find(s) != std::string_view::npos && NumeroSimples(v, s)) {
                        decimal = s;
                        linhaDecimal = busca.Linha();
                        colunaDecimal = static_cast<int>(i) + 1;
                    }
            }
        }
    }
    a.Decimal = decimal ? decimal : ',';
    const char outro = decimal == '.' ? ',' : '.';

    const std::size_t saidas = kCamposAlimento + 1 + a.Extras.size();
    const std::string nd(kNaoDeterminado);

    // The foods of a part, on their own: the cells read and checked, the lines made but for
    // their group, which needs the foods before.
    auto analisaParte = [&](TRegistros& regs, bool jaTem, TParteCsv& p) {
        p.MaxCasas.assign(saidas, 0);
        p.MinCasas.assign(saidas, 1 << 30);
        std::vector<std::string> campos(kCamposAlimento + 2);
        std::vector<std::string> extras(a.Extras.size());
        std::string linha;
        std::unordered_map<std::string, std::uint32_t> indiceNome;
        try {
            for (bool tem = jaTem || regs.Proximo(); tem; tem = regs.Proximo()) {
                const std::vector<std::string_view>& celulas = regs.Campos();
                const int numero = regs.Linha();
                if (celulas.size() != colunas &&
                    !(a.Cabecalho && celulas.size() > colunas &&
                      std::all_of(celulas.begin() + static_cast<long>(colunas), celulas.end(),
                                  [](std::string_view c) { return Vazio(c); }))) {
                    p.Problema(numero,
                               std::to_string(celulas.size()) + " colunas em vez de " + std::to_string(colunas));
                    continue;
                }
                for (std::string& f : campos) f.clear();
                for (int f = 1; f <= kCamposAlimento; ++f)
                    if (deCampo[static_cast<std::size_t>(f)] < 0 && f != kCampoGrupo)
                        campos[static_cast<std::size_t>(f)] = nd;
                bool ok = true;
                for (std::size_t i = 0; i < a.Colunas.size(); ++i) {
                    const TColunaCsv& c = a.Colunas[i];
                    if (c.Destino == TDestinoColuna::Fora) continue;
                    const std::string_view v = celulas[i];
                    std::string& f = c.Destino == TDestinoColuna::Extra ? extras[static_cast<std::size_t>(c.Extra)]
                                                                        : campos[static_cast<std::size_t>(c.Campo)];
                    const std::size_t saida = c.Destino == TDestinoColuna::Extra
                                                  ? kCamposAlimento + 1 + static_cast<std::size_t>(c.Extra)
                                                  : static_cast<std::size_t>(c.Campo);
                    if (numerica(c)) {
                        const int campo = c.Destino == TDestinoColuna::Extra ? kCampoEnergia : c.Campo;
                        if (Vazio(v) && (CampoQuantidade(campo) || daPlanilha)) {
                            f = nd;
                        } else if (v.empty() || TextoDeValor(v)) {
                            f = v;
                        } else if (NumeroSimples(v, decimal ? decimal : ',')) {
                            f = v;
                            std::replace(f.begin(), f.end(), '.', ',');
                            // As read, a number already; made another by the conversion.
                            const bool convertido = c.Divisor != 1 || c.Potencia != 0;
                            if (convertido) {
                                std::string ponto = f;
                                std::replace(ponto.begin(), ponto.end(), ',', '.');
                                TDecimal d;
                                LeDecimal(ponto, d);
                                const int casas = c.Divisor != 1 ? Casas(f) : std::max(0, Casas(f) - c.Potencia);
                                f = Arredonda(d, c.Potencia, c.Divisor, casas);
                            }
                            if (const std::string problema =
                                    convertido ? ProblemaDoValor(campo, f) : ProblemaDoNumero(f);
                                !problema.empty()) {
                                p.Problema(numero, an.Coluna(c) + problema + ": \"" + Resumo(v) + "\"");
                                ok = false;
                            } else {
                                const int casas = Casas(f);
                                p.MaxCasas[saida] = std::max(p.MaxCasas[saida], casas);
                                p.MinCasas[saida] = std::min(p.MinCasas[saida], casas);
                            }
                        } else if (decimal && NumeroSimples(v, outro)) {
                            p.Problema(numero, an.Coluna(c) + (outro == '.' ? "ponto" : "vírgula") + " decimal em \"" +
                                                   std::string(v) + "\", mas o arquivo usa " +
                                                   (decimal == '.' ? "ponto" : "vírgula") + " decimal (linha " +
                                                   std::to_string(linhaDecimal) + ", coluna " +
                                                   std::to_string(colunaDecimal) + ")");
                            ok = false;
                        } else {
                            std::string erro;
                            const auto t = ParaCp1252(v, an.Cod, erro);
                            const std::string citado =
                                "\"" + Resumo(t ? Cp1252ParaUtf8(EscapaControles(*t)) : v) + "\"";
                            if (c.Destino == TDestinoColuna::Extra) {
                                // A nutrient beyond the sheet's does not stop the table: not determined, and said.
                                f = nd;
                                if (p.Ilegiveis.size() < kMaxProblemas)
                                    p.Ilegiveis.emplace_back(numero, an.Coluna(c) + citado);
                                ++p.TotalIlegiveis;
                            } else {
                                p.Problema(numero, an.Coluna(c) + "não é número nem \"n.d.\": " + citado);
                                ok = false;
                            }
                        }
                        continue;
                    }
                    // The text is made in the field's own string, whose room the next food reuses.
                    std::string erro;
                    std::string& t = f;
                    if (!TextoCp1252(v, an.Cod.Utf8, t, erro)) {
                        p.Problema(numero, an.Coluna(c) + erro);
                        ok = false;
                        continue;
                    }
                    if (daPlanilha && c.Campo != kCampoGrupo) {
                        std::string aparado = SemBrancosSobrando(t);
                        if (aparado.size() != t.size()) {
                            ++p.NomesAparados;
                            t = std::move(aparado);
                        }
                    }
                    if (t.find('|') != std::string::npos) {
                        p.Problema(
                            numero,
                            an.Coluna(c) + "\"|\" separa os campos da tabela e não pode estar num valor: " + Citado(t));
                        ok = false;
                    } else if (TemControleCp1252(t)) {
                        p.Problema(numero,
                                   an.Coluna(c) + "caractere de controle (quebra de linha, TAB...): " + Citado(t));
                        ok = false;
                    } else if (t.empty() && c.Campo != kCampoNomeCientifico &&
                               !(c.Campo == kCampoGrupoNome && colunaDeCodigos)) {
                        p.Problema(numero,
                                   an.Coluna(c) + (c.Campo == kCampoNome                       ? "nome vazio"
                                                   : c.Campo == kCampoGrupo && colunaDeCodigos ? "código vazio"
                                                                                               : "grupo vazio"));
                        ok = false;
                    }
                }
                if (!ok) continue;

                // Made in a buffer of its own, then kept in a string of just its size; the group's
                // code as the CSV gives it (none without its column), its name kept once.
                linha = campos[kCampoNome];
                for (int f = 2; f <= kCamposAlimento; ++f) {
                    linha += '|';
                    linha += campos[static_cast<std::size_t>(f)];
                }
                p.Linhas.emplace_back(linha);
                p.Numeros.push_back(numero);
                const std::string& nome = campos[kCampoGrupoNome];
                if (p.Nomes.empty() || p.Nomes[p.Grupos.back()] != nome) {
                    const auto [it, novo] = indiceNome.emplace(nome, static_cast<std::uint32_t>(p.Nomes.size()));
                    if (novo) p.Nomes.push_back(nome);
                    p.Grupos.push_back(it->second);
                } else {
                    p.Grupos.push_back(p.Grupos.back());
                }
                if (!a.Extras.empty()) p.ValoresExtras.push_back(extras);
            }
        } catch (const ECsv& e) {
            p.Erro.emplace(e.Linha, e.what());
        }
        p.LinhaFinal = regs.LinhaAtual();
        p.Inteira = regs.Posicao() == p.Fim;
    };

    // Parts that start at a record are read at once, each on its own; where they do not meet (a
    // quote the split could not see), the foods are read again as one part.
    const std::size_t inicio = regs.Posicao(), fim = regs.Texto().size();
    const std::size_t porParte = opcoes.BytesPorParte ? opcoes.BytesPorParte : kBytesPorParte;
    const std::vector<std::size_t> cortes =
        CortesEmRegistros(regs.Texto(), inicio, std::clamp<std::size_t>((fim - inicio) / porParte, 1, kPartes));
    std::vector<TParteCsv> partes(cortes.size() - 1);
    for (std::size_t k = 0; k < partes.size(); ++k) {
        partes[k].Inicio = cortes[k];
        partes[k].Fim = cortes[k + 1];
    }
    EmPartes(partes.size(), [&](std::size_t k) {
        TParteCsv& p = partes[k];
        if (k == 0) {
            TRegistros primeira = regs;  // at the first food, already read
            primeira.Ate(p.Fim);
            analisaParte(primeira, true, p);
        } else {
            TRegistros deste(regs, p.Inicio, p.Fim);
            analisaParte(deste, false, p);
        }
    });
    // A malformed quote in a part that the parts before met is the file's first.
    const auto desencontro =
        std::find_if(partes.begin(), partes.end(), [](const TParteCsv& p) { return p.Erro || !p.Inteira; });
    if (desencontro != partes.end() && !desencontro->Erro) {
        partes.assign(1, TParteCsv{});
        partes[0].Inicio = inicio;
        partes[0].Fim = fim;
        analisaParte(regs, true, partes[0]);
    }

    // The parts in order: their problems among those of the groups, their lines numbered as the
    // file's.
    std::map<std::string, std::string, std::less<>> nomesGerados;  // code -> name, from the CSV's columns
    std::map<std::string, int, std::less<>> codigoDe;              // group name -> its index (names only)
    std::map<std::string, int, std::less<>> linhaDoGrupo;          // code (or name) -> CSV line that first named it
    std::size_t nomesAparados = 0;
    std::vector<std::string> ilegiveis;  // extra values that are no number
    std::size_t totalIlegiveis = 0;
    // Per output column (fields, then extras): the most decimals and the fewest.
    std::vector<int> maxCasas(saidas, 0);
    std::vector<int> minCasas(saidas, 1 << 30);
    const TColunaCsv* colNome =
        colunaDeNomes ? &a.Colunas[static_cast<std::size_t>(deCampo[kCampoGrupoNome])] : nullptr;
    const TColunaCsv* colCodigo =
        colunaDeCodigos ? &a.Colunas[static_cast<std::size_t>(deCampo[kCampoGrupo])] : nullptr;
    std::size_t total = 0;
    for (const TParteCsv& p : partes) total += p.Linhas.size();
    a.Linhas.reserve(total);
    a.Numeros.reserve(total);
    int base = 0;  // a part's first line is the file's base + 1
    for (TParteCsv& p : partes) {
        if (p.Erro) throw ECsv(p.Erro->first + base, p.Erro->second);
        std::size_t anotados = 0;
        auto problemasAte = [&](std::size_t antes) {
            for (; anotados < p.Problemas.size() && p.Problemas[anotados].Antes <= antes; ++anotados)
                an.Problema(p.Problemas[anotados].Linha + base, std::move(p.Problemas[anotados].Texto));
        };
        for (std::size_t j = 0; j < p.Linhas.size(); ++j) {
            problemasAte(j);
            const int numero = p.Numeros[j] + base;
            std::string& linha = p.Linhas[j];
            // The group: a code known to the group file or named beside its name, or a name given a code.
            const std::string_view grupo = std::string_view(linha).substr(linha.rfind('|') + 1);
            const std::string& nome = p.Nomes[p.Grupos[j]];
            if (opcoes.Grupos) {
                const auto it = opcoes.Grupos->Nomes.find(std::string(grupo));
                if (it == opcoes.Grupos->Nomes.end()) {
                    an.Problema(numero, an.Coluna(*colCodigo) + "código de grupo sem grupo em " +
                                            opcoes.Grupos->Arquivo + ": " + Citado(grupo));
                    continue;
                }
                if (colNome && nome != it->second) {
                    an.Problema(numero, an.Coluna(*colNome) + "o grupo " + Citado(grupo) + " se chama " +
                                            Citado(it->second) + " em " + opcoes.Grupos->Arquivo);
                    continue;
                }
            } else if (colunaDeCodigos) {
                auto it = nomesGerados.find(grupo);
                if (it == nomesGerados.end()) {
                    it = nomesGerados.emplace(grupo, nome).first;
                    linhaDoGrupo.emplace(grupo, numero);
                } else if (it->second != nome) {
                    an.Problema(numero, an.Coluna(*colNome) + "o grupo " + Citado(grupo) + " já se chama " +
                                            Citado(it->second) + " (linha " +
                                            std::to_string(linhaDoGrupo.find(grupo)->second) + ")");
                    continue;
                }
            } else {
                auto it = codigoDe.find(nome);
                if (it == codigoDe.end()) {
                    it = codigoDe.emplace(nome, static_cast<int>(codigoDe.size())).first;
                    linhaDoGrupo.emplace(nome, numero);
                }
                linha += std::to_string(it->second);  // the number; made a code below
            }
            a.Linhas.push_back(std::move(linha));
            a.Numeros.push_back(numero);
            if (!a.Extras.empty()) a.ValoresExtras.push_back(std::move(p.ValoresExtras[j]));
        }
        problemasAte(p.Linhas.size());
        a.TotalProblemas += p.TotalProblemas - p.Problemas.size();
        for (const auto& [l, texto] : p.Ilegiveis)
            if (ilegiveis.size() < kMaxProblemas)
                ilegiveis.push_back("linha " + std::to_string(l + base) + ", " + texto);
        totalIlegiveis += p.TotalIlegiveis;
        nomesAparados += p.NomesAparados;
        for (std::size_t s = 0; s < saidas; ++s) {
            maxCasas[s] = std::max(maxCasas[s], p.MaxCasas[s]);
            minCasas[s] = std::min(minCasas[s], p.MinCasas[s]);
        }
        base += p.LinhaFinal - 1;
        p = TParteCsv{};  // its room back before the next part's lines are moved
    }
    if (a.TotalProblemas) return;
    // The groups.
    if (opcoes.Grupos) {
        a.Grupos = opcoes.Grupos->Linhas;
        a.NumerosGrupos = opcoes.Grupos->Numeros;
    } else if (colunaDeCodigos) {
        for (const auto& [codigo, nome] : nomesGerados) {
            a.Grupos.push_back(codigo + "|" + nome);
            a.NumerosGrupos.push_back(linhaDoGrupo[codigo]);
        }
    } else {
        DaCodigos(codigoDe, linhaDoGrupo, a);
    }

    if (ajusta) CompletaDecimais(maxCasas, minCasas, a);
    if (totalIlegiveis) {
        std::string n = std::to_string(totalIlegiveis) +
                        " valor(es) de nutriente extra que não são número nem texto da tabela, gravados \"n.d.\": ";
        for (std::size_t i = 0; i < ilegiveis.size(); ++i) n += (i ? "; " : "") + ilegiveis[i];
        a.Notas.push_back(n);
    }
    if (nomesAparados)
        a.Notas.push_back(std::to_string(nomesAparados) +
                          (nomesAparados == 1 ? " nome sem os brancos" : " nomes sem os brancos") +
                          " do início, do fim ou repetidos");
}

}  // namespace

std::vector<TRegraColuna> LeRegrasColunas(std::string_view bytes, std::vector<TProblemaImportacao>& problemas) {
    std::string texto(bytes);
    if (texto.compare(0, 3, kBom) == 0) texto.erase(0, 3);
    if (!Utf8Valido(texto)) texto = Cp1252ParaUtf8(texto);
    std::vector<TRegraColuna> regras;
    int numero = 0;
    std::size_t i = 0;
    while (i < texto.size()) {
        std::size_t fim = texto.find_first_of("\r\n", i);
        if (fim == std::string::npos) fim = texto.size();
        const std::string linha = SemBrancosSobrando(std::string_view(texto).substr(i, fim - i));
        ++numero;
        i = fim + (texto.compare(fim, 2, "\r\n") == 0 ? 2 : 1);
        if (linha.empty() || linha[0] == '#') continue;
        const auto igual = linha.rfind('=');
        if (igual == std::string::npos) {
            problemas.push_back({numero, "sem \"=\": uma linha é \"coluna do CSV = campo\""});
            continue;
        }
        TRegraColuna r;
        r.Linha = numero;
        r.Titulo = SemBrancosSobrando(linha.substr(0, igual));
        const std::string destino = SemBrancosSobrando(linha.substr(igual + 1));
        const std::string chave = ChaveNutriente(Utf8ParaCp1252(destino));
        if (r.Titulo.empty()) {
            problemas.push_back({numero, "coluna do CSV vazia antes do \"=\""});
            continue;
        }
        const TTitulo partesDestino = PartesDoCabecalho(Utf8ParaCp1252(destino));
        if (ChaveNutriente(partesDestino.Nome) == "EXTRA") {
            r.Destino = TDestinoColuna::Extra;
            r.Unidade = partesDestino.Unidade;
        } else if (chave == "IGNORAR") {
            r.Destino = TDestinoColuna::Fora;
        } else {
            for (const TDescricaoCampo& d : kRegistro) {
                const std::string titulo = Utf8ParaCp1252(d.Titulo);
                if (chave == ChaveNutriente(titulo) || chave == ChaveTitulo(titulo) || chave == ChaveNutriente(d.Chave))
                    r.Campo = d.Campo;
            }
            if (!r.Campo) {
                problemas.push_back({numero, "campo desconhecido: \"" + Resumo(destino) +
                                                 "\" (dê o título da coluna na exportação, a chave do JSON, \"extra\" "
                                                 "ou \"ignorar\")"});
                continue;
            }
            r.Destino = TDestinoColuna::Campo;
        }
        regras.push_back(std::move(r));
    }
    return regras;
}

TArquivosImportacao FormataImportacao(const TAnaliseCsv& analise, const std::string& pasta,
                                      const std::optional<std::string>& fonte) {
    TArquivosImportacao r;
    r.Ing = &analise.Linhas;
    for (const std::string& l : analise.Grupos) r.Gru += l + "\r\n";
    std::string ext;
    const std::string caminhoExt = JuntaCaminho(pasta, kArqExt);
    std::string antigo;
    if (!analise.Extras.empty() || LeArquivoInteiro(caminhoExt, antigo)) {
        // The food table's order: the names as the program sorts them.
        std::vector<std::vector<std::string>> linhas;
        if (!analise.Extras.empty()) {
            TLisLin ordenadas;
            for (const std::string& l : analise.Linhas) ordenadas.Add(l);
            ordenadas.SetSorted(true);
            std::unordered_map<std::string_view, std::size_t> indice;
            for (std::size_t i = 0; i < analise.Linhas.size(); ++i) indice.emplace(analise.Linhas[i], i);
            for (int i = 0; i < ordenadas.Count(); ++i) {
                const std::size_t k = indice.at(ordenadas[i]);
                std::vector<std::string> l{std::string(CamTex(kCampoNome, analise.Linhas[k]))};
                l.insert(l.end(), analise.ValoresExtras[k].begin(), analise.ValoresExtras[k].end());
                linhas.push_back(std::move(l));
            }
        }
        r.Ext = FormataArqExt(analise.Extras, linhas);
    }
    r.Fonte = fonte;
    return r;
}

// The food table is enciphered and written a block at a time: it is never held whole.
constexpr std::size_t kBlocoGravado = std::size_t{1} << 20;

int GravaImportacao(const TArquivosImportacao& arquivos, const std::string& pasta, std::vector<std::string>& nomes,
                    std::size_t* qual) {
    // The food table, the larger, is the last renamed and needs no second name.
    std::vector<TArquivoNovo> lista{{"ArqGruIng.dad", arquivos.Gru}};
    if (!arquivos.Ext.empty()) lista.push_back({kArqExt, arquivos.Ext});
    if (arquivos.Fonte) lista.push_back({kArqFonte, *arquivos.Fonte});
    lista.push_back({"ArqIng.dad", {}, [&](const TEscreveBloco& escreve) {
                         return CifLinhasEmBlocos(*arquivos.Ing, kBlocoGravado, escreve);
                     }});
    nomes.clear();
    for (const TArquivoNovo& a : lista) nomes.push_back(a.nome);
    return SubArqJuntos(pasta, lista, qual);
}

void ConfereImportacao(const TAnaliseCsv& analise, bool escapa, std::vector<TProblemaImportacao>& doCsv,
                       std::vector<TProblemaImportacao>* doGrupo) {
    for (const TProblemaTabela& p :
         ConfereTabelas(analise.Linhas, analise.Grupos, &analise.Numeros, &analise.NumerosGrupos, escapa))
        (p.Arquivo == 1 && doGrupo ? *doGrupo : doCsv).push_back({p.Linha, p.Texto});
    std::stable_sort(doCsv.begin(), doCsv.end(),
                     [](const TProblemaImportacao& x, const TProblemaImportacao& y) { return x.Linha < y.Linha; });
}

std::string TextoTotalProblemas(std::size_t total) {
    return std::to_string(total) + " problemas ao todo; só os " + std::to_string(kMaxProblemas) +
           " primeiros foram informados";
}

std::string NomeSeparador(char separador) {
    return separador == '\t' ? "TAB" : "\"" + std::string(1, separador) + "\"";
}

const char* NomeDecimal(char decimal) {
    return decimal == '.' ? "ponto" : "vírgula";
}

}  // namespace zavo
