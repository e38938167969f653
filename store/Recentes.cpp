/*
 * Reads, updates and writes the list of recent files: LeRecentes parses the file, ComRecente puts
 * a path at the head, and GravaRecentes writes the whole list back. Nothing is kept between calls,
 * so callers read, add, then write.
 */
#include "Recentes.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Arquivo.h"
#include "DBUnit.h"
#include "SubArq.h"
#include "base/SisArq.h"

namespace zavo {

std::string CaminhoRecentes(const std::string& tipo) {
#if defined(_WIN32)
    return sisarq::PastaAplicacoes(false) + "Tabela ZAVO/" + tipo + "-recentes";
#else
    return PastaXdg("XDG_CONFIG_HOME", ".config") + "tabela-zavo/" + tipo + "-recentes";
#endif
}

std::vector<std::string> LeRecentes(const std::string& caminho) {
    std::string bytes;
    std::vector<std::string> lista;
    if (!LeArquivoInteiro(caminho, bytes)) return lista;
    std::size_t ini = 0;
    // A last line without a newline is still read, since a missing newline makes the end the
    // text's size.
    while (ini < bytes.size() && lista.size() < kMaxRecentes) {
        std::size_t fim = bytes.find('\n', ini);
        if (fim == std::string::npos) fim = bytes.size();
        std::string linha = bytes.substr(ini, fim - ini);
        // Dropping a trailing CR lets a file written with CRLF give the same paths.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (!linha.empty() && std::find(lista.begin(), lista.end(), linha) == lista.end())
            lista.push_back(std::move(linha));
        ini = fim + 1;
    }
    return lista;
}

std::vector<std::string> ComRecente(std::vector<std::string> lista, const std::string& arquivo) {
    // Removing before inserting keeps each path once: {a,b,c} with b gives {b,a,c}.
    lista.erase(std::remove(lista.begin(), lista.end(), arquivo), lista.end());
    lista.insert(lista.begin(), arquivo);
    if (lista.size() > kMaxRecentes) lista.resize(kMaxRecentes);
    return lista;
}

int GravaRecentes(const std::string& caminho, const std::vector<std::string>& lista) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(caminho).parent_path(), ec);
    // An existing folder is no error; any other failure of the folder returns its code before
    // writing.
    if (ec) return ec.value();
    std::string texto;
    for (const std::string& l : lista) texto += l + '\n';
    return SubArq(caminho, texto);
}

}  // namespace zavo
