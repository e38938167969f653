// Control characters of a table never act on the user's terminal: on a terminal they are shown
// as "\xHH", into a pipe the bytes go unchanged; valida reports names that hold them. Also the
// tool's messages for values too large to echo or to take.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "Ferramenta.h"

namespace {

using namespace zavo::teste;
using ::testing::HasSubstr;
using ::testing::Not;

std::string Alimento(const std::string& nome, const std::string& cientifico = "Malus domestica") {
    return nome + "|52|80|1|0|13|2|0|6|11|0|3|0|0|0|4|10|3|" + cientifico + "|01";
}

// A name that would retitle the terminal and turn its text red; and one with a C1 control
// (the code page's undefined byte 0x9D stands for OSC).
const std::string kTitulo = "MA\x1b]0;PWNED\x07\x1b[31mCA";
const std::string kC1 =
    "UVA \x9D"
    "FIM";

void PastaHostil(const std::string& pasta) {
    MontaPasta(pasta, {Alimento(kTitulo), Alimento(kC1, "Vitis\x1b[2J")}, {"01|FRUTAS\x1b[5m"});
}

// Runs zavo-dados with its standard output and error on a pseudo-terminal.
TSaida RodaNoTerminal(const std::vector<std::string>& args) {
    std::vector<std::string> texto{kPrograma};
    texto.insert(texto.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : texto) argv.push_back(s.data());
    argv.push_back(nullptr);
    int mestre = -1;
    const pid_t pid = ::forkpty(&mestre, nullptr, nullptr, nullptr);
    if (pid < 0) throw std::runtime_error("forkpty");
    if (pid == 0) {
        ::setenv("LC_ALL", "C", 1);
        ::setenv("ASAN_OPTIONS", "detect_leaks=0:exitcode=86", 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    TSaida r;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(mestre, buf, sizeof buf);
        if (n > 0) {
            r.Saida.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // EIO once the child has gone
    }
    ::close(mestre);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.Codigo = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

bool TemControle(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c < 0x20 && c != '\n' && c != '\r') || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xE0) == 0x80) return true;
    }
    return false;
}

struct TCasoTerminal {
    const char* Nome;
    std::vector<std::string> Args;  // %P: the data folder
    int Codigo;
    std::vector<std::string> Escapados;  // seen on the terminal
};

class NoTerminal : public ::testing::TestWithParam<TCasoTerminal> {};

TEST_P(NoTerminal, ControlesEscapados) {
    const TCasoTerminal& c = GetParam();
    PastaTemp p;
    PastaHostil(p.Caminho());
    std::vector<std::string> args;
    for (std::string a : c.Args) args.push_back(a == "%P" ? p.Caminho() : a);
    const TSaida r = RodaNoTerminal(args);
    EXPECT_EQ(r.Codigo, c.Codigo) << r.Saida;
    EXPECT_FALSE(TemControle(r.Saida)) << r.Saida;
    for (const std::string& e : c.Escapados) EXPECT_THAT(r.Saida, HasSubstr(e));
}

INSTANTIATE_TEST_SUITE_P(
    Comandos, NoTerminal,
    ::testing::Values(TCasoTerminal{"Lista", {"lista", "%P"}, 0, {"MA\\x1b]0;PWNED\\x07\\x1b[31mCA", "UVA \\x9dFIM"}},
                      TCasoTerminal{"Ficha",
                                    {"ficha", "%P", "--indice", "0"},
                                    0,
                                    {"MA\\x1b]0;PWNED\\x07\\x1b[31mCA", "FRUTAS\\x1b[5m"}},
                      TCasoTerminal{"FichaC1", {"ficha", "%P", "--indice", "1"}, 0, {"UVA \\x9dFIM", "Vitis\\x1b[2J"}},
                      TCasoTerminal{"Valida", {"valida", "%P"}, 1, {"MA\\x1b]0;PWNED\\x07\\x1b[31mCA"}},
                      // An error on the terminal too: the name typed comes back escaped.
                      TCasoTerminal{"NomeDigitado", {"ficha", "%P", "--nome", "X\x1b[31m"}, 2, {"X\\x1b[31m"}}),
    [](const auto& info) { return std::string(info.param.Nome); });

// Into a pipe the names go as the table holds them (in UTF-8).
TEST(NumTubo, BytesInalterados) {
    PastaTemp p;
    PastaHostil(p.Caminho());
    const TSaida r = Roda({"lista", p.Caminho()});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    EXPECT_EQ(r.Saida, kTitulo + "\n" +
                           "UVA \xC2\x9D"
                           "FIM\n");
}

// valida reports every name with control characters, with its line, and exits with 1.
TEST(Valida, NomesComControles) {
    PastaTemp p;
    PastaHostil(p.Caminho());
    const TSaida r = Roda({"valida", p.Caminho()});
    EXPECT_EQ(r.Codigo, 1);
    EXPECT_EQ(r.Saida,
              "ArqIng.dad:1: nome com caractere de controle: \"MA\\x1b]0;PWNED\\x07\\x1b[31mCA\"\n"
              "ArqIng.dad:2: nome com caractere de controle: \"UVA \\x9dFIM\"\n"
              "ArqIng.dad:2: nome científico com caractere de controle: \"Vitis\\x1b[2J\"\n"
              "ArqGruIng.dad:1: nome do grupo com caractere de controle: \"FRUTAS\\x1b[5m\"\n");
}

TEST(Valida, TabelaLimpaSemProblemas) {
    PastaTemp p;
    MontaPasta(p.Caminho(), {Alimento("MACA"), Alimento("UVA")}, {"01|FRUTAS"});
    const TSaida r = Roda({"valida", p.Caminho()});
    EXPECT_EQ(r.Codigo, 0) << r.Saida;
    EXPECT_THAT(r.Saida, Not(HasSubstr("controle")));
}

// Values too large to take or to echo whole.
struct TCasoMensagem {
    const char* Nome;
    std::vector<std::string> Args;  // %P: the data folder
    std::string Erro;               // the whole standard error
};

class Mensagens : public ::testing::TestWithParam<TCasoMensagem> {};

TEST_P(Mensagens, UmaLinhaCurta) {
    const TCasoMensagem& c = GetParam();
    PastaTemp p;
    MontaPasta(p.Caminho() + "/D", {Alimento("MACA")}, {"01|FRUTAS"});
    std::vector<std::string> args;
    for (const std::string& a : c.Args) {
        std::string s = a;
        for (std::size_t i; (i = s.find("%P")) != std::string::npos;) s.replace(i, 2, p.Caminho());
        args.push_back(s);
    }
    const TSaida r = Roda(args);
    EXPECT_EQ(r.Codigo, 2);
    std::string esperado = c.Erro;
    for (std::size_t i; (i = esperado.find("%P")) != std::string::npos;) esperado.replace(i, 2, p.Caminho());
    EXPECT_EQ(r.Erros, esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Mensagens,
    ::testing::Values(TCasoMensagem{"Porcao400Digitos",
                                    {"ficha", "%P/D", "--indice", "0", "--porcao", std::string(400, '9')},
                                    "zavo-dados: ficha: --porcao grande demais: " + std::string(60, '9') +
                                        "\u2026 (veja zavo-dados ficha --help)\n"},
                      TCasoMensagem{"Porcao400DigitosComDecimais",
                                    {"ficha", "%P/D", "--indice", "0", "--porcao", std::string(400, '9') + ",5"},
                                    "zavo-dados: ficha: --porcao grande demais: " + std::string(60, '9') +
                                        "\u2026 (veja zavo-dados ficha --help)\n"},
                      TCasoMensagem{"PorcaoTexto",
                                    {"ficha", "%P/D", "--indice", "0", "--porcao", "dez"},
                                    "zavo-dados: ficha: --porcao precisa de um número (vírgula ou ponto decimal): dez "
                                    "(veja zavo-dados ficha --help)\n"},
                      TCasoMensagem{"IndiceLongo",
                                    {"ficha", "%P/D", "--indice", std::string(100, 'x')},
                                    "zavo-dados: ficha: --indice precisa de um número inteiro a partir de 0: " +
                                        std::string(60, 'x') + "\u2026 (veja zavo-dados ficha --help)\n"},
                      TCasoMensagem{
                          "BmpSemPasta",
                          {"imagem", "%P/D", "--indice", "0", "%P/nao/existe/x.bmp"},
                          "zavo-dados: não foi possível gravar %P/nao/existe/x.bmp: No such file or directory\n"}),
    [](const auto& info) { return std::string(info.param.Nome); });

// importa-ifct: a cell of 5 MB that is no number is quoted cut, on one short line.
TEST(ImportaIfct, ValorEnormeCitadoCortado) {
    PastaTemp p;
    const std::string csv = Le(ZAVO_FONTE_DIR "/data/compositions.csv");
    std::string cabecalho = csv.substr(0, csv.find('\n'));
    if (!cabecalho.empty() && cabecalho.back() == '\r') cabecalho.pop_back();
    // One record: a code, a name and a group, the energy 5 MB of letters, every other cell empty.
    std::string registro;
    const std::string interno = cabecalho.substr(1, cabecalho.size() - 2);
    std::size_t ini = 0;
    for (bool primeira = true;; primeira = false) {
        const std::size_t fim = interno.find("\",\"", ini);
        const std::string coluna = interno.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini);
        const std::string chave = coluna.substr(coluna.rfind("; ") + 2);
        if (!primeira) registro += ',';
        if (chave == "code")
            registro += "A001";
        else if (chave == "name")
            registro += "Nome";
        else if (chave == "grup")
            registro += "Grupo";
        else if (chave == "enerc")
            registro += std::string(5'000'000, 'z');
        if (fim == std::string::npos) break;
        ini = fim + 3;
    }
    Grava(p / "c.csv", cabecalho + "\n" + registro + "\n");
    const TSaida r = Roda({"importa-ifct", p / "c.csv", p / "Dados"});
    EXPECT_EQ(r.Codigo, 1);
    EXPECT_TRUE(UmaLinha(r.Erros)) << r.Erros.substr(0, 300);
    EXPECT_EQ(r.Erros, "zavo-dados: " + p / "c.csv" + ":2: coluna enerc: não é número: \"" + std::string(60, 'z') +
                           "\u2026\"\n");
}

}  // namespace
