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
        const std::string nome = sisarq::TextoDoCaminho(it->path().filename());
        const int pid = PidDoTemporario(nome, prefixoAntigo);
        if (pid <= 0 || pid == sisarq::IdDoProcesso() || !sisarq::ProcessoAcabou(pid)) continue;
        sisarq::Remove(sisarq::TextoDoCaminho(it->path()));
    }
}

}  // namespace

void DefineFalhaSubArq(TFalhaSubArq falha) {
    falhaSubArq.store(falha);
}

std::string AlvoDeLinks(const std::string& caminho) {
    std::filesystem::path p = sisarq::CaminhoFs(caminho);
    for (int salto = 0; salto < 40; ++salto) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(p, ec)) break;
        const std::filesystem::path destino = std::filesystem::read_symlink(p, ec);
        if (ec) break;
        p = destino.is_absolute() ? destino : p.parent_path() / destino;
    }
    return sisarq::TextoDoCaminho(p);
}

namespace {

// A new temporary file in the folder, opened for writing; its path in `temp`.
int CriaTemporario(const std::filesystem::path& pasta, sisarq::TArq& arq, std::string& temp) {
    static std::atomic<unsigned> contador{0};
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const std::string nome = std::string(kPrefixo) + std::to_string(sisarq::IdDoProcesso()) + "-" +
                                 std::to_string(++contador) + std::string(kSufixo);
        temp = sisarq::TextoDoCaminho(pasta / nome);
        if (const int e = Falha("cria")) return e;
        // 0666 lets the umask decide a new file's mode, as for any file the program creates.
        const int e = sisarq::CriaNovo(temp, true, arq);
        if (e == 0) return 0;
        if (e != EEXIST) return e;
    }
    return EEXIST;
}

// The bytes in a new temporary file of the folder, on the disk and closed, with the mode given
// (else the umask's); its path in `temp`. On failure nothing is left.
int GravaTemporario(const std::filesystem::path& pasta, std::string_view bytes, const unsigned* modo,
                    std::string& temp) {
    sisarq::TArq arq;
    if (const int e = CriaTemporario(pasta, arq, temp)) return e;
    int erro = GravaTudo(arq, bytes);
    if (erro == 0 && modo && ((erro = Falha("modo")) == 0)) erro = sisarq::DefineModo(arq, *modo);
    if (erro == 0 && ((erro = Falha("fsync")) == 0)) erro = sisarq::Sincroniza(arq);
    if (const int e = arq.Fecha(); e != 0 && erro == 0) erro = e;
    if (erro == 0) erro = Falha("fecha");
    if (erro != 0) sisarq::Remove(temp);
    return erro;
}

// A second name in the folder for the file as it stands now, to put it back with one rename: a
// hard link, or a copy where the file system has none.
int GuardaAntigo(const std::filesystem::path& pasta, const std::string& arquivo, unsigned modo, std::string& guarda) {
    if (const int e = Falha("guarda")) return e;
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        sisarq::TArq arq;
        if (const int e = CriaTemporario(pasta, arq, guarda)) return e;
        arq.Fecha();
        sisarq::Remove(guarda);  // the name is ours now; the link takes it
        const int e = sisarq::Liga(arquivo, guarda);
        if (e == 0) return 0;
        if (e != EEXIST) break;
    }
    sisarq::TArq arq;
    if (const int e = sisarq::AbreLeitura(arquivo, arq)) return e;
    std::string bytes;
    char bloco[1 << 16];
    for (;;) {
        const long n = sisarq::Le(arq, bloco, sizeof bloco);
        if (n == -EINTR) continue;
        if (n < 0) return static_cast<int>(-n);
        if (n == 0) break;
        bytes.append(bloco, static_cast<std::size_t>(n));
    }
    return GravaTemporario(pasta, bytes, &modo, guarda);
}

}  // namespace

int SubArq(const std::string& destinoDado, std::string_view bytes) {
    // A link is followed: its target is what gets replaced.
    const std::string destino = AlvoDeLinks(destinoDado);
    const std::filesystem::path alvo = sisarq::CaminhoFs(destino);
    const std::filesystem::path pasta = alvo.parent_path();
    RemoveTemporariosAbandonados(pasta, sisarq::TextoDoCaminho(alvo.filename()));
    sisarq::TInfo antigo;
    const bool existe = sisarq::InfoCaminho(destino, antigo) == 0;
    std::string temp;
    if (const int e = GravaTemporario(pasta, bytes, existe ? &antigo.modo : nullptr, temp)) return e;
    int erro = Falha("renomeia");
    if (erro == 0) erro = sisarq::Renomeia(temp, destino);
    if (erro != 0) {
        sisarq::Remove(temp);
        return erro;
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    sisarq::SincronizaPasta(sisarq::TextoDoCaminho(pasta));
    return 0;
}

int GravaNovo(const std::string& caminho, std::string_view bytes) {
    sisarq::TArq arq;
    if (const int e = sisarq::CriaNovo(caminho, false, arq)) return e;
    int erro = GravaTudo(arq, bytes);
    if (erro == 0) erro = sisarq::Sincroniza(arq);
    if (const int e = arq.Fecha(); e != 0 && erro == 0) erro = e;
    if (erro != 0) sisarq::Remove(caminho);
    return erro;
}

int SubArqJuntos(const std::string& pastaDada, const std::vector<TArquivoNovo>& arquivos, std::size_t* qual) {
    const std::filesystem::path pasta = sisarq::CaminhoFs(pastaDada.empty() ? "." : pastaDada);
    struct TPasso {
        std::string destino, temp, guarda;
        bool existia = false;
        unsigned modo = 0;
    };
    std::vector<TPasso> passos(arquivos.size());
    for (std::size_t i = 0; i < arquivos.size(); ++i) {
        TPasso& p = passos[i];
        p.destino = sisarq::TextoDoCaminho(pasta / sisarq::CaminhoFs(arquivos[i].nome));
        sisarq::TInfo info;
        const int e = sisarq::InfoDoNome(p.destino, info);
        if (e != 0 && e != ENOENT) {
            if (qual) *qual = i;
            return e;
        }
        if (e == 0 && info.tipo != sisarq::TTipo::Regular) {
            if (qual) *qual = i;
            return info.tipo == sisarq::TTipo::Link ? ELOOP : info.tipo == sisarq::TTipo::Pasta ? EISDIR : EINVAL;
        }
        p.existia = e == 0;
        p.modo = info.modo;
        RemoveTemporariosAbandonados(pasta, arquivos[i].nome);
    }
    const auto limpa = [&] {
        for (TPasso& p : passos) {
            if (!p.temp.empty()) sisarq::Remove(p.temp);
            if (!p.guarda.empty()) sisarq::Remove(p.guarda);
        }
    };
    int erro = 0;
    for (std::size_t i = 0; i < arquivos.size() && erro == 0; ++i) {
        TPasso& p = passos[i];
        erro = GravaTemporario(pasta, arquivos[i].bytes, p.existia ? &p.modo : nullptr, p.temp);
        if (erro != 0) p.temp.clear();
    }
    // The old files that a later failure would have to put back: all but the last one renamed.
    for (std::size_t i = 0; i + 1 < arquivos.size() && erro == 0; ++i) {
        TPasso& p = passos[i];
        if (!p.existia) continue;
        erro = GuardaAntigo(pasta, p.destino, p.modo, p.guarda);
        if (erro != 0) p.guarda.clear();
    }
    std::size_t feitos = 0;
    for (; feitos < arquivos.size() && erro == 0; ++feitos) {
        TPasso& p = passos[feitos];
        if ((erro = Falha("renomeia")) == 0) erro = sisarq::Renomeia(p.temp, p.destino);
        if (erro != 0) break;
        p.temp.clear();
    }
    if (erro != 0) {
        // Those already in place go back to what they were: one rename each, or removed.
        for (std::size_t i = 0; i < feitos; ++i) {
            TPasso& p = passos[i];
            if (!p.existia)
                sisarq::Remove(p.destino);
            else if (sisarq::Renomeia(p.guarda, p.destino) == 0)
                p.guarda.clear();
        }
        limpa();
        return erro;
    }
    limpa();
    sisarq::SincronizaPasta(sisarq::TextoDoCaminho(pasta));
    return 0;
}

}  // namespace zavo
