/*
 * Enciphers and deciphers text lines byte by byte with five 256-entry substitution tables. The
 * byte at position p (from 1) of line L uses the table chosen for L+p: table 5 if that number is
 * divisible by 5, else 4, 3 or 2 by the same test, else table 1. The choice repeats every 60
 * numbers. A 120-entry array of table pointers, holding the cycle twice, therefore lets Aplica
 * index without taking a remainder per byte. Deciphering walks the same cycle over the inverse
 * tables. Whole-file encoders put CR LF after each enciphered line, either all at once or in
 * blocks passed to a writer.
 */
#include "CriUnit.h"

#include <stdexcept>

namespace zavo {

namespace {

// The format's five tables, generated once from its table file: entry i is the stored byte for
// plain byte i.
constexpr TTabCif kTabCif[5] = {
    {{
        // table 1
        0,   12,  9,   145, 161, 32,  20,  140, 133, 16,  10,  228, 224, 13,  204, 75,  97,  155, 183, 197, 81,  14,
        157, 72,  186, 87,  222, 64,  200, 26,  89,  116, 123, 149, 182, 147, 70,  102, 194, 195, 118, 245, 110, 163,
        77,  30,  99,  24,  202, 231, 22,  120, 190, 71,  43,  74,  29,  51,  169, 208, 105, 55,  247, 141, 203, 236,
        179, 34,  94,  156, 153, 170, 220, 168, 218, 41,  139, 53,  65,  131, 80,  172, 175, 57,  119, 21,  227, 36,
        209, 76,  66,  28,  150, 103, 146, 255, 7,   151, 54,  143, 15,  148, 39,  233, 68,  240, 216, 37,  86,  181,
        241, 134, 4,   6,   35,  249, 79,  18,  185, 8,   106, 192, 239, 25,  59,  88,  124, 38,  223, 164, 17,  63,
        180, 171, 246, 1,   126, 188, 60,  121, 91,  31,  152, 117, 33,  230, 115, 11,  253, 48,  3,   219, 95,  221,
        111, 137, 122, 69,  210, 50,  191, 237, 104, 98,  46,  154, 125, 135, 229, 248, 136, 107, 232, 159, 189, 252,
        82,  84,  90,  144, 225, 128, 238, 201, 85,  173, 129, 217, 243, 47,  52,  130, 205, 101, 244, 127, 254, 92,
        242, 207, 44,  177, 234, 113, 206, 165, 27,  160, 58,  162, 83,  166, 199, 212, 138, 73,  19,  174, 114, 226,
        187, 56,  211, 112, 251, 96,  235, 193, 45,  213, 215, 250, 78,  62,  178, 2,   167, 61,  184, 142, 23,  158,
        198, 49,  93,  100, 40,  176, 214, 132, 108, 109, 5,   42,  196, 67,
    }},
    {{
        // table 2
        0,   148, 15,  140, 68,  174, 59,  71,  183, 157, 10,  124, 131, 13,  108, 14,  94,  221, 225, 246, 135, 18,
        247, 209, 67,  128, 112, 97,  114, 162, 76,  4,   113, 43,  121, 61,  192, 190, 229, 116, 235, 90,  39,  107,
        54,  123, 137, 212, 101, 134, 215, 5,   197, 89,  17,  19,  254, 29,  145, 232, 32,  237, 44,  111, 231, 69,
        41,  75,  223, 164, 241, 175, 176, 172, 154, 159, 47,  100, 213, 133, 155, 74,  224, 8,   161, 52,  72,  249,
        146, 245, 142, 65,  99,  169, 184, 22,  170, 181, 30,  102, 193, 156, 168, 42,  11,  173, 253, 96,  158, 78,
        240, 239, 84,  81,  49,  106, 126, 144, 150, 151, 243, 171, 51,  217, 66,  31,  199, 219, 24,  56,  87,  117,
        125, 236, 167, 252, 147, 91,  82,  160, 179, 143, 53,  196, 152, 46,  210, 34,  220, 35,  207, 205, 233, 180,
        45,  211, 166, 88,  228, 127, 244, 20,  250, 63,  129, 3,   203, 1,   251, 218, 80,  103, 226, 55,  139, 104,
        62,  149, 57,  141, 27,  28,  186, 93,  119, 230, 153, 198, 191, 25,  182, 73,  70,  178, 26,  138, 21,  185,
        16,  38,  9,   105, 110, 64,  255, 58,  130, 216, 33,  83,  242, 204, 194, 95,  122, 36,  201, 7,   60,  118,
        165, 86,  200, 208, 85,  48,  188, 79,  206, 12,  234, 92,  98,  195, 37,  2,   177, 120, 40,  227, 115, 238,
        214, 132, 77,  202, 248, 50,  187, 136, 222, 109, 23,  163, 189, 6,
    }},
    {{
        // table 3
        0,   118, 176, 119, 33,  190, 198, 130, 72,  104, 10,  116, 20,  13,  211, 30,  111, 143, 177, 195, 194, 169,
        156, 175, 8,   93,  105, 134, 235, 181, 180, 244, 12,  91,  154, 110, 241, 78,  15,  53,  254, 165, 133, 88,
        236, 6,   228, 200, 155, 251, 98,  148, 87,  237, 159, 135, 131, 178, 253, 214, 191, 170, 188, 49,  218, 95,
        216, 26,  115, 234, 201, 137, 168, 80,  109, 152, 71,  167, 24,  51,  18,  189, 60,  42,  158, 166, 3,   44,
        174, 231, 142, 202, 122, 103, 193, 46,  208, 17,  66,  36,  173, 61,  125, 147, 151, 184, 126, 7,   185, 206,
        136, 79,  204, 222, 138, 32,  5,   90,  23,  4,   52,  9,   82,  75,  230, 39,  213, 209, 207, 243, 29,  252,
        233, 70,  232, 21,  186, 99,  114, 101, 217, 162, 219, 220, 55,  163, 246, 28,  41,  92,  63,  203, 108, 225,
        56,  255, 40,  249, 150, 129, 45,  38,  182, 224, 199, 212, 22,  74,  37,  128, 121, 149, 146, 247, 59,  89,
        242, 102, 223, 205, 58,  171, 145, 100, 2,   85,  157, 127, 96,  94,  57,  113, 153, 54,  179, 139, 76,  192,
        164, 117, 140, 84,  144, 215, 25,  172, 187, 221, 83,  161, 226, 196, 43,  65,  210, 16,  123, 240, 1,   112,
        69,  229, 120, 97,  238, 248, 160, 141, 27,  31,  50,  250, 62,  86,  34,  47,  14,  67,  197, 68,  19,  35,
        132, 81,  239, 183, 124, 107, 245, 106, 48,  77,  11,  64,  227, 73,
    }},
    {{
        // table 4
        0,   226, 25,  166, 219, 126, 55,  190, 108, 134, 10,  5,   21,  13,  124, 241, 208, 121, 177, 138, 135, 157,
        52,  37,  56,  63,  169, 215, 182, 2,   185, 140, 119, 218, 198, 31,  42,  12,  240, 228, 204, 187, 180, 199,
        62,  174, 236, 223, 81,  249, 178, 128, 243, 68,  183, 244, 79,  93,  115, 71,  23,  60,  136, 141, 19,  165,
        33,  65,  192, 176, 184, 7,   1,   46,  129, 197, 209, 85,  77,  131, 47,  45,  246, 34,  102, 110, 40,  80,
        53,  75,  127, 125, 171, 156, 36,  16,  162, 88,  58,  51,  221, 161, 222, 116, 202, 225, 61,  105, 151, 130,
        50,  252, 114, 44,  254, 97,  43,  59,  117, 194, 94,  48,  237, 175, 4,   149, 15,  118, 143, 20,  154, 145,
        191, 139, 35,  195, 11,  155, 54,  203, 24,  74,  28,  30,  84,  201, 248, 100, 76,  123, 159, 82,  122, 200,
        146, 186, 87,  170, 238, 247, 86,  206, 29,  133, 66,  230, 17,  224, 49,  213, 231, 99,  64,  239, 250, 188,
        120, 72,  111, 235, 253, 90,  245, 147, 41,  132, 113, 107, 148, 14,  158, 173, 78,  73,  70,  210, 57,  255,
        227, 27,  179, 214, 172, 9,   67,  109, 8,   26,  232, 92,  229, 164, 153, 6,   91,  98,  32,  152, 233, 212,
        18,  89,  181, 106, 104, 196, 150, 142, 101, 193, 168, 137, 242, 234, 39,  22,  160, 38,  83,  205, 251, 96,
        163, 207, 220, 103, 167, 211, 95,  216, 112, 217, 189, 69,  144, 3,
    }},
    {{
        // table 5
        0,   145, 14,  225, 41,  226, 148, 206, 37,  127, 10,  201, 178, 13,  93,  136, 153, 36,  66,  78,  6,   38,
        255, 63,  221, 231, 199, 12,  23,  147, 228, 28,  120, 94,  58,  155, 224, 79,  39,  59,  214, 239, 15,  51,
        128, 156, 98,  202, 232, 20,  247, 22,  241, 53,  85,  96,  166, 81,  195, 211, 116, 50,  143, 4,   1,   90,
        2,   75,  190, 126, 60,  129, 177, 200, 110, 252, 17,  7,   238, 162, 165, 172, 138, 70,  246, 132, 35,  123,
        250, 222, 198, 134, 74,  95,  234, 3,   133, 112, 72,  160, 77,  158, 124, 32,  154, 194, 196, 210, 19,  16,
        182, 42,  105, 150, 185, 233, 227, 114, 244, 91,  188, 140, 205, 135, 144, 218, 86,  131, 192, 64,  11,  67,
        47,  215, 106, 31,  230, 229, 137, 207, 27,  163, 176, 52,  249, 56,  236, 169, 107, 203, 179, 87,  175, 197,
        171, 193, 174, 61,  248, 187, 237, 54,  151, 65,  57,  251, 170, 103, 89,  100, 189, 152, 48,  55,  62,  24,
        25,  121, 167, 80,  209, 34,  68,  181, 26,  82,  223, 69,  46,  253, 159, 173, 104, 243, 73,  29,  161, 254,
        204, 184, 8,   101, 139, 219, 142, 119, 76,  213, 18,  83,  44,  30,  212, 113, 235, 71,  240, 9,   220, 149,
        141, 242, 183, 102, 164, 180, 99,  84,  157, 92,  21,  118, 97,  117, 49,  245, 208, 125, 40,  108, 33,  43,
        216, 122, 130, 111, 217, 88,  168, 115, 186, 109, 5,   146, 45,  191,
    }},
};

// Checked at compile time. No value repeats among 256 entries, so each table is a permutation and
// its inverse is well defined. Bytes 0, 10 and 13 map to themselves, so no other byte can become
// LF or CR, and an enciphered line contains one only where the plain line did.
constexpr bool TabelasValidas() {
    for (const TTabCif& t : kTabCif) {
        std::array<bool, 256> visto{};
        for (std::uint8_t v : t) {
            if (visto[v]) return false;
            visto[v] = true;
        }
        if (t[0] != 0 || t[10] != 10 || t[13] != 13) return false;
    }
    return true;
}
static_assert(TabelasValidas(), "each table is a permutation keeping 0, 10 and 13 in place");

// Inverse of each table: entry s is the plain byte whose stored byte is s.
constexpr auto kInversa = [] {
    std::array<TTabCif, 5> inv{};
    for (std::size_t n = 0; n < 5; ++n)
        for (std::size_t i = 0; i < 256; ++i) inv[n][kTabCif[n][i]] = static_cast<std::uint8_t>(i);
    return inv;
}();

// The order of the tests decides shared divisors. k=20 gives 5, not 4; k=12 gives 4; k=6 gives 3;
// k=0 gives 5. For negative k a zero remainder still means divisible, so k=-10 gives 5.
constexpr int Escolha(long long k) {
    if (k % 5 == 0) return 5;
    if (k % 4 == 0) return 4;
    if (k % 3 == 0) return 3;
    if (k % 2 == 0) return 2;
    return 1;
}

// The choice repeats every 60 values of k.
constexpr auto kCiclo = [] {
    std::array<std::uint8_t, 60> c{};
    // 60 is the least common multiple of 2, 3, 4 and 5, so Escolha(k) equals Escolha(k mod 60).
    // The entries are stored from 0 to index the table arrays.
    for (int k = 0; k < 60; ++k) c[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(Escolha(k) - 1);
    return c;
}();

// Place in the cycle of the first byte (p = 1) of line L.
std::size_t InicioCiclo(long long L) {
    // The byte at p=1 uses L+1. C++ % keeps the dividend's sign, so a negative remainder is moved
    // into 0..59: L=-3 gives -2, then 58. Both choose table 2.
    long long r = (L + 1) % 60;
    if (r < 0) r += 60;
    return static_cast<std::size_t>(r);
}

// The table of each place in the cycle, the cycle written twice: a run of up to 60 bytes from
// any starting place reads it without wrapping.
using TCicloDuplo = std::array<const std::uint8_t*, 120>;

TCicloDuplo CicloDuplo(const TTabCif* tabelas) {
    TCicloDuplo c{};
    // Entry k points to the table of cycle place k mod 60. A start up to 59 plus an offset up to
    // 59 stays below 120.
    for (std::size_t k = 0; k < c.size(); ++k) c[k] = tabelas[kCiclo[k % 60]].data();
    return c;
}

const TCicloDuplo& Cifrar() {
    // Built on first use. Deciphering uses the same cycle over the inverse tables, so DecLin with
    // the same L undoes CifLin.
    static const TCicloDuplo c = CicloDuplo(kTabCif);
    return c;
}

const TCicloDuplo& Decifrar() {
    static const TCicloDuplo c = CicloDuplo(kInversa.data());
    return c;
}

void Aplica(const TCicloDuplo& ciclo, long long L, const char* de, char* para, std::size_t n) {
    // t starts at line L's place in the doubled cycle. After 60 bytes the cycle is back at that
    // place, so each full block and the tail index t from 0 again. For n=130 there are two 60-byte
    // blocks, then 10 bytes using t[0..9]. de and para may be one buffer, since each byte is read
    // before being written at the same index.
    const std::uint8_t* const* t = ciclo.data() + InicioCiclo(L);
    const auto* d = reinterpret_cast<const unsigned char*>(de);
    auto* a = reinterpret_cast<unsigned char*>(para);
    std::size_t p = 0;
    for (; p + 60 <= n; p += 60)
        for (std::size_t j = 0; j < 60; ++j) a[p + j] = t[j][d[p + j]];
    for (std::size_t j = 0; p + j < n; ++j) a[p + j] = t[j][d[p + j]];
}

}  // namespace

const TTabCif& TabCif(int n) {
    // Numbered 1 to 5, matching the values Escolha returns; any other n throws.
    if (n < 1 || n > 5) throw std::out_of_range("TabCif: table " + std::to_string(n));
    return kTabCif[n - 1];
}

int EscolheTabela(long long L, long long p) {
    // The same choice Aplica makes: table 5 for L=4, p=1 because 5 is divisible by 5.
    return Escolha(L + p);
}

std::string DecLin(int L, std::string_view armazenada) {
    std::string plana(armazenada.size(), '\0');
    // Same length as the stored text; the substitution never adds or drops bytes.
    Aplica(Decifrar(), L, armazenada.data(), plana.data(), armazenada.size());
    return plana;
}

void DecLinNoLugar(int L, char* dados, std::size_t tamanho) {
    // Overwrites the buffer in place, avoiding a second string.
    Aplica(Decifrar(), L, dados, dados, tamanho);
}

std::string CifLin(int L, std::string_view plana) {
    std::string armazenada(plana.size(), '\0');
    // The line number is part of the key, so the same text enciphers differently on different
    // lines.
    Aplica(Cifrar(), L, plana.data(), armazenada.data(), plana.size());
    return armazenada;
}

namespace {

// Line i of a food table, enciphered, and its CR LF, at the end of `bytes`.
void AcrescentaCifrada(std::string& bytes, std::size_t i, std::string_view plana) {
    // The start is taken before appending. The text is then enciphered in place inside bytes, with
    // its index in the list as line number, and the CR LF is added after, unenciphered.
    const std::size_t ini = bytes.size();
    bytes.append(plana);
    Aplica(Cifrar(), static_cast<int>(i), bytes.data() + ini, bytes.data() + ini, plana.size());
    bytes += "\r\n";
}

template <typename Linhas>
std::string Cifra(const Linhas& planas) {
    std::size_t total = 0;
    // Each line plus 2 bytes for CR LF, so the result needs a single allocation.
    for (const auto& l : planas) total += l.size() + 2;
    std::string bytes;
    bytes.reserve(total);
    for (std::size_t i = 0; i < planas.size(); ++i) AcrescentaCifrada(bytes, i, planas[i]);
    return bytes;
}

}  // namespace

std::string CifLinhas(const std::vector<std::string>& planas) {
    return Cifra(planas);
}
std::string CifLinhas(const std::vector<std::string_view>& planas) {
    return Cifra(planas);
}

int CifLinhasEmBlocos(const std::vector<std::string>& planas, std::size_t bloco,
                      const std::function<int(std::string_view)>& escreve) {
    std::string bytes;
    bytes.reserve(bloco + 4096);
    for (std::size_t i = 0; i < planas.size(); ++i) {
        AcrescentaCifrada(bytes, i, planas[i]);
        // Keeps gathering while the block is short, unless this was the last line.
        if (bytes.size() < bloco && i + 1 < planas.size()) continue;
        if (const int e = escreve(bytes)) return e;
        bytes.clear();
    }
    return 0;
}

}  // namespace zavo
