/*
 * Folds accents and prepares food names for keyword matching, splits keyword text into words,
 * finds a group by its code or its name, and builds the filtered food list. A name is prepared by
 * one table lookup per byte (accents folded, a–z upper-cased, blanks made hyphens), and it passes
 * when every word occurs in it as a substring. MontaLisFil tests each line's group code and
 * keywords on two halves of the list at once, each half filling its own index vector, then joins
 * them and fills LisFil from them.
 */
#include "FilUnit.h"

#include "base/Memoria.h"

#include <algorithm>
#include <array>
#include <vector>

#include "CampoPal.h"
#include "EstDadUnit.h"
#include "Registro.h"
#include "StrUnit.h"
#include "base/Paralelo.h"

namespace zavo {

namespace {

// The 32 accented letters of Portuguese and their base letters; every other byte maps to itself.
constexpr std::array<unsigned char, 256> TabelaTirAce() {
    // The table starts as the identity; then 16 upper-case codes and their lower-case partners,
    // each 0x20 higher, are overwritten. Being constexpr, it is built at compile time.
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int c : {0xC0, 0xC1, 0xC2, 0xC3}) t[c] = 'A';
    t[0xC7] = 'C';
    for (int c : {0xC8, 0xC9, 0xCA}) t[c] = 'E';
    for (int c : {0xCC, 0xCD}) t[c] = 'I';
    for (int c : {0xD2, 0xD3, 0xD4, 0xD5}) t[c] = 'O';
    for (int c : {0xD9, 0xDA}) t[c] = 'U';
    for (int c : {0xE0, 0xE1, 0xE2, 0xE3}) t[c] = 'a';
    t[0xE7] = 'c';
    for (int c : {0xE8, 0xE9, 0xEA}) t[c] = 'e';
    for (int c : {0xEC, 0xED}) t[c] = 'i';
    for (int c : {0xF2, 0xF3, 0xF4, 0xF5}) t[c] = 'o';
    for (int c : {0xF9, 0xFA}) t[c] = 'u';
    return t;
}
constexpr std::array<unsigned char, 256> kTirAce = TabelaTirAce();

// Folding, upper-casing a-z and blanks to hyphens in one table, so a name is prepared in a
// single pass.
constexpr std::array<unsigned char, 256> TabelaPrepara() {
    // Folding comes before upper-casing, so an accented lower-case letter folds to its base letter
    // and is then upper-cased within the same entry; only the blank byte becomes a hyphen, not the
    // tab.
    std::array<unsigned char, 256> t = TabelaTirAce();
    for (auto& c : t) {
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        if (c == ' ') c = '-';
    }
    return t;
}
constexpr std::array<unsigned char, 256> kPrepara = TabelaPrepara();

// Prepares into the nome.size() bytes at destino.
void PreparaPara(std::string_view nome, char* destino) {
    // destino must already hold nome.size() bytes; nothing is appended or checked.
    for (std::size_t i = 0; i < nome.size(); ++i)
        destino[i] = static_cast<char>(kPrepara[static_cast<unsigned char>(nome[i])]);
}

// Prepares into buf, whose capacity is reused from name to name.
std::string_view PreparaEm(std::string_view nome, std::string& buf) {
    // resize keeps buf's capacity, so a reused buffer allocates only for a longer name; the
    // returned view is valid until buf changes.
    buf.resize(nome.size());
    PreparaPara(nome, buf.data());
    return buf;
}

// Words are searched anywhere in the prepared name, inside words too; a word holding a lower-case
// a–z never matches, since a prepared name has none.
bool ContemTodas(std::string_view preparado, const std::vector<std::string>& palavras) {
    for (const std::string& p : palavras) {
        // An empty word matches nothing, so a list that holds one lets no name pass.
        if (p.empty() || preparado.find(p) == std::string_view::npos) return false;
    }
    return true;
}

bool ConPalEm(std::string_view nome, const std::vector<std::string>& palavras, std::string& buf) {
    // An empty word list passes every name without preparing it.
    if (palavras.empty()) return true;
    return ContemTodas(PreparaEm(nome, buf), palavras);
}

std::string_view SemFinalBranco(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string TirAce(std::string texto) {
    for (char& c : texto) c = static_cast<char>(kTirAce[static_cast<unsigned char>(c)]);
    return texto;
}

// Only trailing blanks are trimmed, and words split at each single blank, so a leading blank or
// two blanks in a row give an empty word, which lets no name pass: "ARROZ  DOCE" gives "ARROZ", ""
// and "DOCE".
std::vector<std::string> SepPal(bool filPal, const std::string& texto) {
    std::vector<std::string> palavras;
    if (!filPal) return palavras;
    std::string_view resto = SemFinalBranco(texto);
    while (!resto.empty()) {
        std::size_t branco = resto.find(' ');
        if (branco == std::string_view::npos) {
            palavras.emplace_back(resto);
            break;
        }
        palavras.emplace_back(resto.substr(0, branco));
        resto.remove_prefix(branco + 1);
    }
    return palavras;
}

std::vector<std::string> PalavrasDigitadas(std::string_view texto) {
    const std::string dobrado = TirAce(MaiusculasDigitadas(texto));
    std::vector<std::string> palavras;
    std::size_t i = 0;
    // Runs of blanks and tabs split the words, so leading, trailing or repeated separators give no
    // empty word.
    while (i < dobrado.size()) {
        const std::size_t ini = dobrado.find_first_not_of(" \t", i);
        if (ini == std::string::npos) break;
        const std::size_t fim = std::min(dobrado.find_first_of(" \t", ini), dobrado.size());
        palavras.push_back(dobrado.substr(ini, fim - ini));
        i = fim;
    }
    return palavras;
}

std::string PreparaNome(std::string_view nome) {
    std::string buf;
    PreparaEm(nome, buf);
    return buf;
}

// destino keeps what it holds, and the prepared bytes go after it.
void AcrescentaPreparado(std::string& destino, std::string_view nome) {
    const std::size_t antes = destino.size();
    destino.resize(antes + nome.size());
    PreparaPara(nome, destino.data() + antes);
}

bool ConPal(std::string_view nome, const std::vector<std::string>& palavras) {
    // thread_local: each thread keeps one buffer across calls, so filtering threads neither share
    // it nor reallocate for every name.
    thread_local std::string buf;
    return ConPalEm(nome, palavras, buf);
}

int AchaGrupo(const TLisLin& LisGru, const TLisLin& ChaGru, std::string_view codigoOuNome,
              std::vector<std::string>* mesmoNome) {
    // Codes are matched first, exactly as stored, so a code equal to another group's name wins
    // over that name.
    for (int i = 0; i < ChaGru.Count(); ++i)
        if (ChaGru[i] == codigoOuNome) return i;
    const std::string_view aparado = SemBrancosNasPontas(codigoOuNome);
    // A blank or empty argument that matches no code finds nothing.
    if (aparado.empty()) return -1;
    const std::string procurado = PreparaNome(aparado);
    int achado = -1;
    std::vector<std::string> codigos;
    // Only positions present in both lists are scanned. achado goes from -1 to the first match,
    // and to -2 at any later one: names "Frutas" at 3 and " FRUTAS " at 7 give -2 and both codes.
    for (int i = 0; i < LisGru.Count() && i < ChaGru.Count(); ++i) {
        if (PreparaNome(SemBrancosNasPontas(CamReg(LisGru, i, kGrupoNome))) != procurado) continue;
        codigos.emplace_back(ChaGru[i]);
        achado = achado < 0 ? i : -2;
    }
    // mesmoNome is written only when the result is -2.
    if (achado == -2 && mesmoNome) *mesmoNome = std::move(codigos);
    return achado;
}

std::string TituloLista(const TFiltro& filtro) {
    std::string titulo = "USE DUPLO CLICK PARA SELECIONAR O ALIMENTO";
    if (filtro.IndGru >= 0) {
        titulo += " - GRUPO : ";
        titulo += SemFinalBranco(filtro.NomGru);
    }
    if (filtro.FilPal) {
        titulo += " - PALAVRAS : ";
        titulo += filtro.TextoPal;
    }
    return titulo;
}

bool FazPassagem(const TFiltro& filtro) {
    // A keyword filter that is on but holds no words runs no pass.
    return filtro.IndGru >= 0 || (filtro.FilPal && !filtro.LisPal.empty());
}

void MontaLisFil(const TLisLin& LisIng, const TFiltro& filtro, TLisLin& LisFil, Progresso* progresso) {
    // The in-order paths need LisIng sorted and both lists on the very same Col() object, compared
    // by address.
    const bool emOrdem = LisIng.Sorted() && &LisIng.Col() == &LisFil.Col();
    if (emOrdem && !FazPassagem(filtro)) {
        // Every food, in the list's order: the copy shares the list's views.
        LisFil = LisIng;
        return;
    }
    LisFil.Clear();
    LisFil.SetSorted(false);
    const int n = LisIng.Count();
    const auto& linhas = LisIng.Linhas();
    std::vector<std::string_view> escolhidas;
    // With no pass and a different order, every line is taken and added one by one below.
    if (!FazPassagem(filtro)) {
        ReservaGrande(escolhidas, linhas.size());
        escolhidas.assign(linhas.begin(), linhas.end());
    } else {
        const bool porGrupo = filtro.IndGru >= 0;
        const bool porPalavra = filtro.FilPal;
        if (progresso) {
            progresso->Maximo(n);
            progresso->Posicao(0);
            progresso->Mostra();
        }
        // Each half of the foods is tested on its own thread; the passing lines are then
        // appended in the list's order.
        TDaLinha<std::vector<int>> passaram[2];
        try {
            // Each half writes only its own vector and uses its own buffer, so the threads write
            // nothing in common; only the half running here (aqui) moves the progress bar.
            EmDuasMetades(static_cast<std::size_t>(n), [&](std::size_t ini, std::size_t fim, bool aqui) {
                std::string buf;
                std::vector<int>& saida = passaram[aqui ? 0 : 1].valor;
                for (std::size_t k = ini; k < fim; ++k) {
                    if (aqui && progresso)
                        ProgressoDaMetade(k, fim, static_cast<std::size_t>(n),
                                          [&](std::size_t item) { progresso->Posicao(static_cast<int>(item)); });
                    // Sorted lines lie scattered in memory: ask for a later one early.
                    if (k + 16 < fim) __builtin_prefetch(linhas[k + 16].data());
                    const std::string_view linha = linhas[k];
                    // The group code is compared byte for byte and tested first, so a line of
                    // another group never has its name prepared.
                    if (porGrupo && CamTex(kCampoGrupo, linha) != filtro.CodGru) continue;
                    if (porPalavra && !ConPalEm(CamTex(kCampoNome, linha), filtro.LisPal, buf)) continue;
                    saida.push_back(static_cast<int>(k));
                }
            });
        } catch (...) {
            // The progress display is closed before the exception goes on, so it is not left open.
            if (progresso) progresso->Fecha();
            throw;
        }
        // Half 0's indices are appended before half 1's.
        escolhidas.reserve(passaram[0].valor.size() + passaram[1].valor.size());
        for (const auto& parte : passaram)
            for (int k : parte.valor) escolhidas.push_back(linhas[static_cast<std::size_t>(k)]);
        if (progresso) progresso->Fecha();
    }
    // Taken in order from a sorted list: already in the list's order, views into its lines.
    if (emOrdem) {
        LisFil.AtribuiEmOrdem(LisIng, std::move(escolhidas));
        return;
    }
    // The lines are added one by one, then the list is marked sorted.
    for (const std::string_view v : escolhidas) LisFil.AddDe(LisIng, v);
    LisFil.SetSorted(true);
}

}  // namespace zavo
