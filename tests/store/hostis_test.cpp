// Hostile files at the store: the settings file as a FIFO, concurrent settings writers, failed
// steps of a replacement (through SubArq's fault seam), a sparse file, line breaks by the
// million.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "Apoio.h"
#include "Arquivo.h"
#include "CfgUnit.h"
#include "Erros.h"
#include "IniUnit.h"
#include "LisLin.h"
#include "SubArq.h"

namespace zavo::teste {
namespace {

namespace fs = std::filesystem;

// FIFOs, processes forked, sparse files: POSIX's own.
#if !defined(_WIN32)
bool EhFifo(const std::string& c) {
    struct stat st {};
    return ::lstat(c.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// ---- the settings file as a FIFO ----

// Read: the defaults, at once. Written: "Unable to write to %s", and the FIFO stays. Without
// O_NONBLOCK either open would wait for a writer (or reader) for good; the test would hang.
TEST(CfgHostil, FifoDaDefaultsERecusaAGravacao) {
    PastaTemp d;
    const std::string cfg = d / "CfgZAVO.ini";
    ASSERT_EQ(::mkfifo(cfg.c_str(), 0644), 0);
    const TCfgLista lida = LeCfgLista(cfg);
    EXPECT_EQ(lida.AtiFil, -1);
    EXPECT_EQ(lida.GruFil, "");
    EXPECT_FALSE(lida.AtiFilPalCha);
    EXPECT_EQ(lida.PalCha, "");
    EXPECT_EQ(lida.PosFilOrd, 0);
    try {
        GravaCfgLista(cfg, TCfgLista{1, "G", true, "P", 2});
        ADD_FAILURE() << "no error";
    } catch (const EZavo& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + cfg);
    }
    EXPECT_TRUE(EhFifo(cfg));
}

// ---- concurrent writers ----

// Rounds of two real writer processes released at once (both wait on a pipe the parent closes):
// each writes its own five values. After every round the file must hold all five keys, all from
// one writer, and the other section untouched. The count of lost or mixed rounds is 0 whatever
// the timing: with the lock it cannot be otherwise, so the count repeats.
TEST(CfgHostil, EscritoresConcorrentesNaoPerdemChaves) {
    PastaTemp d;
    const std::string cfg = d / "CfgZAVO.ini";
    const std::string outra = "[Outra]\r\nx=1\r\n";
    const TCfgLista valores[2] = {{1, "GRUPO UM", true, "PALAVRA UM", 11},
                                  {2, "GRUPO DOIS", false, "PALAVRA DOIS", 22}};
    int perdidas = 0, misturadas = 0, outraPerdida = 0;
    constexpr int kRodadas = 200;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        // Each round starts from the other section alone: every key is new, the hardest case.
        Grava(cfg, outra);
        int cano[2];
        ASSERT_EQ(::pipe(cano), 0);
        pid_t filhos[2];
        for (int w = 0; w < 2; ++w) {
            filhos[w] = ::fork();
            ASSERT_GE(filhos[w], 0);
            if (filhos[w] == 0) {
                ::close(cano[1]);
                char c;
                (void)::read(cano[0], &c, 1);  // released when the parent closes its end
                try {
                    GravaCfgLista(cfg, valores[w]);
                } catch (...) {
                    ::_exit(3);
                }
                ::_exit(0);
            }
        }
        ::close(cano[0]);
        ::close(cano[1]);
        for (pid_t f : filhos) {
            int st = 0;
            ASSERT_EQ(::waitpid(f, &st, 0), f);
            ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
        }
        TArqIni ini(cfg);
        const std::string s = "Lista Ingredientes";
        const char* chaves[] = {"AtiFil", "GruFil", "AtiFilPalCha", "PalCha", "PosFilOrd"};
        int presentes = 0;
        for (const char* k : chaves)
            if (ini.ReadString(s, k, "\x01") != "\x01") ++presentes;
        perdidas += 5 - presentes;
        const TCfgLista lida = LeCfgLista(cfg);
        bool deUm = false;
        for (const TCfgLista& v : valores)
            deUm = deUm || (lida.AtiFil == v.AtiFil && lida.GruFil == v.GruFil && lida.AtiFilPalCha == v.AtiFilPalCha &&
                            lida.PalCha == v.PalCha && lida.PosFilOrd == v.PosFilOrd);
        if (!deUm) ++misturadas;
        if (ini.ReadString("Outra", "x", "") != "1") ++outraPerdida;
    }
    EXPECT_EQ(perdidas, 0);
    EXPECT_EQ(misturadas, 0);
    EXPECT_EQ(outraPerdida, 0);
}
#endif

// A single writer's file is the same as the five keys written one by one made it.
TEST(CfgHostil, UmEscritorMesmoFormato) {
    PastaTemp d;
    const std::string cfg = d / "CfgZAVO.ini";
    GravaCfgLista(cfg, TCfgLista{3, " G ", true, "P", 4});
    EXPECT_EQ(Le(cfg),
              "[Lista Ingredientes]\r\nAtiFil=3\r\nGruFil=\" G \"\r\nAtiFilPalCha=1\r\nPalCha=P\r\nPosFilOrd=4\r\n");
}

// 50 MB of line breaks as the settings file: read and written in linear time, without a view
// per line (no time asserted; the run's memory is measured in the report).
TEST(CfgHostil, CinquentaMegasDeQuebras) {
    PastaTemp d;
    const std::string cfg = d / "CfgZAVO.ini";
    Grava(cfg, std::string(50 << 20, '\n'));
    const TCfgLista lida = LeCfgLista(cfg);
    EXPECT_EQ(lida.AtiFil, -1);
    GravaCfgLista(cfg, TCfgLista{1, "G", false, "", 0});
    const std::string depois = Le(cfg);
    EXPECT_EQ(depois.size(), static_cast<std::size_t>(50 << 20) + 74);
    EXPECT_EQ(LeCfgLista(cfg).GruFil, "G");
}

// A zero byte in the settings file: the keys before it are read, those after it read as their
// defaults, and a write refuses the file ("Unable to write to %s") rather than rewrite it from the
// text before the zero and drop the rest. The sparse case is 3 GB after a little text: read up
// to the zero only (were it read whole, gigabytes).
struct TZeroNaCfg {
    const char* Nome;
    std::string Texto;
    long long Tamanho;  // truncated to this size after writing the text; 0: as written
    TCfgLista Lida;
};

class CfgComZero : public ::testing::TestWithParam<TZeroNaCfg> {};

TEST_P(CfgComZero, LeAteOZeroERecusaAGravacao) {
    PastaTemp d;
    const std::string cfg = d / "CfgZAVO.ini";
    Grava(cfg, GetParam().Texto);
    if (GetParam().Tamanho) {
#if defined(_WIN32)
        GTEST_SKIP() << "a sparse file is POSIX's here";
#else
        ASSERT_EQ(::truncate(cfg.c_str(), GetParam().Tamanho), 0) << std::strerror(errno);
#endif
    }
    const auto tamanho = fs::file_size(cfg);
    const TCfgLista lida = LeCfgLista(cfg);
    const TCfgLista& esperada = GetParam().Lida;
    EXPECT_EQ(lida.AtiFil, esperada.AtiFil);
    EXPECT_EQ(lida.GruFil, esperada.GruFil);
    EXPECT_EQ(lida.AtiFilPalCha, esperada.AtiFilPalCha);
    EXPECT_EQ(lida.PalCha, esperada.PalCha);
    EXPECT_EQ(lida.PosFilOrd, esperada.PosFilOrd);
    try {
        GravaCfgLista(cfg, TCfgLista{1, "G", true, "P", 2});
        ADD_FAILURE() << "no error";
    } catch (const EZavo& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + cfg);
    }
    EXPECT_EQ(fs::file_size(cfg), tamanho);
    std::string inicio;
    ASSERT_TRUE(LeArquivoInteiro(cfg, inicio, false, true));
    const std::string& texto = GetParam().Texto;
    EXPECT_EQ(inicio, texto.substr(0, texto.find('\0')) + std::string(1, '\0'));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CfgComZero,
    ::testing::Values(
        TZeroNaCfg{"Esparso3GB", "[Lista Ingredientes]\r\nAtiFil=2\r\nPalCha=ARROZ\r\n", 3LL << 30,
                   TCfgLista{2, "", false, "ARROZ", 0}},
        TZeroNaCfg{"ChavesDepoisDoZero",
                   std::string("[Lista Ingredientes]\r\nGruFil=Frutas\r\n\0\r\nPalCha=ARROZ\r\nPosFilOrd=5\r\n", 67), 0,
                   TCfgLista{-1, "Frutas", false, "", 0}},
        TZeroNaCfg{"ZeroNoValor", std::string("[Lista Ingredientes]\nAtiFil=3\nGruFil=Fru\0tas\n", 45), 0,
                   TCfgLista{3, "Fru", false, "", 0}}),
    [](const auto& info) { return std::string(info.param.Nome); });

// ---- failed steps of a replacement ----

const char* etapaQueFalha = nullptr;
int errnoDaFalha = 0;

int Falha(const char* etapa) {
    return etapaQueFalha && std::strcmp(etapa, etapaQueFalha) == 0 ? errnoDaFalha : 0;
}

class FalhaNaEtapa : public ::testing::TestWithParam<std::pair<const char*, int>> {
protected:
    void TearDown() override {
        DefineFalhaSubArq(nullptr);
        etapaQueFalha = nullptr;
    }
};

// Whatever step fails (the write, the mode, fsync, close, the rename), SubArq says so with that
// errno, the old file stands byte for byte and no temporary file is left.
TEST_P(FalhaNaEtapa, AntigoFicaENadaSobra) {
    PastaTemp d;
    const std::string alvo = d / "a.bmp";
    Grava(alvo, "antigo");
    etapaQueFalha = GetParam().first;
    errnoDaFalha = GetParam().second;
    DefineFalhaSubArq(Falha);
    EXPECT_EQ(SubArq(alvo, std::string(100000, 'x')), errnoDaFalha);
    EXPECT_EQ(Le(alvo), "antigo");
    EXPECT_EQ(d.Nomes(), std::vector<std::string>{"a.bmp"});
}

INSTANTIATE_TEST_SUITE_P(Etapas, FalhaNaEtapa,
                         ::testing::Values(std::make_pair("cria", ENOSPC), std::make_pair("grava", ENOSPC),
                                           std::make_pair("modo", EPERM), std::make_pair("fsync", EIO),
                                           std::make_pair("fecha", EIO), std::make_pair("renomeia", EXDEV)),
                         [](const auto& info) { return std::string(info.param.first); });

// ---- cheap files that cost much ----

#if !defined(_WIN32)
// A sparse file of 3 GB: the reading stops at its first zero byte, keeping it.
TEST(LeituraHostil, Esparso3GBParaNoZero) {
    PastaTemp d;
    const std::string f = d / "esparso";
    Grava(f, "A|1\r\n");
    ASSERT_EQ(::truncate(f.c_str(), 3LL << 30), 0);
    std::string bytes;
    ASSERT_TRUE(LeArquivoInteiro(f, bytes, true, true));
    EXPECT_EQ(bytes, std::string("A|1\r\n\0", 6));
    TLisLin l;
    l.LoadFromFile(f);
    EXPECT_EQ(l.Count(), 1);
}

// A FIFO or a device in place of a table: "Cannot open file %s" at once.
TEST(LeituraHostil, FifoEDispositivoRecusados) {
    PastaTemp d;
    const std::string f = d / "ArqIng.dad";
    ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
    for (const std::string& c : {f, std::string("/dev/zero"), std::string("/dev/null")}) {
        TLisLin l;
        try {
            l.LoadFromFile(c);
            ADD_FAILURE() << c;
        } catch (const EZavo& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + c);
        }
    }
}
#endif

// 10 MB of line breaks: one view per line and nothing more (the vector is sized once).
TEST(LeituraHostil, DezMegasDeQuebras) {
    TLisLin l;
    l.LoadFromBytes(std::string(10 << 20, '\n'));
    EXPECT_EQ(l.Count(), 10 << 20);
    EXPECT_LE(l.Linhas().capacity(), l.Linhas().size() + 1);
    TLisLin crlf;
    crlf.LoadFromBytes(std::string("\r\n\r\n\r\r\n"));
    EXPECT_EQ(crlf.Count(), 4);
}

}  // namespace
}  // namespace zavo::teste
