#include "Saida.h"

#include <cerrno>
#include <cstring>

#include "SubArq.h"
#include "base/SisArq.h"

namespace zavo {

namespace {

// Into an existing FIFO or character device, as a stream. Opened without blocking (a FIFO with no
// reader fails at once with ENXIO), then written with blocking writes. `outro` is set when, once
// open, it turns out to be something else.
std::string GravaNoFluxo(const std::string& caminho, std::string_view bytes, bool& outro) {
    outro = false;
    sisarq::TArq arq;
    if (const int e = sisarq::AbreFluxo(caminho, arq)) return e == ENXIO ? "FIFO sem leitor" : std::strerror(e);
    sisarq::TInfo info;
    if (sisarq::Info(arq, info) != 0 || info.tipo != sisarq::TTipo::Fluxo) {
        outro = true;
        return {};
    }
    sisarq::Bloqueante(arq);
    int erro = 0;
    while (!bytes.empty() && erro == 0) {
        const long n = sisarq::Grava(arq, bytes);
        if (n < 0) {
            if (n != -EINTR) erro = static_cast<int>(-n);
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (const int e = arq.Fecha(); e != 0 && erro == 0) erro = e;
    return erro != 0 ? std::strerror(erro) : std::string();
}

}  // namespace

std::string GravaSaida(const std::string& caminho, std::string_view bytes) {
    sisarq::TInfo info;
    // Links are followed: a link to a FIFO is written into, a link to a file has its target
    // replaced (SubArq follows it).
    if (const int e = sisarq::InfoCaminho(caminho, info)) {
        if (e == ELOOP) return std::strerror(ELOOP);
    } else if (info.tipo != sisarq::TTipo::Regular) {
        if (info.tipo == sisarq::TTipo::Fluxo) {
            bool outro = false;
            std::string motivo = GravaNoFluxo(caminho, bytes, outro);
            if (!outro) return motivo;
        }
        return info.tipo == sisarq::TTipo::Pasta ? std::strerror(EISDIR) : "não é um arquivo comum";
    }
    if (const int erro = SubArq(caminho, bytes)) return std::strerror(erro);
    return {};
}

}  // namespace zavo
