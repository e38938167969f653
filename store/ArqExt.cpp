#include "ArqExt.h"

#include "Registro.h"

namespace zavo {

std::string TituloExtra(const TColunaExtra& coluna) {
    return coluna.Unidade.empty() ? coluna.Nome : coluna.Nome + " (" + coluna.Unidade + ")";
}

std::string FormataArqExt(const std::vector<TColunaExtra>& colunas,
                          const std::vector<std::vector<std::string>>& linhas) {
    std::string r = "Alimento";
    for (const TColunaExtra& c : colunas) r += "|" + TituloExtra(c);
    r += "\r\n";
    for (const std::vector<std::string>& l : linhas) {
        for (std::size_t i = 0; i < l.size(); ++i) {
            if (i) r += '|';
            r += l[i];
        }
        r += "\r\n";
    }
    return r;
}

namespace {

std::vector<std::string_view> Campos(std::string_view linha) {
    std::vector<std::string_view> r;
    for (std::size_t ini = 0;;) {
        const auto barra = linha.find('|', ini);
        r.push_back(linha.substr(ini, barra == std::string_view::npos ? std::string_view::npos : barra - ini));
        if (barra == std::string_view::npos) return r;
        ini = barra + 1;
    }
}

}  // namespace

TArqExt InterpretaArqExt(std::string_view bytes) {
    TArqExt r;
    bool cabecalho = true;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t fim = bytes.find_first_of("\r\n", i);
        if (fim == std::string_view::npos) fim = bytes.size();
        const std::string_view linha = bytes.substr(i, fim - i);
        i = fim + (bytes.substr(fim, 2) == "\r\n" ? 2 : 1);
        if (linha.empty()) continue;
        const std::vector<std::string_view> campos = Campos(linha);
        if (cabecalho) {
            cabecalho = false;
            for (std::size_t c = 1; c < campos.size(); ++c) {
                const std::string_view t = campos[c];
                const auto abre = t.rfind(" (");
                if (!t.empty() && t.back() == ')' && abre != std::string_view::npos)
                    r.Colunas.push_back(
                        {std::string(t.substr(0, abre)), std::string(t.substr(abre + 2, t.size() - abre - 3))});
                else
                    r.Colunas.push_back({std::string(t), {}});
            }
            continue;
        }
        std::vector<std::string> valores(r.Colunas.size(), std::string(kNaoDeterminado));
        for (std::size_t c = 1; c < campos.size() && c <= valores.size(); ++c)
            if (!campos[c].empty()) valores[c - 1] = std::string(campos[c]);
        r.Valores.emplace(std::string(campos[0]), std::move(valores));
    }
    return r;
}

}  // namespace zavo
