#pragma once
// A program folder in a temporary directory with a small food table, for the window tests.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "CadIngUnit.h"
#include "CadQuaUnit.h"
#include "ConUnit.h"
#include "PalChaUnit.h"
#include "VisLisIngUnit.h"
#include "CriUnit.h"
#include "DBUnit.h"
#include "Execucao.h"
#include "Texto.h"

namespace zavo::teste {

// A food line of 20 fields; values per 100 g with a decimal comma.
inline std::string Alimento(const std::string& nome, const std::string& grupo, const std::string& energia = "52,5") {
    return nome + "|" + energia + "|80,1|1,2|0,3|13,8|2,4|0,5|6|11|0,12|3|0,02|0,03|0,1|4,6|10|3|Malus domestica|" +
           grupo;
}

class PastaPrograma {
public:
    PastaPrograma() { QDir(dir_.path()).mkpath(QStringLiteral("Dados")); }

    QString Caminho(const QString& nome) const { return dir_.filePath(nome); }
    QString Dados(const QString& nome) const { return dir_.filePath(QStringLiteral("Dados/") + nome); }

    // The food table enciphered line by line (line i with index i), the group table plain.
    void Escreve(const std::vector<std::string>& alimentos, const std::vector<std::string>& grupos) {
        std::string ing;
        ing += CifLinhas(alimentos);
        std::string gru;
        for (const auto& g : grupos) gru += g + "\r\n";
        Grava(Dados(QStringLiteral("ArqIng.dad")), ing);
        Grava(Dados(QStringLiteral("ArqGruIng.dad")), gru);
    }

    // PasPro and PasDad as for a program in this folder.
    void Aponta() const { DefinePastas(CaminhoDeQString(dir_.filePath(QStringLiteral("zavo")))); }

    static void Grava(const QString& caminho, const std::string& bytes) {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(caminho));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

private:
    QTemporaryDir dir_;
};

// The program's five windows as main makes them, over a program folder of the test's own.
class ProgramaTeste {
public:
    // The folder with this table; the windows made, pointed at the folder (or at `programa`'s
    // folder when given), and the main window shown: true once it is active, its tables loaded.
    bool Abre(const std::vector<std::string>& alimentos, const std::vector<std::string>& grupos,
              const std::string& programa = {}) {
        Pasta = std::make_unique<PastaPrograma>();
        Pasta->Escreve(alimentos, grupos);
        return Mostra(programa);
    }
    // The same on the folder as it stands (made with Cria and written by the test).
    bool Mostra(const std::string& programa = {}) {
        if (!Pasta) Pasta = std::make_unique<PastaPrograma>();
        Janelas = std::make_unique<TJanelasPrograma>();
        if (programa.empty())
            Pasta->Aponta();
        else
            DefinePastas(programa + "/zavo");
        Janelas->Mostra();
        return QTest::qWaitForWindowActive(Janelas->CadIng.get());
    }
    PastaPrograma& Cria() {
        Pasta = std::make_unique<PastaPrograma>();
        return *Pasta;
    }
    // Windows first, in the reverse of their order, then the folder.
    void Fecha() {
        Janelas.reset();
        Pasta.reset();
    }

    std::unique_ptr<PastaPrograma> Pasta;
    std::unique_ptr<TJanelasPrograma> Janelas;
};

// A test class on the program's windows: `Liga` after the program is open gives each window its
// short name, `Desliga` closes the program and forgets them.
class TesteComPrograma : public QObject {
protected:
    void Liga() {
        pasta = programa.Pasta.get();
        form = programa.Janelas->CadIng.get();
        con = programa.Janelas->Con.get();
        lista = programa.Janelas->VisLisIng.get();
        qua = programa.Janelas->CadQua.get();
        palavras = programa.Janelas->PalCha.get();
    }
    void Desliga() {
        programa.Fecha();
        pasta = nullptr;
        form = nullptr;
        con = nullptr;
        lista = nullptr;
        qua = nullptr;
        palavras = nullptr;
    }

    ProgramaTeste programa;
    PastaPrograma* pasta = nullptr;
    TCadIngForm* form = nullptr;
    TConForm* con = nullptr;
    TVisLisIngForm* lista = nullptr;
    TCadQuaForm* qua = nullptr;
    TPalChaForm* palavras = nullptr;
};

// Rows of the image where every pixel is black: the sheet's rules.
inline std::vector<int> Regras(const QImage& imagem) {
    std::vector<int> regras;
    const QImage img = imagem.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        bool toda = true;
        for (int x = 0; x < img.width() && toda; ++x) toda = (img.pixel(x, y) & 0xffffff) == 0;
        if (toda) regras.push_back(y);
    }
    return regras;
}

inline bool TodaBranca(const QImage& imagem) {
    const QImage img = imagem.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xffffff) != 0xffffff) return false;
    return true;
}

inline bool SoPretoEBranco(const QImage& imagem) {
    const QImage img = imagem.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y) & 0xffffff;
            if (p != 0 && p != 0xffffff) return false;
        }
    return true;
}

}  // namespace zavo::teste
