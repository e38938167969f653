#pragma once
// What the tests share, with no Qt: temporary folders and files, environment variables set for
// one test, food lines and enciphered tables, random bytes, running a process (as another user
// where we are root), and names for the rows of parameterised tests.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zavo::teste {

// ---- folders and files ----

// A fresh temporary folder, removed with all it holds (write rights given back first, since
// some tests take them away).
class PastaTemp {
public:
    PastaTemp();
    ~PastaTemp();
    PastaTemp(const PastaTemp&) = delete;
    PastaTemp& operator=(const PastaTemp&) = delete;

    // The folder, without a separator at the end.
    const std::string& Caminho() const { return caminho_; }
    std::string operator/(const std::string& nome) const { return caminho_ + "/" + nome; }
    // The names it holds, in no order.
    std::vector<std::string> Nomes() const;

private:
    std::string caminho_;
};

// Writes the bytes, making the folders on the way; throws when it cannot.
void Grava(const std::string& caminho, const std::string& bytes);
// The file's bytes; empty when it cannot be read.
std::string Le(const std::string& caminho);

// ---- environment ----

// Variables set (a value) or removed (nullptr) for one test, put back at the end.
class Ambiente {
public:
    Ambiente() = default;
    Ambiente(const char* nome, const char* valor) { Define(nome, valor); }
    ~Ambiente();
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;
    void Define(const char* nome, const char* valor);

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> antes_;
};

// ---- food lines and tables ----

// A food line of 20 fields; values per 100 g with a decimal comma.
std::string Alimento(const std::string& nome, const std::string& grupo = "01", const std::string& energia = "52,5");
// `nome` followed by the fields 2 to `campos`, each holding its own number.
std::string Campos(const std::string& nome, int campos);
// The stored form: line i enciphered with index i, `quebra` after each.
std::string Cifrada(const std::vector<std::string>& linhas, const std::string& quebra = "\r\n");
// A data folder: the food lines enciphered in the order given, the group lines plain.
void MontaPasta(const std::string& pasta, const std::vector<std::string>& alimentos,
                const std::vector<std::string>& grupos);

// ---- random bytes ----

// Bytes from a fixed seed; with `semZero` no byte is 0 (a zero byte ends the reading).
std::string Aleatorios(std::size_t tamanho, std::uint32_t semente, bool semZero);
// Lines that a reading yields: up to the first zero byte, ending at CR LF, lone CR or lone LF.
int LinhasLidas(const std::string& bytes);

// ---- processes ----

struct TSaida {
    int Codigo = -1;  // exit code; 128 + signal when killed
    std::string Saida, Erros;
};

// Runs a command (argv[0] looked up in PATH) with exactly that environment, standard input from
// /dev/null; returns its exit code and what it wrote.
TSaida Executa(std::vector<std::string> args, std::vector<std::string> ambiente);
// Where we are root, the first words of a command that runs the rest as another user; empty
// where nothing can.
const std::vector<std::string>& ComoOutroUsuario();
// Where we are root, who may read and write every file: runs `corpo` in a child process as
// user and group 65534 and gives what it returns; -1 where the child cannot switch users.
int NoutroUsuario(const std::function<int()>& corpo);

// ---- names of parameterised rows ----

// A row's name made of a text: letters and digits kept, '-' and '+' spelt out, anything else
// '_'; "vazio" for the empty text.
std::string Identificador(const std::string& texto);

// The fourth argument of INSTANTIATE_TEST_SUITE_P: each row is named by its `nome` (or `Nome`).
struct PeloNome {
    template <class Info>
    std::string operator()(const Info& info) const {
        if constexpr (requires { info.param.nome; })
            return std::string(info.param.nome);
        else
            return std::string(info.param.Nome);
    }
};

}  // namespace zavo::teste
