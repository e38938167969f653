/*
 * Builds reproducible synthetic food tables from fixed CP1252 word lists and one std::mt19937
 * seeded from n. GeraLinhas makes each name from a head word, up to two qualifiers and an
 * index-derived tail, randomises the ASCII case, appends 19 value fields ending in a group code,
 * then shuffles the lines. GeraGrupos gives the code|name lines for the same codes, GeraPasta
 * hands both to GravaTabelas, and ComandoGera parses N. Every value depends on the exact sequence
 * of g() calls, so reordering or adding a draw changes every generated table.
 */
#include "Gera.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <filesystem>
#include <random>

#include "Comandos.h"
#include "Comum.h"
#include "CriUnit.h"

namespace zavo {

namespace {

// Words in CP1252: food names are built from a head word, qualifiers and a unique tail.
const char* const kCabecas[] = {"Arroz",
                                "FEIJ\xC3O",
                                "Farinha",
                                "P\xC3O",
                                "Macarr\xE3o",
                                "Batata",
                                "Mandioca",
                                "Milho",
                                "A\xC7\xDA"
                                "CAR",
                                "Caf\xE9",
                                "Leite",
                                "Queijo",
                                "Iogurte",
                                "Manteiga",
                                "Carne",
                                "Frango",
                                "Peixe",
                                "Camar\xE3o",
                                "Ovo",
                                "Ma\xE7\xE3",
                                "Banana",
                                "Laranja",
                                "Lim\xE3o",
                                "Ab\xF3"
                                "bora",
                                "Cebola",
                                "Tomate",
                                "Piment\xE3o",
                                "Couve-flor",
                                "Br\xF3"
                                "colis",
                                "Alface",
                                "Agri\xE3o",
                                "Coco",
                                "Castanha-do-par\xE1",
                                "Amendoim",
                                "Gr\xE3o-de-bico",
                                "Lentilha",
                                "Soja",
                                "Aveia",
                                "Cevada",
                                "Centeio",
                                "Doce",
                                "Geleia",
                                "Biscoito",
                                "Bolo",
                                "Sorvete",
                                "Chocolate",
                                "\xD3leo",
                                "Azeite",
                                "Palmito",
                                "Quiabo",
                                "Jil\xF3",
                                "Chuchu",
                                "Inhame",
                                "Car\xE1",
                                "Pequi",
                                "A\xE7"
                                "a\xED",
                                "Cupua\xE7u",
                                "Goiaba",
                                "Maracuj\xE1",
                                "Caju"};
// Adjacent literals such as "mo\xED" "do" join into one word. The split keeps a hex escape from
// taking the following letters as more hex digits, so counting entries means counting joined
// words.
const char* const kQualificadores[] = {"cru",
                                       "cozido",
                                       "assado",
                                       "frito",
                                       "grelhado",
                                       "integral",
                                       "refinado",
                                       "desidratado",
                                       "em conserva",
                                       "com sal",
                                       "sem sal",
                                       "light",
                                       "diet",
                                       "org\xE2nico",
                                       "caseiro",
                                       "industrializado",
                                       "polido",
                                       "parboilizado",
                                       "ralado",
                                       "mo\xED"
                                       "do",
                                       "em p\xF3",
                                       "fresco",
                                       "congelado",
                                       "defumado",
                                       "salgado",
                                       "ado\xE7"
                                       "ado",
                                       "tostado",
                                       "tipo 1",
                                       "tipo 2",
                                       "branco",
                                       "preto",
                                       "vermelho",
                                       "amarelo",
                                       "verde",
                                       "maduro",
                                       "p\xE9"
                                       "-de-moleque"};
const char* const kGrupos[] = {"CEREAIS E DERIVADOS",
                               "VERDURAS, HORTALI\xC7"
                               "AS E DERIVADOS",
                               "FRUTAS E DERIVADOS",
                               "GORDURAS E \xD3LEOS",
                               "PESCADOS E FRUTOS DO MAR",
                               "CARNES E DERIVADOS",
                               "LEITE E DERIVADOS",
                               "BEBIDAS",
                               "OVOS E DERIVADOS",
                               "PRODUTOS A\xC7UCARADOS",
                               "MISCEL\xC2NEAS",
                               "ALIMENTOS INDUSTRIALIZADOS",
                               "ALIMENTOS PREPARADOS",
                               "LEGUMINOSAS E DERIVADOS",
                               "NOZES E SEMENTES",
                               "TUB\xC9RCULOS E RA\xCDZES",
                               "ESPECIARIAS",
                               "CONDIMENTOS",
                               "MASSAS",
                               "P\xC3"
                               "ES E BOLOS"};
// Must equal the number of kGrupos entries: GeraGrupos reads kGrupos[k] for every k below it, and
// GeraLinhas draws group codes from the same range.
constexpr int kNumGrupos = 20;

// A tail that only index i gives: syllables of a base-20 numeral, never blank or hyphen, so
// two names differ in letters (not only in case or accents) wherever their indexes differ.
std::string Cauda(int i) {
    // Writes i's base-20 digits, least significant first, one syllable per digit: 0 gives "ba", 19
    // "fu", 20 "babe" and 21 "bebe". The do-while always emits at least one syllable, and the last
    // one stands for a nonzero digit unless i is 0, so each index has its own spelling.
    static const char* const silabas[] = {"ba", "be", "bi", "bo", "bu", "ca", "ce", "ci", "co", "cu",
                                          "da", "de", "di", "do", "du", "fa", "fe", "fi", "fo", "fu"};
    std::string s;
    do {
        s += silabas[i % 20];
        i /= 20;
    } while (i > 0);
    return s;
}

std::string CodigoGrupo(int k) {
    // Two-digit codes numbered from 1: k = 0 gives "01", 8 gives "09", 9 gives "10" and 19 gives
    // "20".
    std::string codigo = k < 9 ? "0" : "";
    codigo += std::to_string(k + 1);
    return codigo;
}

std::string Valor(std::mt19937& g, int maximo) {
    // The count of decimals (0 to 2) is drawn before the value, always in this order, because the
    // sequence of draws fixes the table.
    const int decimais = static_cast<int>(g() % 3);
    // A whole number of hundredths from 0 to maximo*100 inclusive: with maximo 100 the top is
    // 10000, that is 100,00.
    const long long centesimos = static_cast<long long>(g() % (static_cast<unsigned>(maximo) * 100u + 1));
    std::string s = std::to_string(centesimos / 100);
    // Decimals are cut, not rounded: 1234 hundredths gives "12", "12,3" or "12,34" for 0, 1 or 2
    // decimals, and 5 hundredths gives "0,0" or "0,05".
    if (decimais > 0) {
        char casas[3];
        casas[0] = static_cast<char>('0' + (centesimos / 10) % 10);
        casas[1] = static_cast<char>('0' + centesimos % 10);
        s += ',';
        s.append(casas, static_cast<std::size_t>(decimais));
    }
    return s;
}

char Caixa(std::mt19937& g, char c) {
    // Only ASCII letters change case here; accented bytes keep theirs.
    if (c >= 'a' && c <= 'z' && g() % 3 == 0) return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z' && g() % 3 == 0) return static_cast<char>(c - 'A' + 'a');
    return c;
}

}  // namespace

std::vector<std::string> GeraGrupos() {
    std::vector<std::string> grupos;
    for (int k = 0; k < kNumGrupos; ++k) {
        std::string linha = CodigoGrupo(k);
        linha += '|';
        linha += kGrupos[k];
        grupos.push_back(std::move(linha));
    }
    return grupos;
}

std::vector<std::string> GeraLinhas(int n) {
    // The seed depends on n, so one n always gives the same table, while tables for different n
    // come from different draws.
    std::mt19937 g(20261215u + static_cast<unsigned>(n));
    constexpr int nc = sizeof(kCabecas) / sizeof(kCabecas[0]);
    constexpr int nq = sizeof(kQualificadores) / sizeof(kQualificadores[0]);
    std::vector<std::string> linhas;
    linhas.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::string nome = kCabecas[g() % nc];
        // Zero to two qualifiers, each joined by ", " one time in four and by a blank otherwise;
        // the same qualifier may be drawn twice.
        const int q = static_cast<int>(g() % 3);
        for (int k = 0; k < q; ++k) {
            nome += g() % 4 == 0 ? ", " : " ";
            nome += kQualificadores[g() % nq];
        }
        nome += ' ';
        nome += Cauda(i);
        for (char& c : nome) c = Caixa(g, c);

        std::string l = nome;
        auto campo = [&l](const std::string& texto) {
            l += '|';
            l += texto;
        };
        // The name is field 1, so the fields appended here are 2 to 20: energy, six values up to
        // 100, eight up to 1000, then fields 17 to 20, making twenty fields per line.
        campo(Valor(g, 900));  // energy
        for (int f = 3; f <= 8; ++f) campo(Valor(g, 100));
        for (int f = 9; f <= 16; ++f) campo(Valor(g, 1000));
        campo(g() % 5 == 0 ? std::string("n.d.") : Valor(g, 60));  // non-edible part
        campo(std::to_string(g() % 40 + 1));
        // One line in four has an empty field 19; the others get a name built from a tail below
        // 5000.
        campo(g() % 4 == 0 ? std::string() : "Species " + Cauda(static_cast<int>(g() % 5000)));
        // Field 20 is a code from CodigoGrupo over the same range that GeraGrupos covers, so every
        // line's group exists in the group file.
        campo(CodigoGrupo(static_cast<int>(g() % kNumGrupos)));
        linhas.push_back(std::move(l));
    }
    // Written in no particular order, so that loading has real sorting to do.
    std::shuffle(linhas.begin(), linhas.end(), g);
    return linhas;
}

void GeraPasta(int n, const std::string& pasta) {
    // A negative count is refused before anything is built or written.
    if (n < 0) throw EFerramenta("o número de alimentos não pode ser negativo");
    std::string grupos;
    // Each group line ends in CRLF, while the food lines go through CifLinhas before GravaTabelas
    // writes both.
    for (const auto& l : GeraGrupos()) grupos += l + "\r\n";
    GravaTabelas(pasta, CifLinhas(GeraLinhas(n)), grupos);
}

int ComandoGera(const TArgumentos& args, std::ostream& saida) {
    const std::string& texto = args.Arquivos[0];
    int n = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    // The whole argument must be a number: from_chars rejects a leading "+", an empty string or an
    // overflow, the fim check rejects trailing text such as "12x", and "-3" parses but fails n <
    // 0.
    if (erro != std::errc() || fim != texto.data() + texto.size() || n < 0 || n > 50000000)
        throw EUso("N deve ser um número inteiro de 0 a 50000000: " + texto);
    GeraPasta(n, args.Arquivos[1]);
    saida << n << " alimentos gravados em " << args.Arquivos[1] << "\n";
    return kSaidaFeito;
}

}  // namespace zavo
