#include "base/SisArq.h"

#if defined(_WIN32)
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace zavo::sisarq {

#if defined(_WIN32)
struct TAcesso {
    static void Define(TArq& a, HANDLE h) { a.fd_ = reinterpret_cast<std::intptr_t>(h); }
    static HANDLE H(const TArq& a) { return reinterpret_cast<HANDLE>(a.fd_); }
};

namespace {

// Windows' errors as the callers know them from POSIX.
int ErroDe(DWORD erro) {
    switch (erro) {
        case ERROR_SUCCESS:
            return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_NO_UNICODE_TRANSLATION:
            return ENOENT;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_ACCESS_DENIED:
        case ERROR_NETWORK_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_CANNOT_MAKE:
        case ERROR_PRIVILEGE_NOT_HELD:
            return EACCES;
        // Another holds the file in a way that excludes ours (a writer, a lock): as a lock held.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_IO_PENDING:
            return EWOULDBLOCK;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        case ERROR_PIPE_BUSY:
            return EBUSY;
        case ERROR_INVALID_PARAMETER:
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
            return EINVAL;
        default:
            return EIO;
    }
}

int UltimoErro() {
    return ErroDe(::GetLastError());
}

// The path for the system's calls: ENOENT for an empty one, or one that is no UTF-8 (no file on
// Windows has such a name).
int Largo(const std::string& caminho, std::wstring& largo) {
    bool ok = true;
    largo = Utf16(caminho, &ok);
    return ok && !largo.empty() ? 0 : ENOENT;
}

// Handles are never inherited by child processes (no security attributes): closed on exec.
int Abre(TArq& arq, const std::string& caminho, DWORD acesso, DWORD partilha, DWORD criacao, DWORD opcoes) {
    arq = TArq();
    std::wstring largo;
    if (const int e = Largo(caminho, largo)) return e;
    const HANDLE h = ::CreateFileW(largo.c_str(), acesso, partilha, nullptr, criacao, opcoes, nullptr);
    if (h == INVALID_HANDLE_VALUE) return UltimoErro();
    TAcesso::Define(arq, h);
    return 0;
}

constexpr DWORD kPartilhaTudo = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A reparse point that makes the name another's: a symbolic link or a junction. Other reparse
// points (deduplicated or cloud files) are files of their own.
bool EReparseDeLink(HANDLE h) {
    FILE_ATTRIBUTE_TAG_INFO marca{};
    if (!::GetFileInformationByHandleEx(h, FileAttributeTagInfo, &marca, sizeof marca)) return true;
    return marca.ReparseTag == IO_REPARSE_TAG_SYMLINK || marca.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT;
}

// `doNome`: the handle was opened on the name itself (FILE_FLAG_OPEN_REPARSE_POINT).
int Preenche(HANDLE h, bool doNome, TInfo& info) {
    const DWORD tipo = ::GetFileType(h);
    if (tipo == FILE_TYPE_CHAR || tipo == FILE_TYPE_PIPE) {
        info = {TTipo::Fluxo, 0, 0666};
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION bi{};
    if (!::GetFileInformationByHandle(h, &bi)) return UltimoErro();
    const DWORD a = bi.dwFileAttributes;
    if (doNome && (a & FILE_ATTRIBUTE_REPARSE_POINT) && EReparseDeLink(h))
        info.tipo = TTipo::Link;
    else if (a & FILE_ATTRIBUTE_DIRECTORY)
        info.tipo = TTipo::Pasta;
    else
        info.tipo = TTipo::Regular;
    info.tamanho = (std::uint64_t{bi.nFileSizeHigh} << 32) | bi.nFileSizeLow;
    // No permission bits: the read-only attribute, for everyone, as the C runtime's stat shows it.
    info.modo = (a & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    if (info.tipo == TTipo::Pasta) info.modo |= 0111;
    return 0;
}

// A file opened on its name: refused (ELOOP, as O_NOFOLLOW) when that name is a link.
int SemLink(TArq& arq) {
    TInfo info;
    if (const int e = Preenche(TAcesso::H(arq), true, info)) {
        arq = TArq();
        return e;
    }
    if (info.tipo != TTipo::Link) return 0;
    arq = TArq();
    return ELOOP;
}

int InfoDe(const std::string& caminho, bool doNome, TInfo& info) {
    TArq arq;
    const DWORD opcoes = FILE_FLAG_BACKUP_SEMANTICS | (doNome ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    if (const int e = Abre(arq, caminho, FILE_READ_ATTRIBUTES, kPartilhaTudo, OPEN_EXISTING, opcoes)) return e;
    return Preenche(TAcesso::H(arq), doNome, info);
}

int Trava(const TArq& arq, DWORD tipo) {
    OVERLAPPED inicio{};
    if (::LockFileEx(TAcesso::H(arq), tipo | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &inicio)) return 0;
    return UltimoErro();
}

// What POSIX does to a read-only file's name (a rename over it, its removal) Windows refuses: the
// attribute is cleared for the call, and put back where that still fails.
template <typename F>
bool MesmoSomenteLeitura(const std::wstring& nome, F&& chamada) {
    if (chamada()) return true;
    if (::GetLastError() != ERROR_ACCESS_DENIED) return false;
    const DWORD a = ::GetFileAttributesW(nome.c_str());
    const bool so = a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) && !(a & FILE_ATTRIBUTE_DIRECTORY);
    if (!so || !::SetFileAttributesW(nome.c_str(), a & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY))) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    if (chamada()) return true;
    const DWORD erro = ::GetLastError();
    ::SetFileAttributesW(nome.c_str(), a);
    ::SetLastError(erro);
    return false;
}

// '/' between names, as Qt and the domain write paths.
std::string ComBarras(std::string caminho) {
    for (char& c : caminho)
        if (c == '\\') c = '/';
    return caminho;
}

}  // namespace

std::wstring Utf16(std::string_view utf8, bool* ok) {
    if (ok) *ok = true;
    if (utf8.empty()) return {};
    const int tamanho = static_cast<int>(utf8.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), tamanho, nullptr, 0);
    if (n <= 0) {
        if (ok) *ok = false;
        return {};
    }
    std::wstring largo(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), tamanho, largo.data(), n);
    return largo;
}

std::string Utf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int tamanho = static_cast<int>(utf16.size());
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), tamanho, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string utf8(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), tamanho, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::filesystem::path CaminhoFs(const std::string& caminho) {
    return std::filesystem::path(Utf16(caminho));
}

std::string TextoDoCaminho(const std::filesystem::path& caminho) {
    return Utf8(caminho.generic_wstring());
}

int TArq::Fecha() {
    if (fd_ < 0) return 0;
    return ::CloseHandle(reinterpret_cast<HANDLE>(std::exchange(fd_, -1))) ? 0 : UltimoErro();
}

// Readers exclude writers but not a rename over the name (FILE_SHARE_DELETE): a file replaced
// whole (SubArq) takes the name while the reader keeps the old bytes, as on POSIX. A folder opens
// too (backup semantics), for Info to name it.
int AbreLeitura(const std::string& caminho, TArq& arq) {
    return Abre(arq, caminho, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING,
                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS);
}

int AbreFluxo(const std::string& caminho, TArq& arq) {
    const int e = Abre(arq, caminho, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0);
    return e == EBUSY ? ENXIO : e;  // every instance of the pipe taken: no reader for us
}

// The name itself, never what a link there names: CREATE_NEW fails on any name taken.
int CriaNovo(const std::string& caminho, bool semLink, TArq& arq) {
    const int e = Abre(arq, caminho, GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    return e == 0 && semLink ? SemLink(arq) : e;
}

int AbreTrava(const std::string& caminho, TArq& arq) {
    const int e = Abre(arq, caminho, GENERIC_READ | GENERIC_WRITE, kPartilhaTudo, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    return e == 0 ? SemLink(arq) : e;
}

int Info(const TArq& arq, TInfo& info) {
    return Preenche(TAcesso::H(arq), false, info);
}

int InfoCaminho(const std::string& caminho, TInfo& info) {
    return InfoDe(caminho, false, info);
}

int InfoDoNome(const std::string& caminho, TInfo& info) {
    return InfoDe(caminho, true, info);
}

bool PodeGravar(const std::string& caminho) {
    TInfo info;
    if (InfoCaminho(caminho, info) != 0 || (info.modo & 0222) == 0) return false;
    TArq arq;
    // Held by another meanwhile is still ours to write once it lets go.
    const int e = Abre(arq, caminho, GENERIC_WRITE, kPartilhaTudo, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    return e == 0 || e == EWOULDBLOCK;
}

int TravaCompartilhada(const TArq& arq) {
    return Trava(arq, 0);
}

int TravaExclusiva(const TArq& arq) {
    return Trava(arq, LOCKFILE_EXCLUSIVE_LOCK);
}

long Le(const TArq& arq, char* p, std::size_t n) {
    DWORD lidos = 0;
    const auto quer = static_cast<DWORD>(std::min<std::size_t>(n, DWORD{1} << 30));
    if (::ReadFile(TAcesso::H(arq), p, quer, &lidos, nullptr)) return static_cast<long>(lidos);
    const DWORD erro = ::GetLastError();
    // A pipe whose writer has gone is at its end.
    return erro == ERROR_BROKEN_PIPE || erro == ERROR_HANDLE_EOF ? 0 : -ErroDe(erro);
}

long Grava(const TArq& arq, std::string_view bytes) {
    DWORD gravados = 0;
    const auto quer = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), DWORD{1} << 30));
    if (::WriteFile(TAcesso::H(arq), bytes.data(), quer, &gravados, nullptr)) return static_cast<long>(gravados);
    return -UltimoErro();
}

// Handles opened here always wait.
int Bloqueante(const TArq&) {
    return 0;
}

// Only the write bits count: without any the file is made read-only.
int DefineModo(const TArq& arq, unsigned modo) {
    FILE_BASIC_INFO bi{};
    if (!::GetFileInformationByHandleEx(TAcesso::H(arq), FileBasicInfo, &bi, sizeof bi)) return UltimoErro();
    DWORD a = bi.FileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_NORMAL);
    if ((modo & 0222) == 0) a |= FILE_ATTRIBUTE_READONLY;
    bi.FileAttributes = a != 0 ? a : FILE_ATTRIBUTE_NORMAL;  // 0 would leave them as they are
    bi.CreationTime.QuadPart = bi.LastAccessTime.QuadPart = bi.LastWriteTime.QuadPart = bi.ChangeTime.QuadPart = 0;
    return ::SetFileInformationByHandle(TAcesso::H(arq), FileBasicInfo, &bi, sizeof bi) ? 0 : UltimoErro();
}

int Sincroniza(const TArq& arq) {
    return ::FlushFileBuffers(TAcesso::H(arq)) ? 0 : UltimoErro();
}

// Renomeia writes the folder's entry through (MOVEFILE_WRITE_THROUGH): nothing is left to do.
void SincronizaPasta(const std::string&) {}

// One rename that replaces the name, as POSIX rename (a read-only file there too): the new file
// keeps its own attributes (the caller gave it the old one's mode), and the move is on the disk
// when this returns.
int Renomeia(const std::string& de, const std::string& para) {
    std::wstring w1, w2;
    if (const int e = Largo(de, w1)) return e;
    if (const int e = Largo(para, w2)) return e;
    const auto move = [&] {
        return ::MoveFileExW(w1.c_str(), w2.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    };
    return MesmoSomenteLeitura(w2, move) ? 0 : UltimoErro();
}

// A read-only file goes too, as unlink takes it.
int Remove(const std::string& caminho) {
    std::wstring w;
    if (const int e = Largo(caminho, w)) return e;
    if (MesmoSomenteLeitura(w, [&] { return ::DeleteFileW(w.c_str()) != 0; })) return 0;
    const int erro = UltimoErro();
    const DWORD a = ::GetFileAttributesW(w.c_str());
    return erro == EACCES && a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) ? EISDIR : erro;
}

int Liga(const std::string& de, const std::string& para) {
    std::wstring w1, w2;
    if (const int e = Largo(de, w1)) return e;
    if (const int e = Largo(para, w2)) return e;
    return ::CreateHardLinkW(w2.c_str(), w1.c_str(), nullptr) ? 0 : UltimoErro();
}

namespace {

std::string PastaConhecida(REFKNOWNFOLDERID qual) {
    PWSTR p = nullptr;
    std::string pasta;
    if (::SHGetKnownFolderPath(qual, KF_FLAG_DONT_VERIFY, nullptr, &p) == S_OK && p) pasta = ComBarras(Utf8(p));
    ::CoTaskMemFree(p);
    return pasta;
}

}  // namespace

std::string PastaDoUsuario() {
    return PastaConhecida(FOLDERID_Profile);
}

std::string PastaAplicacoes(bool local) {
    std::string pasta = PastaConhecida(local ? FOLDERID_LocalAppData : FOLDERID_RoamingAppData);
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    return pasta;
}

std::vector<std::string> ArgumentosDoProcesso() {
    int n = 0;
    LPWSTR* largos = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    std::vector<std::string> args;
    for (int i = 0; largos && i < n; ++i) args.push_back(Utf8(largos[i]));
    ::LocalFree(largos);
    return args;
}

namespace {
UINT paginaDoConsole = 0;

void DevolvePagina() {
    ::SetConsoleOutputCP(paginaDoConsole);
}
}  // namespace

void ConsoleEmUtf8() {
    paginaDoConsole = ::GetConsoleOutputCP();
    if (paginaDoConsole != 0 && paginaDoConsole != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) std::atexit(DevolvePagina);
}

void SaidaNoConsoleDoPai() {
    const auto semDestino = [](DWORD qual) {
        const HANDLE h = ::GetStdHandle(qual);
        return h == nullptr || h == INVALID_HANDLE_VALUE;
    };
    // Redirected to a file or a pipe, the output is where it was asked to be.
    if (!semDestino(STD_OUTPUT_HANDLE) || !semDestino(STD_ERROR_HANDLE)) return;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (std::freopen("CONOUT$", "w", stdout)) std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (std::freopen("CONOUT$", "w", stderr)) std::setvbuf(stderr, nullptr, _IONBF, 0);
}

int IdDoProcesso() {
    return static_cast<int>(::GetCurrentProcessId());
}

// Waited on rather than asked for its exit code: a process may end with 259 (STILL_ACTIVE).
bool ProcessoAcabou(int pid) {
    const HANDLE h = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!h) return ::GetLastError() == ERROR_INVALID_PARAMETER;  // no process has that id
    const bool acabou = ::WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    ::CloseHandle(h);
    return acabou;
}
#else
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

std::filesystem::path CaminhoFs(const std::string& caminho) {
    return std::filesystem::path(caminho);
}

std::string TextoDoCaminho(const std::filesystem::path& caminho) {
    return caminho.string();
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

#endif

// A handle of either system moves and closes alike.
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

}  // namespace zavo::sisarq
