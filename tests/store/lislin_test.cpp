/*
 * Tests TLisLin, a list of lines ordered by a Colacao comparison that ignores case but counts
 * accents. The tests cover loading bytes or a file with CR, LF and CR LF breaks, where a zero byte
 * ends the text, checked against a plain byte-by-byte reader over block edges and over big texts
 * split in halves. They also cover refusing files that cannot be opened or are held for writing,
 * and sorted adding, finding and indexing. The last group covers storage shared between lists,
 * where views added from one list outlive it, and copies and moves where only the list changed
 * sees the change.
 */
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Apoio.h"
#include "Erros.h"
#include "LisLin.h"
#include "base/SisArq.h"

namespace zavo {
namespace {

using teste::PastaTemp;

// One comparison built from an empty string, kept for the whole run and shared by every list in
// these tests.
const Colacao& Raiz() {
    static const Colacao c("");
    return c;
}

std::vector<std::string> Conteudo(const TLisLin& l) {
    std::vector<std::string> r;
    // Copies each line out through operator[], so contents compare as plain strings.
    for (int i = 0; i < l.Count(); ++i) r.emplace_back(l[i]);
    return r;
}

TLisLin Lista(const std::vector<std::string>& linhas, bool ordenada) {
    TLisLin l(Raiz());
    // Sorting is set before adding, so a sorted list built here already drops equal lines.
    l.SetSorted(ordenada);
    for (const auto& s : linhas) l.Add(s);
    return l;
}

// --- Line reading ---------------------------------------------------------------------------

struct CasoLeitura {
    const char* nome;
    std::string bytes;
    std::vector<std::string> linhas;
};

class Leitura : public ::testing::TestWithParam<CasoLeitura> {};

TEST_P(Leitura, FromBytes) {
    TLisLin l(Raiz());
    // The load must replace this earlier line rather than append after it.
    l.Add("old line");
    l.LoadFromBytes(GetParam().bytes);
    EXPECT_EQ(Conteudo(l), GetParam().linhas);
}

TEST_P(Leitura, FromFile) {
    PastaTemp d;
    teste::Grava(d / "t.dad", GetParam().bytes);
    TLisLin l(Raiz());
    l.LoadFromFile(d / "t.dad");
    EXPECT_EQ(Conteudo(l), GetParam().linhas);
}

using namespace std::string_literals;

// LF CR and CR CR LF are two breaks each. A final break adds no empty line, but a final LF CR
// leaves one. A zero byte ends the text where it stands, so "y\0z" keeps only "y". Bytes above
// 0x7F are kept as they are.
INSTANTIATE_TEST_SUITE_P(
    Quebras, Leitura,
    ::testing::Values(CasoLeitura{"CrLf", "a\r\nb", {"a", "b"}}, CasoLeitura{"Cr", "a\rb", {"a", "b"}},
                      CasoLeitura{"Lf", "a\nb", {"a", "b"}}, CasoLeitura{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                      CasoLeitura{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
                      CasoLeitura{"Mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                      CasoLeitura{"FinalCrLf", "a\r\nb\r\n", {"a", "b"}}, CasoLeitura{"FinalCr", "a\r", {"a"}},
                      CasoLeitura{"FinalLf", "a\n", {"a"}}, CasoLeitura{"FinalLfCr", "a\n\r", {"a", ""}},
                      CasoLeitura{"EmptyLines", "\na\n\n\nb\n", {"", "a", "", "", "b"}},
                      CasoLeitura{"OnlyBreak", "\r\n", {""}}, CasoLeitura{"Empty", "", {}},
                      CasoLeitura{"ZeroCutsLine", "x\ny\0z\nw"s, {"x", "y"}},
                      CasoLeitura{"ZeroAfterBreak", "x\r\n\0y"s, {"x"}}, CasoLeitura{"ZeroFirst", "\0abc"s, {}},
                      CasoLeitura{"HighBytes", "Feij\xE3o|\x80\r\n\xFF", {"Feij\xE3o|\x80", "\xFF"}}),
    teste::PeloNome());

// The breaks as a plain byte-by-byte reading finds them.
std::vector<std::string> LeituraSimples(std::string bytes) {
    // Cuts at the first zero byte; with none, find gives npos and the whole text stays.
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> r;
    std::string linha;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            linha += c;
            continue;
        }
        r.push_back(linha);
        linha.clear();
        // A CR followed by LF is one break.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    // Text after the last break is a line only when non-empty, so a final break adds no empty
    // line.
    if (!linha.empty()) r.push_back(linha);
    return r;
}

// Breaks fall anywhere against the 64-byte blocks the reader scans: before, on and after each
// block's edge, a CR LF split across two blocks, a zero byte in the middle of a block.
TEST(LisLin, BreaksAnywhereInTheBlocksReadAsAPlainReadingDoes) {
    // A fixed seed repeats the same 3000 texts on every run. Each is 0 to 299 bytes, and every
    // fifth non-empty one gets a zero byte at a random spot.
    std::mt19937 gerador(7);
    const char alfabeto[] = {'a', 'b', '\r', '\n', '|', '\xE3'};
    for (int vez = 0; vez < 3000; ++vez) {
        const std::size_t tamanho = gerador() % 300;
        std::string bytes(tamanho, 'a');
        for (char& c : bytes) c = alfabeto[gerador() % sizeof alfabeto];
        if (vez % 5 == 0 && tamanho > 0) bytes[gerador() % tamanho] = '\0';
        TLisLin l(Raiz());
        l.LoadFromBytes(bytes);
        ASSERT_EQ(Conteudo(l), LeituraSimples(bytes)) << "case " << vez;
    }
}

// A big text is split in two halves of whole lines: where its middle falls on a CR LF, on a
// lone break, inside a line, or past its last break; a zero byte in either half.
TEST(LisLin, BigTextsSplitInTwoHalvesReadAsAPlainReadingDoes) {
    const std::size_t metade = std::size_t{3} << 19;  // past the size split on one thread
    // Builds a run of 'a', then the middle piece, then a run of 'b', placing the middle piece at a
    // chosen offset.
    auto texto = [&](std::size_t antes, const std::string& meio, std::size_t depois) {
        return std::string(antes, 'a') + meio + std::string(depois, 'b');
    };
    std::mt19937 gerador(3);
    // Roughly one byte in 40 is CR and one in 40 is LF; the rest are letters 'c' to 'v'.
    std::string aleatorio(2 * metade, 'x');
    for (char& c : aleatorio) {
        const auto r = gerador() % 40;
        c = r == 0 ? '\r' : r == 1 ? '\n' : static_cast<char>('c' + r % 20);
    }
    const std::vector<std::string> textos = {
        texto(metade - 1, "\r\n", metade),
        texto(metade, "\r\n", metade),
        texto(metade - 1, "\r\r\n\n", metade),
        texto(metade + 7, "\n", metade),
        texto(metade - 10, "\r\nz", metade + 20),
        texto(10, "\r\n", 2 * metade),
        texto(2 * metade, "\r", 0),
        texto(metade, "\r", 0) + "\n" + std::string(metade, 'c'),
        aleatorio,
        // A zero byte ends the text: in the first half (the second is left out), in the second.
        texto(metade / 2, std::string("\r\nx\0y\r\n", 7), metade * 2),
        texto(metade * 3 / 2, std::string("\r\nx\0y\r\n", 7), metade / 2),
    };
    for (std::size_t i = 0; i < textos.size(); ++i) {
        TLisLin l(Raiz());
        l.LoadFromBytes(textos[i]);
        EXPECT_EQ(Conteudo(l), LeituraSimples(textos[i])) << "text " << i;
    }
}

TEST(LisLin, CrLfAcrossABlockEdge) {
    // With 62 x's the CR LF ends just inside the first 64-byte block. With 63 it is split across
    // the edge, with 64 it starts the next block, and with 127 it is split across the second edge.
    for (std::size_t antes : {62u, 63u, 64u, 127u}) {
        const std::string bytes = std::string(antes, 'x') + "\r\ny\r\n";
        TLisLin l(Raiz());
        l.LoadFromBytes(bytes);
        EXPECT_EQ(Conteudo(l), (std::vector<std::string>{std::string(antes, 'x'), "y"})) << antes;
    }
}

TEST(LisLin, LoadTransformsEachLineInPlaceByIndex) {
    TLisLin l(Raiz());
    l.SetSorted(true);
    // The callback gets the line's index in file order, a writable pointer and its length; here
    // "def", index 1, becomes "Xef", and the later sort keeps it after "abc".
    l.LoadFromBytes("abc\ndef", [](int i, char* d, std::size_t n) {
        if (i == 1 && n == 3) d[0] = 'X';
    });
    EXPECT_EQ(Conteudo(l), (std::vector<std::string>{"abc", "Xef"}));
}

TEST(LisLin, LoadingASortedListSortsAndDropsEqualLines) {
    TLisLin l(Raiz());
    l.SetSorted(true);
    // "ARROZ" and "arroz" compare equal, so one is dropped; which spelling stays is not fixed,
    // hence the comparison through Compara.
    l.LoadFromBytes("uva\nARROZ\nbanana\narroz\n");
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(Raiz().Compara(l[0], "arroz"), 0);
    EXPECT_EQ(l[1], "banana");
    EXPECT_EQ(l[2], "uva");
}

// --- Files that cannot be read --------------------------------------------------------------

TEST(LisLin, MissingFileOrFolderCannotBeOpened) {
    PastaTemp d;
    // A missing file, the folder itself and a path through missing folders all fail to open.
    for (const std::string& caminho : {d / "none.dad", d.Caminho(), d / "no/such/folder.dad"}) {
        TLisLin l(Raiz());
        l.Add("kept");
        try {
            l.LoadFromFile(caminho);
            ADD_FAILURE() << "no failure for " << caminho;
        } catch (const EZavo& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + caminho);
        }
        // A failed open leaves the earlier contents in place.
        EXPECT_EQ(Conteudo(l), std::vector<std::string>{"kept"});
    }
}

// A file another program holds for writing is not read.
void RecusaEmGravacao(TLisLin& l, const std::string& c) {
    try {
        l.LoadFromFile(c);
        ADD_FAILURE() << "read a file held for writing";
    } catch (const EZavo& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + c);
    }
}

#if defined(_WIN32)
// There another program's writer is refused by the share mode, a reader's lock is not.
TEST(LisLin, FileHeldForWritingCannotBeOpenedButSharedReadingIs) {
    // AbreTrava opens the file and TravaCompartilhada takes a shared lock; assigning a fresh TArq
    // to outro gives up the previous handle before the next open.
    PastaTemp d;
    const std::string c = d / "t.dad";
    teste::Grava(c, "a\nb\n");
    sisarq::TArq outro;
    ASSERT_EQ(sisarq::AbreTrava(c, outro), 0);
    TLisLin l(Raiz());
    RecusaEmGravacao(l, c);
    outro = sisarq::TArq();
    ASSERT_EQ(sisarq::AbreLeitura(c, outro), 0);
    ASSERT_EQ(sisarq::TravaCompartilhada(outro), 0);  // another reader only
    l.LoadFromFile(c);
    EXPECT_EQ(Conteudo(l), (std::vector<std::string>{"a", "b"}));
    // Our lock and handle are gone once loaded: the other program may write again.
    outro = sisarq::TArq();
    ASSERT_EQ(sisarq::AbreTrava(c, outro), 0);
    EXPECT_EQ(sisarq::TravaExclusiva(outro), 0);
}
#else
TEST(LisLin, UnreadableFileCannotBeOpened) {
    PastaTemp d;
    const std::string c = d / "locked.dad";
    teste::Grava(c, "a\n");
    ::chmod(c.c_str(), 0);
    auto carrega = [&c] {
        TLisLin l(Raiz());
        try {
            l.LoadFromFile(c);
            return 1;
        } catch (const EZavo&) {
            return 0;
        }
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(carrega(), 0) << "read a file it may not read";
        return;
    }
    // Root reads every file: another user tries, who may enter the folder.
    ::chmod(d.Caminho().c_str(), 0755);
    // A negative result means no other user could be used.
    const int r = teste::NoutroUsuario(carrega);
    if (r < 0) GTEST_SKIP() << "cannot run as another user";
    EXPECT_EQ(r, 0) << "1: read a file it may not read; 124: another failure";
}

TEST(LisLin, FileHeldForWritingCannotBeOpenedButSharedReadingIs) {
    PastaTemp d;
    const std::string c = d / "t.dad";
    teste::Grava(c, "a\nb\n");
    const int outro = ::open(c.c_str(), O_RDWR);
    ASSERT_GE(outro, 0);

    // Another descriptor holds an exclusive lock, so the load must refuse the file.
    ASSERT_EQ(::flock(outro, LOCK_EX | LOCK_NB), 0);
    TLisLin l(Raiz());
    RecusaEmGravacao(l, c);

    // flock on the same descriptor turns the exclusive lock into a shared one, which lets the load
    // proceed.
    ASSERT_EQ(::flock(outro, LOCK_SH | LOCK_NB), 0);  // another reader only
    l.LoadFromFile(c);
    EXPECT_EQ(Conteudo(l), (std::vector<std::string>{"a", "b"}));
    // Our lock is gone once loaded: the other program may write again.
    ::flock(outro, LOCK_UN);
    // The exclusive lock can be taken again only if the load released its own lock.
    EXPECT_EQ(::flock(outro, LOCK_EX | LOCK_NB), 0);
    ::close(outro);
}
#endif

// --- Sorting, adding, searching -------------------------------------------------------------

TEST(LisLin, SwitchingSortingOnKeepsEveryLine) {
    // Unlike Add and a sorted load, switching sorting on drops no line: equal spellings both stay,
    // in some order. Switching it off again makes Add append at the end.
    TLisLin l = Lista({"uva", "ARROZ", "banana", "arroz", "\xE1gua"}, false);
    EXPECT_EQ(Conteudo(l), (std::vector<std::string>{"uva", "ARROZ", "banana", "arroz", "\xE1gua"}));
    l.SetSorted(true);
    ASSERT_EQ(l.Count(), 5);
    EXPECT_EQ(std::string(l[0]), "\xE1gua");
    EXPECT_EQ(Raiz().Compara(l[1], "arroz"), 0);
    EXPECT_EQ(Raiz().Compara(l[2], "arroz"), 0);
    EXPECT_NE(l[1], l[2]);  // both spellings stay
    EXPECT_EQ(l[3], "banana");
    EXPECT_EQ(l[4], "uva");

    l.SetSorted(false);
    l.Add("abacate");
    EXPECT_EQ(l[5], "abacate");
}

TEST(LisLin, SortingManyLines) {
    TLisLin l(Raiz());
    // 7919 shares no factor with 3000, so i*7919 % 3000 yields each of 0 to 2999 once, scrambled;
    // the numbers compare as text, so "10" sorts before "2".
    for (int i = 0; i < 3000; ++i) l.Add(std::to_string((i * 7919) % 3000));
    l.SetSorted(true);
    ASSERT_EQ(l.Count(), 3000);
    for (int i = 1; i < l.Count(); ++i) EXPECT_LE(Raiz().Compara(l[i - 1], l[i]), 0) << i;
}

// Enough lines for both threads and many buckets of first letters, with spellings that the
// comparison holds equal (case, at this strength) and repeated lines: the result is what a
// stable sort of the file's lines gives, equal lines in file order.
TEST(LisLin, LoadedLinesSortAsAStableSortOfTheFile) {
    std::mt19937 gerador(11);
    // "\xE7" "a" is split in two so the hex escape does not take the 'a' as a digit.
    const char* silabas[] = {"a",
                             "A",
                             "ba",
                             "BA",
                             "\xE1",
                             "ca",
                             "\xE7"
                             "a",
                             "de",
                             "z",
                             " ",
                             "-",
                             "1",
                             "|"};
    std::vector<std::string> linhas;
    std::string bytes;
    // 150000 lines of 1 to 12 syllables, enough to reach the threaded sort and many first-letter
    // buckets.
    for (int i = 0; i < 150000; ++i) {
        std::string linha;
        const int n = 1 + static_cast<int>(gerador() % 12);
        for (int k = 0; k < n; ++k) linha += silabas[gerador() % std::size(silabas)];
        linhas.push_back(linha);
        bytes += linha + "\r\n";
    }
    TLisLin l(Raiz());
    l.LoadFromBytes(bytes);
    l.SetSorted(true);
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const std::string& a, const std::string& b) { return Raiz().Menor(a, b); });
    ASSERT_EQ(Conteudo(l), linhas);
}

TEST(LisLin, SortedAddInsertsInOrderAndDropsEqualLines) {
    TLisLin l(Raiz());
    l.SetSorted(true);
    // A sorted Add returns the insertion index, or -1 when an equal line is already there.
    EXPECT_EQ(l.Add("feij\xE3o"), 0);
    EXPECT_EQ(l.Add("uva"), 1);     // after the last
    EXPECT_EQ(l.Add("arroz"), 0);   // before the first
    EXPECT_EQ(l.Add("caju"), 1);    // in the middle
    EXPECT_EQ(l.Add("ARROZ"), -1);  // equal ignoring case
    EXPECT_EQ(l.Add("FEIJ\xC3O"), -1);
    EXPECT_EQ(l.Add("feijao"), 2);  // accents count
    EXPECT_EQ(Conteudo(l), (std::vector<std::string>{"arroz", "caju", "feijao", "feij\xE3o", "uva"}));
}

TEST(LisLin, UnsortedAddAppends) {
    TLisLin l(Raiz());
    EXPECT_EQ(l.Add("b"), 0);
    EXPECT_EQ(l.Add("a"), 1);
    EXPECT_EQ(l.Add("B"), 2);
    EXPECT_EQ(Conteudo(l), (std::vector<std::string>{"b", "a", "B"}));
}

struct CasoBusca {
    const char* texto;
    bool achou;
    int indice;
};

class Busca : public ::testing::TestWithParam<CasoBusca> {};

TEST_P(Busca, IndexOrInsertionPoint) {
    const TLisLin l = Lista({"banana", "feij\xE3o", "uva"}, true);
    // Preset to -99 to show that Find writes the index on a hit and on a miss alike.
    int i = -99;
    EXPECT_EQ(l.Find(GetParam().texto, i), GetParam().achou);
    EXPECT_EQ(i, GetParam().indice);
}

// A match ignores case; "feijao" without the accent sorts before "feij\xE3o", so its insertion
// point is 1; the empty text would go first.
INSTANTIATE_TEST_SUITE_P(Casos, Busca,
                         ::testing::Values(CasoBusca{"BANANA", true, 0}, CasoBusca{"Feij\xC3o", true, 1},
                                           CasoBusca{"UVA", true, 2}, CasoBusca{"abacate", false, 0},
                                           CasoBusca{"caju", false, 1}, CasoBusca{"feijao", false, 1},
                                           CasoBusca{"laranja", false, 2}, CasoBusca{"zimbro", false, 3},
                                           CasoBusca{"", false, 0}),
                         [](const auto& info) { return teste::Identificador(info.param.texto); });

TEST(LisLin, FindOnAnEmptyList) {
    TLisLin l(Raiz());
    int i = -1;
    EXPECT_FALSE(l.Find("x", i));
    EXPECT_EQ(i, 0);
}

class IndiceFora : public ::testing::TestWithParam<int> {};

// Reading and Put both throw with the index in the message, for small and extreme indexes alike,
// and the list stays unchanged.
TEST_P(IndiceFora, ListIndexOutOfBounds) {
    TLisLin l = Lista({"a", "b", "c"}, false);
    const int i = GetParam();
    const std::string msg = "List index out of bounds (" + std::to_string(i) + ")";
    for (int vez = 0; vez < 2; ++vez) {
        try {
            if (vez == 0)
                (void)l[i];
            else
                l.Put(i, "x");
            ADD_FAILURE() << "no failure at " << i;
        } catch (const EZavo& e) {
            EXPECT_EQ(std::string(e.what()), msg);
        }
    }
    EXPECT_EQ(Conteudo(l), (std::vector<std::string>{"a", "b", "c"}));
}

INSTANTIATE_TEST_SUITE_P(Indices, IndiceFora, ::testing::Values(-1, 3, 4, -2147483647 - 1, 2147483647),
                         [](const auto& info) { return teste::Identificador(std::to_string(info.param)); });

TEST(LisLin, PutReplacesALine) {
    TLisLin l = Lista({"a", "b"}, false);
    std::string novo = "novo";
    l.Put(1, novo);
    novo[0] = 'X';  // the list holds its own copy
    EXPECT_EQ(l[1], "novo");
    EXPECT_EQ(l.Get(0), "a");
}

TEST(LisLin, ClearEmptiesAndKeepsSorting) {
    TLisLin l = Lista({"b", "a"}, true);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    // Clear keeps the sorted flag, so later adds still go in order.
    EXPECT_TRUE(l.Sorted());
    l.Add("z");
    l.Add("c");
    EXPECT_EQ(Conteudo(l), (std::vector<std::string>{"c", "z"}));
}

// --- Storage shared between lists -----------------------------------------------------------

TEST(LisLin, AddDeSharesTheOriginLinesAndOutlivesTheOrigin) {
    auto origem = std::make_unique<TLisLin>(Raiz());
    origem->LoadFromBytes("B|um\nA|dois\nb|tres\n");
    TLisLin chaves(Raiz());
    chaves.SetSorted(true);
    // AddDe adds a view into the origin's storage when the text lies inside it; the sorted list
    // drops "b|" as equal to "B|".
    for (std::string_view s : origem->Linhas()) chaves.AddDe(*origem, s.substr(0, 2));
    ASSERT_EQ(chaves.Count(), 2);                             // "B|" and "b|" are equal
    EXPECT_EQ(chaves[0].data(), origem->Linhas()[1].data());  // a view, not a copy

    // Clearing, reloading and destroying the origin must not disturb the views, which keep that
    // storage alive.
    origem->Clear();
    origem->LoadFromBytes("other\n");
    origem.reset();
    EXPECT_EQ(chaves[0], "A|");
    EXPECT_EQ(chaves[1], "B|");
}

TEST(LisLin, AddDeCopiesTextFromElsewhere) {
    TLisLin origem(Raiz());
    origem.Add("x");
    TLisLin l(Raiz());
    std::string fora = "fora";
    // Text outside the origin's lines is copied instead, so the later change to fora does not
    // reach the list.
    EXPECT_EQ(l.AddDe(origem, fora), 0);
    fora = "mudou";
    EXPECT_EQ(l[0], "fora");
}

TEST(LisLin, ManyAddedLinesStayIntact) {
    TLisLin origem(Raiz());
    std::vector<std::string> esperado;
    // 5000 lines of varied length plus one line of 100000 bytes.
    for (int i = 0; i < 5000; ++i) esperado.push_back("linha " + std::to_string(i) + std::string(i % 50, '.'));
    esperado.push_back(std::string(100000, 'L'));  // larger than a storage block
    for (const auto& s : esperado) origem.Add(s);
    EXPECT_EQ(Conteudo(origem), esperado);

    // Views into the added lines survive the origin.
    auto copia = std::make_unique<TLisLin>(origem);
    TLisLin vistas(Raiz());
    // The views come from a copy, which is destroyed right after the origin is cleared; the views
    // must still read the same lines.
    for (int i = 0; i < origem.Count(); ++i) vistas.AddDe(*copia, (*copia)[i]);
    origem.Clear();
    copia.reset();
    EXPECT_EQ(Conteudo(vistas), esperado);
}

TEST(LisLin, CopiesAddIndependently) {
    TLisLin a(Raiz());
    a.Add("um");
    // Copy construction here and copy assignment below each give a list whose later adds stay its
    // own.
    TLisLin b(a);
    a.Add("dois");
    b.Add("tres");
    TLisLin c(Raiz());
    c = b;
    c.Add("quatro");
    b.Add("cinco");
    EXPECT_EQ(Conteudo(a), (std::vector<std::string>{"um", "dois"}));
    EXPECT_EQ(Conteudo(b), (std::vector<std::string>{"um", "tres", "cinco"}));
    EXPECT_EQ(Conteudo(c), (std::vector<std::string>{"um", "tres", "quatro"}));
}

// Copies share the views until one of them changes: whichever changes, the other keeps its lines.
struct TMudanca {
    const char* Nome;
    void (*Muda)(TLisLin&);
};

class CopiaMuda : public ::testing::TestWithParam<TMudanca> {};

TEST_P(CopiaMuda, SoAQueMudaMuda) {
    const std::vector<std::string> antes{"c", "a", "b"};
    // Each change is tried on the copy and then on the original, and the list left alone must keep
    // its lines either way. Moving out of a list counts as a change, since the moved-from list
    // ends empty. SetSorted(true) counts as one too, since it reorders "c", "a", "b".
    for (const bool mudaACopia : {true, false}) {
        TLisLin a(Raiz());
        for (const std::string& x : antes) a.Add(x);
        TLisLin b(Raiz());
        b = a;
        TLisLin& muda = mudaACopia ? b : a;
        const TLisLin& fica = mudaACopia ? a : b;
        GetParam().Muda(muda);
        EXPECT_EQ(Conteudo(fica), antes) << mudaACopia;
        EXPECT_NE(Conteudo(muda), antes) << mudaACopia;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, CopiaMuda,
                         ::testing::Values(TMudanca{"Put", [](TLisLin& l) { l.Put(0, "z"); }},
                                           TMudanca{"Add", [](TLisLin& l) { l.Add("d"); }},
                                           TMudanca{"SetSorted", [](TLisLin& l) { l.SetSorted(true); }},
                                           TMudanca{"Clear", [](TLisLin& l) { l.Clear(); }},
                                           TMudanca{"LoadFromBytes", [](TLisLin& l) { l.LoadFromBytes("x\ny\n"); }},
                                           TMudanca{"Movida", [](TLisLin& l) { TLisLin outra(std::move(l)); }},
                                           TMudanca{"MovidaPorAtribuicao",
                                                    [](TLisLin& l) {
                                                        TLisLin outra(Raiz());
                                                        outra = std::move(l);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.Nome); });

// A list moved from is empty and can be filled again.
TEST(LisLin, MovedFromListIsEmptyAndUsable) {
    TLisLin a(Raiz());
    a.Add("um");
    TLisLin b(std::move(a));
    // A moved-from list has no lines, and Add works on it as on a new list.
    EXPECT_EQ(a.Count(), 0);  // NOLINT(bugprone-use-after-move)
    a.Add("dois");
    EXPECT_EQ(Conteudo(a), (std::vector<std::string>{"dois"}));
    EXPECT_EQ(Conteudo(b), (std::vector<std::string>{"um"}));
}

}  // namespace
}  // namespace zavo
