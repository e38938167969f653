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

#include "Extras.h"
#include "Arquivo.h"
#include "CodPag.h"
#include "Comandos.h"
#include "Comum.h"
#include "CriUnit.h"
#include "Fonte.h"
#include "Importa.h"
#include "base/SisArq.h"
#include "EstDadUnit.h"
#include "Resumo.h"
#include "Registro.h"
#include "TabelaTexto.h"

namespace zavo {

namespace {

// The group file: one code|name line per group, UTF-8 or CP1252; empty lines skipped.
TGruposDados LeGrupos(const std::string& caminho) {
    std::string bytes = LeEntrada(caminho);
    // The byte-order mark is removed before the UTF-8 check and the split, so it never becomes
    // part of the first code.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    // Decided once for the whole file and passed to TextoCp1252 for every line, so one invalid
    // byte anywhere means that no line is read as UTF-8.
    const bool utf8 = Utf8Valido(bytes);
    TGruposDados g;
    g.Arquivo = caminho;
    std::vector<TProblemaDados> problemas;
    std::map<std::string, int> linhaDoCodigo;
    int linha = 1;
    std::size_t i = 0;
    // The <= lets a last line without a line break be read; after that line, i jumps to size+1 to
    // end the loop. An empty file yields one empty line, which is skipped.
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
        const std::optional<std::string> t = TextoCp1252(l, utf8, problema);
        // Bad lines are recorded and skipped, so one run reports every problem in the file before
        // the single throw below.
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
        if (TemControleCp1252(*t))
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

// The first kMaxProblemas problems, then how many there are in all.
std::vector<TProblemaDados> Problemas(const std::vector<TProblemaImportacao>& lista, std::size_t total) {
    std::vector<TProblemaDados> r;
    for (std::size_t i = 0; i < lista.size() && i < kMaxProblemas; ++i) r.push_back({lista[i].Linha, lista[i].Texto});
    if (total > kMaxProblemas) r.push_back({0, TextoTotalProblemas(total)});
    return r;
}

// What was read and written, and how each column was understood where that is worth saying.
std::string TextoResumo(const TAnaliseCsv& a, const std::string& pasta) {
    // Cabecalho holds the header's line number; 0 means there is no header.
    std::string r = "lido: " + a.Codificacao + ", separador " + NomeSeparador(a.Separador) + ", " +
                    NomeDecimal(a.Decimal) + " decimal, " +
                    (a.Cabecalho ? "cabeçalho na linha " + std::to_string(a.Cabecalho) : std::string("sem cabeçalho")) +
                    "\n";
    r += std::to_string(a.Linhas.size()) + " alimentos e " + std::to_string(a.Grupos.size()) + " grupos gravados em " +
         pasta + "\n";
    // Without a header there are no column titles to report.
    if (!a.Cabecalho) return r;
    std::string convertidas, extras, fora, regras, retinol;
    auto junta = [](std::string& lista, const std::string& item) { lista += (lista.empty() ? "" : "; ") + item; };
    // A column can appear in the rules list and the retinol list and, independently, in one of the
    // converted, extra or left-out lists; left-out columns with no title are not named.
    for (const TColunaCsv& c : a.Colunas) {
        const std::string titulo = "\"" + Resumo(c.Titulo) + "\"";
        if (c.PelaRegra) junta(regras, titulo);
        if (c.Destino == TDestinoColuna::Campo && c.Campo == kCampoRetinol &&
            c.Titulo != DescricaoCampo(c.Campo).Titulo)
            junta(retinol, titulo);
        if (c.Destino == TDestinoColuna::Campo && (c.Potencia || c.Divisor != 1))
            junta(convertidas, titulo + " em " + DescricaoCampo(c.Campo).Titulo +
                                   (c.Divisor != 1 ? " (÷ 4,184, arredondado às casas da coluna)" : ""));
        else if (c.Destino == TDestinoColuna::Extra)
            junta(extras, titulo + (c.Nota.empty() ? "" : " (" + c.Nota + ")"));
        else if (c.Destino == TDestinoColuna::Fora && !c.Titulo.empty())
            junta(fora, titulo);
    }
    if (!regras.empty()) r += "pelo arquivo de colunas: " + regras + "\n";
    if (!retinol.empty()) r += std::string(DescricaoCampo(kCampoRetinol).Titulo) + ": " + retinol + "\n";
    if (!convertidas.empty()) r += "colunas convertidas: " + convertidas + "\n";
    if (!extras.empty())
        r += std::to_string(a.Extras.size()) + " nutrientes extras, em " + kArqExt + ": " + extras + "\n";
    if (!fora.empty()) r += "colunas deixadas de fora: " + fora + "\n";
    std::string sem;
    for (const int f : a.SemColuna) junta(sem, DescricaoCampo(f).Titulo);
    if (!sem.empty()) r += "sem coluna, \"n.d.\" em todos os alimentos: " + sem + "\n";
    for (const std::string& n : a.Notas) r += n + "\n";
    return r;
}

}  // namespace

int ComandoImportaCsv(const TArgumentos& args, std::ostream& saida) {
    const std::string& csv = args.Arquivos[0];
    const std::string& pasta = args.Arquivos[1];
    TMemoria bytes = LeEntradaGrande(csv);
    std::optional<TGruposDados> doArquivo;
    if (args.Grupos) doArquivo = LeGrupos(*args.Grupos);
    TOpcoesImportacao opcoes;
    opcoes.ValoresComoEstao = args.ValoresComoEstao;
    if (doArquivo) opcoes.Grupos = &*doArquivo;
    if (args.Colunas) {
        std::vector<TProblemaImportacao> problemas;
        // Problems in the rules file stop the command before the CSV is analysed; each input's
        // errors are reported under its own file name.
        opcoes.Regras = LeRegrasColunas(LeEntrada(*args.Colunas), problemas);
        if (!problemas.empty()) throw EDados(*args.Colunas, Problemas(problemas, problemas.size()));
    }
    std::optional<std::string> fonte;
    if (args.Fonte) fonte = LeEntrada(*args.Fonte);

    const TAnaliseCsv a = AnalisaCsv(std::string_view(bytes.data(), bytes.size()), opcoes);
    bytes = TMemoria();  // its room back before the files are made
    // Analysis problems abort first; the count is TotalProblemas, which can exceed the problems
    // listed.
    if (a.TotalProblemas) throw EDados(csv, Problemas(a.Problemas, a.TotalProblemas));
    std::vector<TProblemaImportacao> doCsv, doGrupo;
    // Group problems are gathered only when a group file was given, and they are reported before
    // those of the CSV.
    ConfereImportacao(a, SaidaTerminal(), doCsv, args.Grupos ? &doGrupo : nullptr);
    if (!doGrupo.empty()) throw EDados(*args.Grupos, Problemas(doGrupo, doGrupo.size()));
    if (!doCsv.empty()) throw EDados(csv, Problemas(doCsv, doCsv.size()));

    // The folder is created only after every input has passed its checks, so a rejected import
    // creates no new folder.
    CriaPasta(pasta);
    const TArquivosImportacao arquivos = FormataImportacao(a, pasta, fonte);
    std::vector<std::string> nomes;
    std::size_t qual = 0;
    // A nonzero result is the error for the file at nomes[qual], which FalhaTabelas reports.
    if (const int erro = GravaImportacao(arquivos, pasta, nomes, &qual)) FalhaTabelas(pasta, nomes[qual], erro);

    saida << TextoResumo(a, pasta);
    // A table imported again into its folder keeps the source it had: say so, since it may no
    // longer describe what was imported.
    sisarq::TInfo info;
    // Said only when no --fonte was given and a source file already exists in the folder;
    // InfoDoNome returning 0 means the file was found.
    if (!fonte && sisarq::InfoDoNome(JuntaCaminho(pasta, kArqFonte), info) == 0)
        saida << kArqFonte << ": mantido o que a pasta já tinha (--fonte ARQUIVO o troca)\n";
    return kSaidaFeito;
}

}  // namespace zavo
