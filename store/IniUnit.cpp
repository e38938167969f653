#include "IniUnit.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "Arquivo.h"
#include "Erros.h"
#include "StrUnit.h"
#include "SubArq.h"
#include "base/SisArq.h"

namespace zavo {

namespace {

// The profile API hands back at most this many characters (a 2048-byte buffer and its NUL).
constexpr std::size_t kMaxTexto = 2047;

struct Linha {
    std::string_view texto;  // without its line end
    std::string_view fim;    // "\r\n", "\n", "\r" or "" (last line without a break)
};

// Hands each line to `f` in file order, until f returns false. Nothing is stored: a file of
// millions of line breaks costs no more than its bytes.
template <typename F>
void PercorreLinhas(std::string_view bytes, F&& f) {
    // The next CR and the next LF are each found with memchr and kept until passed, so that a
    // file of one kind of break is not searched again for the other at every line.
    const char* const ini = bytes.data();
    const char* const e = ini + bytes.size();
    auto proximo = [e](const char* de, char c) {
        const void* q = std::memchr(de, c, static_cast<std::size_t>(e - de));
        return q ? static_cast<const char*>(q) : e;
    };
    const char* p = ini;
    const char* cr = p < e ? proximo(p, '\r') : e;
    const char* lf = p < e ? proximo(p, '\n') : e;
    while (p < e) {
        if (cr < p) cr = proximo(p, '\r');
        if (lf < p) lf = proximo(p, '\n');
        const char* q = std::min(cr, lf);
        const std::string_view texto(p, static_cast<std::size_t>(q - p));
        if (q == e) {
            f(Linha{texto, {}});
            return;
        }
        const std::size_t tam = (*q == '\r' && q + 1 < e && q[1] == '\n') ? 2 : 1;
        if (!f(Linha{texto, std::string_view(q, tam)})) return;
        p = q + tam;
    }
}

bool Branco(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Apara(std::string_view s) {
    return SemBrancosNasPontas(s, " \t");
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

// Where a key stands: the first section of that name, and the key's first line in it. Lines are
// views into the file's bytes.
struct Local {
    bool secao = false;  // the section is there
    bool chave = false;  // the key is there
    Linha linhaChave;    // the key's line
    Linha ultimaCheia;   // last non-blank line of the section (header included)
    bool antesDaCheia = false;
    Linha anteCheia;  // the line before ultimaCheia, when there is one
    // The file's last line and the one before it, and how many lines there are (counted up to
    // 2), when the section is missing, the one case they are needed.
    int linhas = 0;
    Linha ultima, penultima;
};

bool Quebra(char c) {
    return c == '\r' || c == '\n';
}

// Where the first header of the section starts (an offset into bytes), or npos. Only a '[' that
// is the first non-blank character of its line can open a header, so the text is searched for
// '[' alone, not split into lines: a file of millions of lines costs one pass of memchr.
std::size_t InicioDaSecao(std::string_view bytes, std::string_view secao) {
    const char* const ini = bytes.data();
    const char* const e = ini + bytes.size();
    const char* p = ini;
    while (p < e) {
        const void* achado = std::memchr(p, '[', static_cast<std::size_t>(e - p));
        if (!achado) break;
        const char* q = static_cast<const char*>(achado);
        const char* s = q;
        while (s > ini && Branco(s[-1])) --s;
        if (s != ini && !Quebra(s[-1])) {
            p = q + 1;  // inside a line: the rest of it holds no header
            continue;
        }
        const char* f = q;
        while (f < e && !Quebra(*f)) ++f;
        std::string_view nome;
        if (EhSecao(std::string_view(s, static_cast<std::size_t>(f - s)), nome) && IguaisSemCaixa(nome, secao))
            return static_cast<std::size_t>(s - ini);
        p = f;
    }
    return std::string_view::npos;
}

// The line that ends just before offset `ate` (which follows a line break), split as
// PercorreLinhas splits it.
Linha LinhaAntes(std::string_view bytes, std::size_t ate) {
    const std::size_t tam = (ate >= 2 && bytes[ate - 2] == '\r' && bytes[ate - 1] == '\n') ? 2 : 1;
    const std::size_t fimTexto = ate - tam;
    std::size_t ini = fimTexto;
    while (ini > 0 && !Quebra(bytes[ini - 1])) --ini;
    return Linha{bytes.substr(ini, fimTexto - ini), bytes.substr(fimTexto, tam)};
}

Local Procura(std::string_view bytes, std::string_view secao, std::string_view chave) {
    Local loc;
    secao = Apara(secao);
    chave = Apara(chave);
    bool temAnterior = false;
    Linha anterior;
    // The walk starts at the section's header: the lines before it are not needed. Where the
    // section is missing, only the file's last two lines are, found from its end.
    const std::size_t h = InicioDaSecao(bytes, secao);
    if (h == std::string_view::npos) {
        if (bytes.empty()) return loc;
        const bool quebraNoFim = Quebra(bytes.back());
        std::size_t ini = quebraNoFim ? 0 : bytes.size();
        if (quebraNoFim) {
            loc.ultima = LinhaAntes(bytes, bytes.size());
            ini = static_cast<std::size_t>(loc.ultima.texto.data() - bytes.data());
        } else {
            while (ini > 0 && !Quebra(bytes[ini - 1])) --ini;
            loc.ultima = Linha{bytes.substr(ini), {}};
        }
        loc.linhas = 1;
        if (ini > 0) {
            loc.penultima = LinhaAntes(bytes, ini);
            loc.linhas = 2;  // or more: only "more than one" counts
        }
        return loc;
    }
    if (h > 0) {
        anterior = LinhaAntes(bytes, h);
        temAnterior = true;
    }
    bytes.remove_prefix(h);
    PercorreLinhas(bytes, [&](const Linha& l) {
        std::string_view nome;
        const bool ehSecao = EhSecao(l.texto, nome);
        if (ehSecao && loc.secao) return false;  // past the end of the section found
        auto marcaCheia = [&] {
            loc.ultimaCheia = l;
            loc.antesDaCheia = temAnterior;
            loc.anteCheia = anterior;
        };
        if (ehSecao) {
            if (IguaisSemCaixa(nome, secao)) {
                loc.secao = true;
                marcaCheia();
            }
        } else if (loc.secao) {
            if (!Apara(l.texto).empty()) marcaCheia();
            std::string_view k, v;
            if (!loc.chave && EhChave(l.texto, k, v) && IguaisSemCaixa(k, chave)) {
                loc.chave = true;
                loc.linhaChave = l;
            }
        }
        loc.penultima = loc.ultima;
        loc.ultima = l;
        ++loc.linhas;
        anterior = l;
        temAnterior = true;
        return true;
    });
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
    if (!std::filesystem::is_symlink(sisarq::CaminhoFs(caminho), ec)) return caminho;
    auto real = std::filesystem::weakly_canonical(sisarq::CaminhoFs(caminho), ec);
    if (ec) ErroGravar(caminho);
    return sisarq::TextoDoCaminho(real);
}

// The bytes the write starts from: none for a missing file. "Unable to write to %s" (naming
// `caminho`) for what may not be written.
std::string ConteudoParaGravar(const std::string& destino, const std::string& caminho) {
    sisarq::TInfo info;
    const int erro = sisarq::InfoCaminho(destino, info);
    if (erro != 0 && erro != ENOENT) ErroGravar(caminho);
    std::string bytes;
    if (erro != 0) return bytes;
    if (info.tipo != sisarq::TTipo::Regular) ErroGravar(caminho);
    // A file without write permission is read-only for us too, even where the user could
    // override it.
    if ((info.modo & 0222) == 0 || !sisarq::PodeGravar(destino)) ErroGravar(caminho);
    // A file we cannot read would be replaced by this one key: refuse instead.
    if (!LeArquivoInteiro(destino, bytes, false, true)) ErroGravar(caminho);
    // Reading stops at a zero byte (see LeTexto); a rewrite from that part alone would drop
    // whatever follows it, the user's keys perhaps, so such a file is left as it is.
    if (!bytes.empty() && bytes.back() == '\0') ErroGravar(caminho);
    return bytes;
}

// New lines end as the line they follow, or, where that one has no break (the file's last
// line), as the line before it: a CRLF section stays CRLF whatever the rest of the file uses.
std::string_view FimNovo(bool temLinha, const Linha& antes, bool temAnterior, const Linha& anterior) {
    if (temLinha && !antes.fim.empty()) return antes.fim;
    if (temLinha && temAnterior) return anterior.fim;
    return "\r\n";
}

// The file's bytes with the key set to the value (already as the line holds it): its line
// replaced where the key is there, else a line added after the last non-blank line of its
// section, or a new section with it at the end of the file. One pass, the rest copied whole.
std::string ComChave(std::string_view bytes, const std::string& secao, const std::string& chave,
                     const std::string& valor) {
    const Local loc = Procura(bytes, secao, chave);
    const char* base = bytes.data();
    auto ate = [&](const char* p) { return bytes.substr(0, static_cast<std::size_t>(p - base)); };
    auto desde = [&](const char* p) { return bytes.substr(static_cast<std::size_t>(p - base)); };
    std::string saida;
    saida.reserve(bytes.size() + secao.size() + chave.size() + valor.size() + 16);
    if (loc.chave) {
        std::string_view k, v;
        EhChave(loc.linhaChave.texto, k, v);
        const char* ini = loc.linhaChave.texto.data();
        saida.append(ate(ini));
        saida.append(k);
        saida.append("=");
        saida.append(valor);
        saida.append(desde(ini + loc.linhaChave.texto.size()));
        return saida;
    }
    if (loc.secao) {
        const Linha& l = loc.ultimaCheia;
        const std::string_view fim = FimNovo(true, l, loc.antesDaCheia, loc.anteCheia);
        const char* fimTexto = l.texto.data() + l.texto.size();
        saida.append(ate(fimTexto));
        saida.append(l.fim.empty() ? fim : l.fim);
        saida.append(chave + "=" + valor);
        saida.append(fim);
        saida.append(desde(fimTexto + l.fim.size()));
        return saida;
    }
    const std::string_view fim = FimNovo(loc.linhas > 0, loc.ultima, loc.linhas > 1, loc.penultima);
    saida.append(bytes);
    if (loc.linhas > 0 && loc.ultima.fim.empty()) saida.append(fim);
    saida.append("[" + secao + "]");
    saida.append(fim);
    saida.append(chave + "=" + valor);
    saida.append(fim);
    return saida;
}

// Writers of one file take turns: an exclusive advisory lock on a lock file beside it
// ("<name>.lock", or a short name made from the name's hash where that would be too long), held
// over the whole read-modify-rename. Waits at most about 10 s for another writer, then gives up
// ("Unable to write to %s"), so a stuck holder cannot hang the program. The lock file stays.
class Trava {
public:
    Trava(const std::string& destino, const std::string& caminho) {
        const std::filesystem::path alvo = sisarq::CaminhoFs(destino);
        std::string nome = sisarq::TextoDoCaminho(alvo.filename()) + ".lock";
        if (nome.size() > 255) nome = ".zavo-" + std::to_string(std::hash<std::string>()(nome)) + ".lock";
        const std::string trava = sisarq::TextoDoCaminho(alvo.parent_path() / sisarq::CaminhoFs(nome));
        if (sisarq::AbreTrava(trava, arq_) != 0) ErroGravar(caminho);
        for (int i = 0;; ++i) {
            const int e = sisarq::TravaExclusiva(arq_);
            if (e == 0) break;
            if ((e != EWOULDBLOCK && e != EINTR) || i >= 2000) {
                arq_.Fecha();
                ErroGravar(caminho);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Closing (arq_ going) releases the lock.
    Trava(const Trava&) = delete;
    Trava& operator=(const Trava&) = delete;

private:
    sisarq::TArq arq_;
};

// The file's text for reading keys: up to its first zero byte, so that a sparse file of
// gigabytes costs one block; keys past a zero read as their defaults. Writing refuses such a
// file (ConteudoParaGravar), so nothing past the zero is ever lost. Empty when unreadable.
std::string LeTexto(const std::string& caminho) {
    std::string bytes;
    if (!LeArquivoInteiro(caminho, bytes, false, true)) return {};
    if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
    return bytes;
}

}  // namespace

TArqIni::TArqIni(std::string caminho) : caminho_(std::move(caminho)) {}

namespace {

std::string ValorEm(std::string_view bytes, const std::string& secao, const std::string& chave,
                    const std::string& padrao) {
    const Local loc = Procura(bytes, secao, chave);
    if (!loc.chave) return padrao;
    std::string_view k, valor;
    EhChave(loc.linhaChave.texto, k, valor);
    valor = Apara(valor);
    if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"') valor = valor.substr(1, valor.size() - 2);
    if (valor.size() > kMaxTexto) valor = valor.substr(0, kMaxTexto);
    return std::string(valor);
}

}  // namespace

std::string TArqIni::ReadString(const std::string& secao, const std::string& chave, const std::string& padrao) const {
    return ValorEm(LeTexto(caminho_), secao, chave, padrao);
}

std::vector<std::string> TArqIni::ReadStrings(const std::string& secao, const std::vector<std::string>& chaves) const {
    const std::string bytes = LeTexto(caminho_);
    std::vector<std::string> valores;
    valores.reserve(chaves.size());
    for (const std::string& chave : chaves) valores.push_back(ValorEm(bytes, secao, chave, std::string()));
    return valores;
}

int TArqIni::ComoInteiro(const std::string& texto, int padrao) {
    int valor = 0;
    return ConverteInteiro(texto, valor) ? valor : padrao;
}

int TArqIni::ReadInteger(const std::string& secao, const std::string& chave, int padrao) const {
    return ComoInteiro(ReadString(secao, chave, std::string()), padrao);
}

bool TArqIni::ReadBool(const std::string& secao, const std::string& chave, bool padrao) const {
    return ReadInteger(secao, chave, padrao ? 1 : 0) != 0;
}

void TArqIni::WriteString(const std::string& secao, const std::string& chave, const std::string& valor) {
    WriteStrings(secao, {{chave, valor}});
}

void TArqIni::WriteStrings(const std::string& secao, const std::vector<std::pair<std::string, std::string>>& chaves) {
    const std::string destino = Destino(caminho_);
    const Trava trava(destino, caminho_);
    std::string bytes = ConteudoParaGravar(destino, caminho_);
    if (chaves.empty()) return;
    bytes = ComChave(bytes, secao, chaves.front().first, ValorGravado(chaves.front().second));
    if (chaves.size() > 1) {
        // The section is there now, with a key line in it; the other keys change only the text
        // from its header on, so the text before it is copied once, not once per key.
        const std::size_t h = InicioDaSecao(bytes, Apara(secao));
        std::string secaoEmDiante = bytes.substr(h);
        for (std::size_t k = 1; k < chaves.size(); ++k)
            secaoEmDiante = ComChave(secaoEmDiante, secao, chaves[k].first, ValorGravado(chaves[k].second));
        bytes.resize(h);
        bytes += secaoEmDiante;
    }
    if (SubArq(destino, bytes) != 0) ErroGravar(caminho_);
}

void TArqIni::WriteInteger(const std::string& secao, const std::string& chave, int valor) {
    WriteString(secao, chave, std::to_string(valor));
}

void TArqIni::WriteBool(const std::string& secao, const std::string& chave, bool valor) {
    WriteString(secao, chave, valor ? "1" : "0");
}

}  // namespace zavo
