#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <set>
#include <string>

#include <unicode/unistr.h>

#include "Apoio.h"
#include "CodPag.h"

namespace zavo {
namespace {

struct CasoByte {
    unsigned char byte;
    char32_t ponto;
};

class CodPagByte : public ::testing::TestWithParam<CasoByte> {};

TEST_P(CodPagByte, MapsBothWays) {
    const CasoByte c = GetParam();
    EXPECT_EQ(Cp1252ParaUnicode(c.byte), c.ponto);
    EXPECT_EQ(UnicodeParaCp1252(c.ponto), c.byte);
}

INSTANTIATE_TEST_SUITE_P(Tabela, CodPagByte,
                         ::testing::Values(CasoByte{0x00, 0x0000}, CasoByte{0x41, U'A'}, CasoByte{0x7F, 0x007F},
                                           CasoByte{0x80, 0x20AC}, CasoByte{0x81, 0x0081}, CasoByte{0x82, 0x201A},
                                           CasoByte{0x8A, 0x0160}, CasoByte{0x8D, 0x008D}, CasoByte{0x8E, 0x017D},
                                           CasoByte{0x8F, 0x008F}, CasoByte{0x90, 0x0090}, CasoByte{0x93, 0x201C},
                                           CasoByte{0x96, 0x2013}, CasoByte{0x99, 0x2122}, CasoByte{0x9D, 0x009D},
                                           CasoByte{0x9F, 0x0178}, CasoByte{0xA0, 0x00A0}, CasoByte{0xC7, U'\u00C7'},
                                           CasoByte{0xE3, U'\u00E3'}, CasoByte{0xFF, 0x00FF}),
                         [](const auto& info) {
                             char nome[8];
                             std::snprintf(nome, sizeof nome, "byte%02X", static_cast<unsigned>(info.param.byte));
                             return std::string(nome);
                         });

TEST(CodPag, EveryByteHasItsOwnCodePointAndComesBack) {
    std::set<char32_t> vistos;
    for (int b = 0; b < 256; ++b) {
        const char32_t c = Cp1252ParaUnicode(static_cast<unsigned char>(b));
        EXPECT_TRUE(vistos.insert(c).second) << "byte " << b;
        EXPECT_EQ(UnicodeParaCp1252(c), b);
    }
}

TEST(CodPag, CodePointsOutsideTheCodePageHaveNoByte) {
    for (char32_t c :
         {char32_t{0x0080}, char32_t{0x009F}, char32_t{0x0100}, char32_t{0x20AD}, char32_t{0x65E5}, char32_t{0x1F600}})
        EXPECT_EQ(UnicodeParaCp1252(c), -1) << std::hex << static_cast<unsigned>(c);
}

TEST(CodPag, TextToUtf8AndBack) {
    const std::string cp = "Composi\xE7\xE3o \x80 \x93x\x94 \x81";
    const std::string utf8 = "Composi\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D \xC2\x81";
    EXPECT_EQ(Cp1252ParaUtf8(cp), utf8);
    EXPECT_EQ(Utf8ParaCp1252(utf8), cp);
    EXPECT_EQ(Utf16ParaCp1252(Cp1252ParaUtf16(cp)), cp);
    EXPECT_EQ(Cp1252ParaUtf16("\xE9\x80"), u"\u00E9\u20AC");
}

// What the UTF-8 of a text must be: its code points (tested above), encoded by ICU.
std::string Utf8DeReferencia(const std::string& cp) {
    const std::u16string u16 = Cp1252ParaUtf16(cp);
    std::string r;
    icu::UnicodeString(u16.data(), static_cast<int32_t>(u16.size())).toUTF8String(r);
    return r;
}

TEST(CodPag, EveryByteAtEveryPlaceOfShortAndLongTextsToUtf8) {
    // Texts long and short around 8 and 16 bytes, each byte at each place among ASCII letters,
    // and runs of high bytes; appended after what the buffer already holds.
    for (std::size_t tamanho : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 33u, 40u}) {
        for (std::size_t lugar = 0; lugar < tamanho; ++lugar) {
            for (int b = 0; b < 256; ++b) {
                std::string cp(tamanho, 'a');
                cp[lugar] = static_cast<char>(b);
                if (lugar + 1 < tamanho) cp[lugar + 1] = static_cast<char>(0xFF - b);
                std::string buffer = "antes|";
                AcrescentaUtf8(buffer, cp);
                ASSERT_EQ(buffer, "antes|" + Utf8DeReferencia(cp))
                    << "byte " << b << " at " << lugar << " of " << tamanho;
                ASSERT_EQ(Utf8ParaCp1252(buffer.substr(6)), cp);
                // Sized exactly: the sanitizers see a write past the end.
                ASSERT_EQ(Cp1252ParaUtf8(cp), buffer.substr(6)) << "byte " << b << " at " << lugar;
            }
        }
    }
    std::string todos;
    for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
    EXPECT_EQ(Cp1252ParaUtf8(todos + todos), Utf8DeReferencia(todos + todos));
    EXPECT_EQ(Cp1252ParaUtf8(""), "");
}

TEST(CodPag, CharactersWithoutAByteBecomeQuestionMarks) {
    // U+65E5, U+1F600 (four bytes), a lone continuation byte, a cut sequence.
    EXPECT_EQ(Utf8ParaCp1252("a\xE6\x97\xA5"
                             "b\xF0\x9F\x98\x80"
                             "c\x80"
                             "d\xC3"),
              "a?b?c?d?");
    const char16_t loneSurrogate[] = {u'x', 0xD800, u'y', 0xDC00, 0};
    EXPECT_EQ(Utf16ParaCp1252(loneSurrogate), "x?y?");
    EXPECT_EQ(Utf16ParaCp1252(u"\U0001F600\u0100"), "??");
}

// The first problem of a UTF-8 text, what came before it in code page 1252, and the whole text
// with '?' for each problem.
struct CasoProblema {
    const char* nome;
    std::string utf8;
    TProblemaCp1252::TTipo tipo;
    std::size_t posicao, tamanho;
    char32_t ponto;
    std::string antes;  // converted up to the problem (all of it when none)
    std::string trocado;
};

void PrintTo(const CasoProblema& c, std::ostream* os) {
    *os << c.nome;
}

class ProblemaCp1252Caso : public ::testing::TestWithParam<CasoProblema> {};

TEST_P(ProblemaCp1252Caso, OndeEQual) {
    const CasoProblema& c = GetParam();
    std::string destino = "x";
    const TProblemaCp1252 p = ProblemaCp1252(c.utf8, &destino);
    EXPECT_EQ(p.Tipo, c.tipo);
    EXPECT_EQ(static_cast<bool>(p), c.tipo != TProblemaCp1252::TTipo::Nenhum);
    EXPECT_EQ(p.Posicao, c.posicao);
    EXPECT_EQ(p.Tamanho, c.tamanho);
    EXPECT_EQ(p.Ponto, c.ponto);
    EXPECT_EQ(destino, "x" + c.antes);  // appended
    // Without a destination, the same problem.
    const TProblemaCp1252 q = ProblemaCp1252(c.utf8);
    EXPECT_EQ(q.Tipo, p.Tipo);
    EXPECT_EQ(q.Posicao, p.Posicao);
    EXPECT_EQ(q.Tamanho, p.Tamanho);
    EXPECT_EQ(Utf8ParaCp1252(c.utf8), c.trocado);
}

using TTipoCp = TProblemaCp1252::TTipo;
INSTANTIATE_TEST_SUITE_P(
    Tabela, ProblemaCp1252Caso,
    ::testing::Values(
        CasoProblema{"Vazio", "", TTipoCp::Nenhum, 0, 0, 0, "", ""},
        CasoProblema{"Ascii", "Arroz, cru (100 g)", TTipoCp::Nenhum, 0, 0, 0, "Arroz, cru (100 g)",
                     "Arroz, cru (100 g)"},
        CasoProblema{"Acentos", "Ma\xC3\xA7\xC3\xA3 \xC3\xA0 p\xC3\xA3o \xC3\xBF", TTipoCp::Nenhum, 0, 0, 0,
                     "Ma\xE7\xE3 \xE0 p\xE3o \xFF", "Ma\xE7\xE3 \xE0 p\xE3o \xFF"},
        // The bytes 0x80-0x9F: "€", "‚", "œ", "™", "Ÿ", and U+0081, which keeps its own byte.
        CasoProblema{"Especiais", "\xE2\x82\xAC\xE2\x80\x9A\xC5\x93\xE2\x84\xA2\xC5\xB8\xC2\x81", TTipoCp::Nenhum, 0, 0,
                     0, "\x80\x82\x9C\x99\x9F\x81", "\x80\x82\x9C\x99\x9F\x81"},
        CasoProblema{"ForaDaPagina", "Bia\xC5\x82ystok", TTipoCp::ForaDaPagina, 3, 2, 0x0142, "Bia", "Bia?ystok"},
        CasoProblema{"ForaDaPaginaQuatroBytes", "a\xF0\x9F\x98\x80z", TTipoCp::ForaDaPagina, 1, 4, 0x1F600, "a", "a?z"},
        // U+0080 is a C1 control that byte 0x80 ("€") does not stand for.
        CasoProblema{"ControleC1SemByte", "\xC2\x80", TTipoCp::ForaDaPagina, 0, 2, 0x0080, "", "?"},
        CasoProblema{"ContinuacaoSozinha", "a\x80z", TTipoCp::Utf8Invalido, 1, 1, 0, "a", "a?z"},
        CasoProblema{"CortadaNoFim", "ab\xE2\x82", TTipoCp::Utf8Invalido, 2, 2, 0, "ab", "ab?"},
        CasoProblema{"CortadaNoMeio", "\xC3\xA7\xE2\x82x", TTipoCp::Utf8Invalido, 2, 2, 0, "\xE7", "\xE7?x"},
        // Overlong forms of "/": no valid start, so each byte is a problem of its own.
        CasoProblema{"LongaDemaisDoisBytes", "\xC0\xAF", TTipoCp::Utf8Invalido, 0, 1, 0, "", "??"},
        CasoProblema{"LongaDemaisTresBytes", "x\xE0\x80\xAF", TTipoCp::Utf8Invalido, 1, 1, 0, "x", "x???"},
        CasoProblema{"Surrogate", "\xED\xA0\x80z", TTipoCp::Utf8Invalido, 0, 1, 0, "", "???z"},
        CasoProblema{"AlemDe10FFFF", "\xF4\x90\x80\x80", TTipoCp::Utf8Invalido, 0, 1, 0, "", "????"},
        // The first problem, whatever kind the later ones are.
        CasoProblema{"PrimeiroDeDois", "\xC5\x82\x80", TTipoCp::ForaDaPagina, 0, 2, 0x0142, "", "??"},
        CasoProblema{"InvalidoAntesDeFora", "\xC3\xC5\x82", TTipoCp::Utf8Invalido, 0, 1, 0, "", "??"}),
    teste::PeloNome());

}  // namespace
}  // namespace zavo
