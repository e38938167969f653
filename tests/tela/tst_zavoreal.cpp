// End to end with the real program: `zavo PASTA` on a table of the test's own, on an X11 display
// (Xvfb, no window manager). The window the display shows must hold the sheet of that table's
// first food in alphabetical order, as `zavo-dados imagem` draws it. And the command line's
// answers: --help, --version, a folder that cannot be used.
#include <time.h>
#include <unistd.h>

#include <QImage>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ProgramaTeste.h"

using namespace zavo;
using namespace zavo::teste;

namespace {

const QString Zavo = QStringLiteral(ZAVO_BIN_DIR "/app/zavo");
const QString ZavoDados = QStringLiteral(ZAVO_BIN_DIR "/tools/zavo-dados");
const char* const Titulo = "ZAVO - ESTUDO NACIONAL DA DESPESA FAMILIAR";

// What a program run with the test's environment gave: its exit code and what it wrote.
struct TRodada {
    int estado = -1;
    QString saida, erro;
};

TRodada Roda(const QString& programa, const QStringList& argumentos) {
    std::vector<std::string> args = {programa.toStdString()};
    for (const QString& a : argumentos) args.push_back(a.toStdString());
    std::vector<std::string> ambiente;
    for (char** v = environ; *v; ++v) ambiente.emplace_back(*v);
    const TSaida s = Executa(args, ambiente);
    return {s.Codigo, QString::fromStdString(s.Saida), QString::fromStdString(s.Erros)};
}

// The top-level window whose name begins with `titulo` and that is on the display, or 0.
xcb_window_t JanelaChamada(xcb_connection_t* c, const char* titulo) {
    const xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_query_tree_reply_t* arvore = xcb_query_tree_reply(c, xcb_query_tree(c, tela->root), nullptr);
    if (!arvore) return 0;
    xcb_window_t achada = 0;
    const xcb_window_t* filhas = xcb_query_tree_children(arvore);
    for (int i = 0; i < xcb_query_tree_children_length(arvore) && !achada; ++i) {
        xcb_get_window_attributes_reply_t* at =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, filhas[i]), nullptr);
        const bool visivel = at && at->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(at);
        if (!visivel) continue;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, filhas[i], XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 1024), nullptr);
        if (r) {
            const std::string nome(static_cast<const char*>(xcb_get_property_value(r)),
                                   static_cast<std::size_t>(xcb_get_property_value_length(r)));
            if (nome.rfind(titulo, 0) == 0) achada = filhas[i];
            std::free(r);
        }
    }
    std::free(arvore);
    return achada;
}

// What the display shows of the window.
QImage NaTela(xcb_connection_t* c, xcb_window_t janela) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, janela), nullptr);
    if (!g) return {};
    const int w = g->width, h = g->height;
    std::free(g);
    QImage img;
    xcb_get_image_reply_t* r =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, janela, 0, 0, static_cast<std::uint16_t>(w),
                                          static_cast<std::uint16_t>(h), ~0u),
                            nullptr);
    if (r && r->depth == 24 && xcb_get_image_data_length(r) == w * h * 4)
        img = QImage(xcb_get_image_data(r), w, h, QImage::Format_RGB32).copy();
    std::free(r);
    return img;
}

// The images of the window's _NET_WM_ICON (width, height, then ARGB pixels, one after another).
std::vector<QImage> IconesDaJanela(xcb_connection_t* c, xcb_window_t janela) {
    std::vector<QImage> imagens;
    const char* nome = "_NET_WM_ICON";
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(nome)), nome), nullptr);
    if (!a) return imagens;
    const xcb_atom_t atomo = a->atom;
    std::free(a);
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, janela, atomo, XCB_ATOM_CARDINAL, 0, 1 << 20), nullptr);
    if (!r) return imagens;
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
    const std::size_t n = static_cast<std::size_t>(xcb_get_property_value_length(r)) / 4;
    for (std::size_t i = 0; i + 2 <= n;) {
        const int w = static_cast<int>(v[i]), h = static_cast<int>(v[i + 1]);
        i += 2;
        if (w <= 0 || h <= 0 || i + std::size_t(w) * std::size_t(h) > n) break;
        QImage img(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            std::memcpy(img.scanLine(y), v + i + std::size_t(y) * std::size_t(w), 4 * std::size_t(w));
        imagens.push_back(img);
        i += std::size_t(w) * std::size_t(h);
    }
    std::free(r);
    return imagens;
}

void Captura(const QImage& img, const char* nome) {
    if (const char* pasta = std::getenv("ZAVO_CAPTURAS"))
        img.save(QString::fromLocal8Bit(pasta) + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png"));
}

}  // namespace

class TesteZavoReal : public QObject {
    Q_OBJECT

private slots:
    // The start benchmark's hook: the real program, on the display, prints the monotonic clock
    // once its first sheet is painted and ends by itself, with 0.
    void medidaDoInicio() {
        timespec antes{};
        ::clock_gettime(CLOCK_MONOTONIC, &antes);
        QProcess p;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("ZAVO_MEDE_INICIO"), QStringLiteral("1"));
        p.setProcessEnvironment(amb);
        p.start(Zavo, {});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        bool ok = false;
        const long long pintada = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toLongLong(&ok);
        QVERIFY(ok);
        QVERIFY(pintada > static_cast<long long>(antes.tv_sec) * 1000000000LL + antes.tv_nsec);
    }

    // The window carries the program's icon at every size drawn for it, as the task bar and the
    // window switcher take it.
    void iconeDaJanela() {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X11 display (run under xvfb-run)");
        QProcess zavo;
        zavo.setProcessChannelMode(QProcess::ForwardedChannels);
        zavo.start(Zavo, {});
        QVERIFY(zavo.waitForStarted());
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        QVERIFY(xcb_connection_has_error(c) == 0);
        xcb_window_t janela = 0;
        QTRY_VERIFY_WITH_TIMEOUT((janela = JanelaChamada(c, Titulo)) != 0, 30000);
        std::vector<QImage> icones;
        QTRY_VERIFY_WITH_TIMEOUT(!(icones = IconesDaJanela(c, janela)).empty(), 30000);
        xcb_disconnect(c);
        zavo.terminate();
        QVERIFY(zavo.waitForFinished(30000));
        std::set<int> lados;
        for (const QImage& i : icones) {
            QCOMPARE(i.width(), i.height());
            lados.insert(i.width());
            // As a pixmap holds it (premultiplied), then given to the display.
            const QImage esperada = QImage(QStringLiteral(ZAVO_ICONES "/tabela-zavo-%1.png").arg(i.width()))
                                        .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                        .convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!esperada.isNull(), qPrintable(QString::number(i.width())));
            QVERIFY2(i == esperada, qPrintable(QString::number(i.width())));
        }
        QCOMPARE(lados, (std::set<int>{16, 24, 32, 48, 64, 128, 256}));
    }

    // CUPS is opened at the first print: it is not among the libraries every start loads.
    void cupsNaoCarregadaNoInicio() {
        const TRodada s = Roda(QStringLiteral("readelf"), {QStringLiteral("-d"), Zavo});
        QCOMPARE(s.estado, 0);
        QVERIFY(s.saida.contains(QStringLiteral("(NEEDED)")));
        QVERIFY2(!s.saida.contains(QStringLiteral("libcups")), qPrintable(s.saida));
    }

    void ajudaEVersao() {
        TRodada s = Roda(Zavo, {"--help"});
        QCOMPARE(s.estado, 0);
        QVERIFY2(s.saida.startsWith(QStringLiteral("uso: zavo [PASTA]\n")), qPrintable(s.saida));
        QVERIFY(s.saida.contains(QStringLiteral("/opt/tabela-zavo/Dados")));
        QVERIFY(s.erro.isEmpty());
        s = Roda(Zavo, {"--version"});
        QCOMPARE(s.estado, 0);
        QVERIFY2(s.saida.startsWith(QStringLiteral("zavo (Tabela ZAVO) ")), qPrintable(s.saida));
    }

    // Refused before any window, with one line saying why and one pointing to --help; exit 2.
    void pastaQueNaoServe() {
        QTemporaryDir d;
        const QString nada = d.filePath("nada");
        TRodada s = Roda(Zavo, {nada});
        QCOMPARE(s.estado, 2);
        QCOMPARE(s.erro,
                 QStringLiteral("zavo: a pasta de dados \"%1\" não existe\nExperimente \"zavo --help\".\n").arg(nada));
        QVERIFY(!QFileInfo::exists(nada));
        const QString arquivo = d.filePath("ArqIng.dad");
        PastaPrograma::Grava(arquivo, "");
        s = Roda(Zavo, {arquivo});
        QCOMPARE(s.estado, 2);
        QCOMPARE(s.erro, QStringLiteral("zavo: \"%1\" não é uma pasta\nExperimente \"zavo --help\".\n").arg(arquivo));
        s = Roda(Zavo, {"--pasta", d.path()});
        QCOMPARE(s.estado, 2);
        QVERIFY(s.erro.startsWith(QStringLiteral("zavo: opção desconhecida: --pasta\n")));
        s = Roda(Zavo, {d.path(), d.path()});
        QCOMPARE(s.estado, 2);
    }

    void primeiraFichaDaPastaDada() {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X11 display (run under xvfb-run)");
        // A table of the user's own, imported from a spreadsheet's CSV with a heading row, its
        // foods out of order, nowhere near the program.
        QTemporaryDir propria;
        const QString csv = propria.filePath(QStringLiteral("minha-tabela.csv"));
        {
            QFile f(csv);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const char* valores = ";80,1;1,2;0,3;13,8;2,4;0,5;6;11;0,12;3;0,02;0,03;0,1;4,6;10;3;;Frutas\r\n";
            f.write(
                "Alimento;Energia;Umidade;Prote\xC3\xADnas;Lip\xC3\xAD"
                "dios;Carboidratos;Fibra;Cinzas;C\xC3\xA1lcio;"
                "F\xC3\xB3sforo;Ferro;Retinol;B1;B2;Niacina;C;N\xC3\xA3o comest\xC3\xADvel;Observa\xC3\xA7\xC3\xB5"
                "es;Nome cient\xC3\xAD"
                "fico;Grupo\r\n");
            for (const char* alimento : {"PERA WILLIAMS;52,5", "ABACAXI P\xC3\x89ROLA;48", "MELANCIA;33"})
                f.write(QByteArray(alimento) + valores);
        }
        const QString dados = propria.filePath(QStringLiteral("Dados"));
        const TRodada importa = Roda(ZavoDados, {"importa-csv", csv, dados});
        QCOMPARE(importa.estado, 0);
        const TRodada texto = Roda(ZavoDados, {"ficha", dados, "--indice", "0"});
        QCOMPARE(texto.estado, 0);
        QVERIFY2(texto.saida.contains(QStringLiteral("Alimento : ABACAXI PÉROLA")), qPrintable(texto.saida));
        QTemporaryDir d;
        for (const char* i : {"0", "1"})
            QCOMPARE(Roda(ZavoDados, {"imagem", dados, "--indice", i, d.filePath(QStringLiteral("ficha%1.png").arg(i))})
                         .estado,
                     0);
        const QImage primeira(d.filePath("ficha0.png"));
        const QImage segunda(d.filePath("ficha1.png"));
        QVERIFY(!primeira.isNull() && !segunda.isNull());
        QVERIFY(primeira != segunda);

        MostraAFicha({dados}, QProcessEnvironment::systemEnvironment(), primeira, segunda, "zavo-pasta-dada");
    }

    // Started without a folder, the program opens the table chosen last ("Abrir tabela...", kept
    // in the settings file); a folder on the command line wins over it.
    void tabelaLembradaNoInicio() {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X11 display (run under xvfb-run)");
        QTemporaryDir configuracao, d;
        PastaPrograma lembrada, dada;
        lembrada.Escreve({Alimento("LEMBRADA", "01")}, {"01|Frutas"});
        dada.Escreve({Alimento("DADA", "01")}, {"01|Frutas"});
        const QString ini = QStringLiteral("[Tabela]\r\nPasDad=%1\r\n").arg(lembrada.Dados(QString()));
        PastaPrograma::Grava(configuracao.filePath(QStringLiteral("CfgZAVO.ini")), ini.toStdString());
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracao.path());
        for (const auto& [nome, pasta] : {std::pair{"lembrada", &lembrada}, std::pair{"dada", &dada}})
            QCOMPARE(Roda(ZavoDados, {"imagem", pasta->Dados(QString()), "--indice", "0",
                                      d.filePath(QStringLiteral("%1.png").arg(QLatin1String(nome)))})
                         .estado,
                     0);
        const QImage fichaLembrada(d.filePath(QStringLiteral("lembrada.png")));
        const QImage fichaDada(d.filePath(QStringLiteral("dada.png")));
        QVERIFY(!fichaLembrada.isNull() && !fichaDada.isNull() && fichaLembrada != fichaDada);
        MostraAFicha({}, amb, fichaLembrada, fichaDada, "zavo-tabela-lembrada");
        MostraAFicha({dada.Dados(QString())}, amb, fichaDada, fichaLembrada, "zavo-pasta-dada-vence");
    }

private:
    // The real program started so, on the display: its window shows the sheet `procurada` and
    // not `ausente`.
    static void MostraAFicha(const QStringList& argumentos, const QProcessEnvironment& ambiente,
                             const QImage& procurada, const QImage& ausente, const char* captura) {
        QProcess zavo;
        zavo.setProcessChannelMode(QProcess::ForwardedChannels);
        zavo.setProcessEnvironment(ambiente);
        zavo.start(Zavo, argumentos);
        QVERIFY(zavo.waitForStarted());
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        QVERIFY(xcb_connection_has_error(c) == 0);
        xcb_window_t janela = 0;
        QTRY_VERIFY_WITH_TIMEOUT((janela = JanelaChamada(c, Titulo)) != 0, 30000);
        QImage tela;
        std::optional<QPoint> onde;
        QTRY_VERIFY_WITH_TIMEOUT((onde = PosicaoDaFicha(tela = NaTela(c, janela), procurada)).has_value(), 30000);
        Captura(tela, captura);
        QVERIFY(!PosicaoDaFicha(tela, ausente));
        xcb_disconnect(c);
        QCOMPARE(zavo.state(), QProcess::Running);
        zavo.terminate();
        QVERIFY(zavo.waitForFinished(30000));
    }
};

QTEST_GUILESS_MAIN(TesteZavoReal)
#include "tst_zavoreal.moc"
