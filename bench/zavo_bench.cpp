// Figures for the work that grows with the table: loading, filtering, listing, drawing.
// Tables come from the synthetic generator, kept between runs in $TMPDIR/zavo-bench/N.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "CadIngUnit.h"
#include "CanvasQt.h"
#include "CodPag.h"
#include "ConUnit.h"
#include "CriUnit.h"
#include "DBUnit.h"
#include "FicUnit.h"
#include "FilUnit.h"
#include "Gera.h"
#include "LisLin.h"
#include "NumUnit.h"
#include "Nutrientes.h"
#include "PalChaUnit.h"
#include "Refeicao.h"
#include "TabNutUnit.h"
#include "Tabela.h"
#include "VisLisIngUnit.h"

namespace zavo {
namespace {

std::string PastaGerada(int n) {
    const auto pasta = std::filesystem::temp_directory_path() / "zavo-bench" / std::to_string(n);
    if (!std::filesystem::exists(pasta / "ArqIng.dad") || !std::filesystem::exists(pasta / "ArqGruIng.dad"))
        GeraPasta(n, pasta.string());
    return pasta.string() + "/";
}

// The four lists of the main window for a table of n foods, loaded once per size.
const TTabela& Carregadas(int n) {
    static std::map<int, TTabela> cache;
    auto it = cache.find(n);
    if (it == cache.end()) {
        TTabela t;
        t.PasDad = PastaGerada(n);
        CarregaTabela(t, nullptr);
        it = cache.emplace(n, std::move(t)).first;
    }
    return it->second;
}

void Tamanhos(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

// In one process its iterations reuse heap pages already touched: the loading figures that count
// are those of fresh processes (bench/processos.sh).
void BM_CarIng(benchmark::State& estado) {
    const std::string caminho = PastaGerada(static_cast<int>(estado.range(0))) + "ArqIng.dad";
    for (auto _ : estado) {
        std::unique_ptr<TLisLin> LisIng, ChaIng;
        CarIng(caminho, LisIng, ChaIng, nullptr);
        benchmark::DoNotOptimize(ChaIng->Count());
    }
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_CarIng)->Apply(Tamanhos);

// Names that differ only in accents, field 2 numbered against their keys' order: the sorted
// lines give their keys in falling order, so the keys are built by sorting them. Should grow
// as n log n (compare 50k, 200k, 800k).
std::string PastaHostil(int n) {
    const auto pasta = std::filesystem::temp_directory_path() / "zavo-bench" / ("hostil-" + std::to_string(n));
    const auto arquivo = pasta / "ArqIng.dad";
    if (std::filesystem::exists(arquivo)) return arquivo.string();
    std::filesystem::create_directories(pasta);
    int letras = 1;
    while ((1 << letras) < n) ++letras;
    std::vector<std::string> nomes;
    for (int i = 0; i < n; ++i) {
        std::string nome;
        for (int b = 0; b < letras; ++b) nome += (i >> b) & 1 ? "\xC1" : "A";
        nomes.push_back(nome + "|");
    }
    const Colacao& col = Colacao::Padrao();
    std::vector<int> ordem(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ordem[static_cast<std::size_t>(i)] = i;
    std::sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        return col.Menor(nomes[static_cast<std::size_t>(a)], nomes[static_cast<std::size_t>(b)]);
    });
    std::string bytes;
    for (int r = 0; r < n; ++r) {
        std::string num = std::to_string(n - r);
        num.insert(0, 8 - num.size(), '0');
        const std::string linha = nomes[static_cast<std::size_t>(ordem[static_cast<std::size_t>(r)])] + num +
                                  "|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|sp|1";
        bytes += CifLin(r, linha) + "\r\n";
    }
    std::ofstream(arquivo, std::ios::binary) << bytes;
    return arquivo.string();
}

void BM_CarIngChavesDecrescentes(benchmark::State& estado) {
    const std::string caminho = PastaHostil(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        std::unique_ptr<TLisLin> LisIng, ChaIng;
        CarIng(caminho, LisIng, ChaIng, nullptr);
        benchmark::DoNotOptimize(ChaIng->Count());
    }
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
    estado.SetComplexityN(estado.range(0));
}
BENCHMARK(BM_CarIngChavesDecrescentes)
    ->Arg(50000)
    ->Arg(200000)
    ->Arg(800000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_FilterPass(benchmark::State& estado) {
    const TTabela& t = Carregadas(static_cast<int>(estado.range(0)));
    TFiltro filtro;
    filtro.FilPal = true;
    filtro.TextoPal = "ARROZ COZIDO";
    filtro.LisPal = SepPal(true, filtro.TextoPal);
    TLisLin LisFil;
    for (auto _ : estado) {
        MontaLisFil(*t.LisIng, filtro, LisFil, nullptr);
        benchmark::DoNotOptimize(LisFil.Count());
    }
    estado.counters["passaram"] = LisFil.Count();
}
BENCHMARK(BM_FilterPass)->Apply(Tamanhos);

void BM_MonLisAll(benchmark::State& estado) {
    const TTabela& t = Carregadas(static_cast<int>(estado.range(0)));
    const TFiltro filtro;
    TLisLin LisFil;
    for (auto _ : estado) {
        MontaLisFil(*t.LisIng, filtro, LisFil, nullptr);
        benchmark::DoNotOptimize(LisFil.Count());
    }
}
BENCHMARK(BM_MonLisAll)->Apply(Tamanhos);

// The list window's set-up on an opening, up to its view laid out and painted once.
void BM_ListOpen(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const TTabela& t = Carregadas(n);
    DefinePastas(PastaGerada(n) + "x");
    PasDad = PastaGerada(n);
    QTemporaryDir cfg;
    qputenv("XDG_CONFIG_HOME", cfg.path().toLocal8Bit());
    TVisLisIngForm janela;
    for (auto _ : estado) {
        janela.PriAti = true;
        janela.LisIng = t.LisIng.get();
        janela.ChaIng = t.ChaIng.get();
        janela.PosIng = n / 2;
        janela.FormActivate();
        janela.show();
        janela.grab();  // lays out and paints the visible rows
        estado.PauseTiming();
        janela.RetSel();
        janela.hide();
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_ListOpen)->Apply(Tamanhos);

// The nutrient table's figures are medians of a few runs: at a million rows one run is long and
// a shared machine makes single runs wander.
void TamanhosTabNut(benchmark::internal::Benchmark* b) {
    Tamanhos(b);
    b->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
}

// What the window has waiting (the view's deferred layout) done, then the window painted.
void Pinta(QWidget& janela) {
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(janela.grab());
}

// The nutrient table opened on the whole table: filter pass, rows, the view laid out and painted.
void BM_NutrientTableOpen(benchmark::State& estado) {
    const TTabela& t = Carregadas(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        auto janela = std::make_unique<TTabNutForm>();
        janela->Define(t);
        janela->show();
        Pinta(*janela);
        estado.PauseTiming();
        janela.reset();
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_NutrientTableOpen)->Apply(TamanhosTabNut);

// A click on a header, from a painted window whose columns are not read yet (the name column
// in force): the column read, the rows ordered, the view laid out and painted. Each run takes
// the next of the columns given.
void OrdenaTabNut(benchmark::State& estado, int primeira, int ultima) {
    const TTabela& t = Carregadas(static_cast<int>(estado.range(0)));
    TTabNutForm janela;
    janela.Define(t);
    janela.show();
    int coluna = primeira;
    for (auto _ : estado) {
        estado.PauseTiming();
        janela.Tabela->sortByColumn(TModeloNutrientes::ColunaNome, Qt::AscendingOrder);
        janela.Modelo->Filtra(TFiltro{});  // the columns are read again
        Pinta(janela);
        estado.ResumeTiming();
        janela.Tabela->sortByColumn(coluna, Qt::DescendingOrder);
        Pinta(janela);
        coluna = coluna < ultima ? coluna + 1 : primeira;
    }
}

// Each nutrient in turn.
void BM_NutrientTableSort(benchmark::State& estado) {
    OrdenaTabNut(estado, TModeloNutrientes::PrimeiraColunaValor,
                 TModeloNutrientes::PrimeiraColunaValor + static_cast<int>(Nutrientes().size()) - 1);
}
BENCHMARK(BM_NutrientTableSort)->Apply(TamanhosTabNut);

void BM_NutrientTableSortGroup(benchmark::State& estado) {
    OrdenaTabNut(estado, TModeloNutrientes::ColunaGrupo, TModeloNutrientes::ColunaGrupo);
}
BENCHMARK(BM_NutrientTableSortGroup)->Apply(TamanhosTabNut);

// The two steps of that sort alone: reading a column of the sorted lines, ordering it.
void BM_NutrientColumnRead(benchmark::State& estado) {
    const TTabela& t = Carregadas(static_cast<int>(estado.range(0)));
    for (auto _ : estado) benchmark::DoNotOptimize(LeColuna(t.LisIng->Linhas(), 11).Numeros.data());
}
BENCHMARK(BM_NutrientColumnRead)->Apply(TamanhosTabNut);

void BM_NutrientColumnOrder(benchmark::State& estado) {
    const TTabela& t = Carregadas(static_cast<int>(estado.range(0)));
    const TColuna coluna = LeColuna(t.LisIng->Linhas(), 11);
    for (auto _ : estado) benchmark::DoNotOptimize(OrdenaPorColuna(coluna, false).data());
}
BENCHMARK(BM_NutrientColumnOrder)->Apply(TamanhosTabNut);

// One key typed in the words field of a painted window, with what the event loop then does:
// the interface thread's time per keystroke. The filter waits for a pause in the typing.
void BM_NutrientTableKeystroke(benchmark::State& estado) {
    const TTabela& t = Carregadas(static_cast<int>(estado.range(0)));
    TTabNutForm janela;
    janela.Define(t);
    janela.show();
    Pinta(janela);
    janela.Palavras->setFocus();
    const QString texto = QStringLiteral("ARROZ COZIDO");
    int i = 0;
    for (auto _ : estado) {
        const QChar c = texto[i++ % texto.size()];
        QKeyEvent aperta(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(janela.Palavras, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(janela.Palavras, &solta);
        QCoreApplication::processEvents();
        if (i % texto.size() == 0) {
            estado.PauseTiming();
            janela.Palavras->clear();
            janela.AplicaPalavras();
            estado.ResumeTiming();
        }
    }
}
BENCHMARK(BM_NutrientTableKeystroke)->Apply(TamanhosTabNut);

// The filter that runs once the typing pauses (one keyword more each time), up to the view painted.
void BM_NutrientTableFilterAfterPause(benchmark::State& estado) {
    const TTabela& t = Carregadas(static_cast<int>(estado.range(0)));
    TTabNutForm janela;
    janela.Define(t);
    janela.show();
    Pinta(janela);
    const QString texto = QStringLiteral("ARROZ");
    int i = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        if (i % texto.size() == 0) {
            janela.Palavras->clear();
            janela.AplicaPalavras();
            Pinta(janela);
        }
        janela.Palavras->setText(texto.left(i % texto.size() + 1));
        ++i;
        estado.ResumeTiming();
        janela.AplicaPalavras();
        Pinta(janela);
    }
}
BENCHMARK(BM_NutrientTableFilterAfterPause)->Apply(TamanhosTabNut);

void BM_DesFic(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const TTabela& t = Carregadas(n);
    TFicha ficha{&t, n / 2, SeparadorDecimal(), SitePrograma(), [] { return 600.0; }};
    QImage imagem(703, 444, QImage::Format_RGB32);
    for (auto _ : estado) {
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        TCanvasQt canvas(pintor);
        DesFic(ficha, true, canvas, 100);
    }
}
BENCHMARK(BM_DesFic)->Apply(Tamanhos);

// What the meal window's field does on each key: the first matches of the words typed, at most
// 50. Typed texts from common to none: a whole scan for the last.
const char* const kBuscas[] = {"arroz", "arroz coz", "feij\xE3o preto cozido", "batata frita rafi", "xyzzy"};

void BM_BuscaPorPalavras(benchmark::State& estado) {
    const TTabela& t = Carregadas(static_cast<int>(estado.range(0)));
    static std::map<const TTabela*, std::unique_ptr<TBuscaAlimento>> buscas;
    auto& busca = buscas[&t];
    if (!busca) busca = std::make_unique<TBuscaAlimento>(t);
    const char* texto = kBuscas[estado.range(1)];
    std::size_t total = 0;
    for (auto _ : estado) benchmark::DoNotOptimize(busca->PorPalavras(texto, 50, &total));
    estado.SetLabel(Cp1252ParaUtf8(texto));
    estado.counters["achados"] = static_cast<double>(total);
}
BENCHMARK(BM_BuscaPorPalavras)->ArgsProduct({{1000, 100000, 1000000}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond);

// Preparing the finder once per table: every name folded into one buffer.
void BM_BuscaPrepara(benchmark::State& estado) {
    const TTabela& t = Carregadas(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        const TBuscaAlimento busca(t);
        benchmark::DoNotOptimize(busca.Exato("ARROZ"));
    }
}
BENCHMARK(BM_BuscaPrepara)->Apply(Tamanhos)->UseRealTime();

// A meal of 50 foods: every column's total after a change of grams, and their texts.
void BM_TotaisRefeicao50(benchmark::State& estado) {
    const TTabela& t = Carregadas(static_cast<int>(estado.range(0)));
    const std::vector<TNutriente> colunas = NutrientesDe(t.Extras.get());
    TRefeicao refeicao;
    for (int k = 0; k < 50; ++k)
        refeicao.Itens.push_back({"", 10.0 + k, static_cast<int>(static_cast<long long>(k) * t.LisIng->Count() / 50)});
    std::size_t tamanho = 0;
    for (auto _ : estado) {
        refeicao.Itens[7].Gramas += 1;
        const std::vector<TSoma> somas = TotaisRefeicao(t, refeicao, colunas);
        for (std::size_t k = 0; k < colunas.size(); ++k) tamanho += TextoTotal(somas[k], colunas[k]).size();
    }
    benchmark::DoNotOptimize(tamanho);
}
BENCHMARK(BM_TotaisRefeicao50)->Apply(Tamanhos)->Unit(benchmark::kMicrosecond);

// The start of the real program is timed in fresh processes by bench/inicio.py.

}  // namespace
}  // namespace zavo

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
