/*
 * Shared helpers of the commands: building paths and problem texts, reading table and input files
 * with zero bytes refused, explaining why a file cannot be read or a folder made, writing output
 * files and a data folder's two tables, and writing table text as UTF-8. Data faults become EDados
 * carrying each line; file and usage faults become EFerramenta. The terminal flags start false, so
 * escaping in AcrescentaSaida and EscreveUtf8 applies only after DefineTerminais has set them.
 */
#include "Comum.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <utility>

#include "Arquivo.h"
#include "CodPag.h"
#include "DBUnit.h"
#include "Saida.h"
#include "SubArq.h"
#include "base/SisArq.h"

namespace zavo {

namespace fs = std::filesystem;

// An empty folder yields the bare name, and a trailing '/' is not doubled: both ("d", "x") and
// ("d/", "x") give "d/x".
std::string JuntaCaminho(const std::string& pasta, const std::string& nome) {
    if (pasta.empty() || pasta.back() == '/') return pasta + nome;
    return pasta + "/" + nome;
}

std::string TextoProblema(const std::string& arquivo, int linha, const std::string& texto) {
    // A line of 0 or below is left out: ("a.csv", 3, "t") gives "a.csv:3: t", and ("a.csv", 0,
    // "t") gives "a.csv: t".
    return arquivo + (linha > 0 ? ":" + std::to_string(linha) : std::string()) + ": " + texto;
}

namespace {

std::string PrimeiroProblema(const std::string& arquivo, const std::vector<TProblemaDados>& problemas) {
    // what() carries only the first problem, or just the file name for an empty list; Executa
    // prints every problem from Problemas().
    return problemas.empty() ? arquivo : TextoProblema(arquivo, problemas.front().Linha, problemas.front().Texto);
}

}  // namespace

EDados::EDados(std::string arquivo, std::vector<TProblemaDados> problemas)
    : std::runtime_error(PrimeiroProblema(arquivo, problemas)),
      arquivo_(std::move(arquivo)),
      problemas_(std::move(problemas)) {}

EDados::EDados(std::string arquivo, int linha, std::string texto)
    : EDados(std::move(arquivo), std::vector<TProblemaDados>{{linha, std::move(texto)}}) {}

std::vector<int> LinhasComByteZero(std::string_view bytes) {
    std::vector<int> linhas;
    int linha = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Several zeros on one line record it once, because the check compares against the last
        // line already recorded.
        if (c == '\0' && (linhas.empty() || linhas.back() != linha)) linhas.push_back(linha);
        if (c == '\n' || (c == '\r' && !(i + 1 < bytes.size() && bytes[i + 1] == '\n'))) ++linha;
    }
    return linhas;
}

void LeLinhasInteiras(const std::string& caminho, TLisLin& linhas) {
    std::string bytes = LeArquivoTabela(caminho);
    const std::vector<int> zeros = LinhasComByteZero(bytes);
    if (!zeros.empty()) {
        std::vector<TProblemaDados> problemas;
        for (int l : zeros) problemas.push_back({l, kTextoByteZero});
        // Every zero-byte line is reported in one exception, and `linhas` is left untouched.
        throw EDados(caminho, std::move(problemas));
    }
    linhas.SetSorted(false);
    linhas.LoadFromBytes(std::move(bytes));
}

bool LeTextoDeEntrada(const std::string& caminho, std::string& bytes) {
    if (!LeArquivoInteiro(caminho, bytes, false, true)) return false;
    // As the header describes, reading stops at and keeps the first zero byte, so only the last
    // byte needs checking.
    if (!bytes.empty() && bytes.back() == '\0') {
        // UTF-16 text is full of zero bytes; its byte order mark lets the caller name it.
        const std::string_view inicio = std::string_view(bytes).substr(0, 2);
        if (inicio != "\xFF\xFE" && inicio != "\xFE\xFF")
            throw EDados(caminho, LinhasComByteZero(bytes).front(), kTextoByteZeroEntrada);
    }
    return true;
}

std::string MotivoSemLeitura(const std::string& caminho) {
    // A writer holds it: its lock (or, on Windows, its share mode, at the opening).
    const auto motivo = [](int e) -> std::string {
        // EWOULDBLOCK, from opening or from the shared lock, is read as another program writing;
        // any other code gets the system's text.
        return e == EWOULDBLOCK ? "outro programa o está gravando" : std::strerror(e);
    };
    sisarq::TArq arq;
    if (const int e = sisarq::AbreLeitura(caminho, arq)) return motivo(e);
    sisarq::TInfo info;
    if (const int e = sisarq::Info(arq, info)) return std::strerror(e);
    if (info.tipo == sisarq::TTipo::Pasta) return std::strerror(EISDIR);
    if (info.tipo != sisarq::TTipo::Regular) return "não é um arquivo comum";
    if (const int e = sisarq::TravaCompartilhada(arq)) return motivo(e);
    return {};
}

std::string LeEntrada(const std::string& caminho) {
    std::error_code ec;
    if (!fs::exists(sisarq::CaminhoFs(caminho), ec)) throw EFerramenta("arquivo não encontrado: " + caminho);
    std::string bytes;
    if (!LeTextoDeEntrada(caminho, bytes)) {
        const std::string motivo = MotivoSemLeitura(caminho);
        throw EFerramenta("não foi possível ler " + caminho + (motivo.empty() ? "" : ": " + motivo));
    }
    return bytes;
}

void CriaPasta(const std::string& pasta) {
    std::error_code ec;
    const fs::path p = sisarq::CaminhoFs(pasta);
    fs::create_directories(p, ec);
    // Only when there is no error and the path really is a folder does this succeed; with no
    // system error, ENOTDIR becomes the stated reason.
    if (!ec && fs::is_directory(p, ec)) return;
    const std::string motivo = ec ? ec.message() : std::strerror(ENOTDIR);
    throw EFerramenta("não foi possível criar a pasta " + pasta + ": " + motivo);
}

namespace {

[[noreturn]] void FalhaGravar(const std::string& caminho, const std::string& motivo) {
    throw EFerramenta("não foi possível gravar " + caminho + ": " + motivo);
}

}  // namespace

void GravaArquivo(const std::string& caminho, std::string_view bytes) {
    // GravaSaida reports failure as a non-empty reason rather than by throwing.
    if (const std::string motivo = GravaSaida(caminho, bytes); !motivo.empty()) FalhaGravar(caminho, motivo);
}

void GravaTabelas(const std::string& pasta, std::string_view arqIng, std::string_view arqGru) {
    CriaPasta(pasta);
    // The groups first: the food table, the larger, is the last renamed and needs no second name.
    const std::vector<TArquivoNovo> arquivos{{kArqGru, arqGru}, {kArqIng, arqIng}};
    std::size_t qual = 0;
    // On failure SubArqJuntos returns an errno code and sets `qual` to the index of the file
    // concerned, which FalhaTabelas names.
    const int erro = SubArqJuntos(pasta, arquivos, &qual);
    if (erro != 0) FalhaTabelas(pasta, arquivos[qual].nome, erro);
}

void FalhaTabelas(const std::string& pasta, const std::string& nome, int erro) {
    const std::string caminho = JuntaCaminho(pasta, nome);
    // Each case throws, since FalhaGravar never returns, so no break is needed. ELOOP, EISDIR and
    // EINVAL name the single file; any other code names both tables.
    switch (erro) {
        case ELOOP:
            FalhaGravar(caminho, "é um link simbólico (na pasta de destino, as tabelas só podem ser arquivos comuns)");
        case EISDIR:
            FalhaGravar(caminho, "é uma pasta");
        case EINVAL:
            FalhaGravar(caminho, "não é um arquivo comum");
        default:
            FalhaGravar(JuntaCaminho(pasta, std::string(kArqIng)) + " e " + kArqGru,
                        std::string(std::strerror(erro)) + " (a pasta ficou como estava)");
    }
}

void GravaArquivo(const std::string& caminho, std::string_view bytes, std::ostream& saida) {
    // These two names go to the stream, not the file system, and a failed stream is detected only
    // after the flush.
    if (caminho == "-" || caminho == "/dev/stdout") {
        saida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        saida.flush();
        if (!saida) FalhaGravar(caminho, "erro na saída padrão");
        return;
    }
    GravaArquivo(caminho, bytes);
}

bool MesmoArquivo(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Any error, including a path that does not exist yet, counts as "not the same", so a new
    // output path never matches its input.
    return fs::equivalent(sisarq::CaminhoFs(a), sisarq::CaminhoFs(b), ec) && !ec;
}

void ExigePasta(const std::string& pasta) {
    std::error_code ec;
    if (!fs::is_directory(sisarq::CaminhoFs(pasta), ec)) throw EFerramenta("pasta não encontrada: " + pasta);
    for (const char* nome : {kArqIng, kArqGru}) {
        const std::string c = JuntaCaminho(pasta, nome);
        if (!fs::exists(sisarq::CaminhoFs(c), ec)) throw EFerramenta("arquivo não encontrado: " + c);
        // A FIFO or device in its place is refused here, before any reading could wait on it.
        if (!fs::is_regular_file(sisarq::CaminhoFs(c), ec)) throw EFerramenta("não foi possível ler " + c + ": não é um arquivo comum");
    }
}

TTabela CarregaPasta(const std::string& pasta) {
    ExigePasta(pasta);
    TTabela t;
    // Unless empty, PasDad always gets a trailing '/', following the same rule as JuntaCaminho.
    t.PasDad = pasta.empty() || pasta.back() == '/' ? pasta : pasta + '/';
    CarregaTabela(t, nullptr);
    return t;
}

namespace {
bool saidaTerminal = false;
bool errosTerminal = false;
}  // namespace

void DefineTerminais(bool saida, bool erros) {
    saidaTerminal = saida;
    errosTerminal = erros;
}
bool SaidaTerminal() {
    return saidaTerminal;
}
bool ErrosTerminal() {
    return errosTerminal;
}

void AcrescentaSaida(std::string& buffer, std::string_view cp1252) {
    // On a terminal, control characters are escaped before the CP1252 text is converted to UTF-8;
    // otherwise the text is only converted.
    if (saidaTerminal)
        AcrescentaUtf8(buffer, EscapaControles(cp1252));
    else
        AcrescentaUtf8(buffer, cp1252);
}

void EscreveUtf8(std::ostream& saida, std::string_view cp1252) {
    std::string r;
    AcrescentaSaida(r, cp1252);
    saida << r;
}

}  // namespace zavo
