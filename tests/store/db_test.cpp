/*
 * Tests the storage layer around the table files. It covers PastaDe and DefinePastas for folders,
 * GarArq and CamArqIng/CamArqGru, which create files on the way, and where the settings file lives
 * on each platform. It also covers PosicaoProgresso's rounding and the loaders CarIng, CarGru and
 * CarregaTabela. The loaders read a file into a sorted TLisLin of lines plus a parallel list of
 * keys or codes, reporting to a Progresso that ProgressoGravado records as a list of events.
 * DefinePastas writes the globals PasPro and PasDad, so each test that reads them sets them first,
 * and most tests work inside a PastaTemp folder.
 */
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Apoio.h"
#include "CriUnit.h"
#include "DBUnit.h"
#include "Erros.h"
#include "EstDadUnit.h"
#include "Registro.h"
#include "Tabela.h"
#include "base/SisArq.h"

namespace zavo {
namespace {

using teste::Ambiente;
using teste::Cifrada;
using teste::PastaTemp;
namespace fs = std::filesystem;

// Records what a loader does with the progress window.
class ProgressoGravado : public Progresso {
public:
    // Holds every call in order, so tests can check that Maximo and Mostra come first, then the
    // Posicao calls, then Fecha.
    std::vector<std::string> eventos;
    // Holds only the values passed to Posicao.
    std::vector<int> posicoes;
    void Maximo(int m) override { eventos.push_back("Maximo " + std::to_string(m)); }
    void Mostra() override { eventos.push_back("Mostra"); }
    void Posicao(int p) override {
        eventos.push_back("Posicao");
        posicoes.push_back(p);
    }
    void Fecha() override { eventos.push_back("Fecha"); }
};

// Copies each line out as a string, so whole lists can be compared with EXPECT_EQ.
std::vector<std::string> Conteudo(const TLisLin& l) {
    std::vector<std::string> r;
    for (int i = 0; i < l.Count(); ++i) r.emplace_back(l[i]);
    return r;
}

// --- Folders and paths ----------------------------------------------------------------------

struct CasoPasta {
    const char* nome;
    const char* caminho;
    const char* pasta;
};

class Pasta : public ::testing::TestWithParam<CasoPasta> {};

// The folder keeps its trailing separator, and a path with no separator gives an empty folder.
TEST_P(Pasta, UpToTheLastSeparator) {
    EXPECT_EQ(PastaDe(GetParam().caminho), GetParam().pasta);
}

INSTANTIATE_TEST_SUITE_P(Caminhos, Pasta,
                         ::testing::Values(CasoPasta{"absoluto", "/opt/zavo/zavo", "/opt/zavo/"},
                                           CasoPasta{"naRaiz", "/zavo", "/"},
                                           CasoPasta{"terminaComSeparador", "a/b/", "a/b/"},
                                           CasoPasta{"semSeparador", "zavo", ""}, CasoPasta{"vazio", "", ""}),
                         teste::PeloNome());

TEST(DefinePastas, ProgramAndDataFolders) {
    // The data folder is "Dados/" inside the program's folder.
    DefinePastas("/opt/tabela zavo/bin/zavo");
    EXPECT_EQ(PasPro, "/opt/tabela zavo/bin/");
    EXPECT_EQ(PasDad, "/opt/tabela zavo/bin/Dados/");
}

TEST(DefinePastas, AGivenDataFolderReplacesTheOneBesideTheProgram) {
    // A given data folder gets a trailing "/" when it lacks one and keeps a single one when it
    // already has it. An empty one falls back to Dados beside the program.
    DefinePastas("/opt/tabela-zavo/zavo", "/home/ana/minha tabela");
    EXPECT_EQ(PasPro, "/opt/tabela-zavo/");
    EXPECT_EQ(PasDad, "/home/ana/minha tabela/");
    DefinePastas("/opt/tabela-zavo/zavo", "/home/ana/tabela/");
    EXPECT_EQ(PasDad, "/home/ana/tabela/");
    DefinePastas("/opt/tabela-zavo/zavo", "");
    EXPECT_EQ(PasDad, "/opt/tabela-zavo/Dados/");
}

TEST(GarArq, CreatesTheFolderChainAndAnEmptyFile) {
    PastaTemp d;
    const std::string c = d / "a/b/c/ArqIng.dad";
    // Every missing folder on the way is made, and the file is left with zero bytes.
    GarArq(c);
    ASSERT_TRUE(fs::is_regular_file(c));
    EXPECT_EQ(fs::file_size(c), 0u);
}

TEST(GarArq, LeavesAnExistingFileAlone) {
    PastaTemp d;
    const std::string c = d / "ArqIng.dad";
    teste::Grava(c, "conteudo\r\n");
    // An existing file keeps its content.
    GarArq(c);
    EXPECT_EQ(teste::Le(c), "conteudo\r\n");
}

TEST(GarArq, FailuresAreIgnored) {
    PastaTemp d;
    fs::create_directory(d / "pasta.dad");
    EXPECT_NO_THROW(GarArq(d / "pasta.dad"));  // a folder is no file, and stays a folder
    EXPECT_TRUE(fs::is_directory(d / "pasta.dad"));

    teste::Grava(d / "arquivo", "x");
    EXPECT_NO_THROW(GarArq(d / "arquivo/sub/ArqIng.dad"));  // a file where a folder should be
    // Nothing is made beneath the file that blocks the path.
    EXPECT_FALSE(fs::exists(d / "arquivo/sub"));
}

TEST(CamArq, TableFilesInTheFolderAreCreated) {
    PastaTemp d;
    const std::string pasta = d / "Dados/";
    // Each path is the folder plus a fixed file name, and asking for it creates the folder and an
    // empty file.
    EXPECT_EQ(CamArqIng(pasta), pasta + "ArqIng.dad");
    EXPECT_EQ(CamArqGru(pasta), pasta + "ArqGruIng.dad");
    EXPECT_TRUE(fs::is_regular_file(pasta + "ArqIng.dad"));
    EXPECT_TRUE(fs::is_regular_file(pasta + "ArqGruIng.dad"));
}

#if defined(_WIN32)

// %APPDATA%\Tabela ZAVO\CfgZAVO.ini, begun from c:\CfgZAVO.ini where that one is there (which is
// only read). Run only on a machine without either: a user's own settings are never touched.
class CfgDoWindows : public ::testing::Test {
protected:
    // The expected new location is under the per-user application folder.
    const std::string novo = sisarq::PastaAplicacoes(false) + "Tabela ZAVO/CfgZAVO.ini";
    const std::string antigo = "c:/CfgZAVO.ini";
    void SetUp() override {
        std::error_code ec;
        // Skipping when either file exists keeps a user's settings away from TearDown's removals.
        if (fs::exists(sisarq::CaminhoFs(novo), ec) || fs::exists(sisarq::CaminhoFs(antigo), ec))
            GTEST_SKIP() << "this machine has settings of its own";
    }
    // The file is removed before its folder, since removing a folder that still holds it fails.
    // The old file is removed only if this test wrote it.
    void TearDown() override {
        std::error_code ec;
        fs::remove(sisarq::CaminhoFs(novo), ec);
        fs::remove(sisarq::CaminhoFs(PastaDe(novo)), ec);
        if (feitoAntigo) fs::remove(sisarq::CaminhoFs(antigo), ec);
    }
    bool feitoAntigo = false;
};

TEST_F(CfgDoWindows, NoAppData) {
    // With neither file present, both calls give the new path, and CamArqCfg creates it empty.
    EXPECT_EQ(CaminhoCfg(), novo);
    EXPECT_EQ(CamArqCfg(), novo);
    EXPECT_TRUE(fs::is_regular_file(sisarq::CaminhoFs(novo)));
    EXPECT_EQ(teste::Le(novo), "");
}

TEST_F(CfgDoWindows, ComecaDoAntigo) {
    const std::string bytes = "[Tabela]\r\nPasDad=C:/Users/Jo\xC3\xA3o/tabela/\r\n";
    try {
        teste::Grava(antigo, bytes);
        feitoAntigo = true;
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "c:\\ cannot be written here";
    }
    EXPECT_EQ(CaminhoCfg(), antigo);  // read from the old one until the new one is made
    EXPECT_EQ(CamArqCfg(), novo);
    // The first CamArqCfg call copies the old file's bytes into the new one unchanged.
    EXPECT_EQ(teste::Le(novo), bytes);
    EXPECT_EQ(CaminhoCfg(), novo);
    teste::Grava(novo, "[Tabela]\r\n");
    EXPECT_EQ(CamArqCfg(), novo);  // once made, the old one is not read again
    EXPECT_EQ(teste::Le(novo), "[Tabela]\r\n");
    EXPECT_EQ(teste::Le(antigo), bytes);
}

#else

TEST(CamArqCfg, InXdgConfigHome) {
    PastaTemp d;
    const std::string cfg = d / "cfg";
    // An absolute XDG_CONFIG_HOME is used as it is, and the file is created there.
    Ambiente xdg("XDG_CONFIG_HOME", cfg.c_str());
    EXPECT_EQ(CamArqCfg(), cfg + "/CfgZAVO.ini");
    EXPECT_TRUE(fs::is_regular_file(cfg + "/CfgZAVO.ini"));
}

// The working folder for one test, put back afterwards.
class PastaDeTrabalho {
public:
    // Changes the working folder for the object's lifetime and restores the previous one in the
    // destructor, even when a failed assertion leaves the scope early.
    explicit PastaDeTrabalho(const std::string& pasta) : antiga_(fs::current_path()) { fs::current_path(pasta); }
    ~PastaDeTrabalho() { fs::current_path(antiga_); }

private:
    fs::path antiga_;
};

// A relative XDG_CONFIG_HOME is not to be used: it would follow the working folder.
TEST(CamArqCfg, InHomeConfigWhenXdgIsUnsetEmptyOrRelative) {
    // nullptr leaves the variable unset.
    for (const char* valor : {static_cast<const char*>(nullptr), "", "relativa", "./relativa"}) {
        PastaTemp d;
        // Working inside the temp folder means that a relative value, if it were followed, would
        // create d/relativa, which the last check catches.
        PastaDeTrabalho aqui(d.Caminho());
        Ambiente xdg("XDG_CONFIG_HOME", valor);
        Ambiente home("HOME", (d / "casa").c_str());
        EXPECT_EQ(CamArqCfg(), d / "casa/.config/CfgZAVO.ini") << (valor ? valor : "unset");
        EXPECT_TRUE(fs::is_regular_file(d / "casa/.config/CfgZAVO.ini"));
        EXPECT_FALSE(fs::exists(d / "relativa"));
    }
}

#endif

// --- Progress -------------------------------------------------------------------------------

struct CasoPosicao {
    int i, n, posicao;
    int fim = 100;  // the phase's share of the bar
};

class Posicao : public ::testing::TestWithParam<CasoPosicao> {};

// The position is i * fim / n rounded half to even. 1 of 8 is 12.5, giving 12. 3 of 8 is 37.5,
// giving 38. With fim 20, 1 of 8 is 2.5, giving 2.
TEST_P(Posicao, RoundedHalfToEven) {
    EXPECT_EQ(PosicaoProgresso(GetParam().i, GetParam().n, GetParam().fim), GetParam().posicao);
}

// 30000000 * 100 is past 2^31, so that product must not be formed in a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Casos, Posicao,
                         ::testing::Values(CasoPosicao{1, 8, 12}, CasoPosicao{3, 8, 38}, CasoPosicao{5, 8, 62},
                                           CasoPosicao{7, 8, 88}, CasoPosicao{1, 40, 2}, CasoPosicao{3, 40, 8},
                                           CasoPosicao{0, 1, 0}, CasoPosicao{2, 3, 67},
                                           CasoPosicao{30000000, 40000000, 75},  // product past 2^31
                                           CasoPosicao{2147483646, 2147483647, 100}, CasoPosicao{1, 8, 2, 20},  // 2.5
                                           CasoPosicao{3, 8, 8, 20},                                            // 7.5
                                           CasoPosicao{7, 8, 18, 20}, CasoPosicao{2147483646, 2147483647, 20, 20},
                                           CasoPosicao{125, 1000, 10, 80}),
                         [](const auto& info) {
                             return std::to_string(info.param.i) + "de" + std::to_string(info.param.n) + "ate" +
                                    std::to_string(info.param.fim);
                         });

// --- CarIng ---------------------------------------------------------------------------------

TEST(CarIng, EightLinesDecipheredSortedWithKeys) {
    PastaTemp d;
    // The lines are stored enciphered by Cifrada, one line per index.
    const std::vector<std::string> planas = {"MAM\xC3O|40|1",
                                             "arroz|358|2",
                                             "Feij\xE3o|324|3",
                                             "caju|43|4",
                                             "\xC1GUA DE COCO|22|5",
                                             "banana|98|6",
                                             "uva|53|7",
                                             "ab\xF3"
                                             "bora|48|8"};
    teste::Grava(d / "ArqIng.dad", Cifrada(planas));
    std::unique_ptr<TLisLin> lis, cha;
    ProgressoGravado prog;
    CarIng(d / "ArqIng.dad", lis, cha, &prog);

    // Deciphering moves the bar within its share, a position per line; the sort takes it on to
    // 100 before the window closes.
    ASSERT_GT(prog.posicoes.size(), 8u);
    // The first eight values match i * 20 / 8 rounded half to even for i = 0 to 7: 2.5 gives 2,
    // 7.5 gives 8, 12.5 gives 12 and 17.5 gives 18.
    EXPECT_EQ(std::vector<int>(prog.posicoes.begin(), prog.posicoes.begin() + 8),
              (std::vector<int>{0, 2, 5, 8, 10, 12, 15, 18}));
    const std::vector<int> ordem(prog.posicoes.begin() + 8, prog.posicoes.end());
    // The sort's positions start above the deciphering share, never go back and end at 100.
    EXPECT_GT(ordem.front(), kParteDecifra);
    EXPECT_LT(ordem.front(), 100);
    EXPECT_TRUE(std::is_sorted(ordem.begin(), ordem.end(), std::less_equal<int>()));
    EXPECT_EQ(ordem.back(), 100);
    // The expected events are Maximo 100 and Mostra once, one Posicao per recorded position, then
    // Fecha.
    std::vector<std::string> esperado = {"Maximo 100", "Mostra"};
    esperado.insert(esperado.end(), prog.posicoes.size(), "Posicao");
    esperado.push_back("Fecha");
    EXPECT_EQ(prog.eventos, esperado);

    ASSERT_TRUE(lis && cha);
    EXPECT_TRUE(lis->Sorted());
    EXPECT_TRUE(cha->Sorted());
    // Case does not separate the lines: upper- and lower-case beginnings sort together by letter.
    EXPECT_EQ(Conteudo(*lis), (std::vector<std::string>{"ab\xF3"
                                                        "bora|48|8",
                                                        "\xC1GUA DE COCO|22|5", "arroz|358|2", "banana|98|6",
                                                        "caju|43|4", "Feij\xE3o|324|3", "MAM\xC3O|40|1", "uva|53|7"}));
    ASSERT_EQ(cha->Count(), lis->Count());
    // Each key sits at its line's position and equals ChaveIng of that line.
    for (int i = 0; i < lis->Count(); ++i) EXPECT_EQ((*cha)[i], ChaveIng((*lis)[i])) << i;
}

TEST(CarIng, EveryLineCountsForTheIndexEmptyOnesToo) {
    PastaTemp d;
    // Mixed breaks and an empty line: "c|3" is line 3 of the file.
    const std::string bytes = CifLin(0, "b|2") + "\n" + "\r\n" + CifLin(2, "a|1") + "\r" + CifLin(3, "c|3");
    teste::Grava(d / "ArqIng.dad", bytes);
    std::unique_ptr<TLisLin> lis, cha;
    CarIng(d / "ArqIng.dad", lis, cha, nullptr);
    EXPECT_EQ(Conteudo(*lis), (std::vector<std::string>{"", "a|1", "b|2", "c|3"}));
    // The empty line sorts first, and its key is empty.
    EXPECT_EQ(Conteudo(*cha), (std::vector<std::string>{"", "a|", "b|", "c|"}));
}

TEST(CarIng, EmptyFileShowsAndClosesProgressWithoutPositions) {
    PastaTemp d;
    // CamArqIng creates the missing folder and an empty file.
    const std::string c = CamArqIng(d / "Dados/");  // created on the way
    std::unique_ptr<TLisLin> lis, cha;
    ProgressoGravado prog;
    CarIng(c, lis, cha, &prog);
    // With no lines there is no Posicao call, but the window still opens and closes.
    EXPECT_EQ(prog.eventos, (std::vector<std::string>{"Maximo 100", "Mostra", "Fecha"}));
    ASSERT_TRUE(lis && cha);
    EXPECT_EQ(lis->Count(), 0);
    EXPECT_EQ(cha->Count(), 0);
}

TEST(CarIng, NamesEqualUnderTheComparisonShareOneKey) {
    PastaTemp d;
    teste::Grava(d / "ArqIng.dad", Cifrada({"ARROZ|1", "feij\xE3o|2", "arroz|3"}));
    std::unique_ptr<TLisLin> lis, cha;
    CarIng(d / "ArqIng.dad", lis, cha, nullptr);
    EXPECT_EQ(lis->Count(), 3);
    // ARROZ and arroz compare equal, so they share one key. Which spelling is kept is not fixed,
    // so the check goes through Compara rather than string equality.
    ASSERT_EQ(cha->Count(), 2);
    EXPECT_EQ(Colacao::Padrao().Compara((*cha)[0], "arroz|"), 0);
    EXPECT_EQ((*cha)[1], "feij\xE3o|");
}

TEST(CarIng, ReusesListsAlreadyThere) {
    PastaTemp d;
    teste::Grava(d / "ArqIng.dad", Cifrada({"b|1", "a|2"}, "\n"));
    auto lis = std::make_unique<TLisLin>();
    auto cha = std::make_unique<TLisLin>();
    // The old lists hold content and a sorted flag that the load must replace.
    lis->SetSorted(true);
    lis->Add("velha|0");
    cha->Add("velha|");
    const TLisLin* antesLis = lis.get();
    const TLisLin* antesCha = cha.get();
    CarIng(d / "ArqIng.dad", lis, cha, nullptr);
    // The load refills the same list objects rather than making new ones.
    EXPECT_EQ(lis.get(), antesLis);
    EXPECT_EQ(cha.get(), antesCha);
    EXPECT_EQ(Conteudo(*lis), (std::vector<std::string>{"a|2", "b|1"}));
    EXPECT_EQ(Conteudo(*cha), (std::vector<std::string>{"a|", "b|"}));
}

TEST(CarIng, KeysOutliveTheLinesList) {
    PastaTemp d;
    teste::Grava(d / "ArqIng.dad", Cifrada({"b|1", "a|2"}));
    std::unique_ptr<TLisLin> lis, cha;
    CarIng(d / "ArqIng.dad", lis, cha, nullptr);
    // The key list keeps its own text, so its lines stay readable after the line list is
    // destroyed.
    lis.reset();
    EXPECT_EQ(Conteudo(*cha), (std::vector<std::string>{"a|", "b|"}));
}

TEST(CarIng, UnreadableFileFailsAtOnce) {
    PastaTemp d;
    fs::create_directory(d / "ArqIng.dad");  // a folder where the file should be
    const std::string c = d / "ArqIng.dad";
    auto lis = std::make_unique<TLisLin>();
    lis->Add("velha");
    auto cha = std::make_unique<TLisLin>();
    cha->Add("velha|");
    ProgressoGravado prog;
    try {
        CarIng(c, lis, cha, &prog);
        ADD_FAILURE() << "no failure";
    } catch (const EZavo& e) {
        // The message names the path that failed.
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + c);
    }
    // The line list is emptied before the failure while the key list keeps its old line, and no
    // progress call is made.
    EXPECT_EQ(lis->Count(), 0);
    EXPECT_EQ(Conteudo(*cha), std::vector<std::string>{"velha|"});
    EXPECT_TRUE(prog.eventos.empty());

    std::unique_ptr<TLisLin> nova, nenhuma;
    // With null pointers, the line list is created empty before the throw, and the key list stays
    // null.
    EXPECT_THROW(CarIng(d / "missing/ArqIng.dad", nova, nenhuma, nullptr), EZavo);
    ASSERT_TRUE(nova);
    EXPECT_EQ(nova->Count(), 0);
    EXPECT_FALSE(nenhuma);
}

TEST(CarIng, FileHeldForWritingFails) {
    PastaTemp d;
    const std::string c = d / "ArqIng.dad";
    teste::Grava(c, Cifrada({"a|1"}));
#if defined(_WIN32)
    sisarq::TArq escritor;
    ASSERT_EQ(sisarq::AbreTrava(c, escritor), 0);
    ASSERT_EQ(sisarq::TravaExclusiva(escritor), 0);
#else
    // Another descriptor takes an exclusive flock without waiting, and CarIng must then throw.
    const int fd = ::open(c.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
#endif
    std::unique_ptr<TLisLin> lis, cha;
    EXPECT_THROW(CarIng(c, lis, cha, nullptr), EZavo);
    // The key list is not created when the load fails.
    EXPECT_FALSE(cha);
#if !defined(_WIN32)
    ::close(fd);
#endif
}

// --- CarGru ---------------------------------------------------------------------------------

TEST(CarGru, SortedLinesAndCodesAtTheSamePositions) {
    PastaTemp d;
    // The group lines use CRLF breaks, and the third field stays part of its line.
    teste::Grava(d / "ArqGruIng.dad", "12|CEREAIS\r\n03|FRUTAS\r\n07|LATIC\xCDNIOS|extra\r\n");
    std::unique_ptr<TLisLin> lis, cod;
    CarGru(d / "ArqGruIng.dad", lis, cod);
    ASSERT_TRUE(lis && cod);
    // Lines sort by their code, and the code list holds CodigoGru of each line at the same
    // position.
    EXPECT_EQ(Conteudo(*lis), (std::vector<std::string>{"03|FRUTAS", "07|LATIC\xCDNIOS|extra", "12|CEREAIS"}));
    EXPECT_EQ(Conteudo(*cod), (std::vector<std::string>{"03", "07", "12"}));
    for (int i = 0; i < lis->Count(); ++i) EXPECT_EQ((*cod)[i], CodigoGru((*lis)[i]));
}

TEST(CarGru, EqualCodesKeepBothLinesAndOneCode) {
    PastaTemp d;
    // The breaks are lone "\n", and the last line has none.
    teste::Grava(d / "ArqGruIng.dad", "AB|um\nab|dois\nCD|tres");
    std::unique_ptr<TLisLin> lis, cod;
    CarGru(d / "ArqGruIng.dad", lis, cod);
    EXPECT_EQ(lis->Count(), 3);
    ASSERT_EQ(cod->Count(), 2);
    // AB and ab compare equal, so there is one code. Which spelling is kept is not fixed.
    EXPECT_EQ(Colacao::Padrao().Compara((*cod)[0], "ab"), 0);
    EXPECT_EQ((*cod)[1], "CD");
}

TEST(CarGru, EmptyAndMissingFiles) {
    PastaTemp d;
    std::unique_ptr<TLisLin> lis, cod;
    // The path helper creates an empty file, which loads as empty lists.
    CarGru(CamArqGru(d / "Dados/"), lis, cod);
    EXPECT_EQ(lis->Count(), 0);
    EXPECT_EQ(cod->Count(), 0);

    std::unique_ptr<TLisLin> lis2, cod2;
    try {
        CarGru(d / "none/ArqGruIng.dad", lis2, cod2);
        ADD_FAILURE() << "no failure";
    } catch (const EZavo& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + (d / "none/ArqGruIng.dad"));
    }
    // The code list is not created when the file cannot be opened.
    EXPECT_FALSE(cod2);
}

// --- The open table as one value --------------------------------------------------------------

TEST(CarregaTabela, FoodsWithProgressThenGroupsFromItsFolder) {
    PastaTemp d;
    // Writes food and group tables into the folder, with both given out of order.
    teste::MontaPasta(d.Caminho(), {teste::Alimento("PERA", "02"), teste::Alimento("ABACATE", "01")},
                      {"02|FRUTAS", "01|CEREAIS"});
    TTabela t;
    // PasDad ends with "/" because the file names are joined straight onto it.
    t.PasDad = d.Caminho() + "/";
    ProgressoGravado progresso;
    CarregaTabela(t, &progresso);
    ASSERT_TRUE(t.Carregada());
    // Foods are sorted by name, so ABACATE comes first.
    EXPECT_EQ(CamTex(kCampoNome, (*t.LisIng)[0]), "ABACATE");
    EXPECT_EQ(Conteudo(*t.ChaIng), (std::vector<std::string>{"ABACATE|", "PERA|"}));
    EXPECT_EQ(Conteudo(*t.ChaGru), (std::vector<std::string>{"01", "02"}));
    EXPECT_EQ(progresso.eventos.front(), "Maximo 100");
    EXPECT_EQ(progresso.eventos.back(), "Fecha");
    // Libera drops all four lists.
    t.Libera();
    EXPECT_FALSE(t.LisIng || t.ChaIng || t.LisGru || t.ChaGru);
}

TEST(CarregaTabela, MissingFilesMadeEmptyAndAGroupFailureLeavesTheFoods) {
    PastaTemp d;
    TTabela t;
    t.PasDad = d / "Dados/";
    // With neither file present, both are created empty and both lists load empty.
    CarregaTabela(t, nullptr);
    EXPECT_EQ(t.LisIng->Count(), 0);
    EXPECT_EQ(t.LisGru->Count(), 0);
    EXPECT_TRUE(fs::is_regular_file(d / "Dados/ArqIng.dad"));
    EXPECT_TRUE(fs::is_regular_file(d / "Dados/ArqGruIng.dad"));

    // A group table that cannot be read: the foods are loaded, the group lists are not.
    teste::MontaPasta(d / "outra", {teste::Alimento("PERA", "02")}, {});
    fs::remove(d / "outra/ArqGruIng.dad");
    // A folder in place of the group file makes the group load fail.
    fs::create_directory(d / "outra/ArqGruIng.dad");
    TTabela u;
    u.PasDad = d / "outra/";
    EXPECT_THROW(CarregaTabela(u, nullptr), EZavo);
    ASSERT_TRUE(u.LisIng);
    EXPECT_EQ(u.LisIng->Count(), 1);
    // The foods are already loaded when the groups fail, and Carregada stays false.
    EXPECT_FALSE(u.Carregada());
}

}  // namespace
}  // namespace zavo
