#include "Arquivo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zavo {

namespace {

// Closes a descriptor on every way out.
struct Descritor {
    int fd;
    ~Descritor() {
        if (fd >= 0) ::close(fd);
    }
};

// Blocks a file is read in: a zero byte is looked for in each as it arrives.
constexpr std::size_t kBloco = 1 << 20;
// A file's size is trusted for the first allocation up to this much (a sparse file may claim
// gigabytes before its first zero byte).
constexpr std::size_t kReservaMax = 64u << 20;

bool Le(const std::string& caminho, std::string& bytes, bool compartilhada, bool ateZero) {
    // O_NONBLOCK: opening a FIFO without a writer (or a device) must not wait; it is refused below.
    Descritor d{::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (d.fd < 0) return false;
    struct stat st {};
    if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (compartilhada && ::flock(d.fd, LOCK_SH | LOCK_NB) != 0) return false;

    // The size seen is reserved (up to a bound) and read into a block at a time; past it, reads
    // go through a small buffer, so a file of the size seen costs no second allocation.
    const auto tamanho = static_cast<std::size_t>(st.st_size);
    bytes.reserve(std::min(tamanho, kReservaMax));
    std::size_t lidos = 0;
    char extra[4096];
    for (;;) {
        const bool cabe = lidos < bytes.capacity();
        if (cabe) bytes.resize(std::min(bytes.capacity(), lidos + kBloco));
        const ssize_t n = cabe ? ::read(d.fd, bytes.data() + lidos, bytes.size() - lidos)
                               : ::read(d.fd, extra, sizeof extra);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        if (!cabe) {
            bytes.resize(lidos);
            bytes.append(extra, static_cast<std::size_t>(n));
        }
        const void* zero = !ateZero ? nullptr : std::memchr(bytes.data() + lidos, 0, static_cast<std::size_t>(n));
        if (zero) {
            // The text ends at its first zero byte: keep it (readers report where it stands) and
            // read no further.
            lidos = static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.data()) + 1;
            break;
        }
        lidos += static_cast<std::size_t>(n);
    }
    bytes.resize(lidos);
    return true;
}

}  // namespace

bool LeArquivoInteiro(const std::string& caminho, std::string& bytes, bool compartilhada, bool ateZero) {
    bytes.clear();
    if (Le(caminho, bytes, compartilhada, ateZero)) return true;
    bytes.clear();
    return false;
}

}  // namespace zavo
