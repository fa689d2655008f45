// The picture decoders pixel for pixel: DIBs at every depth and every kind of damage, the
// cutting of faces and bases out of a strip, JPEG streams whole and cut.

#include "recursos_de_teste.h"

#include "resources/dib.h"
#include "resources/jpeg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

// Checks the picture decoders against pictures known beforehand. Parameter tables run
// ConstroiDib's output through DecodificaDib and through the in-place reader, comparing both with
// Esperado, and then apply one kind of damage at a time to a good DIB that both must refuse with
// EResourceError. Rectangle cutting is checked on bitmaps filled by hand, gaps included. JPEG
// results are compared first within a tolerance, then exactly with libjpeg's own output, and last
// come truncated and foreign streams that must be refused.
class DibDecoder : public ::testing::TestWithParam<TDibTeste> {};

TEST_P(DibDecoder, GivesEveryPixelTopDownInArgb)
{
    const TDibTeste& d = GetParam();
    TBitmap bitmap = Decodifica(ConstroiDib(d));
    ASSERT_EQ(bitmap.Width, DibWidth);
    ASSERT_EQ(bitmap.Height, DibHeight);
    for (int y = 0; y < DibHeight; ++y)
        for (int x = 0; x < DibWidth; ++x)
            ASSERT_EQ(bitmap.Pixel(x, y), Esperado(d, x, y)) << "at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Depths, DibDecoder,
    ::testing::Values(TDibTeste{1, false}, TDibTeste{1, true}, TDibTeste{4, false}, TDibTeste{4, true},
                      TDibTeste{8, false}, TDibTeste{8, true}, TDibTeste{8, false, 0, 7},
                      TDibTeste{4, true, 0, 3}, TDibTeste{16, false}, TDibTeste{24, false},
                      TDibTeste{24, true}, TDibTeste{32, false}, TDibTeste{32, true}, TDibTeste{32, false, 3},
                      TDibTeste{32, true, 3}),
    [](const auto& caso) {
        // Test names must differ, so compression and palette size join in: {8, false, 0, 7}
        // becomes 8BitBottomUpPalette7.
        const TDibTeste& d = caso.param;
        return std::to_string(d.BitCount) + "Bit" + (d.TopDown ? "TopDown" : "BottomUp") +
               (d.Compression == 3 ? "Bitfields" : "") +
               (d.ColorsUsed ? "Palette" + std::to_string(d.ColorsUsed) : "");
    });

// The strips are read where they lie when their depth allows: the same pixels as decoded,
// for the whole row and for a cut from inside it, and no reading in place at other depths.
TEST_P(DibDecoder, ReadsEightAndTwentyFourBitsInPlaceAsItDecodesThem)
{
    const TDibTeste& d = GetParam();
    const TBytes dib = ConstroiDib(d);
    const std::optional<TDibNoLugar> noLugar = LeDibNoLugar(dib.data(), dib.size());
    // Only 8 and 24 bits can be read in place; at the other depths an empty result, not an
    // exception, is the right answer, and the test ends there.
    ASSERT_EQ(noLugar.has_value(), d.BitCount == 8 || d.BitCount == 24);
    if (!noLugar)
        return;
    EXPECT_EQ(noLugar->Width, DibWidth);
    EXPECT_EQ(noLugar->Height, DibHeight);
    for (int y = 0; y < DibHeight; ++y) {
        std::vector<std::uint32_t> linha(DibWidth);
        noLugar->LeLinha(y, 0, DibWidth, linha.data());
        for (int x = 0; x < DibWidth; ++x)
            ASSERT_EQ(linha[std::size_t(x)], Esperado(d, x, y)) << "at " << x << ", " << y;
        // Columns 5 to 7: starting away from 0 shows that the offset is applied to the source
        // while the output still fills from its first element.
        std::vector<std::uint32_t> corte(3);
        noLugar->LeLinha(y, 5, 3, corte.data());
        for (int x = 5; x < 8; ++x)
            ASSERT_EQ(corte[std::size_t(x - 5)], Esperado(d, x, y)) << "cut at " << x << ", " << y;
    }
}

TEST(DibDecoder, AcceptsAGrowingHeaderWithTheMasksInside)
{
    // A 124-byte header (as image editors write) places the pixels after the whole header.
    TBytes plain = ConstroiDib({32, false, 3});
    // The first 52 bytes are the 40-byte header and its three masks, which keep their offsets 40
    // to 51 inside the longer header; the pixels move from 52 to 124.
    TBytes big(plain.begin(), plain.begin() + 52);
    big.resize(124, 0);
    Poe32(big, 0, 124);
    big.insert(big.end(), plain.begin() + 52, plain.end());
    TBitmap bitmap = Decodifica(big);
    EXPECT_EQ(bitmap.Pixel(8, 2), CorDireta(8, 2));
}

TEST(DibDecoder, ReadsAnIndexPastTheColourTableAsOpaqueBlack)
{
    TBytes dib = ConstroiDib({8, false, 0, 2});
    std::size_t firstPixel = 40 + 2 * 4;   // header, two colours; the bottom row comes first
    // 200 is beyond the two colours. Only this byte changes, so the neighbour at (1, 2), index 13
    // mod 2 = 1, must keep its palette colour.
    dib[firstPixel] = 200;
    TBitmap bitmap = Decodifica(dib);
    EXPECT_EQ(bitmap.Pixel(0, DibHeight - 1), Argb(0, 0, 0));
    EXPECT_EQ(bitmap.Pixel(1, DibHeight - 1), CorDaPaleta(IndiceDe(1, DibHeight - 1, 2)));
}

struct TDibRuim {
    const char* Name;
    std::function<void(TBytes&)> Apply;
};

void PrintTo(const TDibRuim& d, std::ostream* os)
{
    *os << d.Name;
}

class DibDecoderRefuses : public ::testing::TestWithParam<TDibRuim> {};

// Each case starts from a fresh 8-bit bottom-up DIB, a depth both readers accept, so the damage
// alone explains a refusal.
TEST_P(DibDecoderRefuses, WithAResourceError)
{
    TBytes dib = ConstroiDib({8, false});
    GetParam().Apply(dib);
    EXPECT_THROW(Decodifica(dib), EResourceError);
    EXPECT_THROW(LeDibNoLugar(dib.data(), dib.size()), EResourceError) << "read in place";
}

// The good DIB is 1100 bytes: 40 of header, 1024 of palette and 3 rows of 12. CutInsidePalette
// leaves 25 of the 256 entries. CutInsidePixels takes only a padding byte off the last row, so the
// full row length is required, not just its 9 pixels. MostNegativeHeight has no positive
// counterpart in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Bad, DibDecoderRefuses,
    ::testing::Values(TDibRuim{"Empty", [](TBytes& b) { b.clear(); }},
                      TDibRuim{"CutInsideHeader", [](TBytes& b) { b.resize(30); }},
                      TDibRuim{"CoreHeader", [](TBytes& b) { Poe32(b, 0, 12); }},
                      TDibRuim{"HeaderLargerThanData", [](TBytes& b) { Poe32(b, 0, 0x7FFFFFFF); }},
                      TDibRuim{"ZeroWidth", [](TBytes& b) { Poe32(b, 4, 0); }},
                      TDibRuim{"NegativeWidth", [](TBytes& b) { Poe32(b, 4, std::uint32_t(-9)); }},
                      TDibRuim{"ZeroHeight", [](TBytes& b) { Poe32(b, 8, 0); }},
                      TDibRuim{"MostNegativeHeight", [](TBytes& b) { Poe32(b, 8, 0x80000000u); }},
                      TDibRuim{"AbsurdSize",
                               [](TBytes& b) {
                                   Poe32(b, 4, 100000);
                                   Poe32(b, 8, 100000);
                               }},
                      TDibRuim{"AreaTooLarge",
                               [](TBytes& b) {
                                   Poe32(b, 4, 16384);
                                   Poe32(b, 8, 16384);
                               }},
                      TDibRuim{"TwoPlanes", [](TBytes& b) { Poe16(b, 12, 2); }},
                      TDibRuim{"TwoBitsPerPixel", [](TBytes& b) { Poe16(b, 14, 2); }},
                      TDibRuim{"RunLengthCompressed", [](TBytes& b) { Poe32(b, 16, 1); }},
                      TDibRuim{"BitfieldsOnPalette", [](TBytes& b) { Poe32(b, 16, 3); }},
                      TDibRuim{"JpegCompressed", [](TBytes& b) { Poe32(b, 16, 4); }},
                      TDibRuim{"MoreColoursThanTheDepthHolds", [](TBytes& b) { Poe32(b, 32, 257); }},
                      TDibRuim{"CutInsidePalette", [](TBytes& b) { b.resize(40 + 100); }},
                      TDibRuim{"CutInsidePixels", [](TBytes& b) { b.pop_back(); }}),
    [](const auto& caso) { return std::string(caso.param.Name); });

// ---------------------------------------------------------------------------------------

TEST(CortaRetangulo, CutsFacesAtStride41WithoutTheColumnAfterAndBasesAtStride46)
{
    // A strip of three 40 x 50 faces at stride 41; each face is filled with its number and
    // each gap column with a colour that must never appear in a face.
    constexpr std::uint32_t Gap = 0xFFFF00FFu;
    // Face k fills columns 41k to 41k + 39, and column 41k + 40 keeps the gap colour, so the strip
    // is 123 wide.
    TBitmap strip;
    strip.Width = 3 * 41;
    strip.Height = 50;
    strip.Pixels.assign(std::size_t(strip.Width) * 50, Gap);
    for (int k = 0; k < 3; ++k)
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 40; ++x)
                strip.Pixels[std::size_t(y) * std::size_t(strip.Width) + std::size_t(41 * k + x)] =
                    Argb(k, x, y);
    for (int k = 0; k < 3; ++k) {
        TBitmap face = CortaRetangulo(strip, 41 * k, 0, 40, 50);
        ASSERT_EQ(face.Width, 40);
        ASSERT_EQ(face.Height, 50);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(face.Pixel(x, y), Argb(k, x, y)) << "face " << k << " at " << x << ", " << y;
    }

    // The bases touch, 138 = 3 * 46, with no gap column. Pixels are appended row by row because a
    // bitmap stores them that way.
    TBitmap bases;
    bases.Width = 138;
    bases.Height = 56;
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 138; ++x)
            bases.Pixels.push_back(Argb(x / 46, x % 46, y));
    for (int b = 0; b < 3; ++b) {
        TBitmap base = CortaRetangulo(bases, 46 * b, 0, 46, 56);
        EXPECT_EQ(base.Pixel(0, 0), Argb(b, 0, 0));
        EXPECT_EQ(base.Pixel(45, 55), Argb(b, 45, 55));
    }

    // Cuts that leave the bitmap: starting at its right edge, ending at row 51 of 50, starting
    // left of it, and an x to which adding 40 overflows a 32-bit int.
    EXPECT_THROW(CortaRetangulo(strip, 41 * 3, 0, 40, 50), EResourceError);
    EXPECT_THROW(CortaRetangulo(strip, 0, 1, 40, 50), EResourceError);
    EXPECT_THROW(CortaRetangulo(strip, -1, 0, 40, 50), EResourceError);
    EXPECT_THROW(CortaRetangulo(strip, 0x7FFFFFF0, 0, 40, 50), EResourceError);
}

// ---------------------------------------------------------------------------------------

TEST(DecodificaJpeg, DecodesAtFullSizeInRgb)
{
    TBitmap picture = DecodificaJpeg(CodificaJpeg());
    ASSERT_EQ(picture.Width, JpegWidth);
    ASSERT_EQ(picture.Height, JpegHeight);
    // Sampled at x = 2 and x = 29, far from the colour change at 16, and with Perto's tolerance
    // because JPEG loses detail.
    EXPECT_TRUE(Perto(picture.Pixel(2, 8), 255, 0, 0)) << std::hex << picture.Pixel(2, 8);
    EXPECT_TRUE(Perto(picture.Pixel(JpegWidth - 3, 8), 0, 0, 255)) << std::hex << picture.Pixel(JpegWidth - 3, 8);
    EXPECT_EQ(picture.Pixel(0, 0) >> 24, 0xFFu);
}

namespace {

// A picture whose colour changes along both sides, at a size that is no whole number of
// blocks: every path of the upsampling of the halved chroma is taken.
TBytes JpegDegrade(int largura, int altura)
{
    // At 61 by 27 red climbs from 0 to 250 and green from 0 to 245, while blue wraps at 256: the
    // last pixel has 60 * 26 = 1560, which leaves 24.
    return CodificaJpeg(largura, altura, 80, [largura, altura](int x, int y, unsigned char* rgb) {
        rgb[0] = static_cast<unsigned char>(x * 255 / largura);
        rgb[1] = static_cast<unsigned char>(y * 255 / altura);
        rgb[2] = static_cast<unsigned char>((x * y) % 256);
    });
}

// What libjpeg itself gives for the stream in plain RGB, three bytes per pixel.
std::vector<unsigned char> RgbDaLibjpeg(const TBytes& stream)
{
    // Meant for good streams: libjpeg's standard error handler ends the process on a fatal error
    // instead of throwing.
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, stream.data(), static_cast<unsigned long>(stream.size()));
    jpeg_read_header(&info, TRUE);
    // Set after the header is read, which picks its own default, and before decompression starts,
    // which fixes the output size used below.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    std::vector<unsigned char> rgb(std::size_t(info.output_width) * info.output_height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + std::size_t(info.output_scanline) * info.output_width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return rgb;
}

} // namespace

// Exact equality is fair here, unlike in the test above, because both sides decode the same stream
// and the encoder's losses are already in it.
TEST(DecodificaJpeg, GivesEveryPixelAsLibjpegDecodesItInRgb)
{
    const TBytes stream = JpegDegrade(61, 27);
    const std::vector<unsigned char> rgb = RgbDaLibjpeg(stream);
    const TBitmap picture = DecodificaJpeg(stream);
    ASSERT_EQ(picture.Width, 61);
    ASSERT_EQ(picture.Height, 27);
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const unsigned char* p = &rgb[3 * (std::size_t(y) * 61 + std::size_t(x))];
            const std::uint32_t esperado = 0xFF000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
            ASSERT_EQ(picture.Pixel(x, y), esperado) << "at " << x << ", " << y;
        }
}

TEST(DecodificaJpeg, RefusesWhatIsNotAWholeJpegStream)
{
    TBytes good = CodificaJpeg();
    TBytes half(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    EXPECT_THROW(DecodificaJpeg(half), EResourceError);   // libjpeg would only warn here
    // Twenty bytes are the start marker and the JFIF segment, 2 + 18, with no tables or frame yet.
    TBytes headerOnly(good.begin(), good.begin() + 20);
    EXPECT_THROW(DecodificaJpeg(headerOnly), EResourceError);
    EXPECT_THROW(DecodificaJpeg({}), EResourceError);
    EXPECT_THROW(DecodificaJpeg(ConstroiDib({24, false})), EResourceError);
    TBytes noise(good.size());
    // The first two bytes come out as 7 and 138, not the 0xFF 0xD8 that opens a JPEG.
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = std::uint8_t(i * 131 + 7);
    EXPECT_THROW(DecodificaJpeg(noise), EResourceError);
    // Still good after the failures: no state is left behind.
    EXPECT_EQ(DecodificaJpeg(good).Width, JpegWidth);
}

// Cut after its tables, in the picture's own data, a stream is only a warning to libjpeg,
// which would show the missing rows grey; such a picture is refused too.
TEST(DecodificaJpeg, RefusesAStreamCutInsideThePicture)
{
    const TBytes good = CodificaJpeg();
    std::size_t dados = 0;   // the first byte of the scan, after the start-of-scan header
    // Looks for the 0xFF 0xDA marker from byte 2, past the start marker. The two bytes after it
    // are a big-endian length that counts itself, so i + 2 + length is the first byte of picture
    // data; with three components the length is 12. Finding it ends the loop.
    for (std::size_t i = 2; i + 3 < good.size() && dados == 0; ++i)
        if (good[i] == 0xFF && good[i + 1] == 0xDA)
            dados = i + 2 + (std::size_t(good[i + 2]) << 8 | good[i + 3]);
    ASSERT_GT(dados, 0u);
    ASSERT_LT(dados + 8, good.size());
    // Cuts just inside the picture data, about halfway through it, and right before the two-byte
    // end marker, where only that marker is missing and the stream must still be refused.
    for (const std::size_t corte : {dados + 4, (dados + good.size()) / 2, good.size() - 2}) {
        SCOPED_TRACE(corte);
        const TBytes cortado(good.begin(), good.begin() + std::ptrdiff_t(corte));
        EXPECT_THROW(DecodificaJpeg(cortado), EResourceError);
    }
}
