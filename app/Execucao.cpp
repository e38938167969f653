#include "Execucao.h"

#if !defined(_WIN32)
#include <fontconfig/fontconfig.h>
#include <unistd.h>
#endif
#include <time.h>

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>
#include <QEvent>
#include <cstdio>
#include <deque>
#include <cstdlib>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "Aplicacao.h"
#include "CadIngUnit.h"
#include "CadQuaUnit.h"
#include "CanvasQt.h"
#include "Colacao.h"
#include "ConUnit.h"
#include "Imagem.h"
#include "base/Memoria.h"
#include "base/SisArq.h"
#include "DBUnit.h"
#include "PalChaUnit.h"
#include "Programa.h"
#include "Tabelas.h"
#include "Texto.h"
#include "VisLisIngUnit.h"

namespace zavo {

TJanelasPrograma::TJanelasPrograma(std::shared_ptr<TTabela> tabela)
    : CadIng(std::make_unique<TCadIngForm>(tabela)),
      Con(std::make_unique<TConForm>()),
      VisLisIng(std::make_unique<TVisLisIngForm>(tabela->PasDad)),
      CadQua(std::make_unique<TCadQuaForm>()),
      PalCha(std::make_unique<TPalChaForm>()) {
    VisLisIng->ConForm = Con.get();
}

TJanelasPrograma::~TJanelasPrograma() = default;

void TJanelasPrograma::Mostra() {
    CadIng->show();
    // Asked for, since without a window manager nobody else activates it.
    CadIng->activateWindow();
}

namespace {

// Qt's command-line options (QGuiApplication, QApplication and the xcb platform), by name
// without dashes: those followed by a value, and those that stand alone.
const std::set<QString>& OpcoesQtComValor() {
    static const std::set<QString> o = {"platform",
                                        "platformpluginpath",
                                        "platformtheme",
                                        "plugin",
                                        "qmljsdebugger",
                                        "qwindowgeometry",
                                        "qwindowicon",
                                        "qwindowtitle",
                                        "session",
                                        "style",
                                        "stylesheet",
                                        "display",
                                        "geometry",
                                        "title",
                                        "name",
                                        "visual",
                                        "im",
                                        "inputstyle",
                                        "fn",
                                        "font",
                                        "bg",
                                        "background",
                                        "fg",
                                        "foreground",
                                        "btn",
                                        "button",
                                        "cmap",
                                        "ncols"};
    return o;
}

const std::set<QString>& OpcoesQtSemValor() {
    static const std::set<QString> o = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
    return o;
}

// A text for the console: in the locale's encoding on POSIX; UTF-8 on Windows, as zavo-dados writes,
// not the ANSI code page (which has no room for every name).
QByteArray ParaSaida(const QString& texto) {
#if defined(_WIN32)
    return texto.toUtf8();
#else
    return texto.toLocal8Bit();
#endif
}

// Why a data folder cannot be used, or empty.
QString ProblemaDaPasta(const QString& pasta) {
    const QFileInfo info(pasta);
    if (!info.exists()) return QStringLiteral("a pasta de dados \"%1\" não existe").arg(pasta);
    if (!info.isDir()) return QStringLiteral("\"%1\" não é uma pasta").arg(pasta);
#if defined(_WIN32)
    sisarq::TArq lida;
    if (sisarq::AbreLeitura(CaminhoDeQString(pasta), lida) != 0)
#else
    if (::access(CaminhoDeQString(pasta).c_str(), R_OK | X_OK) != 0)
#endif
        return QStringLiteral("a pasta de dados \"%1\" não pode ser lida (permissão negada)").arg(pasta);
    return {};
}

#if !defined(_WIN32)
// Given no session bus address, libdbus tries $XDG_RUNTIME_DIR/bus, then forks and runs
// dbus-launch to start a bus (accessibility asks for one as the first window is made). Where there
// is neither, that can only fail, after a fork of the whole process: tens of milliseconds. The
// address is then set to one that fails at once. Before any thread starts: it changes the
// environment.
void SemLancadorDeBarramento() {
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) return;
    const QString execucao = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!execucao.isEmpty() && QFileInfo::exists(execucao + QStringLiteral("/bus"))) return;
    if (QFileInfo(QStringLiteral("/usr/bin/dbus-launch")).isExecutable() ||
        !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
#endif

// Threads that end with the scope, however it is left.
class TLinhas {
public:
    TLinhas() = default;
    TLinhas(const TLinhas&) = delete;
    TLinhas& operator=(const TLinhas&) = delete;
    ~TLinhas() {
        for (std::thread& l : linhas_)
            if (l.joinable()) l.join();
    }
    template <typename F>
    std::thread& Inicia(F&& trabalho) {
        return linhas_.emplace_back(std::forward<F>(trabalho));  // a deque: earlier ones stay put
    }

private:
    std::deque<std::thread> linhas_;
};

// Start-up measurement for the benchmarks (bench/inicio.py): with ZAVO_MEDE_INICIO set, the
// monotonic clock is printed once the first sheet has been painted, and the program ends.
class MedidaInicio : public QObject {
public:
    explicit MedidaInicio(TJanelasPrograma& janelas) : imagem_(janelas.CadIng->Image1) {
        if (std::getenv("ZAVO_MEDE_INICIO")) imagem_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != imagem_ || evento->type() != QEvent::Paint || imagem_->Vazia()) return false;
        imagem_->removeEventFilter(this);
        QCoreApplication::sendEvent(imagem_, evento);  // painted now (the filter is gone), then timed
        timespec t{};
        ::clock_gettime(CLOCK_MONOTONIC, &t);
        std::printf("%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::exit(0);
        return true;
    }

private:
    TImagem* imagem_;
};

}  // namespace

std::string TabelaLembrada() {
    try {
        return LeTabelaLembrada(CaminhoCfg());
    } catch (...) {
        return {};  // a settings file that cannot be read: none remembered
    }
}

TLinhaComando AnalisaArgumentos(const QStringList& argumentos) {
    TLinhaComando linha;
    QStringList pastas;
    bool soPastas = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (soPastas || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            pastas << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            soPastas = true;
            continue;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            linha.acao = TLinhaComando::Ajuda;
            return linha;
        }
        if (a == QLatin1String("--version")) {
            linha.acao = TLinhaComando::Versao;
            return linha;
        }
        QString nome = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype igual = nome.indexOf(QLatin1Char('='));
        if (igual >= 0) nome.truncate(igual);
        if (OpcoesQtSemValor().count(nome)) continue;
        if (OpcoesQtComValor().count(nome)) {
            if (igual < 0) ++i;  // its value
            continue;
        }
        linha.acao = TLinhaComando::Erro;
        linha.mensagem = QStringLiteral("opção desconhecida: %1").arg(a);
        return linha;
    }
    if (pastas.size() > 1) {
        linha.acao = TLinhaComando::Erro;
        linha.mensagem = QStringLiteral("uma pasta de dados só (foram dadas %1)").arg(pastas.size());
        return linha;
    }
    if (pastas.isEmpty()) return linha;
    if (pastas[0].isEmpty()) {
        linha.acao = TLinhaComando::Erro;
        linha.mensagem = QStringLiteral("a pasta de dados não pode ser um nome vazio");
        return linha;
    }
    const QString problema = ProblemaDaPasta(pastas[0]);
    if (!problema.isEmpty()) {
        linha.acao = TLinhaComando::Erro;
        linha.mensagem = problema;
        return linha;
    }
    linha.pasta = QDir::cleanPath(QFileInfo(pastas[0]).absoluteFilePath());
    return linha;
}

QString TextoAjuda() {
    return QStringLiteral(
        "uso: zavo [PASTA]\n"
        "\n"
        "Tabela ZAVO: consulta uma tabela de composição de alimentos.\n"
        "\n"
        "Sem PASTA, mostra a última tabela aberta em Mais > Abrir tabela... ou, sem ela, a\n"
        "que acompanha o programa (a pasta Dados ao lado do executável; no pacote,\n"
        "/opt/tabela-zavo/Dados). Com PASTA, mostra a tabela dessa pasta de dados:\n"
        "ArqIng.dad (os alimentos) e ArqGruIng.dad (os grupos). O programa nunca escreve\n"
        "nessas tabelas; um arquivo que falte é criado vazio.\n"
        "\n"
        "Para preparar uma tabela sua e conferi-la, use zavo-dados (zavo-dados --help).\n"
        "\n"
        "opções:\n"
        "  --help       mostra esta ajuda e termina\n"
        "  --version    mostra a versão e termina\n"
        "\n"
        "saída: 0 ao fechar a janela; 2 para uma opção desconhecida ou uma pasta que não pode\n"
        "ser usada (não existe, não é uma pasta ou não pode ser lida).\n");
}

QString TextoVersao() {
    return QStringLiteral("zavo (Tabela ZAVO) " ZAVO_VERSAO "\n");
}

bool CarregaTraducoesQt() {
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qtbase_LL.qm; where a language has only the older catalogue (qt_pt_PT.qm), that one.
    for (const QString& nome : {QStringLiteral("qtbase"), QStringLiteral("qt")}) {
        auto* tradutor = new QTranslator(QCoreApplication::instance());
        if (tradutor->load(QLocale(), nome, QStringLiteral("_"), pasta)) {
            QCoreApplication::installTranslator(tradutor);
            return true;
        }
        delete tradutor;
    }
    return false;
}

int ExecutaPrograma(int argc, char** argv) {
    // Read before the application object, so that --help, --version and a bad folder need no
    // display.
    QStringList argumentos;
#if defined(_WIN32)
    const std::vector<std::string> args = sisarq::ArgumentosDoProcesso();
    for (std::size_t i = 1; i < args.size(); ++i) argumentos << QString::fromStdString(args[i]);
#else
    for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
#endif
    const TLinhaComando linha = AnalisaArgumentos(argumentos);
#if defined(_WIN32)
    if (linha.acao != TLinhaComando::Executa) sisarq::SaidaNoConsoleDoPai();
    sisarq::ConsoleEmUtf8();
#endif
    switch (linha.acao) {
        case TLinhaComando::Ajuda:
            std::fputs(ParaSaida(TextoAjuda()).constData(), stdout);
            return 0;
        case TLinhaComando::Versao:
            std::fputs(ParaSaida(TextoVersao()).constData(), stdout);
            return 0;
        case TLinhaComando::Erro:
            std::fprintf(stderr, "zavo: %s\nExperimente \"zavo --help\".\n", ParaSaida(linha.mensagem).constData());
            return 2;
        case TLinhaComando::Executa:
            break;
    }
    // The table the run opens: the folder given, else the one last chosen while it is still a
    // table, else the one beside the program.
    auto tabela = std::make_shared<TTabela>();
    tabela->PasDad = PastaInicial(CaminhoDeQString(linha.pasta), TabelaLembrada());
    AjustaAlocacao();

#if !defined(_WIN32)
    SemLancadorDeBarramento();
    // fontconfig reads its configuration and font caches (about 10 ms) while Qt loads its
    // platform plugin; Qt's font database then finds them read.
    TLinhas antesDaAplicacao;
    std::thread& fontes = antesDaAplicacao.Inicia([] { FcInit(); });
#endif

    TAplicacao aplicacao(argc, argv);
    // Every menu bar of the program is drawn in its window: none asks the desktop (over D-Bus)
    // whether it could take the menu.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    std::vector<QImage> icones;
    TLinhas linhas;  // joined before the application object goes
    // The collator (ICU's data, then the weights of the 256 bytes) is made while the windows are:
    // the first activation, which loads the tables, then finds it ready. Started once Qt has set
    // up its environment; a failure here is met again, and reported, where the tables load.
    std::thread& colacao = linhas.Inicia([] {
        try {
            (void)Colacao::Padrao();
        } catch (...) {
        }
    });
    // The icon's images. Reading them loads Qt's image format plugins, which the menu bar's style
    // would otherwise load on this thread.
    std::thread& imagens = linhas.Inicia([&icones] { icones = ImagensIcone(); });

    CarregaTraducoesQt();
    // The name alone (no display name), so that window captions stay as they are.
    QCoreApplication::setApplicationName(QStringLiteral("Tabela ZAVO"));
    // The menu entry's name, which Wayland compositors and task bars match windows with.
    QGuiApplication::setDesktopFileName(QStringLiteral("tabela-zavo"));

#if !defined(_WIN32)
    fontes.join();
#endif
    if (!FonteMonoespacada())
        std::fprintf(stderr, "zavo: the font found for \"Courier New\" (%s) is not monospaced\n",
                     ParaSaida(FamiliaCourier()).constData());

    // Before the windows are made, which take it. (Their making may start a D-Bus session on
    // X11, whose start-up may fork: the fewer threads at work then, the better.)
    imagens.join();
    QGuiApplication::setWindowIcon(IconePrograma(icones));
    TJanelasPrograma janelas(tabela);
    MedidaInicio medida(janelas);
    colacao.join();
    janelas.Mostra();
    return aplicacao.exec();
}

}  // namespace zavo
