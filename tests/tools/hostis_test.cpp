// Hostile inputs and outputs of zavo-dados, one table each: a FIFO (or device) in place of every
// input returns at once with the tool's message; a symbolic link, a FIFO with a reader, a device,
// "-" and /dev/stdout as output are followed or written into, never replaced; a full filesystem
// leaves the old file whole and says so; a sparse file of 3 GB stops at its first zero byte; a
// file of 10 MB of line breaks is read; a 254-character output name works.
//
// No time is asserted: every run goes through `timeout -s KILL`, a guard that only turns a hang
// into a failure (exit 137) instead of a stuck test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "Ferramenta.h"

namespace zavo::teste {
namespace {

// As Roda, through the watchdog.
TSaida RodaGuardada(const std::vector<std::string>& args, int segundos = 120) {
    return Roda(args, {}, segundos);
}

std::string Sub(std::string s, const std::string& pasta) {
    for (std::size_t p; (p = s.find("%P")) != std::string::npos;) s.replace(p, 2, pasta);
    return s;
}

bool EhFifo(const std::string& c) {
    struct stat st {};
    return ::lstat(c.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// ---- a FIFO (or a device) as each input ----

struct TEntrada {
    const char* Nome;
    std::string Fifo;               // made a FIFO in the folder (%P: the folder)
    std::vector<std::string> Args;  // %P: the folder
    std::string Erros;              // %P: the folder
};

void PrintTo(const TEntrada& c, std::ostream* os) {
    *os << c.Nome;
}

class EntradaHostil : public ::testing::TestWithParam<TEntrada> {};

// Each returns with exit code 2 and the tool's message naming the file and why; the FIFO stays a
// FIFO and nobody ever opened it for writing (an open that waited would hang until the guard).
TEST_P(EntradaHostil, RecusadaSemEsperar) {
    const TEntrada& c = GetParam();
    PastaTemp d;
    MontaPasta(d.Caminho(), Alimentos(), Grupos());
    Grava(d / "plano.txt", "A|1\r\n");
    if (!c.Fifo.empty()) {
        const std::string f = Sub(c.Fifo, d.Caminho());
        fs::remove(f);
        ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0) << std::strerror(errno);
    }
    std::vector<std::string> args;
    for (const auto& a : c.Args) args.push_back(Sub(a, d.Caminho()));
    const TSaida r = RodaGuardada(args);
    EXPECT_EQ(r.Codigo, 2) << r.Erros;
    EXPECT_EQ(r.Erros, Sub(c.Erros, d.Caminho()));
    if (!c.Fifo.empty()) {
        EXPECT_TRUE(EhFifo(Sub(c.Fifo, d.Caminho())));
    }
}

const std::string kNaoComum = ": não é um arquivo comum\n";

INSTANTIATE_TEST_SUITE_P(Tabela, EntradaHostil,
                         ::testing::Values(TEntrada{"DecifraFifo",
                                                    "%P/f.dad",
                                                    {"decifra", "%P/f.dad"},
                                                    "zavo-dados: não foi possível ler %P/f.dad" + kNaoComum},
                                           TEntrada{"DecifraFifoParaArquivo",
                                                    "%P/f.dad",
                                                    {"decifra", "%P/f.dad", "%P/saida.txt"},
                                                    "zavo-dados: não foi possível ler %P/f.dad" + kNaoComum},
                                           TEntrada{"CifraFifo",
                                                    "%P/f.txt",
                                                    {"cifra", "%P/f.txt", "%P/saida.dad"},
                                                    "zavo-dados: não foi possível ler %P/f.txt" + kNaoComum},
                                           TEntrada{"DecifraDevZero",
                                                    "",
                                                    {"decifra", "/dev/zero"},
                                                    "zavo-dados: não foi possível ler /dev/zero" + kNaoComum},
                                           TEntrada{"CifraDevStdin",
                                                    "",
                                                    {"cifra", "/dev/stdin", "%P/saida.dad"},
                                                    "zavo-dados: não foi possível ler /dev/stdin" + kNaoComum},
                                           TEntrada{"ValidaArqIngFifo",
                                                    "%P/ArqIng.dad",
                                                    {"valida", "%P"},
                                                    "zavo-dados: não foi possível ler %P/ArqIng.dad" + kNaoComum},
                                           TEntrada{"ValidaArqGruIngFifo",
                                                    "%P/ArqGruIng.dad",
                                                    {"valida", "%P"},
                                                    "zavo-dados: não foi possível ler %P/ArqGruIng.dad" + kNaoComum},
                                           TEntrada{"ListaArqIngFifo",
                                                    "%P/ArqIng.dad",
                                                    {"lista", "%P"},
                                                    "zavo-dados: não foi possível ler %P/ArqIng.dad" + kNaoComum},
                                           TEntrada{"FichaArqGruIngFifo",
                                                    "%P/ArqGruIng.dad",
                                                    {"ficha", "%P", "--indice", "0"},
                                                    "zavo-dados: não foi possível ler %P/ArqGruIng.dad" + kNaoComum},
                                           TEntrada{"ImagemArqIngFifo",
                                                    "%P/ArqIng.dad",
                                                    {"imagem", "%P", "--indice", "0", "%P/a.png"},
                                                    "zavo-dados: não foi possível ler %P/ArqIng.dad" + kNaoComum},
                                           TEntrada{"ImportaIfctCsvFifo",
                                                    "%P/t.csv",
                                                    {"importa-ifct", "%P/t.csv", "%P/nova"},
                                                    "zavo-dados: não foi possível ler %P/t.csv" + kNaoComum},
                                           TEntrada{"ImportaCsvFifo",
                                                    "%P/t.csv",
                                                    {"importa-csv", "%P/t.csv", "%P/nova"},
                                                    "zavo-dados: não foi possível ler %P/t.csv" + kNaoComum},
                                           TEntrada{"ImportaCsvDevZero",
                                                    "",
                                                    {"importa-csv", "/dev/zero", "%P/nova"},
                                                    "zavo-dados: não foi possível ler /dev/zero" + kNaoComum},
                                           TEntrada{"RefeicaoFifo",
                                                    "%P/r.txt",
                                                    {"refeicao", "%P", "%P/r.txt"},
                                                    "zavo-dados: não foi possível ler %P/r.txt" + kNaoComum}),
                         PeloNome());

// ---- outputs ----

// A symbolic link as output: its target is replaced whole, the link stays a link.
TEST(SaidaHostil, LinkSeguidoEAlvoSubstituido) {
    PastaTemp d;
    Grava(d / "plano.txt", "A|1\r\nB|2\r\n");
    Grava(d / "alvo.dad", "antigo");
    fs::create_symlink("alvo.dad", d / "link.dad");
    const TSaida r = RodaGuardada({"cifra", d / "plano.txt", d / "link.dad"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_TRUE(fs::is_symlink(d / "link.dad"));
    EXPECT_EQ(Le(d / "alvo.dad"), Cifrada({"A|1", "B|2"}));
    // A link to a file not there yet: the file is made where the link leads.
    fs::create_symlink("novo.txt", d / "pendente.txt");
    const TSaida r2 = RodaGuardada({"decifra", d / "alvo.dad", d / "pendente.txt"});
    ASSERT_EQ(r2.Codigo, 0) << r2.Erros;
    EXPECT_TRUE(fs::is_symlink(d / "pendente.txt"));
    EXPECT_EQ(Le(d / "novo.txt"), "A|1\r\nB|2\r\n");
}

// A FIFO with a reader is written into as a stream and stays a FIFO; one without a reader is
// refused at once.
TEST(SaidaHostil, FifoComLeitorRecebeOFluxo) {
    PastaTemp d;
    Grava(d / "plano.txt", "A|1\r\nB|2\r\n");
    ASSERT_EQ(RodaGuardada({"cifra", d / "plano.txt", d / "t.dad"}).Codigo, 0);
    const std::string fifo = d / "saida";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The read end open first, without blocking: the tool finds its reader, and the little it
    // writes fits in the pipe.
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const TSaida r = RodaGuardada({"decifra", d / "t.dad", fifo});
    std::string lido;
    char b[4096];
    for (ssize_t n; (n = ::read(fd, b, sizeof b)) > 0;) lido.append(b, static_cast<std::size_t>(n));
    ::close(fd);
    EXPECT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(lido, "A|1\r\nB|2\r\n");
    EXPECT_TRUE(EhFifo(fifo));

    const TSaida semLeitor = RodaGuardada({"decifra", d / "t.dad", fifo});
    EXPECT_EQ(semLeitor.Codigo, 2);
    EXPECT_EQ(semLeitor.Erros, "zavo-dados: não foi possível gravar " + fifo + ": FIFO sem leitor\n");
    EXPECT_TRUE(EhFifo(fifo));
}

// "-" and /dev/stdout are the standard output; /dev/null stays the device.
TEST(SaidaHostil, TracoDevStdoutEDevNull) {
    PastaTemp d;
    MontaPasta(d.Caminho(), Alimentos(), Grupos());
    Grava(d / "plano.txt", "A|1\r\nB|2\r\n");
    const TSaida c = RodaGuardada({"cifra", d / "plano.txt", "-"});
    ASSERT_EQ(c.Codigo, 0) << c.Erros;
    EXPECT_EQ(c.Saida, Cifrada({"A|1", "B|2"}));
    Grava(d / "t.dad", c.Saida);
    for (const char* saida : {"-", "/dev/stdout"}) {
        const TSaida r = RodaGuardada({"decifra", d / "t.dad", saida});
        ASSERT_EQ(r.Codigo, 0) << saida << r.Erros;
        EXPECT_EQ(r.Saida, "A|1\r\nB|2\r\n") << saida;
    }
    // exporta's file too: no file named "-" is made.
    const fs::path antes = fs::current_path();
    fs::current_path(d.Caminho());
    const TSaida e = RodaGuardada({"exporta", d.Caminho(), "-"});
    fs::current_path(antes);
    ASSERT_EQ(e.Codigo, 0) << e.Erros;
    EXPECT_EQ(e.Saida.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_FALSE(fs::exists(d / "-"));
    const TSaida nulo = RodaGuardada({"decifra", d / "t.dad", "/dev/null"});
    EXPECT_EQ(nulo.Codigo, 0) << nulo.Erros;
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// A loop of symbolic links is refused, and stays a loop.
TEST(SaidaHostil, LacoDeLinksRecusado) {
    PastaTemp d;
    MontaPasta(d.Caminho(), Alimentos(), Grupos());
    fs::create_symlink("b.bmp", d / "a.bmp");
    fs::create_symlink("a.bmp", d / "b.bmp");
    const TSaida r = RodaGuardada({"imagem", d.Caminho(), "--indice", "0", d / "a.bmp"});
    EXPECT_EQ(r.Codigo, 2);
    EXPECT_EQ(r.Erros, "zavo-dados: não foi possível gravar " + (d / "a.bmp") + ": " + std::strerror(ELOOP) + "\n");
    EXPECT_TRUE(fs::is_symlink(d / "a.bmp"));
    EXPECT_EQ(fs::read_symlink(d / "a.bmp"), "b.bmp");
}

// A folder or a block device as output is refused.
TEST(SaidaHostil, PastaRecusada) {
    PastaTemp d;
    Grava(d / "plano.txt", "A|1\r\n");
    fs::create_directory(d / "pasta.dad");
    const TSaida r = RodaGuardada({"cifra", d / "plano.txt", d / "pasta.dad"});
    EXPECT_EQ(r.Codigo, 2);
    EXPECT_EQ(r.Erros,
              "zavo-dados: não foi possível gravar " + (d / "pasta.dad") + ": " + std::strerror(EISDIR) + "\n");
    EXPECT_TRUE(fs::is_directory(d / "pasta.dad"));
}

// A name of 254 characters (255 is the most a folder entry takes) works: the temporary file's
// name is short, not the target's name with more after it.
TEST(SaidaHostil, NomeDe254Caracteres) {
    PastaTemp d;
    Grava(d / "plano.txt", "A|1\r\n");
    const std::string nome = std::string(250, 'n') + ".dad";
    const TSaida r = RodaGuardada({"cifra", d / "plano.txt", d / nome});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(Le(d / nome), Cifrada({"A|1"}));
    EXPECT_EQ(d.Nomes().size(), 2u);  // no temporary file left
}

// ---- a full filesystem ----

// In a private mount namespace (root only), a tmpfs of 64 KiB is filled; each write then fails
// with the tool's message and exit 2, the old file stays byte for byte and no temporary file
// is left.
struct TCheio {
    const char* Nome;
    std::vector<std::string> Args;  // %P: the table folder; %M: the full filesystem
    std::string Alvo;               // the file written, in %M
};

void PrintTo(const TCheio& c, std::ostream* os) {
    *os << c.Nome;
}

class DiscoCheio : public ::testing::TestWithParam<TCheio> {};

TEST_P(DiscoCheio, AntigoFicaEErroRelatado) {
    const TCheio& c = GetParam();
    if (::geteuid() != 0) GTEST_SKIP() << "a private mount namespace needs root";
    // Some containers refuse one (their root's propagation cannot be made private).
    const TSaida sonda = Executa({"unshare", "-m", "true"}, {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"});
    if (sonda.Codigo != 0) GTEST_SKIP() << "no private mount namespace here: " << sonda.Erros;
    PastaTemp d;
    MontaPasta(d.Caminho(), Alimentos(), Grupos());
    Grava(d / "plano.txt", std::string(200000, 'A') + "|1\r\n");
    ASSERT_EQ(RodaGuardada({"cifra", d / "plano.txt", d / "grande.dad"}).Codigo, 0);
    const std::string m = d / "cheio";
    fs::create_directory(m);
    std::string comando = "timeout -s KILL 120 " + kPrograma;
    for (const auto& a : c.Args) {
        std::string s = a;
        for (std::size_t p; (p = s.find("%M")) != std::string::npos;) s.replace(p, 2, m);
        comando += " '" + Sub(s, d.Caminho()) + "'";
    }
    const std::string alvo = m + "/" + c.Alvo;
    // The old file, then the filesystem filled to its last block; the tool's exit code and
    // errors, then what is left, are printed for the test to check.
    const std::string script = "set -u; mount -t tmpfs -o size=64k tmpfs '" + m + "' || exit 99; printf antigo > '" +
                               alvo + "'; dd if=/dev/zero of='" + m + "/enche' bs=4k 2>/dev/null; " + comando + " 2>'" +
                               d.Caminho() + "/erros'; echo \"codigo=$?\"; cat '" + alvo + "'; echo; ls -A '" + m + "'";
    const TSaida r = Executa({"unshare", "-m", "sh", "-c", script},
                             {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LC_ALL=C", "QT_QPA_PLATFORM=offscreen"});
    if (r.Codigo == 99) GTEST_SKIP() << "tmpfs cannot be mounted here: " << r.Erros;
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    const std::string lista = std::string(c.Alvo) < "enche" ? c.Alvo + "\nenche\n" : "enche\n" + c.Alvo + "\n";
    EXPECT_EQ(r.Saida, "codigo=2\nantigo\n" + lista);
    EXPECT_EQ(Le(d / "erros"), "zavo-dados: não foi possível gravar " + alvo + ": " + std::strerror(ENOSPC) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Tabela, DiscoCheio,
                         ::testing::Values(TCheio{"ImagemPng", {"imagem", "%P", "--indice", "0", "%M/a.png"}, "a.png"},
                                           TCheio{"ImagemPdf", {"imagem", "%P", "--indice", "0", "%M/a.pdf"}, "a.pdf"},
                                           TCheio{"ImagemBmp", {"imagem", "%P", "--indice", "0", "%M/a.bmp"}, "a.bmp"},
                                           TCheio{"Cifra", {"cifra", "%P/plano.txt", "%M/t.dad"}, "t.dad"},
                                           TCheio{"Decifra", {"decifra", "%P/grande.dad", "%M/t.txt"}, "t.txt"}),
                         PeloNome());

// ---- cheap files that cost much ----

// A sparse file of 3 GB whose text ends at its first zero byte: read up to it, not whole (it
// costs no disk; were it read whole, the run would take gigabytes and seconds).
TEST(ArquivoCaro, Esparso3GBParaNoPrimeiroZero) {
    PastaTemp d;
    MontaPasta(d.Caminho(), Alimentos(), Grupos());
    const std::string esparso = d / "esparso.dad";
    Grava(esparso, Cifrada({"A|1"}));
    ASSERT_EQ(::truncate(esparso.c_str(), 3LL << 30), 0) << std::strerror(errno);
    const TSaida r = RodaGuardada({"decifra", esparso});
    EXPECT_EQ(r.Codigo, 1);
    EXPECT_EQ(r.Erros, "zavo-dados: " + esparso + ":2: byte zero: o programa não lê nada depois dele\n");
    // The same as the food table, for the reading of the program's tables.
    fs::rename(esparso, d / "ArqIng.dad");
    const TSaida v = RodaGuardada({"valida", d.Caminho()});
    EXPECT_EQ(v.Codigo, 1) << v.Erros;
    EXPECT_NE(v.Saida.find("byte zero"), std::string::npos) << v.Saida;
}

// The same sparse file as a text input (a CSV, a group file, a meal list): read up to its first
// zero byte, and refused there, naming its line, rather than taken in part.
struct TEsparsa {
    const char* Nome;
    std::vector<std::string> Args;  // %P: the folder; %E: the sparse file
};

void PrintTo(const TEsparsa& c, std::ostream* os) {
    *os << c.Nome;
}

class EntradaEsparsa : public ::testing::TestWithParam<TEsparsa> {};

TEST_P(EntradaEsparsa, RecusadaNaLinhaDoZero) {
    PastaTemp d;
    MontaPasta(d.Caminho(), Alimentos(), Grupos());
    const std::string esparso = d / "esparso.csv";
    Grava(esparso, "a;1\r\nb;2\r\n");
    ASSERT_EQ(::truncate(esparso.c_str(), 3LL << 30), 0) << std::strerror(errno);
    Grava(d / "um.csv", "x\n");
    std::vector<std::string> args;
    for (std::string a : GetParam().Args) {
        if (a == "%E") a = esparso;
        args.push_back(Sub(a, d.Caminho()));
    }
    const TSaida r = RodaGuardada(args);
    EXPECT_EQ(r.Codigo, 1) << r.Erros;
    EXPECT_EQ(r.Erros, "zavo-dados: " + esparso + ":3: byte zero: não é um arquivo de texto\n");
    EXPECT_FALSE(fs::exists(d / "nova"));
}

INSTANTIATE_TEST_SUITE_P(Tabela, EntradaEsparsa,
                         ::testing::Values(TEsparsa{"ImportaCsv", {"importa-csv", "%E", "%P/nova"}},
                                           TEsparsa{"ImportaCsvGrupos",
                                                    {"importa-csv", "%P/um.csv", "%P/nova", "--grupos", "%E"}},
                                           TEsparsa{"ImportaIfct", {"importa-ifct", "%E", "%P/nova"}},
                                           TEsparsa{"Refeicao", {"refeicao", "%P", "%E"}}),
                         PeloNome());

// 10 MB of line breaks: read, deciphered and written back without a memory blow-up.
TEST(ArquivoCaro, DezMegasDeQuebras) {
    PastaTemp d;
    Grava(d / "quebras.dad", std::string(10 << 20, '\n'));
    const TSaida r = RodaGuardada({"decifra", d / "quebras.dad", d / "saida.txt"});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(fs::file_size(d / "saida.txt"), static_cast<std::uintmax_t>(2 * (10 << 20)));
}

// valida on a food table of line breaks: every line reported, in file order, from the same few
// texts (the run's memory and time are measured in the report, not here).
TEST(ArquivoCaro, ValidaDeQuebras) {
    PastaTemp d;
    MontaPasta(d.Caminho(), Alimentos(), Grupos());
    constexpr int kLinhas = 1 << 20;
    Grava(d / "ArqIng.dad", std::string(kLinhas, '\n'));
    const TSaida r = RodaGuardada({"valida", d.Caminho()});
    EXPECT_EQ(r.Codigo, 1) << r.Erros;
    const std::vector<std::string> linhas = Linhas(r.Saida);
    ASSERT_EQ(linhas.size(), static_cast<std::size_t>(kLinhas));
    for (const int i : {0, 1, kLinhas / 2, kLinhas - 1})
        EXPECT_EQ(linhas[static_cast<std::size_t>(i)],
                  "ArqIng.dad:" + std::to_string(i + 1) + ": 1 campos; uma linha de alimento tem 20");
}

}  // namespace
}  // namespace zavo::teste
