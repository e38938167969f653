// The installed program on Windows (run by instalacao.sh under Wine, on an X display, through
// Qt's windows platform): `zavo.exe PASTA` shows the sheet of the table's first food as the
// installed `zavo-dados.exe imagem` draws it, pixel for pixel. The folders come from the
// environment: ZAVO_INSTALADO (the installed folder), ZAVO_TABELA (a table folder). Each
// executable carries its icon and its version information, as Explorer shows them.
#include <windows.h>
#include <shellapi.h>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <vector>

#include "ProgramaTeste.h"

using namespace zavo::teste;

namespace {

QString Variavel(const char* nome) {
    return qEnvironmentVariable(nome);
}

// The top-level window whose title begins with `titulo` and that is shown, or null.
HWND JanelaChamada(const QString& titulo) {
    struct TBusca {
        std::wstring titulo;
        HWND achada = nullptr;
    } busca{titulo.toStdWString(), nullptr};
    ::EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto* b = reinterpret_cast<TBusca*>(p);
            wchar_t texto[512];
            const int n = ::GetWindowTextW(h, texto, 512);
            if (::IsWindowVisible(h) && n > 0 && std::wstring(texto, n).rfind(b->titulo, 0) == 0) {
                b->achada = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&busca));
    return busca.achada;
}

// A text of the executable's version information in Portuguese (Brazil), Unicode; empty if none.
QString TextoDaVersao(const std::vector<char>& info, const wchar_t* nome) {
    void* valor = nullptr;
    UINT n = 0;
    const std::wstring caminho = std::wstring(L"\\StringFileInfo\\041604B0\\") + nome;
    if (!::VerQueryValueW(info.data(), caminho.c_str(), &valor, &n) || !valor || n == 0) return {};
    return QString::fromWCharArray(static_cast<const wchar_t*>(valor), static_cast<int>(n) - 1);
}

}  // namespace

class TesteInstalado : public QObject {
    Q_OBJECT

private slots:
    void recursosDoExecutavel_data() {
        QTest::addColumn<QString>("nome");
        QTest::newRow("zavo") << QStringLiteral("zavo");
        QTest::newRow("zavo-dados") << QStringLiteral("zavo-dados");
    }
    void recursosDoExecutavel() {
        QFETCH(QString, nome);
        const QString instalado = Variavel("ZAVO_INSTALADO");
        if (instalado.isEmpty()) QSKIP("run by instalacao.sh, which installs the program");
        const std::wstring exe = (instalado + QLatin1Char('/') + nome + QStringLiteral(".exe")).toStdWString();
        QVERIFY(::ExtractIconExW(exe.c_str(), -1, nullptr, nullptr, 0) >= 1);
        // Under the name Qt gives its windows' class, so that every window shows it.
        HMODULE modulo =
            ::LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        QVERIFY(modulo);
        const bool nomeado = ::FindResourceW(modulo, L"IDI_ICON1", RT_GROUP_ICON) != nullptr;
        ::FreeLibrary(modulo);
        QVERIFY(nomeado);
        DWORD zero = 0;
        const DWORD tamanho = ::GetFileVersionInfoSizeW(exe.c_str(), &zero);
        QVERIFY(tamanho > 0);
        std::vector<char> info(tamanho);
        QVERIFY(::GetFileVersionInfoW(exe.c_str(), 0, tamanho, info.data()));
        QCOMPARE(TextoDaVersao(info, L"ProductName"), QStringLiteral("Tabela ZAVO"));
        QCOMPARE(TextoDaVersao(info, L"OriginalFilename"), nome + QStringLiteral(".exe"));
        QCOMPARE(TextoDaVersao(info, L"FileVersion"), QStringLiteral(ZAVO_VERSAO));
        // The numbers Explorer's details show agree with the text.
        VS_FIXEDFILEINFO* fixa = nullptr;
        UINT n = 0;
        QVERIFY(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixa), &n) && fixa);
        QCOMPARE(QStringLiteral("%1.%2.%3")
                     .arg(HIWORD(fixa->dwFileVersionMS))
                     .arg(LOWORD(fixa->dwFileVersionMS))
                     .arg(HIWORD(fixa->dwFileVersionLS)),
                 QStringLiteral(ZAVO_VERSAO));
    }

    void primeiraFichaComoAFerramentaADesenha() {
        const QString instalado = Variavel("ZAVO_INSTALADO"), tabela = Variavel("ZAVO_TABELA");
        if (instalado.isEmpty() || tabela.isEmpty()) QSKIP("run by instalacao.sh, which installs the program");
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const QString ficha = d.filePath(QStringLiteral("ficha0.png"));
        QProcess dados;
        dados.start(instalado + QStringLiteral("/zavo-dados.exe"),
                    {QStringLiteral("imagem"), tabela, QStringLiteral("--indice"), QStringLiteral("0"), ficha});
        QVERIFY(dados.waitForFinished(120000));
        QCOMPARE(dados.exitCode(), 0);
        const QImage procurada(ficha);
        QVERIFY(!procurada.isNull());

        QProcess zavo;
        zavo.setProcessChannelMode(QProcess::ForwardedChannels);
        zavo.start(instalado + QStringLiteral("/zavo.exe"), {tabela});
        QVERIFY(zavo.waitForStarted());
        HWND janela = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((janela = JanelaChamada(QStringLiteral("ZAVO - ESTUDO NACIONAL"))) != nullptr, 60000);
        // The window's client area as the display shows it; the last picture taken is kept where
        // ZAVO_CAPTURAS names a folder, found or not.
        const QString capturas = Variavel("ZAVO_CAPTURAS");
        if (!capturas.isEmpty()) procurada.save(capturas + QStringLiteral("/windows-zavo-dados-imagem.png"));
        QScreen* monitor = QGuiApplication::primaryScreen();
        const auto achada = [&] {
            const QImage tela = monitor->grabWindow(reinterpret_cast<WId>(janela)).toImage();
            if (!capturas.isEmpty()) tela.save(capturas + QStringLiteral("/windows-janela-principal.png"));
            return PosicaoDaFicha(tela, procurada).has_value();
        };
        QTRY_VERIFY_WITH_TIMEOUT(achada(), 60000);
        QCOMPARE(zavo.state(), QProcess::Running);
        zavo.kill();
        QVERIFY(zavo.waitForFinished(30000));
    }
};

QTEST_MAIN(TesteInstalado)
#include "tst_instalado.moc"
