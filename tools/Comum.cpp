#include "Comum.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "CodPag.h"
#include "DBUnit.h"

namespace zavo {

namespace fs = std::filesystem;

std::string JuntaCaminho(const std::string& pasta, const std::string& nome) {
    if (pasta.empty() || pasta.back() == '/') return pasta + nome;
    return pasta + "/" + nome;
}

namespace {

std::string Falha(const std::string& caminho, int erro) {
    return "não foi possível gravar " + caminho + ": " + std::strerror(erro);
}

// The mode a new file gets (what the umask leaves of 0666), or the target's own when it exists.
mode_t ModoPara(const std::string& caminho) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

}  // namespace

void GravaArquivo(const std::string& caminho, std::string_view bytes) {
    std::string temp = caminho + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw EFerramenta(Falha(caminho, errno));
    int erro = 0;
    if (::fchmod(fd, ModoPara(caminho)) != 0) erro = errno;
    const char* p = bytes.data();
    std::size_t resta = bytes.size();
    while (erro == 0 && resta > 0) {
        const ssize_t n = ::write(fd, p, resta);
        if (n < 0) {
            if (errno == EINTR) continue;
            erro = errno;
            break;
        }
        p += n;
        resta -= static_cast<std::size_t>(n);
    }
    if (erro == 0 && ::fsync(fd) != 0) erro = errno;
    if (::close(fd) != 0 && erro == 0) erro = errno;
    if (erro == 0 && std::rename(temp.c_str(), caminho.c_str()) != 0) erro = errno;
    if (erro != 0) {
        ::unlink(temp.c_str());
        throw EFerramenta(Falha(caminho, erro));
    }
}

bool MesmoArquivo(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

void ExigePasta(const std::string& pasta) {
    std::error_code ec;
    if (!fs::is_directory(pasta, ec)) throw EFerramenta("pasta não encontrada: " + pasta);
    for (const char* nome : {kArqIng, kArqGru}) {
        const std::string c = JuntaCaminho(pasta, nome);
        if (!fs::is_regular_file(c, ec)) throw EFerramenta("arquivo não encontrado: " + c);
    }
}

TTabelas CarregaPasta(const std::string& pasta) {
    ExigePasta(pasta);
    TTabelas t;
    CarIng(JuntaCaminho(pasta, kArqIng), t.LisIng, t.ChaIng, nullptr);
    CarGru(JuntaCaminho(pasta, kArqGru), t.LisGru, t.ChaGru);
    return t;
}

void EscreveUtf8(std::ostream& saida, std::string_view cp1252) { saida << Cp1252ParaUtf8(cp1252); }

}  // namespace zavo
