// exporta: the whole food table, deciphered, as UTF-8 CSV or JSON.
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ArqExt.h"
#include "Arquivo.h"
#include "CodPag.h"
#include "Comandos.h"
#include "Comum.h"
#include "CriUnit.h"
#include "EstDadUnit.h"
#include "Extras.h"
#include "Fonte.h"
#include "LisLin.h"
#include "Registro.h"
#include "Tabela.h"
#include "TabelaTexto.h"
#include "base/SisArq.h"

namespace zavo {

namespace {

// The fields of a food line (exactly 20, else empty).
std::vector<std::string_view> Campos(std::string_view linha) {
    // Splits at every "|", so k bars give k+1 views: "a||b|" gives "a", "", "b" and "". An empty
    // line gives one empty field. The views point into linha, which must outlive them; the callers
    // pass strings kept in planas.
    std::vector<std::string_view> r;
    std::size_t ini = 0;
    for (;;) {
        const auto barra = linha.find('|', ini);
        r.push_back(linha.substr(ini, barra == std::string_view::npos ? std::string_view::npos : barra - ini));
        if (barra == std::string_view::npos) break;
        ini = barra + 1;
    }
    return r;
}

std::string TextoJson(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string r = "\"";
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            r += '\\';
            r += ch;
        } else if (c < 0x20 || c == 0x7F) {
            r += "\\u00";
            r += kHex[c >> 4];
            r += kHex[c & 15];
        } else {
            r += ch;
        }
    }
    return r + "\"";
}

// A value as JSON: a number as written in the table, null for "n.d." or nothing, else its text.
std::string ValorJson(std::string_view v) {
    if (v.empty() || v == kNaoDeterminado) return "null";
    if (!NumeroSimples(v, ',')) return TextoJson(Cp1252ParaUtf8(v));
    std::string r;
    // The sign is set aside so that the leading-zero trim sees only digits: for "-05,5" the sign
    // goes first, the trim leaves "5" and the decimals follow as written, giving -5.5. A lone zero
    // is kept, so "0,25" gives 0.25.
    if (v.front() == '-') {
        r += '-';
        v.remove_prefix(1);
    }
    const auto virgula = v.find(',');
    std::string_view inteira = v.substr(0, virgula);
    while (inteira.size() > 1 && inteira.front() == '0') inteira.remove_prefix(1);  // JSON has no leading zeros
    r += inteira;
    if (virgula != std::string_view::npos) {
        r += '.';
        r += v.substr(virgula + 1);
    }
    return r;
}

}  // namespace

int ComandoExporta(const TArgumentos& args, std::ostream& saida) {
    const std::string& pasta = args.Arquivos[0];
    ExigePasta(pasta);
    const std::string arqIng = JuntaCaminho(pasta, kArqIng);
    const bool paraArquivo = args.Arquivos.size() > 1;
    const std::string arqExt = JuntaCaminho(pasta, kArqExt);
    // Writing the output over ArqIng, the group file or the extras file would destroy the table
    // being read, so any such target is refused before any file is opened.
    if (paraArquivo &&
        (MesmoArquivo(arqIng, args.Arquivos[1]) || MesmoArquivo(JuntaCaminho(pasta, kArqGru), args.Arquivos[1]) ||
         MesmoArquivo(arqExt, args.Arquivos[1])))
        throw EFerramenta("exporta: SAIDA é um arquivo da própria PASTA; nada foi gravado: " + args.Arquivos[1]);
    TLisLin ing, gru;
    LeLinhasInteiras(arqIng, ing);
    LeLinhasInteiras(JuntaCaminho(pasta, kArqGru), gru);

    // Group names by code; of two lines with one code, the first.
    std::map<std::string, std::string, std::less<>> nomes;
    // Lines without "|" are not group lines and are skipped.
    for (int i = 0; i < gru.Count(); ++i)
        if (gru[i].find('|') != std::string_view::npos) nomes.emplace(CodigoGru(gru[i]), CamTex(2, gru[i]));

    // The table's source, in the JSON.
    const std::string fonte = LeFonte(pasta);

    std::vector<std::string> planas;
    planas.reserve(static_cast<std::size_t>(ing.Count()));
    std::vector<TProblemaDados> problemas;
    // Every line is deciphered and counted before anything is written, so a damaged table yields
    // no partial output; problems carry 1-based line numbers and are all reported together.
    for (int i = 0; i < ing.Count(); ++i) {
        planas.push_back(DecLin(i, ing[i]));
        const std::size_t n = Campos(planas.back()).size();
        if (n != kCamposAlimento)
            problemas.push_back({i + 1, std::to_string(n) + " campos; uma linha de alimento tem 20"});
    }
    if (!problemas.empty()) throw EDados(arqIng, std::move(problemas));

    // The extra nutrients are found by name as the program finds them: through the table as it
    // loads it.
    std::error_code ec;
    // The error_code overload makes a failed existence check count as a missing extras file
    // instead of throwing. With no file, the empty TTabela has no Extras, colunasExtras is 0 and
    // extra is never called, so the null pointer is never dereferenced.
    const TTabela tabela = std::filesystem::exists(sisarq::CaminhoFs(arqExt), ec) ? CarregaPasta(pasta) : TTabela{};
    const TExtras* extras = tabela.Extras.get();
    const std::size_t colunasExtras = extras ? extras->Colunas().size() : 0;
    const auto extra = [&](const std::string& linha, std::size_t j) {
        return extras->Valor(extras->Alimento(linha), static_cast<int>(j));
    };

    std::string texto;
    if (!args.Json) {
        texto = kInicioCsv;
        std::vector<std::string> celulas;
        // The header is every kRegistro title followed by the extras headings. Each row below
        // gives the same count: the 20 fields, the group name, then one cell per extra column.
        for (const auto& coluna : kRegistro) celulas.emplace_back(coluna.Titulo);
        for (std::size_t j = 0; j < colunasExtras; ++j) celulas.push_back(Cp1252ParaUtf8(extras->Colunas()[j].Titulo));
        AcrescentaLinha(texto, celulas, TFormatoTabela::Csv);
        for (const std::string& l : planas) {
            const auto campos = Campos(l);
            celulas.clear();
            for (const std::string_view f : campos) celulas.push_back(Cp1252ParaUtf8(f));
            // The last field is the group code. A code that the group file lacks gives an empty
            // cell here and null in the JSON.
            const auto it = nomes.find(campos.back());
            celulas.push_back(Cp1252ParaUtf8(it == nomes.end() ? std::string_view() : it->second));
            for (std::size_t j = 0; j < colunasExtras; ++j) celulas.push_back(Cp1252ParaUtf8(extra(l, j)));
            AcrescentaLinha(texto, celulas, TFormatoTabela::Csv);
        }
    } else {
        // With a source, an object that holds it beside the list.
        texto = fonte.empty() ? "[" : "{\"fonte\": " + TextoJson(TextoFonte(fonte)) + ", \"alimentos\": [";
        for (std::size_t k = 0; k < planas.size(); ++k) {
            const auto campos = Campos(planas[k]);
            // Each food object starts on its own line with a two-space indent; only the first has
            // no comma before it.
            texto += k ? ",\n  {" : "\n  {";
            for (int c = 1; c <= kCamposAlimento; ++c) {
                const std::string_view f = campos[static_cast<std::size_t>(c - 1)];
                texto +=
                    std::string(c > 1 ? ", " : "") + "\"" + kRegistro[static_cast<std::size_t>(c - 1)].Chave + "\": ";
                texto += CampoNumerico(c) ? ValorJson(f) : TextoJson(Cp1252ParaUtf8(f));
            }
            const auto it = nomes.find(campos.back());
            texto += std::string(", \"") + kRegistro[kCamposAlimento].Chave + "\": ";
            texto += it == nomes.end() ? "null" : TextoJson(Cp1252ParaUtf8(it->second));
            // The extras by their headings: numbers, null for "n.d.", other texts as strings.
            if (colunasExtras > 0) {
                texto += ", \"extras\": {";
                for (std::size_t j = 0; j < colunasExtras; ++j)
                    texto += (j ? ", " : "") + TextoJson(Cp1252ParaUtf8(extras->Colunas()[j].Titulo)) + ": " +
                             ValorJson(extra(planas[k], j));
                texto += "}";
            }
            texto += "}";
        }
        // An empty table gives "[]" with no inner newline.
        texto += planas.empty() ? "]" : "\n]";
        texto += fonte.empty() ? "\n" : "}\n";
    }
    // With no SAIDA argument, the whole text goes to the given stream; otherwise GravaArquivo
    // writes it.
    if (paraArquivo)
        GravaArquivo(args.Arquivos[1], texto, saida);  // "-" is the standard output
    else
        saida.write(texto.data(), static_cast<std::streamsize>(texto.size()));
    return kSaidaFeito;
}

}  // namespace zavo
