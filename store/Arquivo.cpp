#include "Arquivo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "base/SisArq.h"

namespace zavo {

namespace {

// Blocks a file is read in: a zero byte is looked for in each as it arrives.
constexpr std::size_t kBloco = std::size_t{4} << 20;

bool Le(const std::string& caminho, TMemoria& bytes, bool compartilhada, bool ateZero) {
    // Opening a FIFO without a writer (or a device) must not wait; it is refused below.
    sisarq::TArq arq;
    if (sisarq::AbreLeitura(caminho, arq) != 0) return false;
    sisarq::TInfo info;
    if (sisarq::Info(arq, info) != 0 || info.tipo != sisarq::TTipo::Regular) return false;
    if (compartilhada && sisarq::TravaCompartilhada(arq) != 0) return false;

    // Room for the size seen (and a byte more, to see the end without growing). Only the pages
    // read into are ever touched, so a sparse file claiming gigabytes before its first zero byte
    // costs one block. A file that grows meanwhile is read to its new end.
    const auto tamanho = static_cast<std::size_t>(info.tamanho) + 1;
    try {
        bytes = TMemoria(tamanho);
    } catch (const std::bad_alloc&) {
        // Address space refused for what the file claims: start smaller and grow as it reads.
        bytes = TMemoria(std::min(tamanho, kBloco));
    }
    std::size_t lidos = 0;
    for (;;) {
        if (lidos == bytes.capacity()) bytes.Reserva(bytes.capacity() * 2);
        const std::size_t quer = std::min(kBloco, bytes.capacity() - lidos);
        const long n = sisarq::Le(arq, bytes.data() + lidos, quer);
        if (n < 0) {
            if (n == -EINTR) continue;
            return false;
        }
        if (n == 0) break;
        const void* zero = !ateZero ? nullptr : std::memchr(bytes.data() + lidos, 0, static_cast<std::size_t>(n));
        if (zero) {
            // The text ends at its first zero byte: keep it (readers report where it stands) and
            // read no further.
            lidos = static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.data()) + 1;
            break;
        }
        lidos += static_cast<std::size_t>(n);
    }
    bytes.DefineTamanho(lidos);
    return true;
}

}  // namespace

bool LeArquivoGrande(const std::string& caminho, TMemoria& bytes, bool compartilhada, bool ateZero) {
    if (Le(caminho, bytes, compartilhada, ateZero)) return true;
    bytes = TMemoria();
    return false;
}

bool LeArquivoInteiro(const std::string& caminho, std::string& bytes, bool compartilhada, bool ateZero) {
    bytes.clear();
    TMemoria m;
    if (!LeArquivoGrande(caminho, m, compartilhada, ateZero)) return false;
    bytes.assign(m.data(), m.size());
    return true;
}

std::string ComBarra(std::string pasta) {
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    return pasta;
}

std::string JuntaCaminho(const std::string& pasta, const std::string& nome) {
    return ComBarra(pasta) + nome;
}

}  // namespace zavo
