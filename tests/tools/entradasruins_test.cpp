// Bad input to zavo-dados and to the settings file: tables of random bytes, a 20 MB line, zero
// bytes, lines of 1 and of 100 fields, a value of 400 digits, a table that is a folder or that the
// user may not read, outputs where no folder can be made. The tool never crashes: it does its
// work, or exits with 1 and a line for each problem of the data, or with 2 and one line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "CfgUnit.h"
#include "Erros.h"
#include "Ferramenta.h"
#include "IniUnit.h"

namespace {

using namespace zavo::teste;
using ::testing::StartsWith;
using namespace std::string_literals;

std::string Substitui(std::string texto, const std::string& pasta) {
    for (std::size_t p; (p = texto.find("%P")) != std::string::npos;) texto.replace(p, 2, pasta);
    return texto;
}

const std::string kGrupos = "01|FRUTAS\r\n02|CEREAIS\r\n";

// A data folder D in the test's folder.
void Pasta(const std::string& p, const std::string& ing, const std::string& gru = kGrupos) {
    Grava(p + "/D/ArqIng.dad", ing);
    Grava(p + "/D/ArqGruIng.dad", gru);
}

using TPrepara = std::function<void(const std::string& p)>;

// A data folder D whose food table holds these plain lines.
TPrepara Com(const std::vector<std::string>& linhas) {
    return [linhas](const std::string& p) { Pasta(p, Cifrada(linhas)); };
}

// A folder where the food table should be.
void ArqIngPasta(const std::string& p) {
    fs::create_directories(p + "/D/ArqIng.dad");
    Grava(p + "/D/ArqGruIng.dad", kGrupos);
}

// A regular file where a folder is wanted, and a small plain table.
void Arquivo(const std::string& p) {
    Grava(p + "/arquivo", "x");
    Grava(p + "/plano.txt", "a|b\r\n");
    Pasta(p, Cifrada({"ABACATE|1"}));
}

std::string NomeGrande() {
    std::string nome;
    while (nome.size() < 20u * 1000 * 1000) nome += "ABACATE GIGANTE ";
    return nome;
}

// Runs zavo-dados through `prefixo` (another user), with the environment Roda gives it.
TSaida RodaComo(const std::vector<std::string>& prefixo, const std::vector<std::string>& args) {
    std::vector<std::string> envTexto = {"LC_ALL=C", "QT_QPA_PLATFORM=offscreen",
                                         "ASAN_OPTIONS=detect_leaks=0:exitcode=86", "UBSAN_OPTIONS=exitcode=87",
                                         "PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    std::vector<std::string> argsTexto = prefixo;
    argsTexto.push_back(kPrograma);
    argsTexto.insert(argsTexto.end(), args.begin(), args.end());
    return Executa(std::move(argsTexto), std::move(envTexto));
}

// A data folder that anyone may enter and read, but `arquivo` (if any) only its owner may
// write and nobody may read.
TPrepara SoDoDono(const std::string& arquivo) {
    return [arquivo](const std::string& p) {
        Pasta(p, Cifrada({Alimento("ABACATE")}));
        for (const std::string& d : {p, p + "/D"}) ::chmod(d.c_str(), 0755);
        for (const char* t : {"/D/ArqIng.dad", "/D/ArqGruIng.dad"}) ::chmod((p + t).c_str(), 0644);
        if (!arquivo.empty()) ::chmod((p + "/D/" + arquivo).c_str(), 0200);
    };
}

struct TCaso {
    const char* Nome;
    TPrepara Prepara;
    std::vector<std::string> Args;  // "%P": the test's folder
    bool OutroUsuario;              // run as a user other than the files' owner
    int Codigo;
    std::string Erro;  // the one line on stderr ("%P" for the folder), "" for none
    // Further checks of the standard output.
    std::function<void(const std::string& saida, const std::string& p)> Confere = {};
    std::string NaoCriado = {};  // a path that must not exist afterwards
};

void PrintTo(const TCaso& c, std::ostream* os) {
    *os << c.Nome;
}

class EntradaRuim : public ::testing::TestWithParam<TCaso> {};

TEST_P(EntradaRuim, TerminaComoEsperado) {
    const TCaso& c = GetParam();
    PastaTemp d;
    const std::string p = d.Caminho();
    c.Prepara(p);
    std::vector<std::string> args;
    for (const std::string& a : c.Args) args.push_back(Substitui(a, p));
    TSaida r;
    if (c.OutroUsuario && ::geteuid() == 0) {
        if (ComoOutroUsuario().empty()) GTEST_SKIP() << "neither setpriv nor runuser can switch users";
        r = RodaComo(ComoOutroUsuario(), args);
    } else {
        r = Roda(args);
    }
    EXPECT_EQ(r.Codigo, c.Codigo) << r.Erros;
    if (c.Erro.empty()) {
        EXPECT_EQ(r.Erros, "");
    } else {
        EXPECT_EQ(r.Erros, Substitui(c.Erro, p) + "\n");
        EXPECT_TRUE(UmaLinha(r.Erros));
        EXPECT_EQ(r.Saida, "");
    }
    if (c.Confere) c.Confere(r.Saida, p);
    if (!c.NaoCriado.empty()) {
        EXPECT_FALSE(fs::exists(Substitui(c.NaoCriado, p)));
    }
}

const std::string kAleatorios = Aleatorios(64 * 1024, 4242, true);
const std::string kAleatoriosComZero = Aleatorios(64 * 1024, 20241215, false);

auto NLinhas(std::size_t n) {
    return [n](const std::string& saida, const std::string&) {
        EXPECT_EQ(Linhas(saida).size(), n) << saida.substr(0, 2000);
    };
}
auto Texto(const std::string& esperado) {
    return [esperado](const std::string& saida, const std::string& p) { EXPECT_EQ(saida, Substitui(esperado, p)); };
}
// Row i of a sheet.
auto Linha(std::size_t i, const std::string& esperada, std::size_t linhas) {
    return [=](const std::string& saida, const std::string&) {
        const auto l = Linhas(saida);
        ASSERT_EQ(l.size(), linhas);
        EXPECT_EQ(l[i], esperada);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Ferramenta, EntradaRuim,
    ::testing::Values(
        // Random bytes: no crash; every line is a food, however garbled.
        TCaso{"AleatoriosLista", [](const auto& p) { Pasta(p, kAleatorios); }, {"lista", "%P/D"}, false, 0, "",
              NLinhas(static_cast<std::size_t>(LinhasLidas(kAleatorios)))},
        TCaso{"AleatoriosValida", [](const auto& p) { Pasta(p, kAleatorios); }, {"valida", "%P/D"}, false, 1, "",
              [](const std::string& saida, const std::string&) {
                  ASSERT_FALSE(saida.empty());
                  for (const std::string& l : Linhas(saida)) EXPECT_THAT(l, StartsWith("ArqIng.dad"));
              }},
        TCaso{"AleatoriosFicha", [](const auto& p) { Pasta(p, kAleatorios); }, {"ficha", "%P/D", "--indice", "7"},
              false, 0, "",
              [](const std::string& saida, const std::string&) {
                  const auto n = Linhas(saida).size();
                  EXPECT_TRUE(n >= 23 && n <= 25) << n;
              }},
        TCaso{"AleatoriosImagem", [](const auto& p) { Pasta(p, kAleatorios); },
              {"imagem", "%P/D", "--indice", "7", "%P/f.bmp"}, false, 0, "",
              [](const std::string&, const std::string& p) { EXPECT_EQ(fs::file_size(p + "/f.bmp"), 39134u); }},
        TCaso{"AleatoriosDecifra", [](const auto& p) { Pasta(p, kAleatorios); }, {"decifra", "%P/D/ArqIng.dad"},
              false, 0, "", NLinhas(static_cast<std::size_t>(LinhasLidas(kAleatorios)))},
        TCaso{"AleatoriosComZeroLista", [](const auto& p) { Pasta(p, kAleatoriosComZero); }, {"lista", "%P/D"},
              false, 0, "", NLinhas(static_cast<std::size_t>(LinhasLidas(kAleatoriosComZero)))},
        TCaso{"AleatoriosComoCsv", [](const auto& p) { Grava(p + "/r.csv", kAleatoriosComZero); },
              {"importa-ifct", "%P/r.csv", "%P/saida"}, false, 1,
              "zavo-dados: %P/r.csv:1: byte zero: não é um arquivo de texto", {}, "%P/saida"},

        // A line of 20 MB: a name that wraps, and a last row of 20 MB.
        TCaso{"Linha20MBFicha", [](const auto& p) { Pasta(p, Cifrada({Alimento(NomeGrande()), Alimento("BANANA")})); },
              {"ficha", "%P/D", "--indice", "0"}, false, 0, "",
              [](const std::string& saida, const std::string&) {
                  const auto l = Linhas(saida);
                  ASSERT_EQ(l.size(), 25u);
                  EXPECT_THAT(l[1], StartsWith("Alimento : ABACATE GIGANTE"));
                  EXPECT_GT(l[2].size(), 19u * 1000 * 1000);
                  EXPECT_EQ(l[3], "Nome cient\u00EDfico : Malus domestica");
              }},
        TCaso{"Linha20MBValida", [](const auto& p) { Pasta(p, Cifrada({Alimento(NomeGrande()), Alimento("BANANA")})); },
              {"valida", "%P/D"}, false, 0, "", Texto("OK: 2 alimentos, 2 grupos\n")},
        TCaso{"Linha20MBLista", [](const auto& p) { Pasta(p, Cifrada({Alimento("BANANA"), Alimento(NomeGrande())})); },
              {"lista", "%P/D", "--palavras", "gigante"}, false, 0, "",
              [](const std::string& saida, const std::string&) {
                  const auto l = Linhas(saida);
                  ASSERT_EQ(l.size(), 1u);
                  EXPECT_EQ(l[0], NomeGrande());
              }},
        TCaso{"Linha20MBImagem", [](const auto& p) { Pasta(p, Cifrada({Alimento(NomeGrande())})); },
              {"imagem", "%P/D", "--indice", "0", "%P/f.png"}, false, 0, "",
              [](const std::string&, const std::string& p) { EXPECT_GT(fs::file_size(p + "/f.png"), 0u); }},

        // A zero byte in the second line: the reading stops there.
        TCaso{"ByteZeroLista",
              [](const auto& p) {
                  std::string ing = Cifrada({Alimento("ABACATE"), Alimento("BANANA"), Alimento("CAJU")});
                  ing[ing.find('\n') + 4] = '\0';
                  Pasta(p, ing);
              },
              {"lista", "%P/D"}, false, 0, "", Texto("ABACATE\nBAN\n")},

        // One field: every field is the whole line; no number to scale, no group.
        TCaso{"UmCampoFicha", Com({"ABACATE"}), {"ficha", "%P/D", "--indice", "0"}, false, 0, "",
              Linha(4, "Energia (Kcal)............: ABACATE", 23)},
        // Its key is empty, so the name is not found.
        TCaso{"UmCampoNome", Com({"ABACATE"}), {"ficha", "%P/D", "--nome", "ABACATE"}, false, 2,
              "zavo-dados: alimento não encontrado: ABACATE"},
        TCaso{"UmCampoValida", Com({"ABACATE"}), {"valida", "%P/D"}, false, 1, "",
              Texto("ArqIng.dad:1: 1 campos; uma linha de alimento tem 20\n")},
        TCaso{"CemCamposFicha", Com({Campos("ABACATE", 100)}), {"ficha", "%P/D", "--indice", "0"}, false, 0, "",
              Linha(4, "Energia (Kcal)............: 2              ", 23)},
        TCaso{"CemCamposValida", Com({Campos("ABACATE", 100)}), {"valida", "%P/D"}, false, 1, "",
              Texto("ArqIng.dad:1: 100 campos; uma linha de alimento tem 20\n")},

        // 400 digits: scaled and cut to the sheet's 15 characters.
        TCaso{"Valor400Digitos", Com({Alimento("ABACATE", "01", std::string(400, '9'))}),
              {"ficha", "%P/D", "--indice", "0", "--porcao", "250"}, false, 0, "",
              Linha(5, "Energia (Kcal)............: 250000000000000", 24)},
        TCaso{"Valor400DigitosDecimais", Com({Alimento("ABACATE", "01", "0," + std::string(400, '1'))}),
              {"ficha", "%P/D", "--indice", "0"}, false, 0, "",
              Linha(5, "Energia (Kcal)............: 0,1111111111111", 24)},

        // A table that is a folder.
        TCaso{"ArqIngPastaFicha", ArqIngPasta, {"ficha", "%P/D", "--indice", "0"}, false, 2,
              "zavo-dados: não foi possível ler %P/D/ArqIng.dad: não é um arquivo comum"},
        TCaso{"ArqIngPastaValida", ArqIngPasta, {"valida", "%P/D"}, false, 2,
              "zavo-dados: não foi possível ler %P/D/ArqIng.dad: não é um arquivo comum"},
        TCaso{"ArqIngPastaDecifra", ArqIngPasta, {"decifra", "%P/D/ArqIng.dad"}, false, 2,
              "zavo-dados: não foi possível ler %P/D/ArqIng.dad: Is a directory"},

        // Outputs where no folder can be made: under a regular file, under /proc.
        TCaso{"GeraSobArquivo", Arquivo, {"gera", "10", "%P/arquivo/sub"}, false, 2,
              "zavo-dados: não foi possível criar a pasta %P/arquivo/sub: Not a directory"},
        TCaso{"GeraEmProc", [](const auto&) {}, {"gera", "10", "/proc/zavo-entradas-ruins/Dados"}, false, 2,
              "zavo-dados: não foi possível criar a pasta /proc/zavo-entradas-ruins/Dados: No such file or directory", {},
              "/proc/zavo-entradas-ruins"},
        TCaso{"ImportaSobArquivo", Arquivo,
              {"importa-ifct", ZAVO_FONTE_DIR "/data/compositions.csv", "%P/arquivo/sub"}, false, 2,
              "zavo-dados: não foi possível criar a pasta %P/arquivo/sub: Not a directory"},
        TCaso{"CifraSobArquivo", Arquivo, {"cifra", "%P/plano.txt", "%P/arquivo/x.dad"}, false, 2,
              "zavo-dados: não foi possível gravar %P/arquivo/x.dad: Not a directory"},
        TCaso{"ImagemSobArquivo", Arquivo, {"imagem", "%P/D", "--indice", "0", "%P/arquivo/x.bmp"}, false, 2,
              "zavo-dados: não foi possível gravar %P/arquivo/x.bmp: Not a directory"},

        // Files that this user may not read or write (another user where we are root).
        TCaso{"IlegivelFicha", SoDoDono("ArqIng.dad"), {"ficha", "%P/D", "--indice", "0"}, true, 2,
              "zavo-dados: não foi possível ler %P/D/ArqIng.dad: Permission denied"},
        TCaso{"IlegivelGrupos", SoDoDono("ArqGruIng.dad"), {"lista", "%P/D"}, true, 2,
              "zavo-dados: não foi possível ler %P/D/ArqGruIng.dad: Permission denied"},
        TCaso{"IlegivelValida", SoDoDono("ArqIng.dad"), {"valida", "%P/D"}, true, 2,
              "zavo-dados: não foi possível ler %P/D/ArqIng.dad: Permission denied"},
        TCaso{"IlegivelDecifra", SoDoDono("ArqIng.dad"), {"decifra", "%P/D/ArqIng.dad", "%P/plano.txt"}, true, 2,
              "zavo-dados: não foi possível ler %P/D/ArqIng.dad: Permission denied", {}, "%P/plano.txt"},
        TCaso{"PastaSemPermissaoDeGravar",
              [](const auto& p) {
                  SoDoDono("")(p);
                  ::chmod((p + "/D").c_str(), 0555);
              },
              {"decifra", "%P/D/ArqIng.dad", "%P/D/plano.txt"}, true, 2,
              "zavo-dados: não foi possível gravar %P/D/plano.txt: Permission denied", {}, "%P/D/plano.txt"}),
    PeloNome());

// ---- the settings file ----

struct TCasoCfg {
    const char* Nome;
    std::string Conteudo;
    zavo::TCfgLista Esperado;
};

void PrintTo(const TCasoCfg& c, std::ostream* os) {
    *os << c.Nome;
}

class ConfiguracaoRuim : public ::testing::TestWithParam<TCasoCfg> {};

// Read as defaults or as stored (up to a zero byte, which ends the text); written back without
// losing a byte of what was there, or, where a zero byte is, not written at all.
TEST_P(ConfiguracaoRuim, LidaEGravadaSemPerda) {
    const TCasoCfg& c = GetParam();
    PastaTemp d;
    const std::string cfg = d / "CfgZAVO.ini";
    Grava(cfg, c.Conteudo);
    const zavo::TCfgLista lida = zavo::LeCfgLista(cfg);
    EXPECT_EQ(lida.AtiFil, c.Esperado.AtiFil);
    EXPECT_EQ(lida.GruFil, c.Esperado.GruFil);
    EXPECT_EQ(lida.AtiFilPalCha, c.Esperado.AtiFilPalCha);
    EXPECT_EQ(lida.PalCha, c.Esperado.PalCha);
    EXPECT_EQ(lida.PosFilOrd, c.Esperado.PosFilOrd);

    const zavo::TCfgLista nova{1, "CEREAIS", true, "ARROZ FEIJAO", 3};
    if (c.Conteudo.find('\0') != std::string::npos) {
        // The text ends at a zero byte: a rewrite would drop what follows it, so none is made.
        try {
            zavo::GravaCfgLista(cfg, nova);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + cfg);
        }
        EXPECT_EQ(Le(cfg), c.Conteudo);
        return;
    }
    zavo::GravaCfgLista(cfg, nova);
    const zavo::TCfgLista relida = zavo::LeCfgLista(cfg);
    EXPECT_EQ(relida.AtiFil, 1);
    EXPECT_EQ(relida.GruFil, "CEREAIS");
    EXPECT_TRUE(relida.AtiFilPalCha);
    EXPECT_EQ(relida.PalCha, "ARROZ FEIJAO");
    EXPECT_EQ(relida.PosFilOrd, 3);
    const std::string depois = Le(cfg);
    if (c.Conteudo.find("[Lista Ingredientes]") == std::string::npos) {
        EXPECT_THAT(depois, StartsWith(c.Conteudo));
    }
    // The file and the writers' lock file beside it (kept: removing it would race).
    EXPECT_EQ(std::distance(fs::directory_iterator(d.Caminho()), fs::directory_iterator()), 2);
    EXPECT_TRUE(fs::is_regular_file(cfg + ".lock"));
}

std::string CemMilLinhas() {
    std::string s;
    for (int i = 0; i < 100000; ++i)
        s += "[Outra" + std::to_string(i % 7) + "]\r\nchave" + std::to_string(i) + "=x\r\n";
    return s + "[Lista Ingredientes]\r\nAtiFil=0\r\nGruFil=FRUTAS\r\nPalCha=MACA\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Ferramenta, ConfiguracaoRuim,
    ::testing::Values(
        TCasoCfg{"Lixo", Aleatorios(16 * 1024, 777, false), {}},
        TCasoCfg{"LixoSemZero", Aleatorios(16 * 1024, 778, true), {}},
        TCasoCfg{"NumerosEnormes",
                 "[Lista Ingredientes]\r\nAtiFil=99999999999\r\nGruFil=FRUTAS\r\nAtiFilPalCha=99999999999\r\n"
                 "PosFilOrd=-99999999999\r\n",
                 {-1, "FRUTAS", false, "", 0}},
        TCasoCfg{"HexadecimalDe40Bits",
                 "[Lista Ingredientes]\r\nAtiFil=0xFFFFFFFFFF\r\nAtiFilPalCha=0xFFFFFFFFFF\r\n"
                 "PosFilOrd=0xFFFFFFFFFF\r\n",
                 {-1, "", false, "", 0}},
        TCasoCfg{"CemMilLinhas", CemMilLinhas(), {0, "FRUTAS", false, "MACA", 0}},
        TCasoCfg{"ValorDeUmMega",
                 "[Lista Ingredientes]\r\nPalCha=" + std::string(1 << 20, 'A') + "\r\n",
                 {-1, "", false, std::string(2047, 'A'), 0}},
        TCasoCfg{"ZeroNoMeio", "[Lista Ingredientes]\r\nAtiFil=1\0\r\nGruFil=A\0B\r\n"s, {1, "", false, "", 0}}),
    PeloNome());

// ---- temporary files of killed writes ----

struct TGravador {
    const char* Nome;
    std::string Arquivo;                              // the file written, in the test's folder
    std::function<void(const std::string& p)> Grava;  // writes it and checks what it wrote
};

void PrintTo(const TGravador& g, std::ostream* os) {
    *os << g.Nome;
}

class TemporariosAbandonados : public ::testing::TestWithParam<TGravador> {};

// A write killed before its rename leaves its temporary file; the next write of that file, by
// the settings writer or by the tool, removes those of writers that are gone, and nothing else.
TEST_P(TemporariosAbandonados, SoOsDeQuemMorreuSaoRemovidos) {
    const TGravador& g = GetParam();
    PastaTemp d;
    const pid_t morto = ::fork();
    ASSERT_GE(morto, 0);
    if (morto == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(morto, nullptr, 0), morto);
    const std::string m = std::to_string(morto);
    const std::string t = "." + g.Arquivo + ".tmp";
    const std::vector<std::string> ficam = {
        t + std::to_string(::getppid()) + "-3",  // its writer still runs
        t + std::to_string(::getpid()) + "-9",   // ours
        t + m + "-x",
        t + m,
        t + "abc-1",
        ".Outro.ini.tmp" + m + "-1",
        g.Arquivo + ".tmp" + m + "-1",
        ".zavo-" + std::to_string(::getppid()) + "-1.tmp",  // today's short names: writer runs
        ".zavo-" + m + "-1",
        ".zavo-" + m + ".tmp",
        ".zavo-" + m + "-x.tmp",
    };
    // The former names and today's short ones, of a writer that is gone.
    const std::vector<std::string> saem = {t + m + "-1", t + m + "-12", ".zavo-" + m + "-1.tmp",
                                           ".zavo-" + m + "-40.tmp"};
    for (const auto& n : ficam) Grava(d / n, "parte");
    for (const auto& n : saem) Grava(d / n, "parte");
    g.Grava(d.Caminho());
    for (const auto& n : ficam) EXPECT_TRUE(fs::exists(d / n)) << n;
    for (const auto& n : saem) EXPECT_FALSE(fs::exists(d / n)) << n;
}

INSTANTIATE_TEST_SUITE_P(
    Gravadores, TemporariosAbandonados,
    ::testing::Values(TGravador{"Configuracao", "CfgZAVO.ini",
                                [](const std::string& p) {
                                    zavo::TArqIni(p + "/CfgZAVO.ini").WriteString("Lista Ingredientes", "AtiFil", "2");
                                    EXPECT_EQ(Le(p + "/CfgZAVO.ini"), "[Lista Ingredientes]\r\nAtiFil=2\r\n");
                                }},
                      TGravador{"Cifra", "ArqIng.dad",
                                [](const std::string& p) {
                                    Grava(p + "/plano.txt", "a|1\r\n");
                                    const TSaida r = Roda({"cifra", p + "/plano.txt", p + "/ArqIng.dad"});
                                    ASSERT_EQ(r.Codigo, 0) << r.Erros;
                                    EXPECT_EQ(Roda({"decifra", p + "/ArqIng.dad"}).Saida, "a|1\r\n");
                                }}),
    [](const auto& info) { return std::string(info.param.Nome); });

}  // namespace
