#include "IniUnit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "Arquivo.h"
#include "Erros.h"
#include "SubArq.h"

namespace zavo {

namespace {

// The profile API hands back at most this many characters (a 2048-byte buffer and its NUL).
constexpr std::size_t kMaxTexto = 2047;

struct Linha {
    std::string_view texto;  // without its line end
    std::string_view fim;    // "\r\n", "\n", "\r" or "" (last line without a break)
};

std::vector<Linha> Divide(std::string_view bytes) {
    std::vector<Linha> linhas;
    std::size_t ini = 0;
    while (ini < bytes.size()) {
        std::size_t p = bytes.find_first_of("\r\n", ini);
        if (p == std::string_view::npos) {
            linhas.push_back({bytes.substr(ini), {}});
            break;
        }
        std::size_t tam = (bytes[p] == '\r' && p + 1 < bytes.size() && bytes[p + 1] == '\n') ? 2 : 1;
        linhas.push_back({bytes.substr(ini, p - ini), bytes.substr(p, tam)});
        ini = p + tam;
    }
    return linhas;
}

bool Branco(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Apara(std::string_view s) {
    while (!s.empty() && Branco(s.front())) s.remove_prefix(1);
    while (!s.empty() && Branco(s.back())) s.remove_suffix(1);
    return s;
}

char MinAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (MinAscii(a[i]) != MinAscii(b[i])) return false;
    return true;
}

// "[name]" (blanks around the line and the name allowed): true and the name.
bool EhSecao(std::string_view linha, std::string_view& nome) {
    linha = Apara(linha);
    if (linha.empty() || linha.front() != '[') return false;
    std::size_t fecha = linha.rfind(']');
    if (fecha == std::string_view::npos || fecha == 0) return false;
    nome = Apara(linha.substr(1, fecha - 1));
    return true;
}

// "key=value" outside a section header: true, the trimmed key and the raw value.
bool EhChave(std::string_view linha, std::string_view& chave, std::string_view& valor) {
    std::string_view secao;
    if (EhSecao(linha, secao)) return false;
    std::size_t igual = linha.find('=');
    if (igual == std::string_view::npos) return false;
    chave = Apara(linha.substr(0, igual));
    valor = linha.substr(igual + 1);
    return true;
}

// Where a key stands: the first section of that name, and the key's first line in it.
struct Local {
    int secao = -1;        // header line, -1 when the section is missing
    int chave = -1;        // key line, -1 when the key is missing
    int ultimaCheia = -1;  // last non-blank line of the section (header included)
};

Local Procura(const std::vector<Linha>& linhas, std::string_view secao, std::string_view chave) {
    Local loc;
    secao = Apara(secao);
    chave = Apara(chave);
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        std::string_view texto = linhas[i].texto;
        std::string_view nome;
        if (EhSecao(texto, nome)) {
            if (loc.secao >= 0) break;  // past the end of the section found
            if (IguaisSemCaixa(nome, secao)) loc.secao = loc.ultimaCheia = i;
            continue;
        }
        if (loc.secao < 0) continue;
        if (!Apara(texto).empty()) loc.ultimaCheia = i;
        std::string_view k, v;
        if (loc.chave < 0 && EhChave(texto, k, v) && IguaisSemCaixa(k, chave)) loc.chave = i;
    }
    return loc;
}

std::string SemQuebras(std::string_view valor) {
    std::string s;
    s.reserve(valor.size());
    for (char c : valor)
        if (c != '\r' && c != '\n') s.push_back(c);
    return s;
}

// Whole number as the profile file holds it: decimal with an optional sign, or "0x"/"0X" and
// up to 32 bits of hexadecimal (taken as a two's-complement 32-bit number, so 0xFFFFFFFF is -1).
bool ConverteInteiro(std::string_view s, int& valor) {
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        std::uint32_t u = 0;
        const char* fim = s.data() + s.size();
        auto [p, ec] = std::from_chars(s.data() + 2, fim, u, 16);
        if (ec != std::errc() || p != fim) return false;
        valor = static_cast<int>(u);
        return true;
    }
    if (!s.empty() && s[0] == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s[0] == '-' || s[0] == '+')) return false;
    }
    if (s.empty()) return false;
    const char* fim = s.data() + s.size();
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), fim, v, 10);
    if (ec != std::errc() || p != fim) return false;
    valor = v;
    return true;
}

// The value as the line holds it: without line breaks, which would end the line and start a
// foreign one; quoted where reading would otherwise trim blanks or drop a pair of enclosing
// quotes (a group name's trailing blanks, a keyword text's leading blank).
std::string ValorGravado(const std::string& valor) {
    std::string limpo = SemQuebras(valor);
    if (Apara(limpo).size() != limpo.size() || (limpo.size() >= 2 && limpo.front() == '"' && limpo.back() == '"'))
        limpo = "\"" + limpo + "\"";
    return limpo;
}

// The file a write goes to: through a link to its file rather than replacing the link.
std::string Destino(const std::string& caminho) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(caminho, ec)) return caminho;
    auto real = std::filesystem::weakly_canonical(caminho, ec);
    if (ec) ErroGravar(caminho);
    return real.string();
}

// The bytes the write starts from: none for a missing file. "Unable to write to %s" (naming
// `caminho`) for what may not be written.
std::string ConteudoParaGravar(const std::string& destino, const std::string& caminho) {
    struct stat st {};
    const bool existe = ::stat(destino.c_str(), &st) == 0;
    if (!existe && errno != ENOENT) ErroGravar(caminho);
    std::string bytes;
    if (!existe) return bytes;
    if (!S_ISREG(st.st_mode)) ErroGravar(caminho);
    // A file without write permission is read-only for us too, even where the user could
    // override it.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(destino.c_str(), W_OK) != 0) ErroGravar(caminho);
    // A file we cannot read would be replaced by this one key: refuse instead.
    if (!LeArquivoInteiro(destino, bytes)) ErroGravar(caminho);
    return bytes;
}

// New lines end as the line they follow, or, where that one has no break (the file's last
// line), as the line before it: a CRLF section stays CRLF whatever the rest of the file uses.
std::string_view FimNovo(const std::vector<Linha>& linhas, int antes) {
    if (antes >= 0 && !linhas[antes].fim.empty()) return linhas[antes].fim;
    if (antes >= 1) return linhas[antes - 1].fim;
    return "\r\n";
}

// What setting a key changes: its line replaced where the key is there, else a line added at the
// end of its section, or a new section with it at the end of the file.
struct Mudanca {
    int substitui = -1;     // the key's line, -1 when the key is missing
    int inserirApos = -1;   // line after which new lines go; -1 with a missing section: the end
    std::string novaSecao;  // "" unless the section is missing
    std::string novaChave;
    std::string_view fimNovo;  // what new lines end with
};

Mudanca PlanejaMudanca(const std::vector<Linha>& linhas, const std::string& secao, const std::string& chave,
                       const std::string& valor) {
    const Local loc = Procura(linhas, secao, chave);
    Mudanca m;
    m.substitui = loc.chave;
    if (loc.chave >= 0) {
        std::string_view k, v;
        EhChave(linhas[loc.chave].texto, k, v);
        m.novaChave = std::string(k) + "=" + valor;
    } else {
        m.novaChave = chave + "=" + valor;
        if (loc.secao >= 0)
            m.inserirApos = loc.ultimaCheia;
        else
            m.novaSecao = "[" + secao + "]";
    }
    m.fimNovo = FimNovo(linhas, m.inserirApos >= 0 ? m.inserirApos : static_cast<int>(linhas.size()) - 1);
    return m;
}

std::string Aplica(const std::vector<Linha>& linhas, const Mudanca& m, std::size_t tamanho) {
    std::string saida;
    saida.reserve(tamanho + m.novaSecao.size() + m.novaChave.size() + 8);
    auto acrescenta = [&](std::string_view texto) {
        saida.append(texto);
        saida.append(m.fimNovo);
    };
    const bool noFim = m.substitui < 0 && m.inserirApos < 0;
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        const Linha& l = linhas[i];
        if (i == m.substitui) {
            saida.append(m.novaChave);
            saida.append(l.fim);
            continue;
        }
        saida.append(l.texto);
        const bool ultima = i + 1 == static_cast<int>(linhas.size());
        // Something follows this line, so it needs its break.
        if (i == m.inserirApos || (ultima && noFim))
            saida.append(l.fim.empty() ? m.fimNovo : l.fim);
        else
            saida.append(l.fim);
        if (i == m.inserirApos) acrescenta(m.novaChave);
    }
    if (noFim) {
        acrescenta(m.novaSecao);
        acrescenta(m.novaChave);
    }
    return saida;
}

// The file's bytes with the key set to the value (already as the line holds it).
std::string ComChave(std::string_view bytes, const std::string& secao, const std::string& chave,
                     const std::string& valor) {
    const std::vector<Linha> linhas = Divide(bytes);
    return Aplica(linhas, PlanejaMudanca(linhas, secao, chave, valor), bytes.size());
}

}  // namespace

TArqIni::TArqIni(std::string caminho) : caminho_(std::move(caminho)) {}

std::string TArqIni::ReadString(const std::string& secao, const std::string& chave, const std::string& padrao) const {
    std::string bytes;
    if (!LeArquivoInteiro(caminho_, bytes)) return padrao;
    std::vector<Linha> linhas = Divide(bytes);
    Local loc = Procura(linhas, secao, chave);
    if (loc.chave < 0) return padrao;
    std::string_view k, valor;
    EhChave(linhas[loc.chave].texto, k, valor);
    valor = Apara(valor);
    if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"') valor = valor.substr(1, valor.size() - 2);
    if (valor.size() > kMaxTexto) valor = valor.substr(0, kMaxTexto);
    return std::string(valor);
}

int TArqIni::ReadInteger(const std::string& secao, const std::string& chave, int padrao) const {
    std::string texto = ReadString(secao, chave, std::string());
    int valor = 0;
    return ConverteInteiro(texto, valor) ? valor : padrao;
}

bool TArqIni::ReadBool(const std::string& secao, const std::string& chave, bool padrao) const {
    return ReadInteger(secao, chave, padrao ? 1 : 0) != 0;
}

void TArqIni::WriteString(const std::string& secao, const std::string& chave, const std::string& valor) {
    const std::string destino = Destino(caminho_);
    const std::string bytes = ConteudoParaGravar(destino, caminho_);
    if (SubArq(destino, ComChave(bytes, secao, chave, ValorGravado(valor))) != 0) ErroGravar(caminho_);
}

void TArqIni::WriteInteger(const std::string& secao, const std::string& chave, int valor) {
    WriteString(secao, chave, std::to_string(valor));
}

void TArqIni::WriteBool(const std::string& secao, const std::string& chave, bool valor) {
    WriteString(secao, chave, valor ? "1" : "0");
}

}  // namespace zavo
