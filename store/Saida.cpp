#include "Saida.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "SubArq.h"

namespace zavo {

namespace {

// Into an existing FIFO or character device, as a stream. Opened without blocking (a FIFO with no
// reader fails at once with ENXIO), then written with blocking writes. `outro` is set when, once
// open, it turns out to be something else.
std::string GravaNoFluxo(const std::string& caminho, std::string_view bytes, bool& outro) {
    outro = false;
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENXIO ? "FIFO sem leitor" : std::strerror(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
        ::close(fd);
        outro = true;
        return {};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int erro = 0;
    while (!bytes.empty() && erro == 0) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno != EINTR) erro = errno;
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::close(fd) != 0 && erro == 0) erro = errno;
    return erro != 0 ? std::strerror(erro) : std::string();
}

}  // namespace

std::string GravaSaida(const std::string& caminho, std::string_view bytes) {
    struct stat st {};
    // stat follows links: a link to a FIFO is written into, a link to a file has its target
    // replaced (SubArq follows it).
    if (::stat(caminho.c_str(), &st) != 0) {
        if (errno == ELOOP) return std::strerror(ELOOP);
    } else if (!S_ISREG(st.st_mode)) {
        if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
            bool outro = false;
            std::string motivo = GravaNoFluxo(caminho, bytes, outro);
            if (!outro) return motivo;
        }
        return S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "não é um arquivo comum";
    }
    if (const int erro = SubArq(caminho, bytes)) return std::strerror(erro);
    return {};
}

}  // namespace zavo
