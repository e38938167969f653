/*
 * Tests the food filter, piece by piece. TirAce folds a table of accented bytes in single-byte
 * text to plain letters, and SepPal splits typed words. PreparaNome and ConPal match a food name
 * against those words. TituloLista and FazPassagem derive the list caption and whether a pass over
 * the foods is made. MontaLisFil builds the filtered, sorted list from the food list, and
 * AchaGrupo finds a group by code or name. In the ConPal cases, typed text goes through TirAce and
 * then SepPal before reaching ConPal, just as TFiltro::LisPal is filled from SepPal.
 */
#include "FilUnit.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Apoio.h"
#include "Colacao.h"
#include "DBUnit.h"
#include "LisLin.h"

using zavo::ConPal;
using zavo::PreparaNome;
using zavo::SepPal;
using zavo::TFiltro;
using zavo::TirAce;

namespace {

using Palavras = std::vector<std::string>;

// ---- TirAce ----

TEST(TirAce, DobraExatamenteAsTrintaEDuasLetras) {
    // These are the 32 byte values TirAce folds, each paired with its plain letter; every other
    // byte is expected to pass unchanged.
    const std::map<unsigned char, char> dobradas = {
        {0xC0, 'A'}, {0xC1, 'A'}, {0xC2, 'A'}, {0xC3, 'A'}, {0xC7, 'C'}, {0xC8, 'E'}, {0xC9, 'E'}, {0xCA, 'E'},
        {0xCC, 'I'}, {0xCD, 'I'}, {0xD2, 'O'}, {0xD3, 'O'}, {0xD4, 'O'}, {0xD5, 'O'}, {0xD9, 'U'}, {0xDA, 'U'},
        {0xE0, 'a'}, {0xE1, 'a'}, {0xE2, 'a'}, {0xE3, 'a'}, {0xE7, 'c'}, {0xE8, 'e'}, {0xE9, 'e'}, {0xEA, 'e'},
        {0xEC, 'i'}, {0xED, 'i'}, {0xF2, 'o'}, {0xF3, 'o'}, {0xF4, 'o'}, {0xF5, 'o'}, {0xF9, 'u'}, {0xFA, 'u'}};
    ASSERT_EQ(dobradas.size(), 32u);
    std::string todos;
    // One string holds all 256 byte values, 0 included, so folding is checked byte for byte and
    // the length must not change.
    for (int b = 0; b < 256; ++b) todos.push_back(static_cast<char>(b));
    std::string saida = TirAce(todos);
    ASSERT_EQ(saida.size(), 256u);
    for (int b = 0; b < 256; ++b) {
        auto it = dobradas.find(static_cast<unsigned char>(b));
        char esperado = it == dobradas.end() ? static_cast<char>(b) : it->second;
        EXPECT_EQ(saida[b], esperado) << "byte " << b;
    }
}

TEST(TirAce, PalavrasInteiras) {
    EXPECT_EQ(TirAce("A\xC7\xDA"
                     "CAR"),
              "ACUCAR");
    EXPECT_EQ(TirAce("Feij\xE3o \xE0 moda"), "Feijao a moda");
    // Letters outside the table keep their accents.
    EXPECT_EQ(TirAce("Ling\xFCi\xE7"
                     "a \xC4\xD1\xDC\xFF"),
              "Ling\xFC"
              "ica \xC4\xD1\xDC\xFF");
    EXPECT_EQ(TirAce(""), "");
}

// ---- SepPal ----

struct CasoSepPal {
    const char* nome;
    bool filPal;
    std::string texto;
    Palavras esperado;
};

void PrintTo(const CasoSepPal& c, std::ostream* os) {
    *os << c.nome;
}

class SepPalCaso : public ::testing::TestWithParam<CasoSepPal> {};

TEST_P(SepPalCaso, Palavras) {
    const CasoSepPal& c = GetParam();
    EXPECT_EQ(SepPal(c.filPal, c.texto), c.esperado);
}

// Words split at each single blank. A leading blank or two blanks in a row give an empty word,
// while trailing blanks and control characters are dropped. A tab inside a word stays, case and
// accents are kept, and with the filter off the result is empty whatever was typed.
INSTANTIATE_TEST_SUITE_P(
    Filtro, SepPalCaso,
    ::testing::Values(CasoSepPal{"desligado", false, "ARROZ FEIJAO", {}}, CasoSepPal{"vazio", true, "", {}},
                      CasoSepPal{"soBrancos", true, "    ", {}}, CasoSepPal{"uma", true, "ARROZ", {"ARROZ"}},
                      CasoSepPal{"duas", true, "ARROZ FEIJAO", {"ARROZ", "FEIJAO"}},
                      CasoSepPal{"brancoNoInicio", true, " ARROZ", {"", "ARROZ"}},
                      CasoSepPal{"brancoDuplo", true, "ARROZ  FEIJAO", {"ARROZ", "", "FEIJAO"}},
                      CasoSepPal{"brancosNoFim", true, "ARROZ   ", {"ARROZ"}},
                      CasoSepPal{"controlesNoFim", true, "ARROZ \t\r\n\x01", {"ARROZ"}},
                      CasoSepPal{"tabNaoSepara", true, "A\tB", {"A\tB"}},
                      CasoSepPal{"comoDigitadas", true, "arroz ARROZ arroz", {"arroz", "ARROZ", "arroz"}},
                      CasoSepPal{"acentosMantidos", true, "P\xC3O", {"P\xC3O"}}),
    zavo::teste::PeloNome());

// ---- PreparaNome and ConPal ----

TEST(PreparaNome, DobraMaiusculaEHifen) {
    // Preparing a name folds the table's bytes, upper-cases letters and turns each blank into its
    // own hyphen; other punctuation such as the comma is kept.
    EXPECT_EQ(PreparaNome("Feij\xE3o preto, cozido"), "FEIJAO-PRETO,-COZIDO");
    EXPECT_EQ(PreparaNome("a\xE7\xFA"
                          "car  mascavo"),
              "ACUCAR--MASCAVO");
    // Upper-casing reaches only ASCII letters, and bytes outside the fold table keep their value.
    EXPECT_EQ(PreparaNome("ling\xFCi\xE7"
                          "a \xDC\xFF\xF1"),
              "LING\xFC"
              "ICA-\xDC\xFF\xF1");
    EXPECT_EQ(PreparaNome(""), "");
}

// The filter prepares names in its own single pass; it must agree with PreparaNome byte by byte.
TEST(ConPal, PreparaComoPreparaNome) {
    // Each of the 256 bytes is placed between x and y and prepared. The result must still be three
    // bytes, one out for each one in.
    for (int b = 0; b < 256; ++b) {
        std::string nome = "x" + std::string(1, static_cast<char>(b)) + "y";
        std::string preparado = PreparaNome(nome);
        ASSERT_EQ(preparado.size(), 3u);
        // A one-byte word from 1 to 255 must match exactly when it occurs in PreparaNome's output,
        // so ConPal's own preparation agrees on every byte.
        for (int c = 1; c < 256; ++c) {
            std::string palavra(1, static_cast<char>(c));
            bool esperado = preparado.find(palavra) != std::string::npos;
            ASSERT_EQ(ConPal(nome, {palavra}), esperado) << "byte " << b << " word " << c;
        }
        // The whole prepared name, used as a word, must match the name it came from.
        EXPECT_TRUE(ConPal(nome, {preparado}));
    }
}

struct CasoConPal {
    const char* nome;
    std::string alimento;
    std::string digitado;  // as "Liga filtro" leaves it: folded, then split
    bool passa;
};

void PrintTo(const CasoConPal& c, std::ostream* os) {
    *os << c.nome;
}

class ConPalCaso : public ::testing::TestWithParam<CasoConPal> {};

TEST_P(ConPalCaso, Passa) {
    const CasoConPal& c = GetParam();
    // The food name is prepared inside ConPal, while the typed words only pass through TirAce and
    // SepPal here.
    EXPECT_EQ(ConPal(c.alimento, SepPal(true, TirAce(c.digitado))), c.passa);
}

// Because the name is upper-cased but the words are not, lower-case words never match. A hyphen in
// a word matches exactly one blank in the name, word order and repetition do not matter, and a
// word inside another word still matches. The empty word from a leading or doubled blank rejects
// the name. A byte outside the fold table stays in the prepared name, so only words that keep it,
// or stop around it, match.
INSTANTIATE_TEST_SUITE_P(
    Filtro, ConPalCaso,
    ::testing::Values(CasoConPal{"semPalavras", "Arroz", "", true}, CasoConPal{"soBrancos", "Arroz", "   ", true},
                      CasoConPal{"acentuadaContraAcentuado",
                                 "A\xE7\xFA"
                                 "car refinado",
                                 "A\xC7\xDA"
                                 "CAR",
                                 true},
                      CasoConPal{"acentuadaContraSemAcento", "Acucar refinado",
                                 "A\xC7\xDA"
                                 "CAR",
                                 true},
                      CasoConPal{"semAcentoContraAcentuado",
                                 "a\xE7\xFA"
                                 "car",
                                 "ACUCAR", true},
                      CasoConPal{"minusculasNuncaPassam", "Arroz", "arroz", false},
                      CasoConPal{"brancoNoInicio", "Arroz branco", " ARROZ", false},
                      CasoConPal{"brancoDuplo", "Arroz branco", "ARROZ  BRANCO", false},
                      CasoConPal{"brancosNoFim", "Arroz branco", "ARROZ   ", true},
                      CasoConPal{"dentroDeOutraPalavra", "Arroz integral", "ROZ", true},
                      CasoConPal{"hifenCasaBranco", "Feij\xE3o preto", "FEIJAO-PRETO", true},
                      CasoConPal{"hifenCasaHifen", "Feij\xE3o-preto", "FEIJAO-PRETO", true},
                      CasoConPal{"hifenNaoCasaDoisBrancos", "Feij\xE3o  preto", "FEIJAO-PRETO", false},
                      CasoConPal{"ordemNaoImporta", "Feij\xE3o preto cozido", "COZIDO FEIJAO", true},
                      CasoConPal{"repetidaNaoMuda", "Feij\xE3o preto", "PRETO PRETO FEIJAO", true},
                      CasoConPal{"umaFalta", "Feij\xE3o preto", "FEIJAO BRANCO", false},
                      CasoConPal{"primeiraFalta", "Feij\xE3o preto", "BRANCO FEIJAO", false},
                      CasoConPal{"uMinusculoTremaFica",
                                 "Ling\xFCi\xE7"
                                 "a",
                                 "LINGUICA", false},
                      CasoConPal{"uMinusculoTremaPartes",
                                 "Ling\xFCi\xE7"
                                 "a",
                                 "LING ICA", true},
                      CasoConPal{"uMaiusculoTremaNaoCasaMinusculo",
                                 "Ling\xFCi\xE7"
                                 "a",
                                 "LING\xDC"
                                 "ICA",
                                 false},
                      CasoConPal{"uMaiusculoTremaCasaMaiusculo",
                                 "LING\xDCI\xC7"
                                 "A",
                                 "LING\xDC"
                                 "ICA",
                                 true},
                      CasoConPal{"uMaiusculoSoPorTrema",
                                 "LING\xDCI\xC7"
                                 "A",
                                 "LINGUICA", false},
                      CasoConPal{"nomeVazio", "", "A", false}),
    zavo::teste::PeloNome());

TEST(ConPal, PalavraVaziaNuncaCasa) {
    // Any empty word makes ConPal false, even next to a matching word and even for an empty name.
    // An empty word list passes every name, the empty one included.
    EXPECT_FALSE(ConPal("ARROZ", {""}));
    EXPECT_FALSE(ConPal("ARROZ", {"ARROZ", ""}));
    EXPECT_FALSE(ConPal("", {""}));
    EXPECT_TRUE(ConPal("", {}));
}

TEST(ConPal, PalavrasNaoSaoPreparadas) {
    // The words are compared as they stand: only the name is folded and upper-cased.
    EXPECT_FALSE(ConPal("Feij\xE3o preto", {"FEIJ\xC3O"}));
    EXPECT_FALSE(ConPal("Feij\xE3o preto", {"FEIJAO PRETO"}));
    // O-P matches across the blank that preparation turned into a hyphen, while FEIJAO PRETO fails
    // because the blank inside a word is not turned into one.
    EXPECT_TRUE(ConPal("Feij\xE3o preto", {"FEIJAO", "O-P"}));
}

// ---- caption and pass ----

TFiltro Filtro(int indGru, std::string nomGru, bool filPal, std::string texto, Palavras palavras = {}) {
    TFiltro f;
    f.IndGru = indGru;
    f.NomGru = std::move(nomGru);
    // CodGru is filled only when IndGru marks a chosen group.
    f.CodGru = indGru >= 0 ? "X" : "";
    f.FilPal = filPal;
    f.TextoPal = std::move(texto);
    f.LisPal = std::move(palavras);
    return f;
}

struct CasoTitulo {
    const char* nome;
    TFiltro filtro;
    std::string titulo;
};

void PrintTo(const CasoTitulo& c, std::ostream* os) {
    *os << c.nome;
}

class TituloCaso : public ::testing::TestWithParam<CasoTitulo> {};

TEST_P(TituloCaso, Titulo) {
    EXPECT_EQ(zavo::TituloLista(GetParam().filtro), GetParam().titulo);
}

const std::string kBase = "USE DUPLO CLICK PARA SELECIONAR O ALIMENTO";

INSTANTIATE_TEST_SUITE_P(
    Filtro, TituloCaso,
    ::testing::Values(CasoTitulo{"semFiltros", Filtro(-1, "", false, ""), kBase},
                      CasoTitulo{"todosNaoAparece", Filtro(-1, "TODOS", false, "ARROZ"), kBase},
                      CasoTitulo{"grupo", Filtro(0, "Cereais", false, ""), kBase + " - GRUPO : Cereais"},
                      CasoTitulo{"grupoComBrancosNoFim",
                                 Filtro(3,
                                        "Verduras e hortali\xE7"
                                        "as   ",
                                        false, ""),
                                 kBase + " - GRUPO : Verduras e hortali\xE7"
                                         "as"},
                      CasoTitulo{"grupoComControlesNoFim", Filtro(1, " Frutas \t\x01 ", false, ""),
                                 kBase + " - GRUPO :  Frutas"},
                      CasoTitulo{"palavrasVazias", Filtro(-1, "", true, ""), kBase + " - PALAVRAS : "},
                      CasoTitulo{"palavrasComoEstao", Filtro(-1, "", true, " arroz  P\xC3O "),
                                 kBase + " - PALAVRAS :  arroz  P\xC3O "},
                      CasoTitulo{"grupoAntesDasPalavras", Filtro(2, "Carnes ", true, "BOI"),
                                 kBase + " - GRUPO : Carnes - PALAVRAS : BOI"}),
    zavo::teste::PeloNome());

// A pass is made when a group is chosen, or when the word filter is on with at least one word. The
// filter on with no words, or words with the filter off, makes none.
TEST(FazPassagem, Casos) {
    EXPECT_FALSE(zavo::FazPassagem(Filtro(-1, "", false, "")));
    EXPECT_FALSE(zavo::FazPassagem(Filtro(-1, "", false, "A", {"A"})));
    EXPECT_FALSE(zavo::FazPassagem(Filtro(-1, "", true, "")));
    EXPECT_TRUE(zavo::FazPassagem(Filtro(-1, "", true, "A", {"A"})));
    EXPECT_TRUE(zavo::FazPassagem(Filtro(0, "G", false, "")));
    EXPECT_TRUE(zavo::FazPassagem(Filtro(0, "G", true, "")));
}

// ---- MontaLisFil ----

class ProgressoGravado : public zavo::Progresso {
public:
    // Each progress call is recorded in order, so the whole sequence can be compared at once.
    std::vector<std::string> chamadas;
    void Maximo(int m) override { chamadas.push_back("Maximo " + std::to_string(m)); }
    void Mostra() override { chamadas.push_back("Mostra"); }
    void Posicao(int p) override { chamadas.push_back("Posicao " + std::to_string(p)); }
    void Fecha() override { chamadas.push_back("Fecha"); }
};

std::vector<std::string> ChamadasDeUmaPassagem(int n) {
    // One pass over n foods sets the maximum to n, resets the position to 0 and shows the window.
    // It then posts one Posicao per food from 0 to n − 1 and closes; for 8 foods that is 12 calls.
    std::vector<std::string> c = {"Maximo " + std::to_string(n), "Posicao 0", "Mostra"};
    for (int k = 0; k < n; ++k) c.push_back("Posicao " + std::to_string(k));
    c.push_back("Fecha");
    return c;
}

// A food line: name, 18 values and the group code as field 20.
std::string LinhaAlimento(const std::string& nome, const std::string& grupo) {
    return zavo::teste::Campos(nome, 19) + "|" + grupo;
}

const zavo::Colacao& Raiz() {
    static const zavo::Colacao col("");
    return col;
}

struct CasoMonta {
    const char* nome;
    int indGru;
    std::string codGru;
    bool filPal;
    std::string digitado;
    std::vector<std::string> nomes;  // expected, in order
    bool passagem;
};

void PrintTo(const CasoMonta& c, std::ostream* os) {
    *os << c.nome;
}

class MontaLisFilCaso : public ::testing::TestWithParam<CasoMonta> {
protected:
    // Deliberately not in order, so that the result's order comes from MontaLisFil.
    const std::vector<std::pair<std::string, std::string>> alimentos_ = {
        {"P\xE3o de arroz", "A1"},
        {"Feij\xE3o-carioca", "B2"},
        {"Arroz integral", "A1"},
        {"arroz doce", "C3"},
        {"Carne de boi", "a1"},
        {"A\xE7\xFA"
         "car refinado",
         "C3"},
        {"Feij\xE3o preto", "B2"},
        {"Arroz branco cozido", "A1"},
    };
};

TEST_P(MontaLisFilCaso, FiltraEOrdena) {
    const CasoMonta& c = GetParam();
    // The foods as added, and sorted as a loaded table is.
    for (const bool ordenada : {false, true}) {
        SCOPED_TRACE(ordenada ? "ordenada" : "como adicionada");
        zavo::TLisLin lisIng(Raiz());
        for (const auto& [nome, grupo] : alimentos_) lisIng.Add(LinhaAlimento(nome, grupo));
        ASSERT_EQ(lisIng.Count(), static_cast<int>(alimentos_.size()));
        lisIng.SetSorted(ordenada);

        TFiltro filtro;
        filtro.IndGru = c.indGru;
        filtro.CodGru = c.codGru;
        filtro.NomGru = "Grupo";
        filtro.FilPal = c.filPal;
        filtro.TextoPal = c.digitado;
        filtro.LisPal = SepPal(c.filPal, c.digitado);

        zavo::TLisLin lisFil(Raiz());
        // This stale line must be gone afterwards, so MontaLisFil has to replace lisFil's contents
        // rather than append to them.
        lisFil.Add("sobra de antes|1|2");
        ProgressoGravado progresso;
        zavo::MontaLisFil(lisIng, filtro, lisFil, &progresso);

        std::vector<std::string> nomes;
        for (int i = 0; i < lisFil.Count(); ++i) {
            std::string_view linha = lisFil[i];
            nomes.emplace_back(linha.substr(0, linha.find('|')));
            // Whole lines of LisIng, held as views into its storage, not copies.
            bool partilhada = false;
            // A filtered line counts as shared only if it starts at the same address as a line of
            // lisIng and has the same length.
            for (int k = 0; k < lisIng.Count(); ++k)
                if (lisIng[k].data() == linha.data() && lisIng[k].size() == linha.size()) partilhada = true;
            EXPECT_TRUE(partilhada) << linha;
        }
        EXPECT_EQ(nomes, c.nomes);
        EXPECT_TRUE(lisFil.Sorted());
        // Progress is reported only when the filter makes a pass, and then once for each of the
        // eight foods, matched or not.
        EXPECT_EQ(progresso.chamadas, c.passagem ? ChamadasDeUmaPassagem(lisIng.Count()) : std::vector<std::string>{});
        EXPECT_EQ(zavo::FazPassagem(filtro), c.passagem);
        // The food list changing later leaves the filtered list as it was.
        lisIng.Put(0, "mudou|1|2");
        for (int i = 0; i < lisFil.Count(); ++i) EXPECT_NE(lisFil[i], "mudou|1|2");
    }
}

// Expected names follow the collation's order, not the order in which they were added. Group codes
// match exactly, so a1 and A1 differ. Three blanks give no words and no pass, so every food stays.
// A leading blank gives an empty word that rejects every food.
INSTANTIATE_TEST_SUITE_P(
    Filtro, MontaLisFilCaso,
    ::testing::Values(
        CasoMonta{"semFiltro",
                  -1,
                  "",
                  false,
                  "",
                  {"A\xE7\xFA"
                   "car refinado",
                   "Arroz branco cozido", "arroz doce", "Arroz integral", "Carne de boi", "Feij\xE3o preto",
                   "Feij\xE3o-carioca", "P\xE3o de arroz"},
                  false},
        CasoMonta{"palavrasLigadasSemPalavras",
                  -1,
                  "",
                  true,
                  "   ",
                  {"A\xE7\xFA"
                   "car refinado",
                   "Arroz branco cozido", "arroz doce", "Arroz integral", "Carne de boi", "Feij\xE3o preto",
                   "Feij\xE3o-carioca", "P\xE3o de arroz"},
                  false},
        CasoMonta{"grupo", 0, "A1", false, "", {"Arroz branco cozido", "Arroz integral", "P\xE3o de arroz"}, true},
        CasoMonta{"grupoCodigoExato", 0, "a1", false, "", {"Carne de boi"}, true},
        CasoMonta{"grupoSemAlimentos", 4, "Z9", false, "", {}, true},
        CasoMonta{"grupoEPalavrasVazias", 1, "B2", true, "", {"Feij\xE3o preto", "Feij\xE3o-carioca"}, true},
        CasoMonta{"palavras",
                  -1,
                  "",
                  true,
                  "ARROZ",
                  {"Arroz branco cozido", "arroz doce", "Arroz integral", "P\xE3o de arroz"},
                  true},
        CasoMonta{"palavraComHifen", -1, "", true, "FEIJAO-", {"Feij\xE3o preto", "Feij\xE3o-carioca"}, true},
        CasoMonta{"grupoEPalavras", 2, "C3", true, "ARROZ", {"arroz doce"}, true},
        CasoMonta{"palavraVazia", -1, "", true, " ARROZ", {}, true}),
    zavo::teste::PeloNome());

// The lines that the group filter keeps, with no progress window.
std::vector<std::string> DoGrupo(const std::vector<std::string>& linhas, const std::string& codGru) {
    zavo::TLisLin lisIng(Raiz());
    for (const auto& l : linhas) lisIng.Add(l);
    TFiltro filtro;
    filtro.IndGru = 0;
    filtro.CodGru = codGru;
    zavo::TLisLin lisFil(Raiz());
    // With no progress object the group filter must still run without failing.
    zavo::MontaLisFil(lisIng, filtro, lisFil, nullptr);
    std::vector<std::string> r;
    for (int i = 0; i < lisFil.Count(); ++i) r.emplace_back(lisFil[i]);
    return r;
}

TEST(MontaLisFil, SemProgressoNaoFalha) {
    EXPECT_EQ(DoGrupo({LinhaAlimento("Arroz", "A1"), LinhaAlimento("Feij\xE3o", "B2")}, "B2"),
              std::vector<std::string>{LinhaAlimento("Feij\xE3o", "B2")});
}

TEST(MontaLisFil, LinhasIguaisFicamTodas) {
    // Lines whose names differ only in case are all kept, since the filter drops no line as a
    // duplicate.
    EXPECT_EQ(DoGrupo({LinhaAlimento("Arroz", "A1"), LinhaAlimento("ARROZ", "A1"), LinhaAlimento("arroz", "A1")}, "A1")
                  .size(),
              3u);
}

// ---- AchaGrupo ----

struct CasoGrupo {
    const char* nome;
    std::string dado;
    int indice;
    std::vector<std::string> mesmoNome;
};

void PrintTo(const CasoGrupo& c, std::ostream* os) {
    *os << c.nome;
}

class AchaGrupoCaso : public ::testing::TestWithParam<CasoGrupo> {};

// Groups sorted by code: 01 Cereais, 02 Frutas, 03 Leguminosas, 04 "Verduras e hortaliças ",
// 05 leguminosas, 06 "02" (a name that is another group's code).
TEST_P(AchaGrupoCaso, PeloCodigoOuPeloNome) {
    zavo::TLisLin LisGru, ChaGru;
    LisGru.SetSorted(true);
    for (const char* g : {"01|Cereais", "02|Frutas", "03|Leguminosas",
                          "04|Verduras e hortali\xE7"
                          "as ",
                          "05|leguminosas", "06|02"})
        LisGru.Add(g);
    // ChaGru holds each group's two-character code at the same index as its line in LisGru.
    for (int i = 0; i < LisGru.Count(); ++i) ChaGru.Add(LisGru[i].substr(0, 2));
    std::vector<std::string> mesmoNome;
    // The result is the group's index, −1 when nothing matches, or −2 when a name fits several
    // groups, whose codes then fill mesmoNome.
    EXPECT_EQ(zavo::AchaGrupo(LisGru, ChaGru, GetParam().dado, &mesmoNome), GetParam().indice);
    EXPECT_EQ(mesmoNome, GetParam().mesmoNome);
}

// A code in ChaGru wins over a name, so 02 finds Frutas rather than the group named 02. Names
// compare whole, ignoring case, accents and surrounding blanks. A name shared by two groups gives
// −2 with both codes in order. Part of a name, empty input or blank input gives −1.
INSTANTIATE_TEST_SUITE_P(
    Grupos, AchaGrupoCaso,
    ::testing::Values(CasoGrupo{"codigo", "03", 2, {}}, CasoGrupo{"codigoAntesDoNome", "02", 1, {}},
                      CasoGrupo{"nome", "Frutas", 1, {}}, CasoGrupo{"nomeSemCaixa", "fRUTAS", 1, {}},
                      CasoGrupo{"nomeSemAcentoComBrancos", "  VERDURAS E HORTALICAS ", 3, {}},
                      CasoGrupo{"nomeComAcentoDiferente",
                                "Verdur\xE1s e hortali\xE7"
                                "as",
                                3,
                                {}},
                      CasoGrupo{"nomeDeDois", "LEGUMINOSAS", -2, {"03", "05"}},
                      CasoGrupo{"desconhecido", "Carnes", -1, {}}, CasoGrupo{"parteDoNome", "Verduras", -1, {}},
                      CasoGrupo{"vazio", "", -1, {}}, CasoGrupo{"soBrancos", "   ", -1, {}}),
    zavo::teste::PeloNome());

}  // namespace
