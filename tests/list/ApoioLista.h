#pragma once
// Helpers of the list window's tests: a temporary settings folder, food lists built in the test.
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Aplicacao.h"
#include "DBUnit.h"
#include "EstDadUnit.h"
#include "LisLin.h"
#include "ProgramaTeste.h"
#include "Texto.h"

namespace zavo::teste {

// A food line of 20 fields with that name and group code.
inline std::string LinhaAlimento(const std::string& nome, const std::string& grupo) {
    std::string linha = nome;
    for (int campo = 2; campo <= 18; ++campo) linha += "|" + std::to_string(campo) + ",5";
    linha += "|Nomen scientificum|" + grupo;
    return linha;
}

// The main window's two lists, built as the loader builds them.
struct TabelaTeste {
    std::unique_ptr<TLisLin> LisIng = std::make_unique<TLisLin>();
    std::unique_ptr<TLisLin> ChaIng = std::make_unique<TLisLin>();

    explicit TabelaTeste(const std::vector<std::pair<std::string, std::string>>& alimentos) {
        for (const auto& [nome, grupo] : alimentos) LisIng->Add(LinhaAlimento(nome, grupo));
        LisIng->SetSorted(true);
        ChaIng->SetSorted(true);
        for (int i = 0; i < LisIng->Count(); ++i) ChaIng->Add(ChaveIng((*LisIng)[i]));
    }
    // The index that the key search gives for a name.
    int Indice(const std::string& nome) const {
        int i = -1;
        ChaIng->Find(nome + "|", i);
        return i;
    }
    std::string Nome(int i) const { return std::string(CamTex(1, (*LisIng)[i])); }
};

// Runs a Qt Test object under the program's application object, whose handler the tests
// replace to record the failures it reports. The settings folder goes to a temporary folder.
template <typename Teste>
int RodaTestes(int argc, char** argv) {
    QTemporaryDir configuracao;
    if (!ConfiguracaoEm(configuracao)) return 1;
    TAplicacao app(argc, argv);
    Teste teste;
    return QTest::qExec(&teste, argc, argv);
}

}  // namespace zavo::teste
