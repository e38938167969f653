#include "SubArq.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/SisArq.h"

namespace zavo {

namespace {

std::atomic<TFalhaSubArq> falhaSubArq{nullptr};

int Falha(const char* etapa) {
    const TFalhaSubArq f = falhaSubArq.load();
    return f ? f(etapa) : 0;
}

int GravaTudo(const sisarq::TArq& arq, std::string_view bytes) {
    while (!bytes.empty()) {
        if (const int e = Falha("grava")) return e;
        const long n = sisarq::Grava(arq, bytes);
        if (n < 0) {
            if (n == -EINTR) continue;
            return static_cast<int>(-n);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

constexpr std::string_view kPrefixo = ".zavo-";
constexpr std::string_view kSufixo = ".tmp";

// The pid of "<pid>-<count>", or 0 when `resto` is not that.
int PidDe(std::string_view resto) {
    int pid = 0;
    const char* ini = resto.data();
    const char* fim = ini + resto.size();
    const auto [p, erro] = std::from_chars(ini, fim, pid);
    if (erro != std::errc() || p == ini || p + 1 >= fim || *p != '-' || pid <= 0) return 0;
    if (std::string_view(p + 1, static_cast<std::size_t>(fim - p - 1)).find_first_not_of("0123456789") !=
        std::string_view::npos)
        return 0;
    return pid;
}

// The pid that made a temporary file of SubArq's (".zavo-<pid>-<n>.tmp", or the former
// ".<base>.tmp<pid>-<n>" for this target), or 0 when the name is no such file.
int PidDoTemporario(std::string_view nome, std::string_view prefixoAntigo) {
    if (nome.size() > kPrefixo.size() + kSufixo.size() && nome.substr(0, kPrefixo.size()) == kPrefixo &&
        nome.substr(nome.size() - kSufixo.size()) == kSufixo)
        return PidDe(nome.substr(kPrefixo.size(), nome.size() - kPrefixo.size() - kSufixo.size()));
    if (nome.size() > prefixoAntigo.size() && nome.substr(0, prefixoAntigo.size()) == prefixoAntigo)
        return PidDe(nome.substr(prefixoAntigo.size()));
    return 0;
}

// Temporary files that writes killed before their rename left in the folder: removed once the
// process that made them is gone, so that they do not pile up.
void RemoveTemporariosAbandonados(const std::filesystem::path& pasta, const std::string& base) {
    const std::string prefixoAntigo = "." + base + ".tmp";
    std::error_code ec;
    std::filesystem::directory_iterator it(pasta.empty() ? std::filesystem::path(".") : pasta, ec);
    for (const std::filesystem::directory_iterator fim; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        const int pid = PidDoTemporario(nome, prefixoAntigo);
        if (pid <= 0 || pid == sisarq::IdDoProcesso() || !sisarq::ProcessoAcabou(pid)) continue;
        sisarq::Remove(it->path().string());
    }
}

}  // namespace

void DefineFalhaSubArq(TFalhaSubArq falha) {
    falhaSubArq.store(falha);
}

std::string AlvoDeLinks(const std::string& caminho) {
    std::filesystem::path p(caminho);
    for (int salto = 0; salto < 40; ++salto) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(p, ec)) break;
        const std::filesystem::path destino = std::filesystem::read_symlink(p, ec);
        if (ec) break;
        p = destino.is_absolute() ? destino : p.parent_path() / destino;
    }
    return p.string();
}

int SubArq(const std::string& destinoDado, std::string_view bytes) {
    // A link is followed: its target is what gets replaced.
    const std::string destino = AlvoDeLinks(destinoDado);
    const std::filesystem::path alvo(destino);
    const std::filesystem::path pasta = alvo.parent_path();
    const std::string base = alvo.filename().string();
    RemoveTemporariosAbandonados(pasta, base);
    sisarq::TInfo antigo;
    const bool existe = sisarq::InfoCaminho(destino, antigo) == 0;
    static std::atomic<unsigned> contador{0};
    sisarq::TArq arq;
    std::string temp;
    for (int tentativa = 0; tentativa < 100 && !arq.Aberto(); ++tentativa) {
        const std::string nome = std::string(kPrefixo) + std::to_string(sisarq::IdDoProcesso()) + "-" +
                                 std::to_string(++contador) + std::string(kSufixo);
        temp = (pasta / nome).string();
        if (const int e = Falha("cria")) return e;
        // 0666 lets the umask decide a new file's mode, as for any file the program creates.
        const int e = sisarq::CriaNovo(temp, true, arq);
        if (e != 0 && e != EEXIST) return e;
    }
    if (!arq.Aberto()) return EEXIST;
    int erro = GravaTudo(arq, bytes);
    if (erro == 0 && existe && ((erro = Falha("modo")) == 0)) erro = sisarq::DefineModo(arq, antigo.modo);
    if (erro == 0 && ((erro = Falha("fsync")) == 0)) erro = sisarq::Sincroniza(arq);
    if (const int e = arq.Fecha(); e != 0 && erro == 0) erro = e;
    if (erro == 0) erro = Falha("fecha");
    if (erro == 0 && ((erro = Falha("renomeia")) == 0)) erro = sisarq::Renomeia(temp, destino);
    if (erro != 0) {
        sisarq::Remove(temp);
        return erro;
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    sisarq::SincronizaPasta(pasta.string());
    return 0;
}

}  // namespace zavo
