// The list window opened on a group table of N groups, in a fresh process:
// `zavo-grupos N [VEZES]` writes a data folder of N groups (and a food in each of the first
// ten), then opens the window VEZES times (2 by default: the first opening and a reopening),
// each timed from the set-up's start to its list painted, and prints the times and the group
// submenu's items. bench/grupos.sh runs it for several N.
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "CriUnit.h"
#include "DBUnit.h"
#include "EstDadUnit.h"
#include "LisLin.h"
#include "VisLisIngUnit.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "uso: zavo-grupos N [VEZES]\n");
        return 2;
    }
    const int n = std::atoi(argv[1]);
    const int vezes = argc == 3 ? std::atoi(argv[2]) : 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    qputenv("XDG_CONFIG_HOME", pasta.path().toLocal8Bit());
    const std::string dados = pasta.path().toStdString() + "/Dados/";
    zavo::DefinePastas(pasta.path().toStdString() + "/zavo", dados);
    {
        std::ofstream gru(zavo::CamArqGru(dados), std::ios::binary);
        for (int i = 0; i < n; ++i) gru << i << "|GRUPO DE ALIMENTOS NUMERO " << i << "\r\n";
    }
    auto LisIng = std::make_unique<zavo::TLisLin>();
    for (int i = 0; i < 10 && i < n; ++i)
        LisIng->Add("ALIMENTO " + std::to_string(i) + "|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|sp|" +
                    std::to_string(i));
    LisIng->SetSorted(true);
    auto ChaIng = std::make_unique<zavo::TLisLin>();
    ChaIng->SetSorted(true);
    for (int i = 0; i < LisIng->Count(); ++i) ChaIng->Add(zavo::ChaveIng((*LisIng)[i]));

    zavo::TVisLisIngForm janela;
    // The window sets the program's folders as it is made: the test's folder after it.
    zavo::DefinePastas(pasta.path().toStdString() + "/zavo", dados);
    for (int v = 0; v < vezes; ++v) {
        const auto ini = std::chrono::steady_clock::now();
        janela.PriAti = true;
        janela.LisIng = LisIng.get();
        janela.ChaIng = ChaIng.get();
        janela.PosIng = 0;
        janela.FormActivate();
        const auto montada = std::chrono::steady_clock::now();
        janela.show();
        janela.grab();
        const auto fim = std::chrono::steady_clock::now();
        const QMenu* menu = janela.MenuGrupos();
        const int linhas = janela.ListaGrupos->model()->rowCount();
        std::printf("%s: %.1f ms (set-up %.1f ms); submenu: %lld items, list of %d rows\n",
                    v == 0 ? "opening" : "reopening", std::chrono::duration<double, std::milli>(fim - ini).count(),
                    std::chrono::duration<double, std::milli>(montada - ini).count(),
                    static_cast<long long>(menu->actions().size()), linhas);
        janela.RetSel();
        janela.hide();
    }
    return 0;
}
