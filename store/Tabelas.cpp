/*
 * Finds the food-table folders a run can open and remembers the user's last choice in the settings
 * file. A folder counts as a table when it holds a regular "ArqIng.dad" file. TabelasDisponiveis
 * lists the shipped "Dados/" folder, then the data folders under "Tabelas", then the user's own,
 * each named through FonteDe. PastaNormal reduces any spelling of a folder to one path, which
 * SecaoCfgLista compares with the default folder and hashes into a settings section of its own.
 * PastaInicial chooses between the command line and the remembered folder.
 */
#include "Tabelas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "CfgUnit.h"
#include "DBUnit.h"
#include "Fonte.h"
#include "IniUnit.h"
#include "base/SisArq.h"

namespace zavo {

namespace fs = std::filesystem;

namespace {

const std::string kSecaoTabela = "Tabela";
const std::string kChaveTabela = "PasDad";

std::string ComBarra(std::string pasta) {
    // Appends the separator only when it is missing, so "a" and "a/" both give "a/".
    if (pasta.empty() || pasta.back() != '/') pasta += '/';
    return pasta;
}

// The data folders directly under `pai`, in the order of their names.
std::vector<std::string> PastasDeDados(const std::string& pai) {
    std::vector<std::string> pastas;
    std::error_code ec;
    fs::directory_iterator it(sisarq::CaminhoFs(pai), ec), fim;
    // Any error while opening or advancing ends the scan quietly: an unreadable folder yields an
    // empty list, and entries already read are kept.
    for (; !ec && it != fim; it.increment(ec)) {
        const std::string p = sisarq::TextoDoCaminho(it->path());
        if (it->is_directory(ec) && EPastaDeDados(p)) pastas.push_back(ComBarra(p));
    }
    // A byte-wise sort of the full paths, so it is case-sensitive: "Z..." comes before "a...".
    std::sort(pastas.begin(), pastas.end());
    return pastas;
}

void Acrescenta(std::vector<TTabelaDisponivel>& tabelas, const std::string& pasta, bool propria) {
    TTabelaDisponivel t;
    t.Nome = FonteDe(pasta).Nome;
    t.Pasta = pasta;
    t.Propria = propria;
    tabelas.push_back(std::move(t));
}

// FNV-1a, 64 bits: a digest that stays the same from run to run and machine to machine.
std::uint64_t Digesto(const std::string& bytes) {
    // The standard FNV-1a 64-bit offset basis and prime.
    std::uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

}  // namespace

bool EPastaDeDados(const std::string& pasta) {
    std::error_code ec;
    return !pasta.empty() && fs::is_regular_file(sisarq::CaminhoFs(ComBarra(pasta) + "ArqIng.dad"), ec);
}

std::string PastaNormal(const std::string& pasta) {
    std::error_code ec;
    fs::path p = fs::absolute(sisarq::CaminhoFs(pasta), ec);
    // When absolute() fails, the path is used as given; a failing weakly_canonical likewise falls
    // back to that path.
    if (ec) p = sisarq::CaminhoFs(pasta);
    const fs::path canonica = fs::weakly_canonical(p, ec);
    const fs::path normal = (ec ? p : canonica).lexically_normal();
    std::string s = sisarq::TextoDoCaminho(normal);
    // The root keeps its separator ("/", "C:/").
    const std::size_t raiz = std::max<std::size_t>(1, sisarq::TextoDoCaminho(normal.root_path()).size());
    while (s.size() > raiz && s.back() == '/') s.pop_back();
    return s;
}

std::string PastaTabelasUsuario() {
#if defined(_WIN32)
    return sisarq::PastaAplicacoes(true) + "Tabela ZAVO/tabelas/";
#else
    return PastaXdg("XDG_DATA_HOME", ".local/share") + "tabela-zavo/tabelas/";
#endif
}

std::vector<TTabelaDisponivel> TabelasDisponiveis(const std::string& PasPro, const std::string& pastaUsuario) {
    std::vector<TTabelaDisponivel> tabelas;
    // "Dados/" comes first even when it holds no "ArqIng.dad".
    Acrescenta(tabelas, PasPro + "Dados/", false);
    for (const std::string& p : PastasDeDados(PasPro + "Tabelas")) Acrescenta(tabelas, p, false);
    if (!pastaUsuario.empty())
        for (const std::string& p : PastasDeDados(pastaUsuario)) Acrescenta(tabelas, p, true);
    return tabelas;
}

std::string SecaoCfgLista(const std::string& pasta, const std::string& pastaPadrao) {
    const std::string normal = PastaNormal(pasta);
    // An empty folder also maps to the shared section, whatever the default folder is.
    if (pasta.empty() || normal == PastaNormal(pastaPadrao)) return kSecaoLista;
    // The name for a person reading the file; the digest (lower-case hex) keeps folders apart,
    // also two whose names differ only in case.
    std::string nome = NomeDaPasta(normal).substr(0, 40);
    for (char& c : nome) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || c == '[' || c == ']' || c == '=' || c == ';') c = '_';
    }
    char digesto[17];
    // 17 bytes hold 16 zero-padded hex digits plus the terminator.
    std::snprintf(digesto, sizeof digesto, "%016llx", static_cast<unsigned long long>(Digesto(normal)));
    return kSecaoLista + " - " + nome + " - " + digesto;
}

std::string LeTabelaLembrada(const std::string& caminhoCfg) {
    return TArqIni(caminhoCfg).ReadString(kSecaoTabela, kChaveTabela, std::string());
}

void LembraTabela(const std::string& caminhoCfg, const std::string& pasta) {
    // A line break would end the value early: such a folder is not remembered.
    if (pasta.find_first_of("\r\n") != std::string::npos) return;
    TArqIni(caminhoCfg).WriteString(kSecaoTabela, kChaveTabela, ComBarra(pasta));
}

std::string PastaInicial(const std::string& doComando, const std::string& lembrada) {
    if (!doComando.empty()) return doComando;
    // A folder from the command line is taken unchecked; a remembered one only while it still
    // holds "ArqIng.dad".
    if (!lembrada.empty() && EPastaDeDados(lembrada)) return lembrada;
    return {};
}

}  // namespace zavo
