// The resource module reader against crafted images (every kind of damage), against modules
// made by the standard Windows resource tools, and the picture decoders pixel for pixel.

#include "resources/dib.h"
#include "resources/jpeg.h"
#include "resources/resource_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

namespace {

using TBytes = std::vector<std::uint8_t>;

// Stores the low 16 bits of v, low byte first. A write past the end grows the buffer with zeros;
// ConstroiDib relies on this to put its colour masks behind a 40-byte header.
void Poe16(TBytes& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 2)
        b.resize(at + 2);
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}

// Splits the value into two 16-bit halves, low half first, so 0x80000020 is stored as 20 00 00 80.
// It grows the buffer in the same way as Poe16.
void Poe32(TBytes& b, std::size_t at, std::uint32_t v)
{
    Poe16(b, at, v & 0xFFFF);
    Poe16(b, at + 2, v >> 16);
}

// Reads back what Poe32 wrote. There is no bounds check: the caller must make sure that four bytes
// exist from at onwards.
std::uint32_t Le32(const TBytes& b, std::size_t at)
{
    // Each byte is widened before its shift; a plain byte would become a signed int, and one of
    // 0x80 or more shifted by 24 would reach the sign bit.
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
           (std::uint32_t(b[at + 3]) << 24);
}

// Packs an opaque pixel with red in bits 16 to 23 and blue lowest. The channels are not masked, so
// each must be within 0 to 255 or it spills into its neighbours.
std::uint32_t Argb(int r, int g, int b)
{
    return 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// ---------------------------------------------------------------------------------------
// A minimal resource-only PE image, PE32 or PE32+, with one .rsrc section. It records where
// its parts are so the damage tests can hit each one.

struct TRecursoTeste {
    // The number written in the root directory: the tests use 2 for bitmaps and 10 for raw data.
    std::uint16_t Type;
    // A string gives an entry found by name, a 16-bit value one found by number; ConstroiPe sets a
    // different flag bit for each.
    std::variant<std::string, std::uint16_t> Key;
    TBytes Data;
};

// The offsets have two bases: the single ones count from the start of the file, the vectors from
// the start of the tree. To patch a tree structure, add Rsrc to the vector's value first.
struct TPeTeste {
    TBytes Bytes;
    std::size_t Coff = 0;             // file offset of the COFF header
    std::size_t OptionalHeader = 0;
    std::size_t SectionTable = 0;
    std::size_t Rsrc = 0;             // file offset of the resource tree
    std::vector<std::size_t> NameDirs;   // tree offsets, one per type
    std::vector<std::size_t> LangDirs;   // tree offsets, one per resource
    std::vector<std::size_t> DataEntries;  // tree offsets, one per resource
};

// The address in memory differs from the file offset on purpose of the layout: data at tree offset
// 0xF0 has the RVA 0x10F0 but lies at 0x2F0 in the file, so a reader has to translate through the
// section table.
constexpr std::uint32_t RsrcRva = 0x1000;
constexpr std::size_t RsrcFileOffset = 0x200;

// Works in two passes, since directories point forward: the first hands out the offset of every
// part, the second fills a zeroed tree of the final size. The headers are then built and the tree
// is appended. Entries keep the order of the list and nothing sorts them, so callers should give
// types in ascending order and, within a type, names before numbers, as the format wants.
TPeTeste ConstroiPe(bool plus, const std::vector<TRecursoTeste>& resources)
{
    TPeTeste pe;
    std::vector<std::uint16_t> types;
    for (const auto& r : resources)
        if (std::find(types.begin(), types.end(), r.Type) == types.end())
            types.push_back(r.Type);

    // The tree: root, one name directory per type, one language directory and data entry per
    // resource, then the names, then the data.
    TBytes tree;
    // Fills in the two counts of a 16-byte directory header and leaves its other fields zero. It
    // may run only after tree.assign below, which would wipe anything written earlier.
    auto directory = [&](std::size_t at, int named, int ids) {
        Poe16(tree, at + 12, std::uint32_t(named));
        Poe16(tree, at + 14, std::uint32_t(ids));
    };
    // A directory is a 16-byte header plus 8 bytes per entry. With the standard resources the root
    // takes 32 bytes, the name directories start at 32 and 64, the language directories at 88, 112
    // and 136, and the data entries at 160, 176 and 192.
    std::size_t at = 16 + 8 * types.size();
    for (std::size_t t = 0; t < types.size(); ++t) {
        pe.NameDirs.push_back(at);
        int count = 0;
        for (const auto& r : resources)
            count += r.Type == types[t];
        at += 16 + 8 * std::size_t(count);
    }
    std::vector<std::size_t>& langDirs = pe.LangDirs;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        langDirs.push_back(at);
        at += 16 + 8;
    }
    for (std::size_t i = 0; i < resources.size(); ++i) {
        pe.DataEntries.push_back(at);
        at += 16;
    }
    // Resources with a numeric key keep 0 here; the second pass reads this value for string keys
    // alone.
    std::vector<std::size_t> names(resources.size(), 0);
    for (std::size_t i = 0; i < resources.size(); ++i)
        if (const auto* name = std::get_if<std::string>(&resources[i].Key)) {
            names[i] = at;
            // A name is a 16-bit length followed by 16-bit characters with no terminator, so
            // "Oriental" takes 2 + 16 = 18 bytes.
            at += 2 + 2 * name->size();
        }
    // Names can end on any even offset, so the data start is rounded up to a multiple of four: 226
    // becomes 228, while 240 stays.
    at = (at + 3) & ~std::size_t(3);
    std::vector<std::size_t> data;
    for (const auto& r : resources) {
        data.push_back(at);
        // Only the position is padded to four bytes; the data entry later records the true size,
        // so the padding is not part of the resource.
        at += (r.Data.size() + 3) & ~std::size_t(3);
    }
    tree.assign(at, 0);

    directory(0, 0, int(types.size()));
    for (std::size_t t = 0; t < types.size(); ++t) {
        Poe32(tree, 16 + 8 * t, types[t]);
        // The top bit of the second field says that the offset leads to another directory and not
        // to a data entry.
        Poe32(tree, 16 + 8 * t + 4, 0x80000000u | std::uint32_t(pe.NameDirs[t]));
        int named = 0, ids = 0, slot = 0;
        for (std::size_t i = 0; i < resources.size(); ++i) {
            if (resources[i].Type != types[t])
                continue;
            // The slot advances just for resources of this type, so entries stay packed even when
            // the list mixes types.
            std::size_t entry = pe.NameDirs[t] + 16 + 8 * std::size_t(slot++);
            if (const auto* id = std::get_if<std::uint16_t>(&resources[i].Key)) {
                Poe32(tree, entry, *id);
                ++ids;
            } else {
                // In the first field the top bit means that the rest is the offset of a name
                // string; without it the field is the number itself.
                Poe32(tree, entry, 0x80000000u | std::uint32_t(names[i]));
                ++named;
            }
            Poe32(tree, entry + 4, 0x80000000u | std::uint32_t(langDirs[i]));
        }
        // The header comes last because the split between named and numbered entries is known only
        // after the loop.
        directory(pe.NameDirs[t], named, ids);
    }
    for (std::size_t i = 0; i < resources.size(); ++i) {
        directory(langDirs[i], 0, 1);
        Poe32(tree, langDirs[i] + 16, 1033);
        // With the top bit clear this offset leads to a data entry, which ends the walk down the
        // tree.
        Poe32(tree, langDirs[i] + 20, std::uint32_t(pe.DataEntries[i]));
        // Unlike the other offsets in the tree, this one is an RVA, so the section's address has
        // to be added.
        Poe32(tree, pe.DataEntries[i], RsrcRva + std::uint32_t(data[i]));
        Poe32(tree, pe.DataEntries[i] + 4, std::uint32_t(resources[i].Data.size()));
        if (const auto* name = std::get_if<std::string>(&resources[i].Key)) {
            // The length counts characters, not bytes.
            Poe16(tree, names[i], std::uint32_t(name->size()));
            // Names are stored in upper case, as the resource compiler does, so a lookup of
            // "Oriental" succeeds only if the reader ignores case.
            for (std::size_t c = 0; c < name->size(); ++c)
                Poe16(tree, names[i] + 2 + 2 * c, std::uint32_t(std::toupper((*name)[c])));
        }
        std::copy(resources[i].Data.begin(), resources[i].Data.end(), tree.begin() + std::ptrdiff_t(data[i]));
    }

    TBytes& b = pe.Bytes;
    // The headers fit well inside these 0x200 bytes: even for PE32+ the section table ends at 328
    // + 40 = 368. The buffer therefore keeps its size until the tree is appended.
    b.assign(RsrcFileOffset, 0);
    b[0] = 'M';
    b[1] = 'Z';
    std::size_t peOffset = 0x40;
    Poe32(b, 0x3C, std::uint32_t(peOffset));
    std::memcpy(&b[peOffset], "PE\0\0", 4);
    pe.Coff = peOffset + 4;
    // Both sizes leave room for 16 data directories of 8 bytes after the fixed fields: 112 + 128 =
    // 240 for PE32+ and 96 + 128 = 224 for PE32.
    std::size_t optionalSize = plus ? 240 : 224;
    Poe16(b, pe.Coff, plus ? 0x8664 : 0x14C);
    Poe16(b, pe.Coff + 2, 1);
    Poe16(b, pe.Coff + 16, std::uint32_t(optionalSize));
    Poe16(b, pe.Coff + 18, 0x2102);
    pe.OptionalHeader = pe.Coff + 20;
    Poe16(b, pe.OptionalHeader, plus ? 0x20B : 0x10B);
    // The directory count sits 16 bytes later in PE32+, because some of the fields before it are
    // 64 bits wide there.
    std::size_t rvaCount = pe.OptionalHeader + (plus ? 108 : 92);
    Poe32(b, rvaCount, 16);
    // The directories begin 4 bytes after the count, and the resource directory has index 2, hence
    // 2 * 8 = 16 more. Its size follows 4 bytes later.
    Poe32(b, rvaCount + 4 + 16, RsrcRva);
    Poe32(b, rvaCount + 4 + 20, std::uint32_t(tree.size()));
    pe.SectionTable = pe.OptionalHeader + optionalSize;
    std::memcpy(&b[pe.SectionTable], ".rsrc", 5);
    // Rounds up to the next multiple of 0x200, so 0x201 becomes 0x400. The virtual size keeps the
    // exact length of the tree.
    std::size_t rawSize = (tree.size() + 0x1FF) & ~std::size_t(0x1FF);
    Poe32(b, pe.SectionTable + 8, std::uint32_t(tree.size()));
    Poe32(b, pe.SectionTable + 12, RsrcRva);
    Poe32(b, pe.SectionTable + 16, std::uint32_t(rawSize));
    Poe32(b, pe.SectionTable + 20, std::uint32_t(RsrcFileOffset));
    pe.Rsrc = RsrcFileOffset;
    // The buffer is exactly RsrcFileOffset bytes long at this point, so appending puts the tree
    // where the section header says it is.
    b.insert(b.end(), tree.begin(), tree.end());
    // Pads the file to the raw size claimed above; without this the undamaged image would itself
    // have a section running past its end.
    b.resize(RsrcFileOffset + rawSize, 0);
    return pe;
}

// ---------------------------------------------------------------------------------------
// DIBs as BITMAP resources hold them, with a known picture: palette depths show index
// (3x + 5y) mod colours, the others colour CorDireta(x, y).

std::uint32_t CorDaPaleta(int i)
{
    // Green is 255 - i, so no two of the 256 indexes share a colour and a wrong index shows up in
    // a comparison. Index 11, for example, gives (187, 244, 33).
    return Argb((i * 17) & 0xFF, 255 - i, (i * 3) & 0xFF);
}

std::uint32_t CorDireta(int x, int y)
{
    // x and y carry different weights, so swapped axes, flipped rows or exchanged channels change
    // the result. The pixel (4, 2) is (150, 106, 56).
    return Argb((x * 37 + y) & 0xFF, (y * 53) & 0xFF, (x * y * 7) & 0xFF);
}

// A ColorsUsed of 0 stands for the full palette of the depth, as CoresDe works out. The picture
// itself is not stored, since ConstroiDib and Esperado both compute it from the same functions.
struct TDibTeste {
    int BitCount;
    bool TopDown;
    std::uint32_t Compression = 0;
    std::uint32_t ColorsUsed = 0;
};

// GoogleTest finds this overload through the type's own namespace and uses it to describe the
// parameter in failure messages.
void PrintTo(const TDibTeste& d, std::ostream* os)
{
    *os << d.BitCount << " bits" << (d.TopDown ? ", top-down" : "") << (d.Compression == 3 ? ", bit fields" : "");
}

int IndiceDe(int x, int y, int colours)
{
    // The result stays below colours, which must not be zero. The pixel (2, 1) gives 11, so index
    // 11 with 256 colours and index 4 with 7 colours.
    return (3 * x + 5 * y) % colours;
}

int CoresDe(const TDibTeste& d)
{
    // Zero for direct-colour depths makes ConstroiDib write no palette at all.
    if (d.BitCount > 8)
        return 0;
    return d.ColorsUsed != 0 ? int(d.ColorsUsed) : 1 << d.BitCount;
}

// Gives the pixel a correct decoder must return for the DIB that ConstroiDib makes from the same
// d, in picture coordinates with y counted from the top whatever the stored row order.
std::uint32_t Esperado(const TDibTeste& d, int x, int y)
{
    if (d.BitCount <= 8)
        return CorDaPaleta(IndiceDe(x, y, CoresDe(d)));
    if (d.BitCount == 16) {
        // 5 bits a channel: the decoder spreads the kept bits over 0 to 255.
        std::uint32_t c = CorDireta(x, y);
        // A red of 150 keeps 150 >> 3 = 18 and comes back as 18 * 255 / 31 = 148, so comparing
        // with the unreduced colour would fail.
        auto channel = [](std::uint32_t v) { return int((v >> 3) * 255 / 31); };
        return Argb(channel((c >> 16) & 0xFF), channel((c >> 8) & 0xFF), channel(c & 0xFF));
    }
    return CorDireta(x, y);
}

constexpr int DibWidth = 9;   // pads the rows of every depth
constexpr int DibHeight = 3;

// Lays the parts out in the order the format needs: 40-byte header, the three masks if there are
// bit fields, the palette, then the padded rows.
TBytes ConstroiDib(const TDibTeste& d, int width = DibWidth, int height = DibHeight)
{
    TBytes b(40, 0);
    Poe32(b, 0, 40);
    Poe32(b, 4, std::uint32_t(width));
    // A negative height marks rows stored from the top down; -3 goes in as 0xFFFFFFFD.
    Poe32(b, 8, std::uint32_t(d.TopDown ? -height : height));
    Poe16(b, 12, 1);
    Poe16(b, 14, std::uint32_t(d.BitCount));
    Poe32(b, 16, d.Compression);
    Poe32(b, 32, d.ColorsUsed);
    // The masks describe the same blue, green, red byte order as plain 32-bit pixels, so the row
    // code below serves both. They must be written before the palette or the pixels are appended,
    // because they take bytes 40 to 51.
    if (d.Compression == 3) {
        Poe32(b, 40, 0x00FF0000u);
        Poe32(b, 44, 0x0000FF00u);
        Poe32(b, 48, 0x000000FFu);
    }
    int colours = CoresDe(d);
    for (int i = 0; i < colours; ++i) {
        std::uint32_t c = CorDaPaleta(i);
        // Palette entries are stored blue, green, red and a zero byte, which is the ARGB value
        // from its low byte up without the alpha.
        b.push_back(std::uint8_t(c));
        b.push_back(std::uint8_t(c >> 8));
        b.push_back(std::uint8_t(c >> 16));
        b.push_back(0);
    }
    // Rows are rounded up to whole 32-bit words. Nine pixels of 24 bits are 216 bits, hence 7
    // words or 28 bytes, the last one being padding.
    std::size_t stride = (std::size_t(width) * std::size_t(d.BitCount) + 31) / 32 * 4;
    for (int row = 0; row < height; ++row) {
        // In a bottom-up DIB the first stored row is the bottom one, so with three rows, row 0
        // holds y = 2.
        int y = d.TopDown ? row : height - 1 - row;
        TBytes line(stride, 0);
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = CorDireta(x, y);
            std::uint8_t r = std::uint8_t(c >> 16), g = std::uint8_t(c >> 8), bl = std::uint8_t(c);
            switch (d.BitCount) {
            // The leftmost pixel takes the highest bit: x = 0 is shifted by 7, and x = 8 opens the
            // next byte with a shift of 7 again. Pixels share bytes, so they are combined with OR.
            case 1: line[std::size_t(x / 8)] |= std::uint8_t(IndiceDe(x, y, colours) << (7 - x % 8)); break;
            // An even x takes the high half of the byte, an odd x the low half.
            case 4: line[std::size_t(x / 2)] |= std::uint8_t(IndiceDe(x, y, colours) << (x % 2 ? 0 : 4)); break;
            case 8: line[std::size_t(x)] = std::uint8_t(IndiceDe(x, y, colours)); break;
            case 16: {
                // Five bits a channel, with the top bit left clear. For (4, 2) the kept values 18,
                // 13 and 7 give 0x49A7.
                std::uint32_t p = std::uint32_t((r >> 3) << 10 | (g >> 3) << 5 | (bl >> 3));
                line[std::size_t(2 * x)] = std::uint8_t(p);
                line[std::size_t(2 * x + 1)] = std::uint8_t(p >> 8);
                break;
            }
            case 24:
                line[std::size_t(3 * x)] = bl;
                line[std::size_t(3 * x + 1)] = g;
                line[std::size_t(3 * x + 2)] = r;
                break;
            case 32:
                line[std::size_t(4 * x)] = bl;
                line[std::size_t(4 * x + 1)] = g;
                line[std::size_t(4 * x + 2)] = r;
                line[std::size_t(4 * x + 3)] = 0x5A;   // unused byte: must not leak into the colour
                break;
            }
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

TBitmap Decodifica(const TBytes& dib)
{
    return DecodificaDib(dib.data(), dib.size());
}

// ---------------------------------------------------------------------------------------
// A JPEG stream made here with libjpeg's own encoder: left half red, right half blue.

constexpr int JpegWidth = 32;
// Each half is 16 pixels wide, the size of libjpeg's coding unit with its default chroma
// subsampling, so the edge between red and blue falls between units and not inside one.
constexpr int JpegHeight = 16;

TBytes CodificaJpeg()
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error manager has to be in place before jpeg_create_compress, which already reports its
    // errors through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // A null buffer and a zero size make jpeg_mem_dest allocate the output itself; it then belongs
    // to the caller.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JpegWidth;
    info.image_height = JpegHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so they come after it, and the quality comes
    // after them because they would reset it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(JpegWidth * 3);
    for (int x = 0; x < JpegWidth; ++x) {
        bool left = x < JpegWidth / 2;
        row[std::size_t(3 * x)] = left ? 255 : 0;
        row[std::size_t(3 * x + 1)] = 0;
        row[std::size_t(3 * x + 2)] = left ? 0 : 255;
    }
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The same row serves every
    // line, since the picture varies only from left to right.
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    // Finishing flushes the last bytes and sets the final out and size, so the stream may be
    // copied only after this call.
    jpeg_finish_compress(&info);
    TBytes stream(out, out + size);
    jpeg_destroy_compress(&info);
    // jpeg_destroy_compress leaves the output buffer alone, so it is freed here.
    std::free(out);
    return stream;
}

// JPEG is lossy, so each channel may be off by up to 24: a red of 231 passes for 255, and 230 does
// not. The alpha is not compared.
bool Perto(std::uint32_t pixel, int r, int g, int b)
{
    auto near = [](int got, int want) { return std::abs(got - want) <= 24; };
    return near(int((pixel >> 16) & 0xFF), r) && near(int((pixel >> 8) & 0xFF), g) && near(int(pixel & 0xFF), b);
}

// The standard module of these tests: a strip with upper-cased name, a palette bitmap and
// raw data 1 holding a JPEG.
std::vector<TRecursoTeste> RecursosPadrao()
{
    // One bitmap is bottom-up and the other top-down, so both row orders pass through the module.
    // The order of types and keys also keeps the directories sorted by type.
    return {
        {2, std::string("Oriental"), ConstroiDib({24, false})},
        {2, std::string("Paleta"), ConstroiDib({8, true})},
        {10, std::uint16_t(1), CodificaJpeg()},
    };
}

// Construction and all three lookups share one check, so it does not matter at which step the
// damage is noticed. The first exception ends the block, and a damage passes only if one of the
// steps throws EResourceError.
void ExigeFalha(const TBytes& bytes)
{
    EXPECT_THROW(
        {
            TResourceModule module(bytes);
            module.Bitmap("oriental");
            module.Bitmap("paleta");
            module.RcData(1);
        },
        EResourceError);
}

} // namespace

// ---------------------------------------------------------------------------------------

class ReaderOnBothFormats : public ::testing::TestWithParam<bool> {};

TEST_P(ReaderOnBothFormats, FindsBitmapsByNameInAnyCaseAndRawDataByNumber)
{
    TPeTeste pe = ConstroiPe(GetParam(), RecursosPadrao());
    TResourceModule module(pe.Bytes);
    for (const char* name : {"oriental", "ORIENTAL", "Oriental", "oRiEnTaL"}) {
        TBitmap strip = module.Bitmap(name);
        // The size is asserted first, so that a bitmap of the wrong width stops the test before a
        // pixel is read.
        ASSERT_EQ(strip.Width, DibWidth) << name;
        EXPECT_EQ(strip.Pixel(4, 2), CorDireta(4, 2)) << name;
    }
    TBitmap palette = module.Bitmap("paleta");
    EXPECT_EQ(palette.Pixel(2, 1), CorDaPaleta(IndiceDe(2, 1, 256)));
    TBitmap picture = DecodificaJpeg(module.RcData(1));
    EXPECT_EQ(picture.Width, JpegWidth);
    EXPECT_EQ(picture.Height, JpegHeight);
}

TEST_P(ReaderOnBothFormats, ReportsMissingResourcesAndTooSmallBitmaps)
{
    TResourceModule module(ConstroiPe(GetParam(), RecursosPadrao()).Bytes);
    EXPECT_THROW(module.Bitmap("Fundo"), EResourceError);
    EXPECT_THROW(module.Bitmap("orienta"), EResourceError);     // a prefix is not the name
    EXPECT_THROW(module.Bitmap("oriental2"), EResourceError);   // nor is a longer one
    EXPECT_THROW(module.RcData(2), EResourceError);
    // The two numbers are minimum sizes: the exact size is accepted, and one pixel more in either
    // direction is refused.
    EXPECT_NO_THROW(module.Bitmap("oriental", DibWidth, DibHeight));
    EXPECT_THROW(module.Bitmap("oriental", DibWidth + 1, DibHeight), EResourceError);
    EXPECT_THROW(module.Bitmap("oriental", DibWidth, DibHeight + 1), EResourceError);

    // Here the lookup fails at the root of the tree, whereas RcData(2) above finds the type and
    // misses the number.
    TResourceModule onlyBitmaps(ConstroiPe(GetParam(), {{2, std::string("Fundo"), ConstroiDib({24, false})}}).Bytes);
    EXPECT_NO_THROW(onlyBitmaps.Bitmap("fundo"));
    EXPECT_THROW(onlyBitmaps.RcData(1), EResourceError);   // no RCDATA type at all
}

INSTANTIATE_TEST_SUITE_P(Pe, ReaderOnBothFormats, ::testing::Values(false, true),
                         [](const auto& caso) { return caso.param ? "Pe32Plus" : "Pe32"; });

// Each entry damages one structure of a good PE32 image; the reader must refuse it with
// EResourceError, never read outside the buffer.
struct TDano {
    // Also becomes the suffix of the test's name, so it must be unique in the list and made of
    // letters and digits.
    const char* Name;
    // Edits the image in place. The recorded offsets still describe the undamaged layout, even
    // after the bytes have been cut.
    std::function<void(TPeTeste&)> Apply;
};

void PrintTo(const TDano& d, std::ostream* os)
{
    *os << d.Name;
}

class ReaderRefusesDamage : public ::testing::TestWithParam<TDano> {};

TEST_P(ReaderRefusesDamage, WithAResourceError)
{
    // The image is PE32, and the damages below count on it: they use 92 for the directory count
    // and 96 for the start of the directories.
    TPeTeste pe = ConstroiPe(false, RecursosPadrao());
    GetParam().Apply(pe);
    ExigeFalha(pe.Bytes);
}

// Each case breaks one link of the chain from the DOS header to the data. An optional header of 96
// bytes ends before the first directory, a count of 2 leaves out index 2, which is the resource
// directory, and 96 + 16 is the position of that directory's RVA.
INSTANTIATE_TEST_SUITE_P(
    Pe, ReaderRefusesDamage,
    ::testing::Values(
        TDano{"Empty", [](TPeTeste& pe) { pe.Bytes.clear(); }},
        TDano{"CutInsideDosHeader", [](TPeTeste& pe) { pe.Bytes.resize(40); }},
        TDano{"NoMzMagic", [](TPeTeste& pe) { pe.Bytes[0] = 'X'; }},
        TDano{"LfanewPastEnd", [](TPeTeste& pe) { Poe32(pe.Bytes, 0x3C, std::uint32_t(pe.Bytes.size()) - 2); }},
        TDano{"LfanewHuge", [](TPeTeste& pe) { Poe32(pe.Bytes, 0x3C, 0xFFFFFFF0u); }},
        TDano{"NoPeSignature", [](TPeTeste& pe) { pe.Bytes[pe.Coff - 4] = 'N'; }},
        TDano{"CutInsideOptionalHeader", [](TPeTeste& pe) { pe.Bytes.resize(pe.OptionalHeader + 50); }},
        TDano{"UnknownOptionalHeader", [](TPeTeste& pe) { Poe16(pe.Bytes, pe.OptionalHeader, 0x107); }},
        TDano{"OptionalHeaderTooShortForDirectories",
              [](TPeTeste& pe) { Poe16(pe.Bytes, pe.Coff + 16, 96); }},
        TDano{"NoResourceDirectoryEntry", [](TPeTeste& pe) { Poe32(pe.Bytes, pe.OptionalHeader + 92, 2); }},
        TDano{"SectionTablePastEnd", [](TPeTeste& pe) { Poe16(pe.Bytes, pe.Coff + 2, 0xFFFF); }},
        TDano{"CutInsideSectionTable", [](TPeTeste& pe) { pe.Bytes.resize(pe.SectionTable + 20); }},
        TDano{"ResourceRvaOutsideSections",
              [](TPeTeste& pe) { Poe32(pe.Bytes, pe.OptionalHeader + 96 + 16, 0x9000); }},
        TDano{"SectionRawDataPastEnd", [](TPeTeste& pe) { Poe32(pe.Bytes, pe.SectionTable + 20, 0x7FFFFFF0u); }},
        TDano{"CutInsideResourceTree", [](TPeTeste& pe) { pe.Bytes.resize(pe.Rsrc + 20); }},
        TDano{"RootEntryCountPastTree", [](TPeTeste& pe) { Poe16(pe.Bytes, pe.Rsrc + 14, 0xFFFF); }},
        TDano{"SubdirectoryOffsetPastTree",
              [](TPeTeste& pe) { Poe32(pe.Bytes, pe.Rsrc + 16 + 4, 0x80000000u | 0x7FFFFFF0u); }},
        TDano{"NameDirectoryPointsBackAtRoot",
              [](TPeTeste& pe) {
                  // Offset 0 with the top bit set leads to the root again, so the tree becomes a
                  // loop, and a reader that simply followed subdirectories would not reach a data
                  // entry.
                  for (std::size_t dir : pe.NameDirs)
                      for (int i = 0; i < 2; ++i)
                          Poe32(pe.Bytes, pe.Rsrc + dir + 16 + 8 * std::size_t(i) + 4, 0x80000000u);
              }},
        TDano{"NameDirectoryPointsAtItself",
              [](TPeTeste& pe) {
                  // The shortest loop: each name directory lists itself as its own child.
                  for (std::size_t dir : pe.NameDirs)
                      for (int i = 0; i < 2; ++i)
                          Poe32(pe.Bytes, pe.Rsrc + dir + 16 + 8 * std::size_t(i) + 4,
                                0x80000000u | std::uint32_t(dir));
              }},
        TDano{"NameStringPastTree",
              [](TPeTeste& pe) {
                  // Both bitmap names are damaged, so a lookup by name meets a bad string offset
                  // whichever entry it compares first.
                  std::size_t entry = pe.Rsrc + pe.NameDirs[0] + 16;
                  Poe32(pe.Bytes, entry, 0x80000000u | 0x7FFFFF00u);
                  Poe32(pe.Bytes, entry + 8, 0x80000000u | 0x7FFFFF00u);
              }},
        TDano{"DataEntryOffsetPastTree",
              [](TPeTeste& pe) {
                  // The top bit stays clear, so the entry still claims to lead to a data entry,
                  // just one far beyond the tree.
                  for (std::size_t dir : pe.LangDirs)
                      Poe32(pe.Bytes, pe.Rsrc + dir + 16 + 4, 0x7FFFFFF0u);
              }},
        TDano{"DataRvaOutsideFile",
              [](TPeTeste& pe) {
                  for (std::size_t entry : pe.DataEntries)
                      Poe32(pe.Bytes, pe.Rsrc + entry, 0x00F00000u);
              }},
        TDano{"DataSizeWrapsAround",
              [](TPeTeste& pe) {
                  // Added in 32 bits, this size wraps: the first bitmap's RVA 0x10F0 plus
                  // 0xFFFFFFF0 gives 0x10E0, an end before the start that a simple limit check
                  // would accept.
                  for (std::size_t entry : pe.DataEntries)
                      Poe32(pe.Bytes, pe.Rsrc + entry + 4, 0xFFFFFFF0u);
              }},
        TDano{"DataRunsPastItsSection",
              [](TPeTeste& pe) {
                  // Nothing wraps with this size; the start is valid and the end alone lies
                  // outside.
                  for (std::size_t entry : pe.DataEntries)
                      Poe32(pe.Bytes, pe.Rsrc + entry + 4, 0x10000);
              }},
        TDano{"FileCutInsideData",
              [](TPeTeste& pe) {
                  // The directory entry claims only the tree, so it is the data that is cut.
                  std::uint32_t last = Le32(pe.Bytes, pe.Rsrc + pe.DataEntries.back()) - RsrcRva;
                  // Lowers the directory's size to the tree offset where the last resource's data
                  // begins, so the directories and names remain whole.
                  Poe32(pe.Bytes, pe.OptionalHeader + 96 + 20, last);
                  // Eight bytes of the last resource stay in the file, so its start can still be
                  // read and its full length cannot.
                  pe.Bytes.resize(pe.Rsrc + last + 8);
              }}),
    [](const auto& caso) { return std::string(caso.param.Name); });

TEST(ResourceModuleFile, OpensByFullPathAndRefusesWhatIsNotAModule)
{
    // The process id keeps test runs at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("quenzo-resources-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / ResourceModuleName).string();

    EXPECT_THROW(TResourceModule::Abre(path), EResourceError);               // missing
    EXPECT_THROW(TResourceModule::Abre(dir.string()), EResourceError);       // a directory
    TBytes bytes = ConstroiPe(true, RecursosPadrao()).Bytes;
    {
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before Abre reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
    }
    EXPECT_EQ(TResourceModule::Abre(path).Bitmap("Oriental").Width, DibWidth);
    {
        // Opening the file again discards the good module. The new content begins with the MZ
        // magic, so checking the first two bytes alone would not be enough to refuse it.
        std::ofstream(path, std::ios::binary) << "MZ not really";
    }
    EXPECT_THROW(TResourceModule::Abre(path), EResourceError);
    std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------------------------------

class DibDecoder : public ::testing::TestWithParam<TDibTeste> {};

TEST_P(DibDecoder, GivesEveryPixelTopDownInArgb)
{
    const TDibTeste& d = GetParam();
    TBitmap bitmap = Decodifica(ConstroiDib(d));
    ASSERT_EQ(bitmap.Width, DibWidth);
    ASSERT_EQ(bitmap.Height, DibHeight);
    // The coordinates count from the top for every parameter, so the bottom-up cases pass only if
    // the decoder turns the rows over.
    for (int y = 0; y < DibHeight; ++y)
        for (int x = 0; x < DibWidth; ++x)
            ASSERT_EQ(bitmap.Pixel(x, y), Esperado(d, x, y)) << "at " << x << ", " << y;
}

// The entries with 7 and 3 colours have a palette shorter than the depth allows, which moves the
// start of the pixels.
INSTANTIATE_TEST_SUITE_P(
    Depths, DibDecoder,
    ::testing::Values(TDibTeste{1, false}, TDibTeste{1, true}, TDibTeste{4, false}, TDibTeste{4, true},
                      TDibTeste{8, false}, TDibTeste{8, true}, TDibTeste{8, false, 0, 7},
                      TDibTeste{4, true, 0, 3}, TDibTeste{16, false}, TDibTeste{24, false},
                      TDibTeste{24, true}, TDibTeste{32, false}, TDibTeste{32, true}, TDibTeste{32, false, 3},
                      TDibTeste{32, true, 3}),
    [](const auto& caso) {
        const TDibTeste& d = caso.param;
        // The name is built from every field that varies, since GoogleTest needs unique names: 8
        // bits, bottom-up with 7 colours becomes "8BitBottomUpPalette7".
        return std::to_string(d.BitCount) + "Bit" + (d.TopDown ? "TopDown" : "BottomUp") +
               (d.Compression == 3 ? "Bitfields" : "") +
               (d.ColorsUsed ? "Palette" + std::to_string(d.ColorsUsed) : "");
    });

TEST(DibDecoder, AcceptsAGrowingHeaderWithTheMasksInside)
{
    // A 124-byte header (as image editors write) places the pixels after the whole header.
    TBytes plain = ConstroiDib({32, false, 3});
    // The 52 bytes are the 40-byte header and its three masks, which the larger header keeps at
    // the same offset, 40.
    TBytes big(plain.begin(), plain.begin() + 52);
    big.resize(124, 0);
    Poe32(big, 0, 124);
    // At 32 bits there is no palette, so everything after byte 52 is pixels.
    big.insert(big.end(), plain.begin() + 52, plain.end());
    TBitmap bitmap = Decodifica(big);
    // The last pixel of the first stored row: if the decoder skipped another 12 bytes for masks
    // after the header, it would be three pixels off and read from the next row.
    EXPECT_EQ(bitmap.Pixel(8, 2), CorDireta(8, 2));
}

TEST(DibDecoder, ReadsAnIndexPastTheColourTableAsOpaqueBlack)
{
    // Two colours at 8 bits make 0 and 1 the valid indexes, while a pixel byte can still hold up
    // to 255.
    TBytes dib = ConstroiDib({8, false, 0, 2});
    std::size_t firstPixel = 40 + 2 * 4;   // header, two colours; the bottom row comes first
    dib[firstPixel] = 200;
    TBitmap bitmap = Decodifica(dib);
    EXPECT_EQ(bitmap.Pixel(0, DibHeight - 1), Argb(0, 0, 0));
    // The next pixel, 3 + 10 = 13 modulo 2, has the valid index 1 and must keep its palette
    // colour, so a bad index affects its own pixel alone.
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

TEST_P(DibDecoderRefuses, WithAResourceError)
{
    // The undamaged DIB has 40 bytes of header, 1024 of palette and three rows of 12, together
    // 1100 bytes; every case changes this one.
    TBytes dib = ConstroiDib({8, false});
    GetParam().Apply(dib);
    EXPECT_THROW(Decodifica(dib), EResourceError);
}

// A height of 0x80000000 has no positive counterpart in 32 bits, so it cannot simply be negated.
// 257 colours is one more than 8 bits can index. The single byte removed last is padding of the
// final row, so even a row without its padding counts as cut.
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
                                   // The area is 10,000,000,000 pixels, which does not fit in 32
                                   // bits.
                                   Poe32(b, 4, 100000);
                                   Poe32(b, 8, 100000);
                               }},
                      TDibRuim{"AreaTooLarge",
                               [](TBytes& b) {
                                   // Here the area, 268,435,456 pixels, still fits in 32 bits, so
                                   // an overflow check alone would let it through.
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
    TBitmap strip;
    strip.Width = 3 * 41;
    strip.Height = 50;
    // Everything starts as gap colour and the faces are painted over it, which leaves columns 40,
    // 81 and 122 as the gaps.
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

    // The bases touch one another: columns 0 to 45, 46 to 91 and 92 to 137. Red holds the number
    // of the base, so a cut that is one column off picks up its neighbour's colour.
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

    // The four refusals are a cut that starts at the right edge (123), one that ends a row too low
    // (1 + 50 = 51), one with a negative start, and one whose right edge, 0x7FFFFFF0 + 40,
    // overflows an int.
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
    // Columns 2 and 29 lie far from the edge at 16, where the compression may blend red into blue.
    EXPECT_TRUE(Perto(picture.Pixel(2, 8), 255, 0, 0)) << std::hex << picture.Pixel(2, 8);
    EXPECT_TRUE(Perto(picture.Pixel(JpegWidth - 3, 8), 0, 0, 255)) << std::hex << picture.Pixel(JpegWidth - 3, 8);
    EXPECT_EQ(picture.Pixel(0, 0) >> 24, 0xFFu);
}

TEST(DecodificaJpeg, RefusesWhatIsNotAWholeJpegStream)
{
    TBytes good = CodificaJpeg();
    TBytes half(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    EXPECT_THROW(DecodificaJpeg(half), EResourceError);   // libjpeg would only warn here
    // Twenty bytes cover the start marker and the JFIF header that libjpeg writes first, with no
    // tables and no picture.
    TBytes headerOnly(good.begin(), good.begin() + 20);
    EXPECT_THROW(DecodificaJpeg(headerOnly), EResourceError);
    EXPECT_THROW(DecodificaJpeg({}), EResourceError);
    EXPECT_THROW(DecodificaJpeg(ConstroiDib({24, false})), EResourceError);
    // The noise comes from a fixed formula, so every run sees the same bytes; the first is 7,
    // which cannot begin a JPEG stream.
    TBytes noise(good.size());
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
    // Looks for the start-of-scan marker FF DA, beginning after the two bytes of the start marker.
    // The length that follows is big-endian and counts its own two bytes, so a marker at 600 with
    // length 12 puts the scan at 614.
    for (std::size_t i = 2; i + 3 < good.size() && dados == 0; ++i)
        if (good[i] == 0xFF && good[i + 1] == 0xDA)
            dados = i + 2 + (std::size_t(good[i + 2]) << 8 | good[i + 3]);
    // Zero means that no scan header was found; the next check leaves room for the first cut to
    // fall inside the scan.
    ASSERT_GT(dados, 0u);
    ASSERT_LT(dados + 8, good.size());
    // The cuts fall right after the scan begins, halfway through it, and just before the two-byte
    // end marker.
    for (const std::size_t corte : {dados + 4, (dados + good.size()) / 2, good.size() - 2}) {
        SCOPED_TRACE(corte);
        const TBytes cortado(good.begin(), good.begin() + std::ptrdiff_t(corte));
        EXPECT_THROW(DecodificaJpeg(cortado), EResourceError);
    }
}

// ---------------------------------------------------------------------------------------
// Modules made by llvm-rc and lld-link from tests/fixtures/resources/fixture.rc.

class ToolBuiltModule : public ::testing::TestWithParam<const char*> {};

TEST_P(ToolBuiltModule, ReadsWhatTheResourceCompilerWrote)
{
    TResourceModule module = TResourceModule::Abre(GetParam());
    TBitmap strip = module.Bitmap("oriental", 5, 3);   // stored as ORIENTAL
    ASSERT_EQ(strip.Width, 5);
    ASSERT_EQ(strip.Height, 3);
    // Red follows the column and green the row, so (4, 2) must be (160, 120, 200) and swapped axes
    // or rows would show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(strip.Pixel(x, y), Argb(40 * x, 60 * y, 200)) << x << ", " << y;
    TBitmap palette = module.Bitmap("PALETA");
    // The colours run along the diagonals and start again after four, so (3, 1) is black like (0,
    // 0).
    const std::uint32_t colours[] = {Argb(0, 0, 0), Argb(255, 0, 0), Argb(0, 255, 0), Argb(0, 0, 255)};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(palette.Pixel(x, y), colours[(x + y) % 4]) << x << ", " << y;
    std::vector<std::uint8_t> data = module.RcData(1);
    // The whole vector is compared, so padding bytes counted as part of the data would make the
    // test fail.
    EXPECT_EQ(std::string(data.begin(), data.end()), "Quenzo resources\n");
    EXPECT_THROW(module.Bitmap("Fundo"), EResourceError);
}

// The suffix depends on the position in the list, so the 32-bit module has to stay first.
INSTANTIATE_TEST_SUITE_P(Fixture, ToolBuiltModule, ::testing::Values(QUENZO_FIXTURE_DLL32, QUENZO_FIXTURE_DLL64),
                         [](const auto& caso) { return caso.index == 0 ? "Pe32" : "Pe32Plus"; });

#ifdef QUENZO_VARDELO_DLL
// Built only when the build defines the path of the real module.
TEST(VardeloDll, HoldsTheGamesPicturesAtTheirSizes)
{
    TResourceModule module = TResourceModule::Abre(QUENZO_VARDELO_DLL);
    // 42 faces at stride 41 would need 1722 columns, and the last has no gap after it, hence 1721.
    // The cut at 41 * 41 = 1681 ends exactly there.
    TBitmap faces = module.Bitmap("oriental", 1721, 50);
    // Three bases of 46 columns make 138, so the cut at 92 reaches the right edge exactly.
    TBitmap bases = module.Bitmap("oriental2", 138, 56);
    EXPECT_NO_THROW(CortaRetangulo(faces, 41 * 41, 0, 40, 50));
    EXPECT_NO_THROW(CortaRetangulo(bases, 46 * 2, 0, 46, 56));
    // A minimum of 1 x 1 leaves the size of this picture open.
    TBitmap background = module.Bitmap("Fundo", 1, 1);
    EXPECT_GE(background.Width, 1);
    TBitmap toolbar = DecodificaJpeg(module.RcData(1));
    EXPECT_GT(toolbar.Width, 0);
    EXPECT_GT(toolbar.Height, 0);
}
#endif
