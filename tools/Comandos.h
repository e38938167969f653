#pragma once
// The commands of zavo-dados. Each writes its result to `saida` and returns the exit code;
// failures are thrown (EFerramenta, EUso, or the domain's own) and become exit code 2.
#include <iosfwd>

#include "Argumentos.h"

namespace zavo {

int ComandoCifra(const TArgumentos& args, std::ostream& saida);
int ComandoDecifra(const TArgumentos& args, std::ostream& saida);
int ComandoValida(const TArgumentos& args, std::ostream& saida);
int ComandoFicha(const TArgumentos& args, std::ostream& saida);
int ComandoImagem(const TArgumentos& args, std::ostream& saida);
int ComandoImportaIfct(const TArgumentos& args, std::ostream& saida);
int ComandoLista(const TArgumentos& args, std::ostream& saida);
int ComandoGera(const TArgumentos& args, std::ostream& saida);

// The whole tool: arguments, dispatch, and every failure turned into one line on `erros` and
// exit code 2.
int Executa(int argc, const char* const* argv, std::ostream& saida, std::ostream& erros);

}  // namespace zavo
