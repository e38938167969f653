#include "base/SisArq.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zavo::sisarq {

struct TAcesso {
    static void Define(TArq& a, int fd) { a.fd_ = fd; }
    static int Fd(const TArq& a) { return a.fd_; }
};

namespace {

int Abre(TArq& arq, const std::string& caminho, int modo, unsigned permissoes = 0) {
    arq = TArq();
    const int fd = ::open(caminho.c_str(), modo | O_CLOEXEC | O_NOCTTY, static_cast<mode_t>(permissoes));
    if (fd < 0) return errno;
    TAcesso::Define(arq, fd);
    return 0;
}

void Preenche(const struct stat& st, TInfo& info) {
    if (S_ISREG(st.st_mode))
        info.tipo = TTipo::Regular;
    else if (S_ISDIR(st.st_mode))
        info.tipo = TTipo::Pasta;
    else if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))
        info.tipo = TTipo::Fluxo;
    else if (S_ISLNK(st.st_mode))
        info.tipo = TTipo::Link;
    else
        info.tipo = TTipo::Outro;
    info.tamanho = static_cast<std::uint64_t>(st.st_size);
    info.modo = static_cast<unsigned>(st.st_mode & 07777);
}

int Trava(const TArq& arq, int tipo) {
    return ::flock(TAcesso::Fd(arq), tipo | LOCK_NB) == 0 ? 0 : errno;
}

}  // namespace

TArq::~TArq() {
    Fecha();
}

TArq::TArq(TArq&& outro) noexcept : fd_(std::exchange(outro.fd_, -1)) {}

TArq& TArq::operator=(TArq&& outro) noexcept {
    if (this != &outro) {
        Fecha();
        fd_ = std::exchange(outro.fd_, -1);
    }
    return *this;
}

int TArq::Fecha() {
    if (fd_ < 0) return 0;
    return ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
}

int AbreLeitura(const std::string& caminho, TArq& arq) {
    return Abre(arq, caminho, O_RDONLY | O_NONBLOCK);
}

int AbreFluxo(const std::string& caminho, TArq& arq) {
    return Abre(arq, caminho, O_WRONLY | O_NONBLOCK);
}

int CriaNovo(const std::string& caminho, bool semLink, TArq& arq) {
    return Abre(arq, caminho, O_WRONLY | O_CREAT | O_EXCL | (semLink ? O_NOFOLLOW : 0), 0666);
}

int AbreTrava(const std::string& caminho, TArq& arq) {
    return Abre(arq, caminho, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0666);
}

int Info(const TArq& arq, TInfo& info) {
    struct stat st {};
    if (::fstat(TAcesso::Fd(arq), &st) != 0) return errno;
    Preenche(st, info);
    return 0;
}

int InfoCaminho(const std::string& caminho, TInfo& info) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) != 0) return errno;
    Preenche(st, info);
    return 0;
}

int InfoDoNome(const std::string& caminho, TInfo& info) {
    struct stat st {};
    if (::lstat(caminho.c_str(), &st) != 0) return errno;
    Preenche(st, info);
    return 0;
}

bool PodeGravar(const std::string& caminho) {
    return ::access(caminho.c_str(), W_OK) == 0;
}

int TravaCompartilhada(const TArq& arq) {
    return Trava(arq, LOCK_SH);
}

int TravaExclusiva(const TArq& arq) {
    return Trava(arq, LOCK_EX);
}

long Le(const TArq& arq, char* p, std::size_t n) {
    const ssize_t r = ::read(TAcesso::Fd(arq), p, n);
    return r < 0 ? -errno : static_cast<long>(r);
}

long Grava(const TArq& arq, std::string_view bytes) {
    const ssize_t r = ::write(TAcesso::Fd(arq), bytes.data(), bytes.size());
    return r < 0 ? -errno : static_cast<long>(r);
}

int Bloqueante(const TArq& arq) {
    const int fd = TAcesso::Fd(arq);
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? 0 : errno;
}

int DefineModo(const TArq& arq, unsigned modo) {
    return ::fchmod(TAcesso::Fd(arq), static_cast<mode_t>(modo)) == 0 ? 0 : errno;
}

int Sincroniza(const TArq& arq) {
    return ::fsync(TAcesso::Fd(arq)) == 0 ? 0 : errno;
}

void SincronizaPasta(const std::string& pasta) {
    const int fd = ::open(pasta.empty() ? "." : pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

int Renomeia(const std::string& de, const std::string& para) {
    return ::rename(de.c_str(), para.c_str()) == 0 ? 0 : errno;
}

int Remove(const std::string& caminho) {
    return ::unlink(caminho.c_str()) == 0 ? 0 : errno;
}

int Liga(const std::string& de, const std::string& para) {
    return ::link(de.c_str(), para.c_str()) == 0 ? 0 : errno;
}

std::string PastaDoUsuario() {
    const passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "";
}

int IdDoProcesso() {
    return static_cast<int>(::getpid());
}

bool ProcessoAcabou(int pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace zavo::sisarq
