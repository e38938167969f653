#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Apoio.h"
#include "SubArq.h"
#include "base/SisArq.h"

namespace zavo {
namespace {

using teste::Grava;
using teste::Le;
using teste::PastaTemp;

// The fault seam: the n-th step of the replacement (counted from 1) fails with EIO.
int passoQueFalha = 0;
int passos = 0;
int FalhaNoPasso(const char*) {
    return ++passos == passoQueFalha ? EIO : 0;
}

// The folder's files and their bytes.
std::map<std::string, std::string> Conteudo(const PastaTemp& d) {
    std::map<std::string, std::string> r;
    for (const std::string& nome : d.Nomes()) r[nome] = Le(d / nome);
    return r;
}

struct CasoJuntos {
    const char* nome;
    std::map<std::string, std::string> antes;  // the folder before the replacement
};

class SubArqJuntosFalha : public ::testing::TestWithParam<CasoJuntos> {
protected:
    void TearDown() override {
        DefineFalhaSubArq(nullptr);
        passoQueFalha = 0;
    }
};

// A failure at any step leaves the folder exactly as it was (an absent file still absent, no
// temporary file left); once no step fails, the files are the new ones.
void FalhaEmCadaPasso(const std::vector<TArquivoNovo>& novos, const std::map<std::string, std::string>& depois,
                      const std::map<std::string, std::string>& antes) {
    DefineFalhaSubArq(FalhaNoPasso);
    for (passoQueFalha = 1;; ++passoQueFalha) {
        SCOPED_TRACE("passo " + std::to_string(passoQueFalha));
        PastaTemp d;
        for (const auto& [nome, bytes] : antes) Grava(d / nome, bytes);
        passos = 0;
        const int erro = SubArqJuntos(d.Caminho(), novos);
        if (passos < passoQueFalha) {
            ASSERT_EQ(erro, 0);
            EXPECT_EQ(Conteudo(d), depois);
            break;
        }
        EXPECT_EQ(erro, EIO);
        EXPECT_EQ(Conteudo(d), antes);
        ASSERT_LT(passoQueFalha, 100);
    }
}

TEST_P(SubArqJuntosFalha, AntigosOuNovosNuncaMisturados) {
    const std::string gru = "01|FRUTAS\r\n", ing(200000, 'x');
    FalhaEmCadaPasso({{"ArqGruIng.dad", gru}, {"ArqIng.dad", ing}}, {{"ArqGruIng.dad", gru}, {"ArqIng.dad", ing}},
                     GetParam().antes);
}

// The same with the food table made in blocks as it is written: a failure while one block is
// written, or one of the block function's own, leaves the folder as it was.
TEST_P(SubArqJuntosFalha, FeitoEmBlocosAntigosOuNovos) {
    const std::string gru = "01|FRUTAS\r\n";
    const TFazBlocos tres = [](const TEscreveBloco& escreve) {
        for (const char c : {'a', 'b', 'c'})
            if (const int e = escreve(std::string(70000, c))) return e;
        return 0;
    };
    FalhaEmCadaPasso({{"ArqGruIng.dad", gru}, {"ArqIng.dad", {}, tres}},
                     {{"ArqGruIng.dad", gru},
                      {"ArqIng.dad", std::string(70000, 'a') + std::string(70000, 'b') + std::string(70000, 'c')}},
                     GetParam().antes);
    DefineFalhaSubArq(nullptr);
    PastaTemp d;
    for (const auto& [nome, bytes] : GetParam().antes) Grava(d / nome, bytes);
    const TFazBlocos falha = [](const TEscreveBloco& escreve) { return escreve("meio") ? 0 : ENOSPC; };
    EXPECT_EQ(SubArqJuntos(d.Caminho(), {{"ArqGruIng.dad", gru}, {"ArqIng.dad", {}, falha}}), ENOSPC);
    EXPECT_EQ(Conteudo(d), GetParam().antes);
}

INSTANTIATE_TEST_SUITE_P(
    Pastas, SubArqJuntosFalha,
    ::testing::Values(CasoJuntos{"ParAntigo", {{"ArqGruIng.dad", "02|VELHO\r\n"}, {"ArqIng.dad", "antigo"}}},
                      CasoJuntos{"SoOsAlimentos", {{"ArqIng.dad", "antigo"}}},
                      CasoJuntos{"SoOsGrupos", {{"ArqGruIng.dad", "02|VELHO\r\n"}}}, CasoJuntos{"PastaVazia", {}}),
    teste::PeloNome());

// Anything but a regular file in a table's place is refused before anything is written, and a
// symbolic link is never followed: its target (another user's file, a device) stays as it is.
TEST(SubArqJuntos, LinkPastaOuDispositivoRecusados) {
    PastaTemp fora;
    const std::string alheio = fora / "arquivo-de-outro";
    Grava(alheio, "intocado");
    struct Caso {
        const char* nome;
        int erro;
    };
#if defined(_WIN32)
    // Links need a privilege there, and there are no FIFOs: a folder.
    const std::vector<Caso> casos{{"pasta", EISDIR}};
#else
    const std::vector<Caso> casos{{"link", ELOOP}, {"nulo", ELOOP}, {"pasta", EISDIR}, {"fifo", EINVAL}};
#endif
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemp d;
        Grava(d / "ArqGruIng.dad", "01|A\r\n");
        const std::string alvo = d / "ArqIng.dad";
        const std::string tipo = c.nome;
#if defined(_WIN32)
        ASSERT_TRUE(std::filesystem::create_directory(sisarq::CaminhoFs(alvo)));
#else
        if (tipo == "link") {
            ASSERT_EQ(::symlink(alheio.c_str(), alvo.c_str()), 0);
        }
        if (tipo == "nulo") {
            ASSERT_EQ(::symlink("/dev/null", alvo.c_str()), 0);
        }
        if (tipo == "pasta") {
            ASSERT_EQ(::mkdir(alvo.c_str(), 0700), 0);
        }
        if (tipo == "fifo") {
            ASSERT_EQ(::mkfifo(alvo.c_str(), 0600), 0);
        }
#endif
        std::size_t qual = 99;
        EXPECT_EQ(SubArqJuntos(d.Caminho(), {{"ArqGruIng.dad", "02|B\r\n"}, {"ArqIng.dad", "novo"}}, &qual), c.erro);
        EXPECT_EQ(qual, 1u);
        EXPECT_EQ(Le(d / "ArqGruIng.dad"), "01|A\r\n");
        EXPECT_EQ(d.Nomes().size(), 2u);
        EXPECT_EQ(Le(alheio), "intocado");
    }
}

#if defined(_WIN32)
// An old file's read-only attribute stays; a new one has none.
TEST(SubArqJuntos, SomenteLeituraDoAntigoFica) {
    PastaTemp d;
    Grava(d / "ArqIng.dad", "antigo");
    std::filesystem::permissions(sisarq::CaminhoFs(d / "ArqIng.dad"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    sisarq::TInfo info;
    ASSERT_EQ(sisarq::InfoCaminho(d / "ArqIng.dad", info), 0);
    ASSERT_EQ(info.modo & 0222, 0u);
    ASSERT_EQ(SubArqJuntos(d.Caminho(), {{"ArqGruIng.dad", "g"}, {"ArqIng.dad", "novo"}}), 0);
    ASSERT_EQ(sisarq::InfoCaminho(d / "ArqIng.dad", info), 0);
    EXPECT_EQ(info.modo & 0222, 0u);
    ASSERT_EQ(sisarq::InfoCaminho(d / "ArqGruIng.dad", info), 0);
    EXPECT_EQ(info.modo & 0222, 0222u);
    EXPECT_EQ(Le(d / "ArqIng.dad"), "novo");
}
#else
// An old file's mode stays; a new one gets what the umask leaves.
TEST(SubArqJuntos, ModoDoAntigoFica) {
    PastaTemp d;
    Grava(d / "ArqIng.dad", "antigo");
    ASSERT_EQ(::chmod((d / "ArqIng.dad").c_str(), 0640), 0);
    const mode_t antes = ::umask(022);
    ASSERT_EQ(SubArqJuntos(d.Caminho(), {{"ArqGruIng.dad", "g"}, {"ArqIng.dad", "novo"}}), 0);
    ::umask(antes);
    struct stat st {};
    ASSERT_EQ(::stat((d / "ArqIng.dad").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_EQ(::stat((d / "ArqGruIng.dad").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(Le(d / "ArqIng.dad"), "novo");
}
#endif

}  // namespace
}  // namespace zavo
