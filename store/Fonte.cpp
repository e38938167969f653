/*
 * Reads a data folder's optional source file and splits it into a short name and a citation, using
 * the folder's name and a fixed text as fallbacks. FonteDe chains LeFonte and SeparaFonte, which
 * normalizes the text through TextoFonte before splitting it.
 */
#include "Fonte.h"

#include <cstddef>

#include "Arquivo.h"
#include "StrUnit.h"

namespace zavo {

std::string LeFonte(const std::string& pasta) {
    const std::string caminho = JuntaCaminho(pasta, kArqFonte);
    std::string bytes;
    if (!LeArquivoInteiro(caminho, bytes, false, true)) return {};
    // Only one trailing zero byte is removed.
    if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();  // a zero byte ends the text
    return bytes;
}

std::string NomeDaPasta(const std::string& pasta) {
    std::size_t fim = pasta.size();
    while (fim > 0 && pasta[fim - 1] == '/') --fim;
    const std::size_t barra = pasta.rfind('/', fim == 0 ? 0 : fim - 1);
    const std::size_t ini = barra == std::string::npos ? 0 : barra + 1;
    // "/" alone comes back whole, and a path without a slash is its own name.
    return ini < fim ? pasta.substr(ini, fim - ini) : pasta;
}

namespace {

std::string Apara(std::string_view s) {
    return std::string(SemBrancosNasPontas(s, " \t\r\n"));
}

}  // namespace

std::string TextoFonte(std::string_view t) {
    if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);  // a BOM some editors write
    // CR LF (and a lone CR) as LF, so that the text shows as one kind of line.
    std::string lf;
    lf.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        // CR CR LF gives two LFs: the lone CR becomes one, and the CR LF pair becomes the other.
        if (t[i] == '\r') {
            lf += '\n';
            if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
        } else {
            lf += t[i];
        }
    }
    return lf;
}

TFonte SeparaFonte(const std::string& texto, const std::string& pasta) {
    TFonte fonte;
    const std::string lf = TextoFonte(texto);
    const std::size_t quebra = lf.find('\n');
    fonte.Nome = Apara(lf.substr(0, quebra));
    // Without a line break, the whole text is the name and the citation is empty.
    fonte.Texto = quebra == std::string::npos ? std::string() : Apara(lf.substr(quebra + 1));
    if (fonte.Nome.empty()) fonte.Nome = NomeDaPasta(pasta);
    // The test is on the raw text, so a file of one line still gets an empty citation, not the
    // placeholder.
    if (texto.empty()) fonte.Texto = "fonte não informada";
    return fonte;
}

TFonte FonteDe(const std::string& pasta) {
    return SeparaFonte(LeFonte(pasta), pasta);
}

}  // namespace zavo
