/*
 * Encrypts a plain table file line by line into a ciphered file, and deciphers one back either to
 * a file or to the standard output. Both refuse, before reading anything, when the two paths name
 * the same existing file.
 */
#include <ostream>
#include <string>

#include "Comandos.h"
#include "Comum.h"
#include "CriUnit.h"
#include "LisLin.h"

namespace zavo {

int ComandoCifra(const TArgumentos& args, std::ostream& saida) {
    const std::string& plano = args.Arquivos[0];
    const std::string& cifrado = args.Arquivos[1];
    if (MesmoArquivo(plano, cifrado))
        throw EFerramenta("cifra: CIFRADO é o próprio PLANO; nada foi gravado: " + cifrado);
    TLisLin linhas;
    LeLinhasInteiras(plano, linhas);
    GravaArquivo(cifrado, CifLinhas(linhas.Linhas()), saida);
    return kSaidaFeito;
}

int ComandoDecifra(const TArgumentos& args, std::ostream& saida) {
    const std::string& cifrado = args.Arquivos[0];
    const bool paraArquivo = args.Arquivos.size() > 1;
    if (paraArquivo && MesmoArquivo(cifrado, args.Arquivos[1]))
        throw EFerramenta("decifra: PLANO é o próprio CIFRADO; nada foi gravado: " + args.Arquivos[1]);
    TLisLin linhas;
    LeLinhasInteiras(cifrado, linhas);
    std::string bytes;
    for (int i = 0; i < linhas.Count(); ++i) {
        // DecLin is given each line's position from 0 together with its text, and every deciphered
        // line, the last included, ends with "\r\n".
        bytes += DecLin(i, linhas[i]);
        bytes += "\r\n";
    }
    if (paraArquivo)
        GravaArquivo(args.Arquivos[1], bytes, saida);
    else
        saida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return kSaidaFeito;
}

}  // namespace zavo
