#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CodPag.h"
#include "Comandos.h"
#include "Comum.h"
#include "CriUnit.h"
#include "DBUnit.h"
#include "EstDadUnit.h"
#include "Extras.h"
#include "LisLin.h"
#include "NumUnit.h"
#include "Registro.h"
#include "Confere.h"
#include "base/SisArq.h"

namespace zavo {

namespace {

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

// The extra nutrients (file 2): the heading's units, each line's food and values. `entradas`
// are the lines after the heading.
void ConfereExtras(const TLisLin& ing, std::string_view cabecalho, const std::vector<std::string_view>& entradas,
                   TRelatorio& rel) {
    const int colunas = static_cast<int>(std::count(cabecalho.begin(), cabecalho.end(), '|'));
    for (int c = 2; c <= colunas + 1; ++c)
        if (TExtras::ColunaDe(CamTex(c, cabecalho)).Unidade.empty())
            rel.AnotaNaLinha(
                2, 1,
                "coluna " + std::to_string(c) + " sem unidade entre parênteses: " + rel.Citado(CamTex(c, cabecalho)));
    std::set<std::string_view, std::less<>> nomes;
    for (const std::string_view l : ing.Linhas()) nomes.insert(CamTex(kCampoNome, l));
    std::unordered_map<std::string_view, int> primeira;
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        const std::string_view l = entradas[i];
        const int e = static_cast<int>(i);
        const std::string_view nome = CampoExt(l, 1);
        if (!nomes.contains(nome)) rel.Anota(2, e, "nenhum alimento tem o nome " + rel.Citado(nome));
        if (const auto [it, novo] = primeira.try_emplace(nome, e); !novo)
            rel.Anota(2, e,
                      "nome igual ao da linha " + std::to_string(rel.Numero(2, it->second)) + ": " + rel.Citado(nome));
        for (int c = 2; c <= colunas + 1; ++c) {
            const std::string_view v = CampoExt(l, c);
            if (const std::string p = ProblemaDoValorExt(v); !p.empty())
                rel.Anota(2, e, "campo " + std::to_string(c) + " " + p + ": " + rel.Citado(v));
        }
    }
}

}  // namespace

int ComandoValida(const TArgumentos& args, std::ostream& saida) {
    const std::string& pasta = args.Arquivos[0];
    ExigePasta(pasta);
    int zeroIng = 0, zeroGru = 0;
    const TLisLin ing = LeArquivo(JuntaCaminho(pasta, kArqIng), true, zeroIng);
    const TLisLin gru = LeArquivo(JuntaCaminho(pasta, kArqGru), false, zeroGru);

    // The extra nutrients' entries are their lines after the heading.
    std::vector<int> numerosExt;
    TRelatorio rel(nullptr, nullptr, &numerosExt, SaidaTerminal());
    // Noted first: the first thing seen in its line.
    if (zeroIng) rel.AnotaNaLinha(0, zeroIng, kTextoByteZero);
    if (zeroGru) rel.AnotaNaLinha(1, zeroGru, kTextoByteZero);
    Confere(ing, gru, rel);
    // The extra nutrients, where the folder holds them.
    const std::string arqExt = JuntaCaminho(pasta, kArqExt);
    std::error_code ec;
    const bool comExtras = std::filesystem::exists(sisarq::CaminhoFs(arqExt), ec);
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
