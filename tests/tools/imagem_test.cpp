// imagem: the sheet as drawn on screen, saved as BMP, PNG or PDF.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include <cstdint>
#include <string>

#include "Ferramenta.h"

namespace {

using namespace zavo::teste;

// Reads the four bytes at pos as a little-endian unsigned 32-bit value, the order BMP headers use.
// Each byte goes through unsigned char first, so a byte of 0x80 or more does not sign-extend into
// the higher bits. For example, bytes BF 02 00 00 give 0x2BF = 703. pos + 3 must lie inside b.
std::uint32_t U32(const std::string& b, std::size_t pos) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[pos])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[pos + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[pos + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[pos + 3])) << 24;
}
// The big-endian counterpart, the order of the PNG IHDR fields: bytes 00 00 02 BF give 703.
std::uint32_t U32Grande(const std::string& b, std::size_t pos) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[pos])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[pos + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[pos + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[pos + 3]));
}

// A one-bit BMP of 703 x 444, bottom-up, read pixel by pixel.
class TBmp {
public:
    // Palette entry 0 starts at offset 54, after the 14-byte file header and the 40-byte info
    // header, and the mask drops its fourth byte. If colour 0 is black, a bit of 0 means black;
    // otherwise a bit of 1 does.
    explicit TBmp(std::string bytes) : b_(std::move(bytes)) {
        const std::uint32_t cor0 = U32(b_, 54) & 0xFFFFFF;
        preto_ = cor0 == 0 ? 0 : 1;
    }
    bool Preto(int x, int y) const {
        // Each row is 88 bytes: 703 bits need 88 bytes, which is already a multiple of four. Rows
        // are stored bottom-up, so screen row y is stored row 443 - y, counted from the pixel-data
        // offset held at byte 10.
        const std::size_t linha = U32(b_, 10) + static_cast<std::size_t>(443 - y) * 88;
        // The leftmost pixel is the byte's high bit: x = 10 reads byte 1, shifted right by 7 - 2 =
        // 5.
        const int bit = (static_cast<unsigned char>(b_[linha + static_cast<std::size_t>(x / 8)]) >> (7 - x % 8)) & 1;
        return bit == preto_;
    }
    // A count of 703 means a rule across the whole width; 0 means a blank row.
    int PretosNaLinha(int y) const {
        int n = 0;
        for (int x = 0; x < 703; ++x) n += Preto(x, y);
        return n;
    }

private:
    std::string b_;
    int preto_ = 0;
};

class Imagem : public ::testing::Test {
protected:
    void SetUp() override { MontaPasta(d_.Caminho(), Alimentos(), Grupos()); }
    PastaTemp d_;
};

TEST_F(Imagem, BmpMonocromaticoComoATela) {
    // Without QT_QPA_PLATFORM the tool picks the offscreen platform itself.
    const TSaida r = Roda({"imagem", d_.Caminho(), "--nome", "ARROZ POLIDO", d_ / "ficha.bmp"},
                          {{"QT_QPA_PLATFORM", std::nullopt}, {"DISPLAY", std::nullopt}});
    ASSERT_EQ(r.Codigo, 0) << r.Erros;
    const std::string bmp = Le(d_ / "ficha.bmp");
    // 54 header bytes + 8 for two palette entries + 444 rows × 88 bytes = 39134.
    ASSERT_EQ(bmp.size(), 39134u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(U32(bmp, 18), 703u);
    EXPECT_EQ(U32(bmp, 22), 444u);
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 1);  // bits per pixel
    const TBmp img(bmp);
    // A 24-row sheet: rules at y = 18, 90, 396 and 432 across the 703 pixels; between row 1's
    // cell (y 1 to 16) and its rule, nothing.
    for (int y : {18, 90, 396, 432}) EXPECT_EQ(img.PretosNaLinha(y), 703) << y;
    EXPECT_EQ(img.PretosNaLinha(17), 0);
    EXPECT_EQ(img.PretosNaLinha(443), 0);
    int texto = 0;
    for (int y = 1; y < 17; ++y) texto += img.PretosNaLinha(y);
    EXPECT_GT(texto, 500);  // the title is there
}

// For this food every rule after the first sits 18 pixels higher than in the test above (72
// against 90, 378 against 396, 414 against 432). The uppercase .BMP extension of the output is
// accepted.
TEST_F(Imagem, GrupoDesconhecidoSobeAsLinhas) {
    ASSERT_EQ(Roda({"imagem", d_.Caminho(), "--nome", "Pao de queijo", d_ / "q.BMP"}).Codigo, 0);
    const TBmp img(Le(d_ / "q.BMP"));
    for (int y : {18, 72, 378, 414}) EXPECT_EQ(img.PretosNaLinha(y), 703) << y;
    EXPECT_LT(img.PretosNaLinha(90), 703);
}

TEST_F(Imagem, PngEPdf) {
    const TSaida png = Roda({"imagem", d_.Caminho(), "--indice", "1", "--porcao", "50", d_ / "ficha.png"});
    ASSERT_EQ(png.Codigo, 0) << png.Erros;
    const std::string p = Le(d_ / "ficha.png");
    ASSERT_GT(p.size(), 24u);
    EXPECT_EQ(p.substr(0, 8), "\x89PNG\r\n\x1A\n");
    // IHDR is the first chunk's type at offset 12, and its width and height follow as big-endian
    // values at 16 and 20.
    EXPECT_EQ(p.substr(12, 4), "IHDR");
    EXPECT_EQ(U32Grande(p, 16), 703u);
    EXPECT_EQ(U32Grande(p, 20), 444u);

    const TSaida pdf = Roda({"imagem", d_.Caminho(), "--indice", "1", d_ / "ficha.pdf"});
    ASSERT_EQ(pdf.Codigo, 0) << pdf.Erros;
    EXPECT_EQ(Le(d_ / "ficha.pdf").substr(0, 5), "%PDF-");
    // One page holding the 703 x 444 sheet at 94 pixels per inch, black and white.
    const std::string cmd = "pdfimages -list '" + (d_ / "ficha.pdf") + "' 2>/dev/null";
    // The pdfimages listing is read in full through a pipe before pclose. A nonzero status from
    // pclose, such as when the tool is absent, skips the test instead of failing it.
    FILE* f = ::popen(cmd.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string lista;
    char buf[512];
    while (std::fgets(buf, sizeof buf, f)) lista += buf;
    if (::pclose(f) != 0) GTEST_SKIP() << "pdfimages (poppler-utils) not available";
    // This matches the row for page 1, image 0: 703 × 444, gray, one component, one bit per pixel,
    // then 94 by 94 pixels per inch.
    EXPECT_THAT(lista, ::testing::ContainsRegex("\n +1 +0 +image +703 +444 +gray +1 +1 .* 94 +94 ")) << lista;
}

TEST_F(Imagem, ErrosNaoGravamNada) {
    // Each argument list is one run that must fail: a .gif output, an output with no extension,
    // index 9, a name the table lacks, a missing data folder, and an output inside a missing
    // directory.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"imagem", d_.Caminho(), "--indice", "0", d_ / "ficha.gif"},
          {"imagem", d_.Caminho(), "--indice", "0", d_ / "ficha"},
          {"imagem", d_.Caminho(), "--indice", "9", d_ / "ficha.bmp"},
          {"imagem", d_.Caminho(), "--nome", "Nada", d_ / "ficha.png"},
          {"imagem", d_ / "nao-existe", "--indice", "0", d_ / "ficha.bmp"},
          {"imagem", d_.Caminho(), "--indice", "0", d_ / "nao/existe/ficha.bmp"}}) {
        const TSaida r = Roda(args);
        EXPECT_EQ(r.Codigo, 2) << args.back();
        EXPECT_TRUE(UmaLinha(r.Erros)) << r.Erros;
    }
    // None of the attempted output files may exist afterwards.
    for (const char* nome : {"ficha.gif", "ficha", "ficha.bmp", "ficha.png"})
        EXPECT_FALSE(fs::exists(d_ / nome)) << nome;
}

}  // namespace
