/*
 * Turns a device-independent bitmap into opaque 32-bit pixels, either as a whole picture or row by
 * row from the original bytes. Both ways start in LeCabecalho, which validates the headers, builds
 * the colour table and channel masks, and measures the pixel block against the buffer. The pixel
 * loops after it index raw pointers without checks, so they depend on the sizes it has
 * established. DecodificaDib copies everything into a TBitmap, while LeDibNoLugar keeps only a
 * table, a pointer and a signed step for later LeLinha calls.
 */
#include "resources/dib.h"

#include "resources/byte_view.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitfields = 3;
constexpr std::uint32_t BitfieldsMaskBytes = 12;   // red, green and blue masks after a 40-byte header
constexpr std::uint32_t RgbQuadSize = 4;
constexpr std::uint32_t Opaque = 0xFF000000u;

// Nothing is masked here, so each channel must already be at most 255 or it would spill into its
// neighbour.
std::uint32_t Argb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return Opaque | (r << 16) | (g << 8) | b;
}

// One colour channel of a bit-field pixel, scaled to 8 bits.
struct TCanal {
    std::uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;

    explicit TCanal(std::uint32_t mask) : Mask(mask)
    {
        // An empty mask keeps Bits at 0, which Valor answers with 0. For 0x03E0, Shift and Bits
        // are both 5.
        if (mask != 0) {
            Shift = std::countr_zero(mask);
            Bits = std::popcount(mask);
        }
    }
    std::uint32_t Valor(std::uint32_t pixel) const
    {
        if (Bits == 0)
            return 0;
        // A mask with gaps in it gives a meaningless colour, but never more than 8 bits.
        std::uint64_t v = (pixel & Mask) >> Shift;
        // Narrow channels are stretched so that full intensity becomes 255: with 5 bits, 31 gives
        // 255 and 16 gives 131. Wider ones drop their low bits, so 1023 in 10 bits also gives 255.
        std::uint64_t scaled = Bits >= 8 ? v >> (Bits - 8) : v * 255 / ((1u << Bits) - 1);
        return std::uint32_t(std::min<std::uint64_t>(scaled, 255));
    }
};

// What the headers and the colour table say, checked against the bytes.
struct TCabecalhoDib {
    std::int32_t Width = 0;
    std::int64_t Height = 0;
    bool TopDown = false;
    std::uint16_t BitCount = 0;
    // These defaults serve 32-bit pixels without bit fields; 16-bit pixels and bit fields replace
    // them in LeCabecalho.
    TCanal Red{0x00FF0000u}, Green{0x0000FF00u}, Blue{0x000000FFu};
    std::uint32_t Colours[256];
    std::uint64_t Stride = 0;   // rows are padded to whole 32-bit words
    // A view into the caller's bytes, not a copy, so it lasts only as long as they do.
    TByteView Pixels{nullptr, 0};
};

TCabecalhoDib LeCabecalho(const std::uint8_t* data, std::size_t size)
{
    TByteView dib(data, size);
    std::uint32_t headerSize = dib.U32(0, "cabeçalho do bitmap");
    if (headerSize < InfoHeaderSize)
        throw EResourceError("cabeçalho de bitmap de " + std::to_string(headerSize) + " bytes não é suportado");
    // The size field comes from the data itself, so the whole header it announces must be present
    // before the table is looked for behind it.
    dib.Exige(0, headerSize, "cabeçalho do bitmap");

    std::int32_t width = dib.I32(4, "cabeçalho do bitmap");
    std::int32_t rawHeight = dib.I32(8, "cabeçalho do bitmap");
    std::uint16_t planes = dib.U16(12, "cabeçalho do bitmap");
    std::uint16_t bitCount = dib.U16(14, "cabeçalho do bitmap");
    std::uint32_t compression = dib.U32(16, "cabeçalho do bitmap");
    std::uint32_t colorsUsed = dib.U32(32, "cabeçalho do bitmap");

    if (planes != 1)
        throw EResourceError("bitmap com " + std::to_string(planes) + " planos");
    bool topDown = rawHeight < 0;
    // Negative height marks top-down rows. It is widened before the sign changes because the
    // lowest 32-bit value has no positive counterpart in 32 bits.
    std::int64_t height = topDown ? -std::int64_t(rawHeight) : rawHeight;
    if (width <= 0 || height <= 0)
        throw EResourceError("bitmap vazio");
    // Both sides and the area have limits: 16384 x 1024 is exactly the largest area and passes,
    // 16384 x 1025 does not.
    if (width > MaxBitmapSide || height > MaxBitmapSide || std::int64_t(width) * height > MaxBitmapPixels)
        throw EResourceError("bitmap de " + std::to_string(width) + " x " + std::to_string(height) +
                             " pixels é grande demais");

    bool palette = bitCount == 1 || bitCount == 4 || bitCount == 8;
    bool direct = bitCount == 16 || bitCount == 24 || bitCount == 32;
    if (!palette && !direct)
        throw EResourceError("bitmap de " + std::to_string(bitCount) + " bits por pixel não é suportado");
    if (compression != BiRgb && !(compression == BiBitfields && (bitCount == 16 || bitCount == 32)))
        throw EResourceError("bitmap comprimido não é suportado");

    // Bit-field masks follow a plain info header; the larger headers hold them inside.
    std::uint64_t tableOffset = headerSize;
    TCabecalhoDib h;
    TCanal& red = h.Red;
    TCanal& green = h.Green;
    TCanal& blue = h.Blue;
    // Without bit fields, 16-bit pixels hold five bits per channel and the top bit is ignored.
    if (bitCount == 16 && compression == BiRgb) {
        red = TCanal(0x7C00u);
        green = TCanal(0x03E0u);
        blue = TCanal(0x001Fu);
    }
    if (compression == BiBitfields) {
        // The masks start at byte 40 in either case. Only after a 40-byte header do they lie
        // outside it, and then the colour table moves on to byte 52.
        std::uint64_t masks = headerSize == InfoHeaderSize ? headerSize : InfoHeaderSize;
        red = TCanal(dib.U32(masks, "máscara de cor do bitmap"));
        green = TCanal(dib.U32(masks + 4, "máscara de cor do bitmap"));
        blue = TCanal(dib.U32(masks + 8, "máscara de cor do bitmap"));
        if (headerSize == InfoHeaderSize)
            tableOffset += BitfieldsMaskBytes;
    }

    std::uint64_t tableEntries = colorsUsed;
    // Zero colours used stands for the full table: 2, 16 or 256 entries. The upper limit also
    // keeps the fill below within the 256 slots of Colours.
    if (palette) {
        std::uint32_t maxEntries = 1u << bitCount;
        if (tableEntries == 0)
            tableEntries = maxEntries;
        if (tableEntries > maxEntries)
            throw EResourceError("tabela de cores do bitmap com " + std::to_string(colorsUsed) + " entradas");
    } else if (tableEntries > (1u << 16)) {
        // Direct-colour bitmaps may carry a table too. Its colours are not used, but its length is
        // needed to find the pixels.
        throw EResourceError("tabela de cores do bitmap com " + std::to_string(colorsUsed) + " entradas");
    }
    TByteView table = dib.Parte(tableOffset, tableEntries * RgbQuadSize, "tabela de cores do bitmap");
    std::uint32_t* colours = h.Colours;
    std::fill(std::begin(h.Colours), std::end(h.Colours), Opaque);   // an index past the table reads black
    // Entries are stored blue, green, red and a fourth byte, which is ignored.
    if (palette)
        for (std::uint64_t i = 0; i < tableEntries; ++i)
            colours[i] = Argb(table.U8(i * 4 + 2, "cor"), table.U8(i * 4 + 1, "cor"), table.U8(i * 4, "cor"));

    h.Width = width;
    h.Height = height;
    h.TopDown = topDown;
    h.BitCount = bitCount;
    // A row 5 pixels wide at 24 bits has 120 bits, which round up to four words, or 16 bytes, the
    // last one padding.
    h.Stride = (std::uint64_t(width) * bitCount + 31) / 32 * 4;
    // This one check covers every stored row, padding included, and is what lets the readers use
    // plain pointers afterwards.
    h.Pixels = dib.Parte(tableOffset + table.Size(), h.Stride * std::uint64_t(height), "pixels do bitmap");
    return h;
}

} // namespace

TBitmap DecodificaDib(const std::uint8_t* data, std::size_t size)
{
    const TCabecalhoDib h = LeCabecalho(data, size);
    const std::int32_t width = h.Width;
    const std::int64_t height = h.Height;
    const std::uint64_t stride = h.Stride;
    const std::uint32_t* colours = h.Colours;
    const TCanal &red = h.Red, &green = h.Green, &blue = h.Blue;

    TBitmap bitmap;
    bitmap.Width = width;
    bitmap.Height = int(height);
    bitmap.Pixels.resize(std::size_t(width) * std::size_t(height));
    for (std::int64_t row = 0; row < height; ++row) {
        const std::uint8_t* src = h.Pixels.Data() + std::size_t(row) * stride;
        // Bottom-up bitmaps store the lowest row first: with height 3, stored row 0 becomes row 2
        // of the picture.
        std::int64_t y = h.TopDown ? row : height - 1 - row;
        std::uint32_t* dst = bitmap.Pixels.data() + std::size_t(y) * std::size_t(width);
        // One loop per depth: the depth is the same for every pixel.
        switch (h.BitCount) {
        case 1:
            // The leftmost pixel is the highest bit of its byte, so x = 9 reads bit 6 of byte 1.
            for (std::int32_t x = 0; x < width; ++x)
                dst[x] = colours[(src[x / 8] >> (7 - x % 8)) & 1];
            break;
        case 4:
            // Even columns take the high half of the byte and odd ones the low half: x = 3 is the
            // low half of byte 1.
            for (std::int32_t x = 0; x < width; ++x)
                dst[x] = colours[(src[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
            break;
        case 8:
            // Any byte value is a valid index, because the table has all 256 slots filled.
            for (std::int32_t x = 0; x < width; ++x)
                dst[x] = colours[src[x]];
            break;
        case 16:
            for (std::int32_t x = 0; x < width; ++x) {
                std::uint32_t p = std::uint32_t(src[2 * x]) | (std::uint32_t(src[2 * x + 1]) << 8);
                dst[x] = Argb(red.Valor(p), green.Valor(p), blue.Valor(p));
            }
            break;
        case 24:
            for (std::int32_t x = 0; x < width; ++x)
                dst[x] = Argb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            break;
        case 32:
            for (std::int32_t x = 0; x < width; ++x) {
                const std::uint8_t* q = src + 4 * std::size_t(x);
                std::uint32_t p = std::uint32_t(q[0]) | (std::uint32_t(q[1]) << 8) | (std::uint32_t(q[2]) << 16) |
                                  (std::uint32_t(q[3]) << 24);
                // Bits outside the three masks are dropped, and the result is opaque whatever the
                // fourth byte holds.
                dst[x] = Argb(red.Valor(p), green.Valor(p), blue.Valor(p));
            }
            break;
        }
    }
    return bitmap;
}

std::optional<TDibNoLugar> LeDibNoLugar(const std::uint8_t* data, std::size_t size)
{
    const TCabecalhoDib h = LeCabecalho(data, size);
    // The depth is judged only after the headers pass, so damaged data throws even at a depth that
    // would give nullopt.
    if (h.BitCount != 8 && h.BitCount != 24)
        return std::nullopt;
    TDibNoLugar dib;
    dib.Width = h.Width;
    dib.Height = int(h.Height);
    dib.BitCount = h.BitCount;
    std::copy(std::begin(h.Colours), std::end(h.Colours), dib.Cores.begin());
    const std::ptrdiff_t stride = std::ptrdiff_t(h.Stride);
    // For bottom-up data the top row is the last one stored, and the step down is negative. With
    // height 3 and a stride of 16, Topo is 32 bytes in and Passo is -16, so row 2 lands on byte 0.
    dib.Topo = h.TopDown ? h.Pixels.Data() : h.Pixels.Data() + (h.Height - 1) * stride;
    dib.Passo = h.TopDown ? stride : -stride;
    return dib;
}

void TDibNoLugar::LeLinha(int y, int x, int n, std::uint32_t* para) const
{
    const std::uint8_t* linha = Topo + std::ptrdiff_t(y) * Passo;
    if (BitCount == 8) {
        for (int i = 0; i < n; ++i)
            para[i] = Cores[linha[x + i]];
        return;
    }
    const std::uint8_t* bgr = linha + std::ptrdiff_t(x) * 3;
    int i = 0;
    // Blue, green and red in the low three bytes of four read at once; the fourth, the next
    // pixel's, is covered by the alpha. Not for the last pixel, whose fourth byte may lie
    // past the bitmap.
    if constexpr (std::endian::native == std::endian::little)
        for (; i + 1 < n; ++i, bgr += 3) {
            std::uint32_t quatro;
            // Copied with memcpy because a 3-byte pixel seldom starts on a word boundary. Bytes 10
            // 20 30 40 in hex read as 0x40302010, and the alpha turns that into 0xFF302010.
            std::memcpy(&quatro, bgr, sizeof quatro);
            para[i] = quatro | Opaque;
        }
    // Takes the last pixel on little-endian processors and the entire piece on others; with n at 0
    // neither loop runs.
    for (; i < n; ++i, bgr += 3)
        para[i] = Argb(bgr[2], bgr[1], bgr[0]);
}
