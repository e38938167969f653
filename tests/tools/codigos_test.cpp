// One exit-code rule for every command: 0 done; 1 the input's data has problems, each reported
// with its line; 2 a usage error or a file that cannot be read or written.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CriUnit.h"
#include "Ferramenta.h"

namespace {

using namespace zavo::teste;

// Names ("%P": the test's folder) of what every case finds there.
void Prepara(const std::string& p) {
    // The ok folder keeps only the first 4 foods, so --indice 4 in FichaIndiceForaDaTabela lies
    // outside its table.
    MontaPasta(p + "/ok", {Alimentos().begin(), Alimentos().begin() + 4}, Grupos());
    MontaPasta(p + "/ruim", Alimentos(), Grupos());  // its last food's group is unknown
    Grava(p + "/plano.txt", "A|1\r\nB|2\r\n");
    Grava(p + "/zero.txt", std::string("A|1\nB\0C|2\nD|3\n", 14));
    Grava(p + "/zero.dad", zavo::CifLin(0, "A|1") + "\r\n" + std::string(1, '\0') + "\r\n");
    Grava(p + "/ruim.csv", "\"Food Code; code\",\"Food Name; name\"\r\nA001,Arroz\r\n");
    // A plain file: paths below it cannot be created, which the SobArquivo cases use to make
    // writing fail.
    Grava(p + "/arquivo", "x");
}

// Replaces each "%P" in texto with the folder path p.
std::string ComPasta(std::string texto, const std::string& p) {
    for (std::size_t i; (i = texto.find("%P")) != std::string::npos;) texto.replace(i, 2, p);
    return texto;
}

// One command line with its expected exit code; Args and Alvo may hold "%P".
struct TCasoSaida {
    const char* Nome;
    std::vector<std::string> Args;
    int Codigo;
    // 0: what the command writes, and only then. 1: how every report line starts.
    std::string Alvo = {};
};

void PrintTo(const TCasoSaida& c, std::ostream* os) {
    *os << c.Nome;
}

class Saida : public ::testing::TestWithParam<TCasoSaida> {};

TEST_P(Saida, CodigoEMensagensDaRegra) {
    const TCasoSaida& c = GetParam();
    PastaTemp d;
    const std::string p = d.Caminho();
    // Prepara fills the folder before the arguments are expanded, so every case sees the same
    // files.
    Prepara(p);
    std::vector<std::string> args;
    for (const std::string& a : c.Args) args.push_back(ComPasta(a, p));
    const TSaida r = Roda(args);
    // Alvo gets the same expansion, so expected prefixes and written paths name this run's folder.
    const std::string alvo = ComPasta(c.Alvo, p);

    // Stops the case if the exit code differs, showing the standard error.
    ASSERT_EQ(r.Codigo, c.Codigo) << r.Erros;
    switch (c.Codigo) {
        case 0:
            EXPECT_EQ(r.Erros, "");
            // Alvo is empty for commands that only print, such as lista or ficha, so no file is
            // checked for them.
            if (!alvo.empty()) {
                EXPECT_TRUE(fs::exists(alvo)) << alvo;
            }
            break;
        case 1: {
            // valida's problems are its result, on the standard output; the other commands'
            // are errors.
            const std::string& relato = args[0] == "valida" ? r.Saida : r.Erros;
            ASSERT_FALSE(relato.empty());
            // rfind(alvo, 0) == 0 tests that the line starts with alvo, for example "zavo-dados:
            // <folder>/zero.txt:2: " in CifraByteZero.
            for (const std::string& l : Linhas(relato)) EXPECT_EQ(l.rfind(alvo, 0), 0u) << l;
            if (args[0] != "valida") {
                EXPECT_EQ(r.Saida, "");
            }
            break;
        }
        // Every code other than 0 and 1, which in the table is always 2: exactly one line on the
        // standard error, starting with "zavo-dados: ", and nothing on the standard output.
        default:
            EXPECT_EQ(r.Saida, "");
            EXPECT_TRUE(UmaLinha(r.Erros)) << r.Erros;
            EXPECT_EQ(r.Erros.rfind("zavo-dados: ", 0), 0u) << r.Erros;
    }
    // Nothing is written on a failure.
    for (const char* saida : {"/saida", "/saida.dad", "/saida.txt", "/saida.bmp"}) {
        // Each case runs in a fresh folder, so any of these names existing after a failure means
        // the failing run created it.
        if (c.Codigo != 0) {
            EXPECT_FALSE(fs::exists(p + saida)) << saida;
        }
    }
}

// ValidaSemTabela points valida at the test folder itself, which holds the ok and ruim folders;
// the SobArquivo cases aim below the plain file arquivo.
INSTANTIATE_TEST_SUITE_P(
    Ferramenta, Saida,
    ::testing::Values(
        // 0: done
        TCasoSaida{"Ajuda", {"--help"}, 0},
        TCasoSaida{"Cifra", {"cifra", "%P/plano.txt", "%P/saida.dad"}, 0, "%P/saida.dad"},
        TCasoSaida{"Decifra", {"decifra", "%P/ok/ArqIng.dad", "%P/saida.txt"}, 0, "%P/saida.txt"},
        TCasoSaida{"Valida", {"valida", "%P/ok"}, 0}, TCasoSaida{"Lista", {"lista", "%P/ok"}, 0},
        TCasoSaida{"Ficha", {"ficha", "%P/ok", "--indice", "0"}, 0},
        TCasoSaida{"Imagem", {"imagem", "%P/ok", "--indice", "0", "%P/saida.bmp"}, 0, "%P/saida.bmp"},
        TCasoSaida{"Gera", {"gera", "5", "%P/saida"}, 0, "%P/saida/ArqIng.dad"},
        TCasoSaida{"ImportaIfct",
                   {"importa-ifct", ZAVO_FONTE_DIR "/data/compositions.csv", "%P/saida"},
                   0,
                   "%P/saida/ArqIng.dad"},

        // 1: the input's data has problems, each with its line
        TCasoSaida{"CifraByteZero", {"cifra", "%P/zero.txt", "%P/saida.dad"}, 1, "zavo-dados: %P/zero.txt:2: "},
        TCasoSaida{"DecifraByteZero", {"decifra", "%P/zero.dad", "%P/saida.txt"}, 1, "zavo-dados: %P/zero.dad:2: "},
        TCasoSaida{"DecifraByteZeroNaSaida", {"decifra", "%P/zero.dad"}, 1, "zavo-dados: %P/zero.dad:2: "},
        TCasoSaida{"ValidaProblemas", {"valida", "%P/ruim"}, 1, "ArqIng.dad:"},
        TCasoSaida{"ImportaIfctColunasQueFaltam",
                   {"importa-ifct", "%P/ruim.csv", "%P/saida"},
                   1,
                   "zavo-dados: %P/ruim.csv:1: falta a coluna "},

        // 2: usage errors
        TCasoSaida{"SemComando", {}, 2},
        TCasoSaida{"ComandoDesconhecido", {"cifrar", "%P/plano.txt", "%P/saida.dad"}, 2},
        TCasoSaida{"CifraSemDestino", {"cifra", "%P/plano.txt"}, 2},
        TCasoSaida{"FichaIndiceInvalido", {"ficha", "%P/ok", "--indice", "um"}, 2},
        TCasoSaida{"FichaIndiceForaDaTabela", {"ficha", "%P/ok", "--indice", "4"}, 2},
        TCasoSaida{"FichaNomeQueNaoHa", {"ficha", "%P/ok", "--nome", "Caju"}, 2},
        TCasoSaida{"ListaGrupoQueNaoHa", {"lista", "%P/ok", "--grupo", "Q"}, 2},
        TCasoSaida{"ImagemFormatoDesconhecido", {"imagem", "%P/ok", "--indice", "0", "%P/saida.gif"}, 2},
        TCasoSaida{"GeraTamanhoInvalido", {"gera", "muitos", "%P/saida"}, 2},

        // 2: files that cannot be read
        TCasoSaida{"CifraSemPlano", {"cifra", "%P/nao-ha.txt", "%P/saida.dad"}, 2},
        TCasoSaida{"DecifraSemCifrado", {"decifra", "%P/nao-ha.dad"}, 2},
        TCasoSaida{"ValidaSemPasta", {"valida", "%P/nao-ha"}, 2}, TCasoSaida{"ValidaSemTabela", {"valida", "%P"}, 2},
        TCasoSaida{"ListaSemPasta", {"lista", "%P/nao-ha"}, 2},
        TCasoSaida{"FichaSemPasta", {"ficha", "%P/nao-ha", "--indice", "0"}, 2},
        TCasoSaida{"ImportaIfctSemCsv", {"importa-ifct", "%P/nao-ha.csv", "%P/saida"}, 2},

        // 2: files that cannot be written
        TCasoSaida{"CifraSobArquivo", {"cifra", "%P/plano.txt", "%P/arquivo/saida.dad"}, 2},
        TCasoSaida{"DecifraSobArquivo", {"decifra", "%P/ok/ArqIng.dad", "%P/arquivo/saida.txt"}, 2},
        TCasoSaida{"ImagemSobArquivo", {"imagem", "%P/ok", "--indice", "0", "%P/arquivo/saida.bmp"}, 2},
        TCasoSaida{"GeraSobArquivo", {"gera", "5", "%P/arquivo/saida"}, 2},
        TCasoSaida{
            "ImportaIfctSobArquivo", {"importa-ifct", ZAVO_FONTE_DIR "/data/compositions.csv", "%P/arquivo/saida"}, 2}),
    [](const auto& info) { return std::string(info.param.Nome); });

}  // namespace
