// The command line of zavo-dados: any arguments give a command or a usage error.
#include <vector>

#include "Argumentos.h"
#include "Fuzz.h"

// Splits the input at zero bytes into at most 16 arguments. A trailing zero adds no empty
// argument, because the loop stops once the rest is empty. Example: "a\0\0b" gives "a", "", "b".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zavo;
    std::vector<std::string> args;
    std::string_view resto(reinterpret_cast<const char*>(dados), tamanho);
    while (!resto.empty() && args.size() < 16) {
        const std::size_t p = resto.find('\0');
        args.emplace_back(resto.substr(0, p));
        resto.remove_prefix(p == std::string_view::npos ? resto.size() : p + 1);
    }
    // Only a usage error is caught, so any other exception escapes the harness and is reported as
    // a finding.
    try {
        const TArgumentos a = AnalisaArgumentos(args);
        (void)TextoAjuda(a.Comando);
    } catch (const EUso&) {
    }
    double porcao = 0;
    // The first argument is also read as a portion; only a crash counts.
    if (!args.empty()) (void)LePorcao(args[0], porcao);
    return 0;
}
