#pragma once
// The system's side of files: opening, facts, locks, reads and writes, durability, renames. A
// POSIX form and a Windows one behind the same calls. Every call gives 0 or an error number as
// errno holds them (Windows' own errors are mapped to those) and never throws; every file opened
// is closed on exec and never becomes a controlling terminal. Paths are the domain's strings: the
// system's own bytes on POSIX, UTF-8 on Windows (made UTF-16 here only).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zavo::sisarq {

// A file the system opened; closed when it goes.
class TArq {
public:
    TArq() = default;
    ~TArq();
    TArq(TArq&& outro) noexcept;
    TArq& operator=(TArq&& outro) noexcept;
    TArq(const TArq&) = delete;
    TArq& operator=(const TArq&) = delete;

    bool Aberto() const { return fd_ >= 0; }
    // Closes it now: 0, or the error the close reported (a write's late failure).
    int Fecha();

private:
    friend struct TAcesso;
#if defined(_WIN32)
    std::intptr_t fd_ = -1;  // the HANDLE; INVALID_HANDLE_VALUE is -1
#else
    int fd_ = -1;
#endif
};

enum class TTipo { Regular, Pasta, Fluxo /* a FIFO or a character device */, Link /* InfoDoNome only */, Outro };

struct TInfo {
    TTipo tipo = TTipo::Outro;
    std::uint64_t tamanho = 0;
    unsigned modo = 0;  // permission bits, as chmod takes them
};

// A domain path as the standard library's paths take it, and back (UTF-8 on Windows, where the
// library would read narrow strings in the ANSI code page; back with '/' between names there).
std::filesystem::path CaminhoFs(const std::string& caminho);
std::string TextoDoCaminho(const std::filesystem::path& caminho);

// For reading, without waiting: a FIFO without a writer, or a device, opens at once or fails. On
// Windows others may read it meanwhile but not write (nor open it for writing), and may replace
// or remove the name as a rename does on POSIX.
int AbreLeitura(const std::string& caminho, TArq& arq);
// An existing FIFO or device, for writing, without waiting (ENXIO: a FIFO with no reader); the
// writes then wait as usual.
int AbreFluxo(const std::string& caminho, TArq& arq);
// A new file for writing (EEXIST when one is there), mode 0666 less the umask; with `semLink`
// never through a symbolic link.
int CriaNovo(const std::string& caminho, bool semLink, TArq& arq);
// A lock file, made when missing, never through a symbolic link, opened without waiting.
int AbreTrava(const std::string& caminho, TArq& arq);

int Info(const TArq& arq, TInfo& info);
// Through symbolic links: ENOENT when nothing is there, ELOOP for a loop of links.
int InfoCaminho(const std::string& caminho, TInfo& info);
// Of the name itself: a symbolic link is not followed (TTipo::Link).
int InfoDoNome(const std::string& caminho, TInfo& info);
// Whether this user may write to the file.
bool PodeGravar(const std::string& caminho);

// Advisory locks on the whole file, without waiting (EWOULDBLOCK while another holds one):
// shared for readers, exclusive for a writer. Closing the file releases them.
int TravaCompartilhada(const TArq& arq);
int TravaExclusiva(const TArq& arq);

// One read into [p, p + n): the count of bytes read (0 at the end), or minus the error.
long Le(const TArq& arq, char* p, std::size_t n);
// One write: the count of bytes written, or minus the error.
long Grava(const TArq& arq, std::string_view bytes);
// Writes that wait from now on (a file opened without waiting).
int Bloqueante(const TArq& arq);
int DefineModo(const TArq& arq, unsigned modo);
// The file's bytes on the disk before this returns.
int Sincroniza(const TArq& arq);
// The folder's entries (a rename into it) on the disk; a failure is not reported.
void SincronizaPasta(const std::string& pasta);

// Puts `de` in the place of `para` at once.
int Renomeia(const std::string& de, const std::string& para);
int Remove(const std::string& caminho);
// A second name `para` for the file `de` (a hard link; EEXIST when `para` is taken).
int Liga(const std::string& de, const std::string& para);

// The user's home folder as the system's user database holds it ("" when it has none); on
// Windows the profile folder (C:\Users\name).
std::string PastaDoUsuario();

#if defined(_WIN32)
// UTF-8 <-> UTF-16 for the system's calls (invalid UTF-8 gives an empty string and `ok` false).
std::wstring Utf16(std::string_view utf8, bool* ok = nullptr);
std::string Utf8(std::wstring_view utf16);
// The user's roaming application data (%APPDATA%) or the local one (%LOCALAPPDATA%), in UTF-8
// with '/' for separators and one at its end; "" when the system gives none.
std::string PastaAplicacoes(bool local);
// The process's arguments as typed, in UTF-8 (argv holds them in the ANSI code page, which has no
// room for every name: a folder "C:\Users\João" under a Greek one).
std::vector<std::string> ArgumentosDoProcesso();
// The program writes UTF-8: a console shows it as such while the program runs, and gets its own
// code page back at the end. Nothing changes where there is no console.
void ConsoleEmUtf8();
// A windowed program started from a console has no output of its own: where neither its output
// nor its errors go anywhere, they go to the console of the program that started it, if any.
void SaidaNoConsoleDoPai();
#endif

int IdDoProcesso();
// Whether process `pid` has surely ended (false while it runs or when that cannot be told).
bool ProcessoAcabou(int pid);

}  // namespace zavo::sisarq
