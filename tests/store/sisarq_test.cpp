/*
 * Checks the sisarq layer, whose calls return 0 or a POSIX error number that is expected to be the
 * same on every system. A table of CasoErro cases runs each call in a fresh PastaTemp after its
 * own setup step. Further tests write, sync, close and reread a file, rename over an existing
 * name, add a hard link, take locks from two openings of one file, and tell a symbolic link from
 * its target. Paths travel as UTF-8 strings and reach std::filesystem through CaminhoFs; a
 * Windows-only block checks share modes, read-only attributes, UTF-16 conversion, system folders
 * and devices.
 */
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "Apoio.h"
#include "SubArq.h"
#include "base/SisArq.h"

namespace zavo {
namespace {

namespace fs = std::filesystem;
using teste::Grava;
using teste::Le;
using teste::PastaTemp;

// What a call gives on every system: its error number for a name set up in a fresh folder.
struct CasoErro {
    const char* nome;
    // Runs first, in the same fresh folder, to make the name that chama will meet; Nada leaves the
    // folder empty.
    std::function<void(const PastaTemp&)> prepara;
    // Makes the one call under test and returns its result unchanged: 0 is success, anything else
    // is the error number compared with erro.
    std::function<int(const PastaTemp&)> chama;
    int erro;
};

// Setup where the name "a" is taken by a regular file of three bytes.
void ComArquivo(const PastaTemp& d) {
    Grava(d / "a", "abc");
}

// Setup where the name "p" is taken by a folder; CaminhoFs turns the UTF-8 string into the path
// std::filesystem needs.
void ComPasta(const PastaTemp& d) {
    fs::create_directory(sisarq::CaminhoFs(d / "p"));
}

void Nada(const PastaTemp&) {}

// The handle stays inside the helper, so a case sees only AbreLeitura's return code.
int LeituraDe(const std::string& caminho) {
    sisarq::TArq arq;
    return sisarq::AbreLeitura(caminho, arq);
}

int NovoEm(const std::string& caminho) {
    sisarq::TArq arq;
    return sisarq::CriaNovo(caminho, true, arq);
}

int InfoEm(const std::string& caminho) {
    sisarq::TInfo info;
    return sisarq::InfoCaminho(caminho, info);
}

class SisArqErros : public ::testing::TestWithParam<CasoErro> {};

// A new PastaTemp per case keeps one case's files from reaching the next.
TEST_P(SisArqErros, DaOErroDoPosix) {
    const PastaTemp d;
    GetParam().prepara(d);
    EXPECT_EQ(GetParam().chama(d), GetParam().erro);
}

// Worked examples: leitura_de_uma_pasta expects 0, so opening a folder for reading succeeds;
// novo_onde_ha_pasta expects EEXIST, as for a file; renomeia_sem_origem creates "a" but renames
// the absent "b", giving ENOENT rather than a clash on the target.
INSTANTIATE_TEST_SUITE_P(
    Casos, SisArqErros,
    ::testing::Values(
        CasoErro{"leitura_de_um_arquivo", ComArquivo, [](const PastaTemp& d) { return LeituraDe(d / "a"); }, 0},
        CasoErro{"leitura_sem_arquivo", Nada, [](const PastaTemp& d) { return LeituraDe(d / "a"); }, ENOENT},
        CasoErro{"leitura_em_pasta_que_falta", Nada, [](const PastaTemp& d) { return LeituraDe(d / "x/a"); }, ENOENT},
        CasoErro{"leitura_de_uma_pasta", ComPasta, [](const PastaTemp& d) { return LeituraDe(d / "p"); }, 0},
        CasoErro{"leitura_de_nome_vazio", Nada, [](const PastaTemp&) { return LeituraDe(""); }, ENOENT},
        CasoErro{"novo_onde_ha_um", ComArquivo, [](const PastaTemp& d) { return NovoEm(d / "a"); }, EEXIST},
        CasoErro{"novo_onde_ha_pasta", ComPasta, [](const PastaTemp& d) { return NovoEm(d / "p"); }, EEXIST},
        CasoErro{"novo_em_pasta_que_falta", Nada, [](const PastaTemp& d) { return NovoEm(d / "x/a"); }, ENOENT},
        CasoErro{"novo", Nada, [](const PastaTemp& d) { return NovoEm(d / "a"); }, 0},
        CasoErro{"info_sem_arquivo", Nada, [](const PastaTemp& d) { return InfoEm(d / "a"); }, ENOENT},
        CasoErro{"renomeia_sem_origem", ComArquivo,
                 [](const PastaTemp& d) { return sisarq::Renomeia(d / "b", d / "a"); }, ENOENT},
        CasoErro{"remove_sem_arquivo", Nada, [](const PastaTemp& d) { return sisarq::Remove(d / "a"); }, ENOENT},
        CasoErro{"liga_a_nome_tomado", [](const PastaTemp& d) { Grava(d / "a", "1"), Grava(d / "b", "2"); },
                 [](const PastaTemp& d) { return sisarq::Liga(d / "a", d / "b"); }, EEXIST},
        CasoErro{"liga_sem_origem", Nada, [](const PastaTemp& d) { return sisarq::Liga(d / "a", d / "b"); }, ENOENT}),
    teste::PeloNome());

// Reads in 7-byte blocks until Le returns 0 or less, so the 17-byte test text comes in three reads
// (7, 7, 3) and a fourth that returns 0, crossing block boundaries.
std::string LeTudo(const sisarq::TArq& arq) {
    std::string bytes;
    char bloco[7];
    for (long n; (n = sisarq::Le(arq, bloco, sizeof bloco)) > 0;) bytes.append(bloco, static_cast<std::size_t>(n));
    return bytes;
}

// Written, on the disk, read back; the facts of the file and of its folder.
void GravaELe(const std::string& pasta, const std::string& nome) {
    const std::string caminho = pasta + "/" + nome;
    {
        sisarq::TArq arq;
        // ASSERT rather than EXPECT: every later step needs the file to exist.
        ASSERT_EQ(sisarq::CriaNovo(caminho, true, arq), 0);
        // 17 is 9 bytes for "linha 1\r\n" plus 8 for "linha 2\n"; this count and the size read
        // back show the carriage return is kept and line ends are not translated.
        EXPECT_EQ(sisarq::Grava(arq, "linha 1\r\nlinha 2\n"), 17);
        // Sincroniza pushes the data to disk before the handle is closed.
        EXPECT_EQ(sisarq::Sincroniza(arq), 0);
        EXPECT_EQ(arq.Fecha(), 0);
        EXPECT_FALSE(arq.Aberto());
    }
    sisarq::TArq arq;
    ASSERT_EQ(sisarq::AbreLeitura(caminho, arq), 0);
    sisarq::TInfo info;
    // Info reads the facts through the open handle, not through the name.
    ASSERT_EQ(sisarq::Info(arq, info), 0);
    EXPECT_EQ(info.tipo, sisarq::TTipo::Regular);
    EXPECT_EQ(info.tamanho, 17u);
    EXPECT_EQ(LeTudo(arq), "linha 1\r\nlinha 2\n");
    ASSERT_EQ(sisarq::InfoCaminho(pasta, info), 0);
    EXPECT_EQ(info.tipo, sisarq::TTipo::Pasta);
    // For a regular file InfoDoNome agrees with InfoCaminho; they part only on symbolic links, as
    // LinksSimbolicos shows.
    ASSERT_EQ(sisarq::InfoDoNome(caminho, info), 0);
    EXPECT_EQ(info.tipo, sisarq::TTipo::Regular);
    // teste::Le reads the file without sisarq, so this check does not rest on the calls under
    // test.
    EXPECT_EQ(Le(caminho), "linha 1\r\nlinha 2\n");
}

TEST(SisArq, GravaLeEDizOQueE) {
    const PastaTemp d;
    GravaELe(d.Caminho(), "a.txt");
}

// Every path the domain holds is UTF-8 there: a user folder "João", a table folder "Tabela ação".
TEST(SisArq, NomesForaDoAscii) {
    const PastaTemp d;
    const std::string pasta = d / "Jo\xC3\xA3o/Tabela a\xC3\xA7\xC3\xA3o";
    std::error_code ec;
    ASSERT_TRUE(fs::create_directories(sisarq::CaminhoFs(pasta), ec)) << ec.message();
    GravaELe(pasta, "Ma\xC3\xA7\xC3\xA3.dad");
    // TextoDoCaminho undoes CaminhoFs: the round trip gives back the same UTF-8 bytes.
    EXPECT_EQ(sisarq::TextoDoCaminho(sisarq::CaminhoFs(pasta)), pasta);
    EXPECT_EQ(sisarq::Renomeia(pasta + "/Ma\xC3\xA7\xC3\xA3.dad", pasta + "/P\xC3\xAAra.dad"), 0);
    EXPECT_EQ(Le(pasta + "/P\xC3\xAAra.dad"), "linha 1\r\nlinha 2\n");
    // SubArq replaces the whole content of the renamed file; the read below gets only the new
    // bytes.
    EXPECT_EQ(SubArq(pasta + "/P\xC3\xAAra.dad", "nova"), 0);
    EXPECT_EQ(Le(pasta + "/P\xC3\xAAra.dad"), "nova");
}

TEST(SisArq, RenomeiaTomaOLugarDoOutro) {
    const PastaTemp d;
    Grava(d / "novo", "novo");
    Grava(d / "velho", "velho");
    // The target "velho" already exists; Renomeia replaces it instead of failing.
    ASSERT_EQ(sisarq::Renomeia(d / "novo", d / "velho"), 0);
    EXPECT_EQ(Le(d / "velho"), "novo");
    sisarq::TInfo info;
    // The source name is gone after the rename, so a lookup on it gives ENOENT.
    EXPECT_EQ(sisarq::InfoCaminho(d / "novo", info), ENOENT);
}

TEST(SisArq, LigaDaUmSegundoNome) {
    const PastaTemp d;
    Grava(d / "a", "abc");
    // Liga gives the file a second name; removing the first leaves the bytes reachable through the
    // second.
    ASSERT_EQ(sisarq::Liga(d / "a", d / "b"), 0);
    EXPECT_EQ(sisarq::Remove(d / "a"), 0);
    EXPECT_EQ(Le(d / "b"), "abc");
}

// Without write bits the file is read-only, and it can still be removed, as unlink removes it.
TEST(SisArq, ModoSemGravacao) {
    const PastaTemp d;
    sisarq::TArq arq;
    ASSERT_EQ(sisarq::CriaNovo(d / "a", true, arq), 0);
    // 0444 clears the write bit for owner, group and others; the mask 0222 below tests all three
    // at once, first through the handle and then through the name.
    ASSERT_EQ(sisarq::DefineModo(arq, 0444), 0);
    sisarq::TInfo info;
    ASSERT_EQ(sisarq::Info(arq, info), 0);
    EXPECT_EQ(info.modo & 0222, 0u);
    ASSERT_EQ(arq.Fecha(), 0);
    ASSERT_EQ(sisarq::InfoCaminho(d / "a", info), 0);
    EXPECT_EQ(info.modo & 0222, 0u);
    EXPECT_EQ(sisarq::Remove(d / "a"), 0);
    EXPECT_EQ(sisarq::InfoCaminho(d / "a", info), ENOENT);
}

struct CasoTrava {
    const char* nome;
    bool primeiraExclusiva, segundaExclusiva;
    int erro;  // of the second lock, on another opening of the file
};

class SisArqTravas : public ::testing::TestWithParam<CasoTrava> {};

// a and b are two openings of one lock file in one process; the test expects them to conflict as
// separate holders would.
TEST_P(SisArqTravas, OutraAberturaEspera) {
    const PastaTemp d;
    sisarq::TArq a, b;
    // The folder starts empty, so AbreTrava succeeds on a missing file as well as on the one it
    // just made.
    ASSERT_EQ(sisarq::AbreTrava(d / "t.lock", a), 0);
    ASSERT_EQ(sisarq::AbreTrava(d / "t.lock", b), 0);
    const auto trava = [](const sisarq::TArq& arq, bool exclusiva) {
        return exclusiva ? sisarq::TravaExclusiva(arq) : sisarq::TravaCompartilhada(arq);
    };
    ASSERT_EQ(trava(a, GetParam().primeiraExclusiva), 0);
    // The second lock does not wait: a conflict comes back at once as EWOULDBLOCK.
    EXPECT_EQ(trava(b, GetParam().segundaExclusiva), GetParam().erro);
    // Closing releases it.
    a.Fecha();
    // Only a refused lock is retried, and once a is closed it must succeed; when erro is 0, b
    // already holds its lock.
    if (GetParam().erro != 0) {
        EXPECT_EQ(trava(b, GetParam().segundaExclusiva), 0);
    }
}

// Only two shared locks coexist; any case with an exclusive lock on either side conflicts.
INSTANTIATE_TEST_SUITE_P(Casos, SisArqTravas,
                         ::testing::Values(CasoTrava{"duas_compartilhadas", false, false, 0},
                                           CasoTrava{"exclusiva_depois_de_compartilhada", false, true, EWOULDBLOCK},
                                           CasoTrava{"compartilhada_depois_de_exclusiva", true, false, EWOULDBLOCK},
                                           CasoTrava{"duas_exclusivas", true, true, EWOULDBLOCK}),
                         teste::PeloNome());

// The standard library makes none on Windows; there a user may where developer mode is on.
bool CriaLink(const std::string& alvo, const std::string& link) {
#if defined(_WIN32)
    // A link's target is kept as given: with the system's own separators.
    const std::wstring destino = sisarq::CaminhoFs(alvo).make_preferred().native();
    const std::wstring nome = sisarq::Utf16(link);
    // Wine says yes and makes none.
    return ::CreateSymbolicLinkW(nome.c_str(), destino.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
           ::GetFileAttributesW(nome.c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    std::error_code ec;
    // The error_code form does not throw; any failure returns false and the caller skips the test.
    fs::create_symlink(alvo, link, ec);
    return !ec;
#endif
}

// A link is a link of its own to InfoDoNome, followed by InfoCaminho, never followed by a lock
// file's opening nor by a new file's.
TEST(SisArq, LinksSimbolicos) {
    const PastaTemp d;
    Grava(d / "alvo", "abc");
    if (!CriaLink(d / "alvo", d / "link")) GTEST_SKIP() << "no symbolic links here";
    sisarq::TInfo info;
    ASSERT_EQ(sisarq::InfoDoNome(d / "link", info), 0);
    // InfoDoNome reports the link itself; InfoCaminho below reports the target, a regular file of
    // 3 bytes.
    EXPECT_EQ(info.tipo, sisarq::TTipo::Link);
    ASSERT_EQ(sisarq::InfoCaminho(d / "link", info), 0);
    EXPECT_EQ(info.tipo, sisarq::TTipo::Regular);
    EXPECT_EQ(info.tamanho, 3u);
    sisarq::TArq arq;
    // AbreTrava will not open through the link and returns ELOOP; CriaNovo treats the link's name
    // as taken.
    EXPECT_EQ(sisarq::AbreTrava(d / "link", arq), ELOOP);
    EXPECT_EQ(sisarq::CriaNovo(d / "link", true, arq), EEXIST);
    // The target keeps its three bytes after both refused calls.
    EXPECT_EQ(Le(d / "alvo"), "abc");
}

TEST(SisArq, Processos) {
    const int eu = sisarq::IdDoProcesso();
    EXPECT_GT(eu, 0);
    // ProcessoAcabou reports the running process as not finished.
    EXPECT_FALSE(sisarq::ProcessoAcabou(eu));
}

TEST(SisArq, PastaDoUsuarioEAbsoluta) {
    const std::string pasta = sisarq::PastaDoUsuario();
    ASSERT_FALSE(pasta.empty());
    EXPECT_TRUE(sisarq::CaminhoFs(pasta).is_absolute()) << pasta;
}

#if defined(_WIN32)

// Opens an existing file for writing straight through the Windows API with the given share mode,
// acting as another program.
HANDLE AbreParaGravar(const std::string& caminho, DWORD partilha) {
    return ::CreateFileW(sisarq::Utf16(caminho).c_str(), GENERIC_WRITE, partilha, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A table being read may be read by others, never written.
TEST(SisArqWindows, LeitorImpedeQuemGrava) {
    const PastaTemp d;
    Grava(d / "ArqIng.dad", "abc");
    sisarq::TArq leitor, outro;
    ASSERT_EQ(sisarq::AbreLeitura(d / "ArqIng.dad", leitor), 0);
    ASSERT_EQ(sisarq::TravaCompartilhada(leitor), 0);
    // Even offering read, write and delete sharing, the writer is refused with a sharing violation
    // while the reader holds its shared lock.
    const HANDLE h = AbreParaGravar(d / "ArqIng.dad", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    // The handle is closed only if the open unexpectedly succeeded.
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    // A second reader is still let in and reads the whole content.
    EXPECT_EQ(sisarq::AbreLeitura(d / "ArqIng.dad", outro), 0);
    EXPECT_EQ(LeTudo(outro), "abc");
}

// While another writes it, reading waits for nothing: it is refused as a lock held.
TEST(SisArqWindows, QuemGravaImpedeOLeitor) {
    const PastaTemp d;
    Grava(d / "ArqIng.dad", "abc");
    // The writer shares reading, so the share mode alone would admit a reader.
    const HANDLE h = AbreParaGravar(d / "ArqIng.dad", FILE_SHARE_READ);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    sisarq::TArq leitor;
    // AbreLeitura returns EWOULDBLOCK at once instead of waiting for the writer.
    EXPECT_EQ(sisarq::AbreLeitura(d / "ArqIng.dad", leitor), EWOULDBLOCK);
    ::CloseHandle(h);
    EXPECT_EQ(sisarq::AbreLeitura(d / "ArqIng.dad", leitor), 0);
}

// MoveFileEx replaces the whole file, and the new one keeps its own attributes.
TEST(SisArqWindows, RenomeiaSubstituiComAtributosDoNovo) {
    const PastaTemp d;
    Grava(d / "velho", "velho");
    {
        sisarq::TArq arq;
        // The new file is made read-only through its handle; the handle's scope ends before the
        // rename.
        ASSERT_EQ(sisarq::CriaNovo(d / "novo", true, arq), 0);
        ASSERT_EQ(sisarq::Grava(arq, "novo"), 4);
        ASSERT_EQ(sisarq::DefineModo(arq, 0444), 0);
    }
    // Replacing "velho" with a read-only file succeeds, and the result keeps the read-only
    // attribute.
    ASSERT_EQ(sisarq::Renomeia(d / "novo", d / "velho"), 0);
    EXPECT_EQ(Le(d / "velho"), "novo");
    const DWORD a = ::GetFileAttributesW(sisarq::Utf16(d / "velho").c_str());
    EXPECT_TRUE(a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY));
    // PodeGravar agrees with the attribute, and Remove still deletes the read-only file.
    EXPECT_FALSE(sisarq::PodeGravar(d / "velho"));
    EXPECT_EQ(sisarq::Remove(d / "velho"), 0);
}

TEST(SisArqWindows, Utf8EUtf16) {
    EXPECT_EQ(sisarq::Utf16("Jo\xC3\xA3o"), L"Jo\u00E3o");
    EXPECT_EQ(sisarq::Utf8(L"Jo\u00E3o"), "Jo\xC3\xA3o");
    bool ok = true;
    // With ok passed, a byte string that is not valid UTF-8 gives an empty result and sets ok to
    // false.
    EXPECT_TRUE(sisarq::Utf16("Jo\xE3o", &ok).empty());
    EXPECT_FALSE(ok);
    // No file on Windows has a name that is no UTF-8.
    EXPECT_EQ(LeituraDe("Jo\xE3o"), ENOENT);
}

TEST(SisArqWindows, PastasDoSistema) {
    // Each of the local and the roaming folder ends in '/', has no backslash, and differs from the
    // other.
    for (const bool local : {false, true}) {
        const std::string pasta = sisarq::PastaAplicacoes(local);
        ASSERT_FALSE(pasta.empty());
        EXPECT_EQ(pasta.back(), '/');
        EXPECT_EQ(pasta.find('\\'), std::string::npos) << pasta;
        EXPECT_NE(pasta, sisarq::PastaAplicacoes(!local));
    }
    // The executable's path also uses forward slashes, ends in .exe and names a regular file.
    const std::string exe = sisarq::CaminhoDoExecutavel();
    EXPECT_EQ(exe.find('\\'), std::string::npos) << exe;
    EXPECT_EQ(exe.substr(exe.size() - 4), ".exe") << exe;
    sisarq::TInfo info;
    ASSERT_EQ(sisarq::InfoCaminho(exe, info), 0);
    EXPECT_EQ(info.tipo, sisarq::TTipo::Regular);
}

TEST(SisArqWindows, DispositivoEFluxo) {
    sisarq::TInfo info;
    // The device NUL is reported as Fluxo; AbreFluxo opens it and all 3 bytes written are
    // accepted.
    ASSERT_EQ(sisarq::InfoCaminho("NUL", info), 0);
    EXPECT_EQ(info.tipo, sisarq::TTipo::Fluxo);
    sisarq::TArq arq;
    ASSERT_EQ(sisarq::AbreFluxo("NUL", arq), 0);
    EXPECT_EQ(sisarq::Grava(arq, "abc"), 3);
}

#endif

}  // namespace
}  // namespace zavo
