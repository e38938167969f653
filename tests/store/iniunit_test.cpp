/*
 * Tests TArqIni, which reads text, integers and booleans from INI files, falling back to a given
 * default, and writes a value by changing only that key's line. Each test makes a temporary folder
 * with PastaTemp, puts exact bytes in a file with Grava, opens TArqIni on the path, and checks
 * either the values read or the bytes Le returns afterwards. Parameterised tables cover reading
 * text, reading numbers and writing. The failure tests expect an EZavo saying "Unable to write to
 * <path>", an unchanged file, and a ".lock" file beside the INI only when the folder can take one.
 */
#include "IniUnit.h"

#include <algorithm>
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "Apoio.h"
#include "Erros.h"

namespace fs = std::filesystem;
using zavo::TArqIni;

namespace {

// Names in order (PastaTemp::Nomes gives them in no order).
std::vector<std::string> Ordenados(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

using zavo::teste::Grava;
using zavo::teste::Le;
using zavo::teste::PastaTemp;

#if !defined(_WIN32)
// When the effective user id is 0, permission bits do not stop writes, so the read-only-folder
// test must write as another user instead.
bool EhRoot() {
    return ::geteuid() == 0;
}
#endif

// ---- reading texts ----

struct CasoLeitura {
    // Printed by PrintTo instead of the whole case, which would include raw file bytes.
    const char* nome;
    // Exact bytes written to the file, line breaks and all.
    std::string arquivo;
    std::string secao;
    std::string chave;
    std::string esperado;  // "<padrao>" when the default must come back
};

// googletest picks up this overload to print a parameter, so a failing case is named by nome
// alone.
void PrintTo(const CasoLeitura& c, std::ostream* os) {
    *os << c.nome;
}

class LeituraTexto : public ::testing::TestWithParam<CasoLeitura> {};

TEST_P(LeituraTexto, DaOValorOuOPadrao) {
    const CasoLeitura& c = GetParam();
    PastaTemp pasta;
    std::string caminho = pasta / "CfgZAVO.ini";
    Grava(caminho, c.arquivo);
    TArqIni ini(caminho);
    // The marker "<padrao>" as default makes a missing key visible as that exact text.
    EXPECT_EQ(ini.ReadString(c.secao, c.chave, "<padrao>"), c.esperado);
}

// Section and key names match ignoring case and surrounding blanks, on both the file side and the
// argument side. Values are trimmed, and one enclosing pair of quotes is removed while a lone
// quote is kept. The first "=" splits key from value. The first of duplicate keys wins. CR, LF and
// CR LF each end a line. Keys before any section belong to none, and bytes above 0x7F come back
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Ini, LeituraTexto,
    ::testing::Values(CasoLeitura{"simples", "[Lista]\r\nGruFil=Cereais\r\n", "Lista", "GruFil", "Cereais"},
                      CasoLeitura{"secaoOutraCaixa", "[lista ingredientes]\r\nk=v\r\n", "LISTA Ingredientes", "K", "v"},
                      CasoLeitura{"chaveOutraCaixa", "[S]\r\natifil=3\r\n", "S", "AtiFil", "3"},
                      CasoLeitura{"brancosEmVolta", "  [  S  ]  \r\n\t Chave \t=  valor com brancos \t\r\n", "S",
                                  "Chave", "valor com brancos"},
                      CasoLeitura{"argumentoComBrancos", "[S]\r\nChave=v\r\n", " S ", " Chave ", "v"},
                      CasoLeitura{"aspasRemovidas", "[S]\r\nk=\"  dentro  \"\r\n", "S", "k", "  dentro  "},
                      CasoLeitura{"umaAspaSo", "[S]\r\nk=\"x\r\n", "S", "k", "\"x"},
                      CasoLeitura{"valorComIgual", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
                      CasoLeitura{"valorVazio", "[S]\r\nk=\r\n", "S", "k", ""},
                      CasoLeitura{"semIgual", "[S]\r\nk\r\n", "S", "k", "<padrao>"},
                      CasoLeitura{"chaveEmOutraSecao", "[A]\r\nk=1\r\n[B]\r\nj=2\r\n", "B", "k", "<padrao>"},
                      CasoLeitura{"chaveAntesDeSecao", "k=1\r\n[S]\r\nj=2\r\n", "S", "k", "<padrao>"},
                      CasoLeitura{"secaoAusente", "[A]\r\nk=1\r\n", "S", "k", "<padrao>"},
                      CasoLeitura{"primeiraDuplicada", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "1"},
                      CasoLeitura{"soLF", "[A]\nk=1\n[S]\nk=2\n", "S", "k", "2"},
                      CasoLeitura{"soCR", "[A]\rk=1\r[S]\rk=2\r", "S", "k", "2"},
                      CasoLeitura{"semQuebraFinal", "[S]\r\nk=fim", "S", "k", "fim"},
                      CasoLeitura{"bytesCp1252", "[Lista]\r\nk=Feij\xE3o \xC0 moda\r\n", "Lista", "k",
                                  "Feij\xE3o \xC0 moda"},
                      CasoLeitura{"arquivoVazio", "", "S", "k", "<padrao>"},
                      // Only a "[" that starts its line (after blanks) opens a section.
                      CasoLeitura{"colcheteNumValor", "[A]\r\nk=[S]\r\n[S]\r\nk=2\r\n", "S", "k", "2"},
                      CasoLeitura{"secaoNoMeioDaLinha", "x [S]\r\nk=1\r\n", "S", "k", "<padrao>"},
                      CasoLeitura{"colcheteSemFecho", "[S\r\n[[S]\r\nk=1\r\n[S]\r\nk=3", "S", "k", "3"},
                      CasoLeitura{"depoisDeLfCr", "a\n\r\t[S]\rk=4", "S", "k", "4"}),
    zavo::teste::PeloNome());

// Reading a missing file yields every default and must not create the file.
TEST(Ini, ArquivoAusenteDaOsPadroes) {
    PastaTemp pasta;
    TArqIni ini(pasta / "nao-existe.ini");
    EXPECT_EQ(ini.ReadString("S", "k", "p"), "p");
    EXPECT_EQ(ini.ReadInteger("S", "k", -1), -1);
    EXPECT_TRUE(ini.ReadBool("S", "k", true));
    EXPECT_FALSE(fs::exists(pasta / "nao-existe.ini"));
}

// A path naming a folder reads like a missing file.
TEST(Ini, CaminhoQueEhPastaDaOsPadroes) {
    PastaTemp pasta;
    TArqIni ini(pasta.Caminho());
    EXPECT_EQ(ini.ReadString("S", "k", "p"), "p");
    EXPECT_EQ(ini.ReadInteger("S", "k", 7), 7);
}

// Values longer than 2047 bytes come back cut to their first 2047; a value of exactly 2047 bytes
// comes back whole.
TEST(Ini, TextoCortadoEm2047) {
    PastaTemp pasta;
    std::string caminho = pasta / "c.ini";
    std::string longo;
    // Cycling a to z over 3000 bytes means a cut at the wrong position ends in a different letter.
    for (int i = 0; i < 3000; ++i) longo.push_back(static_cast<char>('a' + i % 26));
    Grava(caminho, "[S]\r\nlongo=" + longo + "\r\nexato=" + longo.substr(0, 2047) + "\r\n");
    TArqIni ini(caminho);
    EXPECT_EQ(ini.ReadString("S", "longo", ""), longo.substr(0, 2047));
    EXPECT_EQ(ini.ReadString("S", "exato", ""), longo.substr(0, 2047));
}

// ---- whole numbers ----

struct CasoNumero {
    const char* nome;
    std::string valor;
    // When false, the reader must return whichever default it was given.
    bool valido;
    int esperado;
};

void PrintTo(const CasoNumero& c, std::ostream* os) {
    *os << c.nome;
}

class LeituraNumero : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(LeituraNumero, DecimalHexaOuPadrao) {
    const CasoNumero& c = GetParam();
    PastaTemp pasta;
    std::string caminho = pasta / "n.ini";
    Grava(caminho, "[S]\r\nn=" + c.valor + "\r\n");
    TArqIni ini(caminho);
    // Two different defaults, so that a default can never pass for a converted value.
    if (c.valido) {
        EXPECT_EQ(ini.ReadInteger("S", "n", 12345), c.esperado);
        EXPECT_EQ(ini.ReadInteger("S", "n", -54321), c.esperado);
    } else {
        EXPECT_EQ(ini.ReadInteger("S", "n", 12345), 12345);
        EXPECT_EQ(ini.ReadInteger("S", "n", -54321), -54321);
    }
}

// Decimals may carry one sign, surrounding blanks or quotes. Hex takes a 0x or 0X prefix and is
// read as 32 unsigned bits taken as an int, so 0xFFFFFFFF gives -1 and 0x80000000 gives the
// minimum. Out-of-range decimals, hex above 32 bits, a sign before hex, trailing or inner junk,
// and empty text all give the default. The minimum is spelled -2147483647 - 1 because the literal
// 2147483648 does not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Ini, LeituraNumero,
    ::testing::Values(
        CasoNumero{"decimal", "42", true, 42}, CasoNumero{"negativo", "-1", true, -1},
        CasoNumero{"comMais", "+7", true, 7}, CasoNumero{"zero", "0", true, 0},
        CasoNumero{"brancosEmVolta", "  15  ", true, 15}, CasoNumero{"entreAspas", "\"9\"", true, 9},
        CasoNumero{"maximo", "2147483647", true, 2147483647},
        CasoNumero{"minimo", "-2147483648", true, -2147483647 - 1}, CasoNumero{"hexMinusculo", "0x1f", true, 31},
        CasoNumero{"hexMaiusculo", "0XFF", true, 255}, CasoNumero{"hex32Bits", "0xFFFFFFFF", true, -1},
        CasoNumero{"hex80000000", "0x80000000", true, -2147483647 - 1},
        CasoNumero{"acimaDoMaximo", "2147483648", false, 0}, CasoNumero{"abaixoDoMinimo", "-2147483649", false, 0},
        CasoNumero{"enorme", "99999999999999999999", false, 0}, CasoNumero{"hexAcimaDe32Bits", "0x100000000", false, 0},
        CasoNumero{"soPrefixoHex", "0x", false, 0}, CasoNumero{"hexInvalido", "0xG1", false, 0},
        CasoNumero{"hexComSinal", "-0x10", false, 0}, CasoNumero{"lixo", "abc", false, 0},
        CasoNumero{"lixoNoFim", "12abc", false, 0}, CasoNumero{"vazio", "", false, 0},
        CasoNumero{"decimalComVirgula", "1,5", false, 0}, CasoNumero{"doisSinais", "+-1", false, 0},
        CasoNumero{"soSinal", "-", false, 0}, CasoNumero{"brancoNoMeio", "1 2", false, 0}),
    zavo::teste::PeloNome());

// ReadBool treats any non-zero integer, hex included, as true and zero as false. Text that is not
// a number, or a missing key, gives the default. Both defaults are tried so that a default cannot
// pass for a read value.
TEST(Ini, BooleanoComoNumero) {
    PastaTemp pasta;
    std::string caminho = pasta / "b.ini";
    Grava(caminho, "[S]\r\nzero=0\r\ndois=2\r\nmenos=-1\r\nhex=0x10\r\nlixo=sim\r\n");
    TArqIni ini(caminho);
    for (bool padrao : {false, true}) {
        EXPECT_FALSE(ini.ReadBool("S", "zero", padrao));
        EXPECT_TRUE(ini.ReadBool("S", "dois", padrao));
        EXPECT_TRUE(ini.ReadBool("S", "menos", padrao));
        EXPECT_TRUE(ini.ReadBool("S", "hex", padrao));
        EXPECT_EQ(ini.ReadBool("S", "lixo", padrao), padrao);
        EXPECT_EQ(ini.ReadBool("S", "falta", padrao), padrao);
    }
}

// ---- writing ----

TEST(Ini, IdaEVolta) {
    PastaTemp pasta;
    std::string caminho = pasta / "CfgZAVO.ini";
    // The file does not exist yet; the first write creates it.
    TArqIni ini(caminho);
    ini.WriteString("Lista Ingredientes", "GruFil", "Cereais e derivados");
    ini.WriteInteger("Lista Ingredientes", "AtiFil", -3);
    ini.WriteBool("Lista Ingredientes", "Liga", true);
    ini.WriteBool("Outra", "Desliga", false);
    // Sections appear in the order first written, lines end in CR LF on a new file, and booleans
    // are written as 1 and 0.
    EXPECT_EQ(Le(caminho),
              "[Lista Ingredientes]\r\nGruFil=Cereais e derivados\r\nAtiFil=-3\r\nLiga=1\r\n"
              "[Outra]\r\nDesliga=0\r\n");
    // A second object on the same path reads what the first wrote, with section and key in another
    // case.
    TArqIni outro(caminho);
    EXPECT_EQ(outro.ReadString("lista ingredientes", "grufil", ""), "Cereais e derivados");
    EXPECT_EQ(outro.ReadInteger("Lista Ingredientes", "AtiFil", 0), -3);
    EXPECT_TRUE(outro.ReadBool("Lista Ingredientes", "Liga", false));
    EXPECT_FALSE(outro.ReadBool("Outra", "Desliga", true));
}

TEST(Ini, IdaEVoltaDeTextosQueALeituraAlteraria) {
    // Blanks at the ends and enclosing quotes must come back as written.
    const std::vector<std::string> valores = {
        "Verduras   ",         " ARROZ", "  dois  ", "\"citado\"", "\"", "\t", "a\"b\"", "", "Feij\xE3o \xFC\xDC\xFF",
        std::string(2047, 'x')};
    PastaTemp pasta;
    std::string caminho = pasta / "q.ini";
    TArqIni ini(caminho);
    for (const std::string& v : valores) {
        // Each value overwrites the same key, and is read back at once through the same object, so
        // the read must see the latest write.
        ini.WriteString("S", "k", v);
        EXPECT_EQ(ini.ReadString("S", "k", "<padrao>"), v) << "[" << v << "]";
    }
}

// CR and LF inside a value are dropped before writing, so a value cannot add a line or open a
// section: "[Intrusa]" stays part of the text.
TEST(Ini, QuebrasDeLinhaNoValorSaoRetiradas) {
    PastaTemp pasta;
    std::string caminho = pasta / "r.ini";
    TArqIni ini(caminho);
    ini.WriteString("S", "k", "linha1\r\n[Intrusa]\rx=1\nfim");
    ini.WriteString("S", "depois", "ok");
    EXPECT_EQ(Le(caminho), "[S]\r\nk=linha1[Intrusa]x=1fim\r\ndepois=ok\r\n");
    EXPECT_EQ(ini.ReadString("S", "k", ""), "linha1[Intrusa]x=1fim");
    EXPECT_EQ(ini.ReadString("Intrusa", "x", "<padrao>"), "<padrao>");
}

struct CasoEscrita {
    const char* nome;
    // Empty means no file exists before the write.
    std::string antes;
    std::string secao;
    std::string chave;
    std::string valor;
    // Exact bytes expected in the file after the write.
    std::string depois;
};

void PrintTo(const CasoEscrita& c, std::ostream* os) {
    *os << c.nome;
}

class Escrita : public ::testing::TestWithParam<CasoEscrita> {};

TEST_P(Escrita, MudaSoALinhaDaChave) {
    const CasoEscrita& c = GetParam();
    PastaTemp pasta;
    std::string caminho = pasta / "e.ini";
    if (!c.antes.empty()) Grava(caminho, c.antes);
    // A temporary object writes once and is gone before the file is read back.
    TArqIni(caminho).WriteString(c.secao, c.chave, c.valor);
    EXPECT_EQ(Le(caminho), c.depois);
    EXPECT_EQ(Ordenados(pasta.Nomes()), (std::vector<std::string>{"e.ini", "e.ini.lock"}));  // and the writers' lock
}

// A replaced line keeps the file's key spelling but loses the blanks around it. A new key goes
// after the section's last non-blank line, or straight after its header. A new section goes at the
// end of the file. New lines take the break of the line before them, with CR LF when there is none
// to copy. A final line without a break stays so when replaced but gains one when something
// follows. Keys before any section, and later duplicate sections, are left untouched.
INSTANTIATE_TEST_SUITE_P(
    Ini, Escrita,
    ::testing::Values(
        CasoEscrita{"substituiNoLugar", "; comentario\r\n[A]\r\nx=1\r\nK = velho \r\n\r\n[B]\r\nK=b\r\n", "a", "k",
                    "novo", "; comentario\r\n[A]\r\nx=1\r\nK=novo\r\n\r\n[B]\r\nK=b\r\n"},
        CasoEscrita{"acrescentaNoFimDaSecao", "[A]\r\nx=1\r\n; nota\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
                    "[A]\r\nx=1\r\n; nota\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        CasoEscrita{"secaoNovaNoFim", "[B]\ny=2\n", "A", "z", "3", "[B]\ny=2\n[A]\nz=3\n"},
        CasoEscrita{"secaoSoComCabecalho", "[A]\r\n[B]\r\n", "A", "z", "3", "[A]\r\nz=3\r\n[B]\r\n"},
        CasoEscrita{"ultimaLinhaSemQuebraAcrescenta", "[A]\nx=1", "A", "z", "3", "[A]\nx=1\nz=3\n"},
        CasoEscrita{"ultimaLinhaSemQuebraSubstitui", "[A]\nx=1", "A", "x", "9", "[A]\nx=9"},
        CasoEscrita{"secaoNovaAposLinhaSemQuebra", "; so isto", "A", "z", "3", "; so isto\r\n[A]\r\nz=3\r\n"},
        CasoEscrita{"arquivoNovo", "", "Lista Ingredientes", "AtiFil", "-1", "[Lista Ingredientes]\r\nAtiFil=-1\r\n"},
        CasoEscrita{"soCR", "[A]\rx=1\r", "A", "x", "2", "[A]\rx=2\r"},
        // New lines end as the line before them, not as the file's first line.
        CasoEscrita{"quebrasMisturadas", "[A]\nx=1\r\n[B]\r\n", "A", "y", "2", "[A]\nx=1\r\ny=2\r\n[B]\r\n"},
        CasoEscrita{"secaoCrLfNumArquivoLf", "[B]\ny=2\n[A]\r\nx=1\r\n", "A", "z", "3",
                    "[B]\ny=2\n[A]\r\nx=1\r\nz=3\r\n"},
        CasoEscrita{"secaoCrLfSemQuebraFinal", "[B]\ny=2\n[A]\r\nx=1", "A", "z", "3",
                    "[B]\ny=2\n[A]\r\nx=1\r\nz=3\r\n"},
        CasoEscrita{"secaoLfNumArquivoCrLf", "[B]\r\ny=2\r\n[A]\nx=1\n", "A", "z", "3",
                    "[B]\r\ny=2\r\n[A]\nx=1\nz=3\n"},
        CasoEscrita{"secaoNovaAposCrLf", "; nota\n[B]\r\ny=2\r\n", "A", "z", "3",
                    "; nota\n[B]\r\ny=2\r\n[A]\r\nz=3\r\n"},
        CasoEscrita{"chaveAntesDeSecaoIntocada", "K=0\r\n[A]\r\n", "A", "K", "1", "K=0\r\n[A]\r\nK=1\r\n"},
        CasoEscrita{"primeiraSecaoDuplicada", "[A]\r\nx=1\r\n[B]\r\n[A]\r\ny=2\r\n", "A", "y", "3",
                    "[A]\r\nx=1\r\ny=3\r\n[B]\r\n[A]\r\ny=2\r\n"},
        CasoEscrita{"secaoNovaAposLfCr", "x\n\r", "A", "z", "3", "x\n\r[A]\rz=3\r"},
        CasoEscrita{"secaoNovaAposColcheteNumValor", "k=[A]\n", "A", "z", "3", "k=[A]\n[A]\nz=3\n"},
        CasoEscrita{"cabecalhoSemQuebraFinal", "[B]\r\ny=2\r\n[A]", "A", "z", "3", "[B]\r\ny=2\r\n[A]\r\nz=3\r\n"},
        CasoEscrita{"bytesCp1252Mantidos", "[A]\r\nn=Caf\xE9\r\n\x80\x81\xFF\r\n", "A", "m", "\xE3\xC7",
                    "[A]\r\nn=Caf\xE9\r\n\x80\x81\xFF\r\nm=\xE3\xC7\r\n"}),
    zavo::teste::PeloNome());

// Permission bits beyond the read-only attribute, and links anyone may make: POSIX's own.
#if !defined(_WIN32)
TEST(Ini, ModoDoArquivoMantido) {
    PastaTemp pasta;
    std::string caminho = pasta / "m.ini";
    Grava(caminho, "[A]\r\n");
    // Mode 0640, which is not what a plain new file would get.
    fs::permissions(caminho, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    TArqIni(caminho).WriteString("A", "k", "v");
    // After the write the same permission bits must remain.
    EXPECT_EQ(fs::status(caminho).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A write through a symbolic link changes the target's content and leaves the link a link.
TEST(Ini, EscreveAtravesDeLigacao) {
    PastaTemp pasta;
    std::string real = pasta / "real.ini";
    std::string ligacao = pasta / "ligacao.ini";
    Grava(real, "[A]\r\nx=1\r\n");
    fs::create_symlink(real, ligacao);
    TArqIni(ligacao).WriteString("A", "x", "2");
    EXPECT_TRUE(fs::is_symlink(ligacao));
    EXPECT_EQ(Le(real), "[A]\r\nx=2\r\n");
}
#endif

// ---- failures ----

void EsperaErroGravar(TArqIni& ini, const std::string& caminho) {
    // ADD_FAILURE is reached only when the write returns without throwing.
    try {
        ini.WriteString("Lista Ingredientes", "AtiFil", "5");
        ADD_FAILURE() << "no error writing " << caminho;
    } catch (const zavo::EZavo& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + caminho);
    }
}

// A write into a missing folder fails and must not create the folder.
TEST(Ini, PastaAusenteFalha) {
    PastaTemp pasta;
    std::string caminho = pasta / "falta/CfgZAVO.ini";
    TArqIni ini(caminho);
    EsperaErroGravar(ini, caminho);
    EXPECT_FALSE(fs::exists(pasta / "falta"));
}

TEST(Ini, CaminhoQueEhPastaFalha) {
    PastaTemp pasta;
    fs::create_directory(pasta / "sub");
    std::string caminho = pasta / "sub";
    TArqIni ini(caminho);
    EsperaErroGravar(ini, caminho);
    // Nothing, not even a lock file, is created inside the folder named as the file.
    EXPECT_TRUE(fs::is_empty(caminho));
}

// The file is read-only but its folder is not, so the write fails with the file unchanged while
// the lock file is still made beside it.
TEST(Ini, ArquivoSomenteLeituraFalhaEFicaIntacto) {
    PastaTemp pasta;
    std::string caminho = pasta / "ro.ini";
    const std::string original = "[Lista Ingredientes]\r\nAtiFil=1\r\n";
    Grava(caminho, original);
    fs::permissions(caminho, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    TArqIni ini(caminho);
    EsperaErroGravar(ini, caminho);
    EXPECT_EQ(Le(caminho), original);
    EXPECT_EQ(Ordenados(pasta.Nomes()), (std::vector<std::string>{"ro.ini", "ro.ini.lock"}));  // and the writers' lock
}

// A folder cannot be made read-only on Windows.
#if !defined(_WIN32)
TEST(Ini, PastaSomenteLeituraFalha) {
    PastaTemp pasta;
    std::string caminho = pasta / "CfgZAVO.ini";
    const std::string original = "[A]\r\nx=1\r\n";
    Grava(caminho, original);
    // Under root the folder's mode alone would not stop the write.
    if (EhRoot()) {
        // Root writes into read-only folders: another user writes, whom the folder shuts out
        // but the file does not.
        fs::permissions(pasta.Caminho(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(
            caminho, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read | fs::perms::others_write);
        // The callback's result comes back as r, with a negative r when no other user can be used:
        // 0 for the expected error, 1 for no error, 2 for a different message.
        const int r = zavo::teste::NoutroUsuario([&caminho] {
            TArqIni ini(caminho);
            try {
                ini.WriteString("Lista Ingredientes", "AtiFil", "5");
                return 1;
            } catch (const zavo::EZavo& e) {
                return std::string(e.what()) == "Unable to write to " + caminho ? 0 : 2;
            }
        });
        if (r < 0) GTEST_SKIP() << "cannot run as another user";
        EXPECT_EQ(r, 0) << "1: no error writing; 2: another message";
    } else {
        // Owner read and enter only: no new file can be made in the folder.
        fs::permissions(pasta.Caminho(), fs::perms::owner_read | fs::perms::owner_exec);
        TArqIni ini(caminho);
        EsperaErroGravar(ini, caminho);
        // Gives the folder back its write bit once the failure is seen.
        fs::permissions(pasta.Caminho(), fs::perms::owner_all);
    }
    EXPECT_EQ(Le(caminho), original);
    // The folder refused the lock file too, so only the INI is there.
    EXPECT_EQ(pasta.Nomes(), std::vector<std::string>{"CfgZAVO.ini"});  // no lock file either
}
#endif

}  // namespace
