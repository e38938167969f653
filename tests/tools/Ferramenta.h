#pragma once
// Runs the built zavo-dados as a shell would, and the small table its tests share.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Apoio.h"

extern char** environ;

namespace zavo::teste {

namespace fs = std::filesystem;

inline const std::string kPrograma = ZAVO_BIN_DIR "/tools/zavo-dados";

// Variables to set (a value) or to remove (nullopt) in the child's environment.
using TAmbiente = std::map<std::string, std::optional<std::string>>;

// Runs zavo-dados with the arguments. The locale is C unless the environment given says otherwise;
// sanitizer failures get exit codes of their own so they never pass for 1 or 2. With a limit in
// seconds, a watchdog kills a run that would hang.
inline TSaida Roda(const std::vector<std::string>& args, const TAmbiente& ambiente = {}, int limite = 0) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        const auto igual = s.find('=');
        if (igual != std::string::npos) env[s.substr(0, igual)] = s.substr(igual + 1);
    }
    for (const char* v : {"LC_ALL", "LC_COLLATE", "LC_NUMERIC", "LC_CTYPE", "LANG"}) env.erase(v);
    env["LC_ALL"] = "C";
    env["ASAN_OPTIONS"] = (env.count("ASAN_OPTIONS") ? env["ASAN_OPTIONS"] + ":" : "") + "exitcode=86";
    env["UBSAN_OPTIONS"] = (env.count("UBSAN_OPTIONS") ? env["UBSAN_OPTIONS"] + ":" : "") + "exitcode=87";
    for (const auto& [k, v] : ambiente) {
        if (v)
            env[k] = *v;
        else
            env.erase(k);
    }
    std::vector<std::string> envTexto;
    for (const auto& [k, v] : env) envTexto.push_back(k + "=" + v);
    std::vector<std::string> argsTexto;
    if (limite > 0) argsTexto = {"timeout", "-s", "KILL", std::to_string(limite)};
    argsTexto.push_back(kPrograma);
    argsTexto.insert(argsTexto.end(), args.begin(), args.end());
    return Executa(std::move(argsTexto), std::move(envTexto));
}

inline std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> r;
    std::size_t ini = 0;
    while (ini < texto.size()) {
        const auto fim = texto.find('\n', ini);
        if (fim == std::string::npos) {
            r.push_back(texto.substr(ini));
            break;
        }
        r.push_back(texto.substr(ini, fim - ini));
        ini = fim + 1;
    }
    return r;
}

// The text with every `de` replaced by `para`.
inline std::string Troca(std::string t, const std::string& de, const std::string& para) {
    for (auto p = t.find(de); p != std::string::npos; p = t.find(de, p + para.size())) t.replace(p, de.size(), para);
    return t;
}

// One line on stderr, nothing else.
inline bool UmaLinha(const std::string& erros) {
    return !erros.empty() && erros.back() == '\n' && erros.find('\n') == erros.size() - 1;
}

// A command refused: exit code 2 and one line on stderr.
inline ::testing::AssertionResult Recusado(const TSaida& r) {
    if (r.Codigo == 2 && UmaLinha(r.Erros)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exit code " << r.Codigo << ", stderr: " << r.Erros;
}

// A small table: CP1252 names with accents, two groups, one food of an unknown group.
inline const std::vector<std::string>& Alimentos() {
    static const std::vector<std::string> a = {
        "P\xC3O DE TRIGO|269|28,5|8,4|1,5|56,9|2,3|1,9|22|96|1,00|n.d.|0,25|0,10|2,6|0,0|0|2|Triticum aestivum|A",
        "ARROZ POLIDO|364|13,2|7,2|0,3|78,8|1,6|0,5|4|104|1,30|n.d.|0,12|0,04|1,6|0,0|0|3|Oryza sativa|A",
        "Ma\xE7\xE3 fuji|56|84,3|0,3|0,3|15,2|1,3|0,2|2|9|0,10|2|0,01|0,02|0,1|2,4|8|1|Malus domestica|B",
        "Banana prata|98|71,9|1,3|0,1|26,0|2,0|0,8|8|22|0,40|7|0,05|0,06|0,7|21,6|33|4|Musa paradisiaca|B",
        "Pao de queijo|363|34,3|5,1|24,6|34,2|0,6|1,8|102|158|0,30|n.d.|0,04|0,14|0,5|0,0|0|1||Z",
    };
    return a;
}
inline const std::vector<std::string>& Grupos() {
    static const std::vector<std::string> g = {"B|FRUTAS", "A|CEREAIS E DERIVADOS"};
    return g;
}

}  // namespace zavo::teste
