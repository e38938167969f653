#include "SubArq.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace zavo {

namespace {

int GravaTudo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Temporary files that writes killed before their rename left beside the file: removed once the
// process that made them is gone, so that they do not pile up.
void RemoveTemporariosAbandonados(const std::filesystem::path& pasta, const std::string& base) {
    const std::string prefixo = "." + base + ".tmp";
    std::error_code ec;
    std::filesystem::directory_iterator it(pasta.empty() ? std::filesystem::path(".") : pasta, ec);
    for (const std::filesystem::directory_iterator fim; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        if (nome.size() <= prefixo.size() || nome.compare(0, prefixo.size(), prefixo) != 0) continue;
        // The rest is "<pid>-<count>".
        const char* ini = nome.data() + prefixo.size();
        const char* fimNome = nome.data() + nome.size();
        int pid = 0;
        const auto [p, erro] = std::from_chars(ini, fimNome, pid);
        if (erro != std::errc() || p == ini || p + 1 >= fimNome || *p != '-' || pid <= 0) continue;
        if (std::string_view(p + 1, static_cast<std::size_t>(fimNome - p - 1)).find_first_not_of("0123456789") !=
            std::string_view::npos)
            continue;
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        ::unlink(it->path().c_str());
    }
}

}  // namespace

int SubArq(const std::string& destino, std::string_view bytes) {
    const std::filesystem::path alvo(destino);
    const std::filesystem::path pasta = alvo.parent_path();
    const std::string base = alvo.filename().string();
    RemoveTemporariosAbandonados(pasta, base);
    struct stat antigo {};
    const bool existe = ::stat(destino.c_str(), &antigo) == 0;
    static std::atomic<unsigned> contador{0};
    int fd = -1;
    std::string temp;
    for (int tentativa = 0; tentativa < 100 && fd < 0; ++tentativa) {
        temp = (pasta / ("." + base + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++contador))).string();
        // 0666 lets the umask decide a new file's mode, as for any file the program creates.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    int erro = GravaTudo(fd, bytes);
    if (erro == 0 && existe && ::fchmod(fd, antigo.st_mode & 07777) != 0) erro = errno;
    if (erro == 0 && ::fsync(fd) != 0) erro = errno;
    if (::close(fd) != 0 && erro == 0) erro = errno;
    if (erro == 0 && ::rename(temp.c_str(), destino.c_str()) != 0) erro = errno;
    if (erro != 0) {
        ::unlink(temp.c_str());
        return erro;
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    const int fdPasta = ::open(pasta.empty() ? "." : pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdPasta >= 0) {
        (void)::fsync(fdPasta);
        ::close(fdPasta);
    }
    return 0;
}

}  // namespace zavo
