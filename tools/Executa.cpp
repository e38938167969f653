/*
 * Runs the tool: it parses the arguments after the program's name, then prints help or dispatches
 * to the command, and turns each kind of exception into an exit code with messages on `erros`.
 * Data problems give one line each and code 1. Usage errors point to the relevant --help. The
 * program's own file failures are reworded with the system's reason. Every other failure exits
 * with 2.
 */
#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "Argumentos.h"
#include "Comandos.h"
#include "Comum.h"
#include "Erros.h"
#include "base/SisArq.h"

namespace zavo {

namespace {

// Errors are one line: line breaks in a message (a path, a value) become blanks. On a terminal
// the other control characters (C0, DEL, C1 in UTF-8) are shown as "\xHH".
std::string UmaLinha(std::string texto) {
    // Breaks are replaced before escaping, so a newline shows as a blank even on a terminal.
    for (char& c : texto)
        if (c == '\n' || c == '\r') c = ' ';
    if (!ErrosTerminal()) return texto;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string r;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        auto b = static_cast<unsigned char>(texto[i]);
        // A C1 control in UTF-8 is 0xC2 followed by 0x80–0x9F; the pair is shown as one escape of
        // its second byte, so C2 85 appears as "\x85".
        const bool c1 = b == 0xC2 && i + 1 < texto.size() && (static_cast<unsigned char>(texto[i + 1]) & 0xE0) == 0x80;
        if (c1) b = static_cast<unsigned char>(texto[++i]);
        if (b < 0x20 || b == 0x7F || c1) {
            r += "\\x";
            r += kHex[b >> 4];
            r += kHex[b & 15];
        } else {
            r += texto[i];
        }
    }
    return r;
}

// Why a file cannot be created there: its folder, as the system sees it. Empty when unknown.
std::string MotivoSemCriar(const std::string& caminho) {
#if defined(_WIN32)
    // Windows accepts both separators; the folder keeps its trailing one, and a bare name means
    // the current folder.
    const auto barra = caminho.find_last_of("/\\");
    const std::string pasta = barra == std::string::npos ? "." : caminho.substr(0, barra + 1);
    sisarq::TInfo info;
    if (const int e = sisarq::InfoCaminho(pasta, info)) return std::strerror(e);
    if (info.tipo != sisarq::TTipo::Pasta) return std::strerror(ENOTDIR);
    if (!sisarq::PodeGravar(pasta)) return std::strerror(EACCES);
    return {};
#else
    const auto barra = caminho.rfind('/');
    // "/x" checks "/" rather than an empty path, and "a/b/c" checks "a/b".
    const std::string pasta = barra == std::string::npos ? "." : barra == 0 ? "/" : caminho.substr(0, barra);
    struct stat st {};
    if (::stat(pasta.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
    if (::access(pasta.c_str(), W_OK) != 0) return std::strerror(errno);
    return {};
#endif
}

std::string ComMotivo(std::string texto, const std::string& motivo) {
    return motivo.empty() ? texto : texto + ": " + motivo;
}

// The tool's own words for the program's file failures, with the system's reason.
std::string MensagemDaFerramenta(const std::string& mensagem) {
    static const std::string abrir = "Cannot open file ", criar = "Cannot create file ";
    // rfind(prefix, 0) == 0 tests for a prefix: only messages starting with the program's own
    // English text are reworded, and the rest of the message is taken as the path.
    if (mensagem.rfind(abrir, 0) == 0) {
        const std::string caminho = mensagem.substr(abrir.size());
        return ComMotivo("não foi possível ler " + caminho, MotivoSemLeitura(caminho));
    }
    if (mensagem.rfind(criar, 0) == 0) {
        const std::string caminho = mensagem.substr(criar.size());
        return ComMotivo("não foi possível gravar " + caminho, MotivoSemCriar(caminho));
    }
    return mensagem;
}

int Despacha(const TArgumentos& args, std::ostream& saida) {
    switch (args.Comando) {
        case TComando::Cifra:
            return ComandoCifra(args, saida);
        case TComando::Decifra:
            return ComandoDecifra(args, saida);
        case TComando::Valida:
            return ComandoValida(args, saida);
        case TComando::Ficha:
            return ComandoFicha(args, saida);
        case TComando::Imagem:
            return ComandoImagem(args, saida);
        case TComando::ImportaIfct:
            return ComandoImportaIfct(args, saida);
        case TComando::ImportaCsv:
            return ComandoImportaCsv(args, saida);
        case TComando::Exporta:
            return ComandoExporta(args, saida);
        case TComando::Lista:
            return ComandoLista(args, saida);
        case TComando::Gera:
            return ComandoGera(args, saida);
        case TComando::Ranking:
            return ComandoRanking(args, saida);
        case TComando::Compara:
            return ComandoCompara(args, saida);
        case TComando::Refeicao:
            return ComandoRefeicao(args, saida);
        case TComando::Nenhum:
            break;
    }
    // Nenhum dispatches nothing and exits as a usage error.
    return kSaidaErro;
}

}  // namespace

int Executa(int argc, const char* const* argv, std::ostream& saida, std::ostream& erros) {
    TComando comando = TComando::Nenhum;
    try {
        // With argc 0 the list is empty; otherwise argv[0], the program's name, is skipped.
        const std::vector<std::string> lista(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
        // The command is looked up before parsing, so an EUso thrown by AnalisaArgumentos can
        // still point to that command's help.
        if (!lista.empty()) comando = ComandoDe(lista[0]);
        const TArgumentos args = AnalisaArgumentos(lista);
        int r = kSaidaFeito;
        if (args.Ajuda)
            saida << TextoAjuda(args.Comando);
        else
            r = Despacha(args, saida);
        // The flush catches a failed standard output as exit code 2, even when the command itself
        // returned success.
        saida.flush();
        if (!saida) {
            erros << "zavo-dados: não foi possível escrever na saída padrão\n";
            return kSaidaErro;
        }
        return r;
    } catch (const EDados& e) {
        for (const TProblemaDados& p : e.Problemas())
            erros << "zavo-dados: " << UmaLinha(TextoProblema(e.Arquivo(), p.Linha, p.Texto)) << '\n';
        return kSaidaDados;
    } catch (const EUso& e) {
        // When the first argument named a known command, the hint points to that command's --help
        // instead of the tool's.
        const std::string ajuda = comando == TComando::Nenhum
                                      ? "zavo-dados --help"
                                      : std::string("zavo-dados ") + NomeComando(comando) + " --help";
        erros << "zavo-dados: " << UmaLinha(e.what()) << " (veja " << ajuda << ")\n";
    } catch (const EZavo& e) {
        // Messages from EZavo pass through MensagemDaFerramenta, which rewords only the two
        // file-failure prefixes.
        erros << "zavo-dados: " << UmaLinha(MensagemDaFerramenta(e.what())) << '\n';
    } catch (const std::bad_alloc&) {
        // A plain message, never "std::bad_alloc".
        erros << "zavo-dados: memória insuficiente\n";
    } catch (const std::exception& e) {
        erros << "zavo-dados: " << UmaLinha(e.what()) << '\n';
    } catch (...) {
        erros << "zavo-dados: erro inesperado\n";
    }
    // Every failure except EDados ends here with exit code 2.
    return kSaidaErro;
}

}  // namespace zavo
