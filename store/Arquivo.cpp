#include "Arquivo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zavo {

namespace {

// Closes a descriptor on every way out.
struct Descritor {
    int fd;
    ~Descritor() {
        if (fd >= 0) ::close(fd);
    }
};

bool Le(const std::string& caminho, std::string& bytes, bool compartilhada) {
    Descritor d{::open(caminho.c_str(), O_RDONLY | O_CLOEXEC)};
    if (d.fd < 0) return false;
    struct stat st {};
    if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (compartilhada && ::flock(d.fd, LOCK_SH | LOCK_NB) != 0) return false;

    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t lidos = 0;
    char extra[4096];
    for (;;) {
        // Past the size seen, read through a small buffer: the file may have grown meanwhile.
        const bool cabe = lidos < bytes.size();
        const ssize_t n =
            cabe ? ::read(d.fd, bytes.data() + lidos, bytes.size() - lidos) : ::read(d.fd, extra, sizeof extra);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        if (!cabe) bytes.append(extra, static_cast<std::size_t>(n));
        lidos += static_cast<std::size_t>(n);
    }
    bytes.resize(lidos);
    return true;
}

}  // namespace

bool LeArquivoInteiro(const std::string& caminho, std::string& bytes, bool compartilhada) {
    bytes.clear();
    if (Le(caminho, bytes, compartilhada)) return true;
    bytes.clear();
    return false;
}

}  // namespace zavo
