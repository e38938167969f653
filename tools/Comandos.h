#pragma once
// The commands of zavo-dados. Each writes its result to `saida` and returns the exit code;
// failures are thrown: EDados (problems in the input's data) becomes exit code 1, EUso,
// EFerramenta and the domain's own failures exit code 2 (Comum.h).
#include <iosfwd>

#include "Argumentos.h"

namespace zavo {

int ComandoCifra(const TArgumentos& args, std::ostream& saida);
int ComandoDecifra(const TArgumentos& args, std::ostream& saida);
int ComandoValida(const TArgumentos& args, std::ostream& saida);
int ComandoFicha(const TArgumentos& args, std::ostream& saida);
int ComandoImagem(const TArgumentos& args, std::ostream& saida);
int ComandoImportaIfct(const TArgumentos& args, std::ostream& saida);
int ComandoImportaCsv(const TArgumentos& args, std::ostream& saida);
int ComandoExporta(const TArgumentos& args, std::ostream& saida);
int ComandoLista(const TArgumentos& args, std::ostream& saida);
int ComandoGera(const TArgumentos& args, std::ostream& saida);
int ComandoRanking(const TArgumentos& args, std::ostream& saida);
int ComandoCompara(const TArgumentos& args, std::ostream& saida);
int ComandoRefeicao(const TArgumentos& args, std::ostream& saida);

// The whole tool: arguments, dispatch, and every failure turned into its exit code, with one line
// on `erros` for each data problem, else one line.
int Executa(int argc, const char* const* argv, std::ostream& saida, std::ostream& erros);

}  // namespace zavo
