/*
 * Test helpers for the rest of the suite. They make temporary folders that are removed with their
 * contents, read and write whole files through the domain's path strings, and undo environment
 * changes in reverse order. They also build food-table lines and data folders, make seeded random
 * bytes, count lines, and run a child process whose output and errors are caught in temporary
 * files and read back after it exits. On POSIX a body can also run as user 65534, either through a
 * command prefix found by trial or by forking and dropping privileges; Windows has neither.
 */
#include "Apoio.h"

#include <stdlib.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "CriUnit.h"
#include "base/SisArq.h"

namespace zavo::teste {

namespace fs = std::filesystem;

#if defined(_WIN32)

namespace {

// setenv and unsetenv as the C runtime has them (an empty value removes the variable).
void DefineVariavel(const char* nome, const char* valor) {
    ::_putenv_s(nome, valor ? valor : "");
}

}  // namespace

// Tries up to 100 random names under the system's temporary folder: create_directory gives false
// when the name is taken, so a collision moves on to the next number, and the constructor throws
// once all 100 are taken.
PastaTemp::PastaTemp() {
    std::random_device aleatorio;
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const fs::path p = fs::temp_directory_path() / ("zavo-teste-" + std::to_string(aleatorio()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            caminho_ = sisarq::TextoDoCaminho(p);
            return;
        }
    }
    throw std::runtime_error("temporary folder");
}

#else

namespace {

void DefineVariavel(const char* nome, const char* valor) {
    if (valor)
        ::setenv(nome, valor, 1);
    else
        ::unsetenv(nome);
}

}  // namespace

PastaTemp::PastaTemp() {
    // mkdtemp replaces the XXXXXX in place and makes the folder with mode 0700, so the filled
    // template is the path.
    std::string modelo = (fs::temp_directory_path() / "zavo-teste-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
    caminho_ = modelo;
}

#endif

// Permissions come back before removal: a test may have taken write or search rights from a
// folder, and remove_all would then fail. Every error lands in `ec` and is ignored, so the
// destructor never throws.
PastaTemp::~PastaTemp() {
    std::error_code ec;
    const fs::path pasta = sisarq::CaminhoFs(caminho_);
    fs::permissions(pasta, fs::perms::owner_all, fs::perm_options::add, ec);
#if defined(_WIN32)
    const bool tambemArquivos = true;  // a read-only file cannot be removed there either
#else
    const bool tambemArquivos = false;
#endif
    // Each folder gets owner rights when it is visited, before the iterator descends into it, so a
    // folder left without search rights can still be entered. The first error ends the walk.
    // Symbolic links are skipped so the modes of their targets stay as they are.
    for (auto it = fs::recursive_directory_iterator(pasta, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if ((tambemArquivos || it->is_directory(ec)) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(pasta, ec);
}

std::vector<std::string> PastaTemp::Nomes() const {
    std::vector<std::string> nomes;
    // Unlike the destructor this passes no error_code, so a missing folder throws. The names come
    // in the directory's own order, unsorted.
    for (const auto& e : fs::directory_iterator(sisarq::CaminhoFs(caminho_)))
        nomes.push_back(sisarq::TextoDoCaminho(e.path().filename()));
    return nomes;
}

void Grava(const std::string& caminho, const std::string& bytes) {
    const fs::path pai = sisarq::CaminhoFs(caminho).parent_path();
    // Missing parent folders are made first, so a test can write "a/b/c.dad" into an empty folder.
    if (!pai.empty()) fs::create_directories(pai);
    std::ofstream f(sisarq::CaminhoFs(caminho), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + caminho);
}

std::string Le(const std::string& caminho) {
    // A file that cannot be opened reads as an empty string rather than throwing.
    std::ifstream f(sisarq::CaminhoFs(caminho), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void Ambiente::Define(const char* nome, const char* valor) {
    const char* antigo = std::getenv(nome);
    // The earlier value is kept (nullopt when unset) before it is changed. The destructor restores
    // in reverse, so defining X twice ends with X's first value: unset X, Define X=a, Define X=b,
    // then the restore sets X=a and then unsets it.
    antes_.emplace_back(nome, antigo ? std::optional<std::string>(antigo) : std::nullopt);
    DefineVariavel(nome, valor);
}

Ambiente::~Ambiente() {
    for (auto it = antes_.rbegin(); it != antes_.rend(); ++it)
        DefineVariavel(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
}

std::string Alimento(const std::string& nome, const std::string& grupo, const std::string& energia) {
    // Twenty '|'-separated fields: the name, the energy, sixteen fixed values with decimal commas,
    // a scientific name, then the group.
    return nome + "|" + energia + "|80,1|1,2|0,3|13,8|2,4|0,5|6|11|0,12|3|0,02|0,03|0,1|4,6|10|3|Malus domestica|" +
           grupo;
}

std::string Campos(const std::string& nome, int campos) {
    std::string l = nome;
    // Fields after the name hold their own position from 2: Campos("x", 4) is "x|2|3|4", and a
    // count of 1 or less gives the bare name.
    for (int c = 2; c <= campos; ++c) l += "|" + std::to_string(c);
    return l;
}

std::string Cifrada(const std::vector<std::string>& linhas, const std::string& quebra) {
    std::string s;
    // Each line goes through CifLin with its index from 0 and is followed by `quebra`.
    for (std::size_t i = 0; i < linhas.size(); ++i) s += CifLin(static_cast<int>(i), linhas[i]) + quebra;
    return s;
}

void MontaPasta(const std::string& pasta, const std::vector<std::string>& alimentos,
                const std::vector<std::string>& grupos) {
    std::string gru;
    // The group file is written plain, each group ended by CRLF, while the food lines go through
    // Cifrada.
    for (const auto& g : grupos) gru += g + "\r\n";
    Grava(pasta + "/ArqIng.dad", Cifrada(alimentos));
    Grava(pasta + "/ArqGruIng.dad", gru);
}

std::string Aleatorios(std::size_t tamanho, std::uint32_t semente, bool semZero) {
    // The same seed gives the same bytes on every run. With `semZero`, zero bytes are dropped and
    // more are drawn until the size is reached.
    std::mt19937 gerador(semente);
    std::string b;
    b.reserve(tamanho);
    while (b.size() < tamanho) {
        const char c = static_cast<char>(gerador() & 0xFF);
        if (!semZero || c != 0) b.push_back(c);
    }
    return b;
}

int LinhasLidas(const std::string& b) {
    // Only the bytes before the first zero count (npos when there is none, so min gives the size).
    const std::size_t fim = std::min(b.find('\0'), b.size());
    int n = 0;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < fim; ++i) {
        if (b[i] != '\r' && b[i] != '\n') continue;
        ++n;
        // CRLF ends one line, not two: "a\r\nb\rc" counts 1 at CRLF, 1 at the lone CR, and a final
        // 1 for the unended "c", giving 3. An empty string gives 0.
        if (b[i] == '\r' && i + 1 < fim && b[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    return n + (inicio < fim ? 1 : 0);
}

#if defined(_WIN32)

namespace {

// A file for a child's output, gone when closed; the child writes through an inherited handle.
HANDLE Temporario() {
    wchar_t pasta[MAX_PATH + 1], nome[MAX_PATH + 1];
    // GetTempFileNameW with 0 creates the file under a unique name. CreateFileW then reopens it as
    // delete-on-close, with an inheritable handle the child can write through.
    if (!::GetTempPathW(MAX_PATH + 1, pasta) || !::GetTempFileNameW(pasta, L"zav", 0, nome))
        throw std::runtime_error("GetTempFileNameW");
    SECURITY_ATTRIBUTES herdado{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE h =
        ::CreateFileW(nome, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      &herdado, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateFileW");
    return h;
}

std::string LeArquivo(HANDLE h) {
    std::string r;
    ::SetFilePointer(h, 0, nullptr, FILE_BEGIN);
    char buf[65536];
    DWORD n = 0;
    while (::ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) r.append(buf, n);
    ::CloseHandle(h);
    return r;
}

// One argument of a command line as the C runtime splits it again: quoted, with the backslashes
// before a quote doubled.
std::wstring Citado(const std::string& arg) {
    const std::wstring a = sisarq::Utf16(arg);
    // An empty argument must still be quoted, or the child would not see it at all.
    if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) return a;
    std::wstring r = L"\"";
    std::size_t barras = 0;
    for (const wchar_t c : a) {
        if (c == L'\\') {
            ++barras;
            continue;
        }
        // Backslashes only matter before a quote. For a\" the one pending backslash becomes 2*1+1
        // = 3, giving "a\\\"". Backslashes elsewhere stay as they are.
        r.append(c == L'"' ? 2 * barras + 1 : barras, L'\\');
        barras = 0;
        r += c;
    }
    r.append(2 * barras, L'\\');
    return r + L"\"";
}

}  // namespace

// `ambiente` is the child's whole environment, not an addition to ours. Output is read only after
// the child exits, and the wait has no time limit.
TSaida Executa(std::vector<std::string> args, std::vector<std::string> ambiente) {
    std::wstring linha;
    for (const auto& a : args) linha += (linha.empty() ? L"" : L" ") + Citado(a);
    // Windows' own programs need SystemRoot; the rest is the caller's.
    const char* raiz = std::getenv("SystemRoot");
    if (raiz) ambiente.push_back(std::string("SystemRoot=") + raiz);
    std::wstring bloco;
    // The block is NUL-ended strings followed by one more NUL, in UTF-16 as
    // CREATE_UNICODE_ENVIRONMENT requires.
    for (const auto& v : ambiente) bloco += sisarq::Utf16(v) + L'\0';
    bloco += L'\0';

    SECURITY_ATTRIBUTES herdado{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE nada =
        ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &herdado, OPEN_EXISTING, 0, nullptr);
    const HANDLE out = Temporario(), err = Temporario();
    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    inicio.dwFlags = STARTF_USESTDHANDLES;
    inicio.hStdInput = nada;
    inicio.hStdOutput = out;
    inicio.hStdError = err;
    PROCESS_INFORMATION processo{};
    // CreateProcessW may write into the command line, which is why it gets the non-const buffer of
    // `linha`.
    const BOOL criado =
        ::CreateProcessW(nullptr, linha.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW,
                         bloco.data(), nullptr, &inicio, &processo);
    // The error is read before CloseHandle can replace it.
    const DWORD erro = ::GetLastError();
    ::CloseHandle(nada);
    if (!criado) {
        ::CloseHandle(out);
        ::CloseHandle(err);
        throw std::runtime_error("CreateProcessW " + args[0] + ": error " + std::to_string(erro));
    }
    ::WaitForSingleObject(processo.hProcess, INFINITE);
    DWORD codigo = 0;
    ::GetExitCodeProcess(processo.hProcess, &codigo);
    ::CloseHandle(processo.hThread);
    ::CloseHandle(processo.hProcess);
    TSaida r;
    r.Codigo = static_cast<int>(codigo);
    r.Saida = LeArquivo(out);
    r.Erros = LeArquivo(err);
    return r;
}

// There is no way to switch users on Windows: the prefix is empty, and NoutroUsuario gives -1.
const std::vector<std::string>& ComoOutroUsuario() {
    static const std::vector<std::string> nenhum;
    return nenhum;
}

int NoutroUsuario(const std::function<int()>&) {
    return -1;
}

#else

namespace {

// An unnamed file for a child's output.
int Temporario() {
    char nome[] = "/tmp/zavo-teste-saida-XXXXXX";
    const int fd = ::mkstemp(nome);
    if (fd < 0) throw std::runtime_error("mkstemp");
    ::unlink(nome);
    return fd;
}

std::string LeFd(int fd) {
    std::string r;
    ::lseek(fd, 0, SEEK_SET);
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        r.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return r;
}

}  // namespace

TSaida Executa(std::vector<std::string> args, std::vector<std::string> ambiente) {
    std::vector<char*> envp, argv;
    // The pointers point into the by-value copies `args` and `ambiente`, which outlive the spawn.
    for (auto& s : ambiente) envp.push_back(s.data());
    envp.push_back(nullptr);
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);

    const int out = Temporario(), err = Temporario();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, out, 1);
    posix_spawn_file_actions_adddup2(&fa, err, 2);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
        ::close(out);
        ::close(err);
        throw std::runtime_error("posix_spawnp " + args[0] + ": " + std::strerror(rc));
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    TSaida r;
    // A death by signal is reported as 128 plus the signal, so SIGKILL (9) gives 137. The waitpid
    // loop above retries when the wait is interrupted.
    r.Codigo = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.Saida = LeFd(out);
    r.Erros = LeFd(err);
    return r;
}

const std::vector<std::string>& ComoOutroUsuario() {
    // The prefix is worked out once per process. A way counts only when `id -u` run through it
    // exits 0 and prints a uid other than 0. A tool that is not installed makes Executa throw, and
    // the next way is tried; an empty list means none worked.
    static const std::vector<std::string> jeito = [] {
        const std::vector<std::vector<std::string> > jeitos = {
            {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"},
            {"runuser", "-u", "nobody", "--"},
        };
        for (const auto& j : jeitos) {
            std::vector<std::string> args = j;
            args.insert(args.end(), {"id", "-u"});
            try {
                const TSaida r = Executa(args, {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"});
                if (r.Codigo == 0 && !r.Saida.empty() && r.Saida != "0\n") return j;
            } catch (const std::runtime_error&) {
                // not installed: try the next way
            }
        }
        return std::vector<std::string>{};
    }();
    return jeito;
}

int NoutroUsuario(const std::function<int()>& corpo) {
    const pid_t filho = ::fork();
    if (filho < 0) return -1;
    if (filho == 0) {
        // 125: the switch failed; 124: `corpo` threw.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(125);
        int r = 124;
        try {
            r = corpo();
        } catch (...) {
        }
        ::_exit(r);
    }
    int status = 0;
    while (::waitpid(filho, &status, 0) < 0) {
    }
    // A fork failure, a death by signal or a failed switch gives -1. Otherwise the low 8 bits of
    // the body's result come back, so 256 reads as 0, and 124 means the body threw.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 125) return -1;
    return WEXITSTATUS(status);
}

#endif

// Letters and digits are kept, '-' becomes "menos", '+' becomes "mais", and every other byte
// becomes '_'. So "-1.5" gives "menos1_5", and a two-byte UTF-8 letter gives "__".
std::string Identificador(const std::string& texto) {
    if (texto.empty()) return "vazio";
    std::string r;
    for (const char c : texto) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            r += c;
        else if (c == '-')
            r += "menos";
        else if (c == '+')
            r += "mais";
        else
            r += '_';
    }
    return r;
}

}  // namespace zavo::teste
