#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "Argumentos.h"
#include "Comandos.h"
#include "Comum.h"

namespace zavo {

namespace {

// Errors are one line: line breaks in a message (a path, a value) become blanks.
std::string UmaLinha(std::string texto) {
    for (char& c : texto)
        if (c == '\n' || c == '\r') c = ' ';
    return texto;
}

int Despacha(const TArgumentos& args, std::ostream& saida) {
    switch (args.Comando) {
        case TComando::Cifra: return ComandoCifra(args, saida);
        case TComando::Decifra: return ComandoDecifra(args, saida);
        case TComando::Valida: return ComandoValida(args, saida);
        case TComando::Ficha: return ComandoFicha(args, saida);
        case TComando::Imagem: return ComandoImagem(args, saida);
        case TComando::ImportaIfct: return ComandoImportaIfct(args, saida);
        case TComando::Lista: return ComandoLista(args, saida);
        case TComando::Gera: return ComandoGera(args, saida);
        case TComando::Nenhum: break;
    }
    return kSaidaErro;
}

}  // namespace

int Executa(int argc, const char* const* argv, std::ostream& saida, std::ostream& erros) {
    TComando comando = TComando::Nenhum;
    try {
        const std::vector<std::string> lista(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
        if (!lista.empty()) comando = ComandoDe(lista[0]);
        const TArgumentos args = AnalisaArgumentos(lista);
        int r = kSaidaFeito;
        if (args.Ajuda)
            saida << TextoAjuda(args.Comando);
        else
            r = Despacha(args, saida);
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
        const std::string ajuda = comando == TComando::Nenhum ? "zavo-dados --help"
                                                              : std::string("zavo-dados ") + NomeComando(comando) + " --help";
        erros << "zavo-dados: " << UmaLinha(e.what()) << " (veja " << ajuda << ")\n";
    } catch (const std::exception& e) {
        erros << "zavo-dados: " << UmaLinha(e.what()) << '\n';
    } catch (...) {
        erros << "zavo-dados: erro inesperado\n";
    }
    return kSaidaErro;
}

}  // namespace zavo
