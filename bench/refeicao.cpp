// zavo-refeicao PASTA [VEZES]: the meal window on a large table (`zavo-dados gera`), a meal of 50
// foods in it. Prints, in milliseconds, the time from the last key typed in the search field to
// its first matches painted, and from a grams change to the rows and totals painted (medians and
// maxima over VEZES runs). Offscreen unless QT_QPA_PLATFORM says otherwise.
#include <QAbstractItemView>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Aplicacao.h"
#include "PalChaUnit.h"
#include "RefUnit.h"
#include "TabNutUnit.h"
#include "Tabela.h"

using namespace zavo;
using Relogio = std::chrono::steady_clock;

namespace {

double Ms(Relogio::time_point de, Relogio::time_point ate) {
    return std::chrono::duration<double, std::milli>(ate - de).count();
}

void Imprime(const char* nome, std::vector<double> tempos) {
    std::sort(tempos.begin(), tempos.end());
    std::printf("%-44s mediana %8.2f ms   máximo %8.2f ms   (%zu vezes)\n", nome, tempos[tempos.size() / 2],
                tempos.back(), tempos.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplicacao app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: zavo-refeicao PASTA [VEZES]\n");
        return 2;
    }
    const int vezes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    auto tabela = std::make_shared<TTabela>();
    tabela->PasDad = std::string(argv[1]) + "/";
    const auto carrega = Relogio::now();
    CarregaTabela(*tabela, nullptr);
    const int n = tabela->LisIng->Count();
    std::printf("%d alimentos, carregados em %.0f ms\n", n, Ms(carrega, Relogio::now()));

    const auto prepara = Relogio::now();
    TRefeicaoForm form(tabela);
    std::printf("janela feita (busca preparada) em %.0f ms\n", Ms(prepara, Relogio::now()));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "a janela não apareceu\n");
        return 1;
    }
    for (int k = 0; k < 50; ++k) form.Acrescenta(static_cast<int>(static_cast<long long>(k) * n / 50), 100);

    // Typed a key at a time; the clock runs from the last key until the list is painted.
    const std::vector<const char*> buscas = {"arroz cozido", "feijao", "leite integral", "abobora adocado", "xyzw"};
    for (const char* texto : buscas) {
        std::vector<double> tempos;
        for (int v = 0; v < vezes; ++v) {
            form.Busca->clear();
            QTest::keyClicks(form.Busca, QString::fromLatin1(texto).chopped(1));
            const auto inicio = Relogio::now();
            QTest::keyClicks(form.Busca, QString::fromLatin1(texto).right(1));
            while (!form.AchadosEmDia()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            form.Achados->viewport()->repaint();
            tempos.push_back(Ms(inicio, Relogio::now()));
        }
        Imprime(
            (std::string("busca \"") + texto + "\" (" + std::to_string(form.Achados->count()) + " na lista)").c_str(),
            tempos);
    }

    // A grams change from the editor's text to the rows and both totals painted.
    std::vector<double> tempos;
    for (int v = 0; v < vezes; ++v) {
        const auto inicio = Relogio::now();
        form.MudaGramas(v % 50, QString::number(50 + v) + QStringLiteral(",5"));
        form.Tabela->viewport()->repaint();
        form.Totais->viewport()->repaint();
        form.Totais->Nomes->viewport()->repaint();
        tempos.push_back(Ms(inicio, Relogio::now()));
    }
    Imprime("gramas mudadas, linhas e totais pintados", tempos);
    return 0;
}
