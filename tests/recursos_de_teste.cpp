// The resource reader's tests' makings: see recursos_de_teste.h.

#include "recursos_de_teste.h"

#include "resources/jpeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

// Builds the inputs of the resource tests byte by byte and gives the answers to compare with. The
// little-endian writers grow their buffer with zeros when a write falls past its end, and
// ConstroiPe and ConstroiDib rest on them. ConstroiDib and Esperado draw on the same colour and
// index formulas, which ties a built picture to its expected pixels. RecursosPadrao joins two DIBs
// and a JPEG into a list that ConstroiPe takes, and ExigeFalha reads those same three back.
void Poe16(TBytes& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 2)
        b.resize(at + 2);
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}

void Poe32(TBytes& b, std::size_t at, std::uint32_t v)
{
    Poe16(b, at, v & 0xFFFF);
    Poe16(b, at + 2, v >> 16);
}

// Needs at + 4 <= b.size(), since reading, unlike the writers, does not grow the buffer.
std::uint32_t Le32(const TBytes& b, std::size_t at)
{
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
           (std::uint32_t(b[at + 3]) << 24);
}

std::uint32_t Argb(int r, int g, int b)
{
    return 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// Works in two passes: first every part gets its offset, then the tree is sized once and filled,
// because directories point forward to later parts. Entries keep the caller's order, and the
// format puts named entries before numbered ones, so list them that way within a type.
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
    auto directory = [&](std::size_t at, int named, int ids) {
        Poe16(tree, at + 12, std::uint32_t(named));
        Poe16(tree, at + 14, std::uint32_t(ids));
    };
    // A directory takes 16 bytes plus 8 per entry. For RecursosPadrao the root ends at 32, the
    // name directories lie at 32 and 64, the language directories at 88, 112 and 136, the data
    // entries at 160, 176 and 192, and the names at 208 and 226.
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
    std::vector<std::size_t> names(resources.size(), 0);
    for (std::size_t i = 0; i < resources.size(); ++i)
        if (const auto* name = std::get_if<std::string>(&resources[i].Key)) {
            names[i] = at;
            at += 2 + 2 * name->size();
        }
    at = (at + 3) & ~std::size_t(3);
    std::vector<std::size_t> data;
    // Each block starts on a multiple of four, so 5 bytes take 8; the data entry still records the
    // true 5.
    for (const auto& r : resources) {
        data.push_back(at);
        at += (r.Data.size() + 3) & ~std::size_t(3);
    }
    tree.assign(at, 0);

    directory(0, 0, int(types.size()));
    for (std::size_t t = 0; t < types.size(); ++t) {
        Poe32(tree, 16 + 8 * t, types[t]);
        // The high bit marks an offset to another directory; the language entry below leaves it
        // clear because it leads to a data entry.
        Poe32(tree, 16 + 8 * t + 4, 0x80000000u | std::uint32_t(pe.NameDirs[t]));
        int named = 0, ids = 0, slot = 0;
        for (std::size_t i = 0; i < resources.size(); ++i) {
            if (resources[i].Type != types[t])
                continue;
            std::size_t entry = pe.NameDirs[t] + 16 + 8 * std::size_t(slot++);
            if (const auto* id = std::get_if<std::uint16_t>(&resources[i].Key)) {
                Poe32(tree, entry, *id);
                ++ids;
            } else {
                Poe32(tree, entry, 0x80000000u | std::uint32_t(names[i]));
                ++named;
            }
            Poe32(tree, entry + 4, 0x80000000u | std::uint32_t(langDirs[i]));
        }
        directory(pe.NameDirs[t], named, ids);
    }
    for (std::size_t i = 0; i < resources.size(); ++i) {
        directory(langDirs[i], 0, 1);
        Poe32(tree, langDirs[i] + 16, 1033);
        Poe32(tree, langDirs[i] + 20, std::uint32_t(pe.DataEntries[i]));
        // This address is relative to the image, not to the tree's start like the other offsets:
        // data at 240 becomes 0x10F0.
        Poe32(tree, pe.DataEntries[i], RsrcRva + std::uint32_t(data[i]));
        Poe32(tree, pe.DataEntries[i] + 4, std::uint32_t(resources[i].Data.size()));
        if (const auto* name = std::get_if<std::string>(&resources[i].Key)) {
            // A name is its length in 16-bit units and then the units, with no terminator. It is
            // stored upper-cased, while ExigeFalha asks in lower case.
            Poe16(tree, names[i], std::uint32_t(name->size()));
            for (std::size_t c = 0; c < name->size(); ++c)
                Poe16(tree, names[i] + 2 + 2 * c, std::uint32_t(std::toupper((*name)[c])));
        }
        std::copy(resources[i].Data.begin(), resources[i].Data.end(), tree.begin() + std::ptrdiff_t(data[i]));
    }

    TBytes& b = pe.Bytes;
    b.assign(RsrcFileOffset, 0);
    b[0] = 'M';
    b[1] = 'Z';
    std::size_t peOffset = 0x40;
    Poe32(b, 0x3C, std::uint32_t(peOffset));
    std::memcpy(&b[peOffset], "PE\0\0", 4);
    pe.Coff = peOffset + 4;
    // The fields before the directory count, the 4-byte count and 16 directories of 8 bytes: 108 +
    // 4 + 128 = 240, or 92 + 4 + 128 = 224.
    std::size_t optionalSize = plus ? 240 : 224;
    Poe16(b, pe.Coff, plus ? 0x8664 : 0x14C);
    Poe16(b, pe.Coff + 2, 1);
    Poe16(b, pe.Coff + 16, std::uint32_t(optionalSize));
    Poe16(b, pe.Coff + 18, 0x2102);
    pe.OptionalHeader = pe.Coff + 20;
    Poe16(b, pe.OptionalHeader, plus ? 0x20B : 0x10B);
    std::size_t rvaCount = pe.OptionalHeader + (plus ? 108 : 92);
    Poe32(b, rvaCount, 16);
    // The resource directory is the third, so it lies two 8-byte entries after the count.
    Poe32(b, rvaCount + 4 + 16, RsrcRva);
    Poe32(b, rvaCount + 4 + 20, std::uint32_t(tree.size()));
    pe.SectionTable = pe.OptionalHeader + optionalSize;
    std::memcpy(&b[pe.SectionTable], ".rsrc", 5);
    // The raw size goes up to a multiple of 0x200, as 0x201 to 0x400, and the final resize pads
    // the file to match; the virtual size stays exact.
    std::size_t rawSize = (tree.size() + 0x1FF) & ~std::size_t(0x1FF);
    Poe32(b, pe.SectionTable + 8, std::uint32_t(tree.size()));
    Poe32(b, pe.SectionTable + 12, RsrcRva);
    Poe32(b, pe.SectionTable + 16, std::uint32_t(rawSize));
    Poe32(b, pe.SectionTable + 20, std::uint32_t(RsrcFileOffset));
    pe.Rsrc = RsrcFileOffset;
    b.insert(b.end(), tree.begin(), tree.end());
    b.resize(RsrcFileOffset + rawSize, 0);
    return pe;
}

std::uint32_t CorDaPaleta(int i)
{
    return Argb((i * 17) & 0xFF, 255 - i, (i * 3) & 0xFF);
}

std::uint32_t CorDireta(int x, int y)
{
    return Argb((x * 37 + y) & 0xFF, (y * 53) & 0xFF, (x * y * 7) & 0xFF);
}

void PrintTo(const TDibTeste& d, std::ostream* os)
{
    *os << d.BitCount << " bits" << (d.TopDown ? ", top-down" : "") << (d.Compression == 3 ? ", bit fields" : "");
}

// colours must not be 0. With 7 colours, pixel (8, 2) gets (24 + 10) mod 7 = 6.
int IndiceDe(int x, int y, int colours)
{
    return (3 * x + 5 * y) % colours;
}

// ColorsUsed of 0 means the full table, 1 << 4 = 16 at 4 bits; above 8 bits there is no table.
int CoresDe(const TDibTeste& d)
{
    if (d.BitCount > 8)
        return 0;
    return d.ColorsUsed != 0 ? int(d.ColorsUsed) : 1 << d.BitCount;
}

std::uint32_t Esperado(const TDibTeste& d, int x, int y)
{
    if (d.BitCount <= 8)
        return CorDaPaleta(IndiceDe(x, y, CoresDe(d)));
    if (d.BitCount == 16) {
        // 5 bits a channel: the decoder spreads the kept bits over 0 to 255.
        std::uint32_t c = CorDireta(x, y);
        // A channel of 200 keeps 25 of 31 and comes back as 25 * 255 / 31 = 205, the fraction
        // dropped.
        auto channel = [](std::uint32_t v) { return int((v >> 3) * 255 / 31); };
        return Argb(channel((c >> 16) & 0xFF), channel((c >> 8) & 0xFF), channel(c & 0xFF));
    }
    return CorDireta(x, y);
}

TBytes ConstroiDib(const TDibTeste& d, int width, int height)
{
    TBytes b(40, 0);
    Poe32(b, 0, 40);
    Poe32(b, 4, std::uint32_t(width));
    Poe32(b, 8, std::uint32_t(d.TopDown ? -height : height));
    Poe16(b, 12, 1);
    Poe16(b, 14, std::uint32_t(d.BitCount));
    Poe32(b, 16, d.Compression);
    Poe32(b, 32, d.ColorsUsed);
    // The masks follow the 40-byte header and grow the buffer to 52, so they must go in before the
    // palette and pixels are appended.
    if (d.Compression == 3) {
        Poe32(b, 40, 0x00FF0000u);
        Poe32(b, 44, 0x0000FF00u);
        Poe32(b, 48, 0x000000FFu);
    }
    int colours = CoresDe(d);
    for (int i = 0; i < colours; ++i) {
        std::uint32_t c = CorDaPaleta(i);
        b.push_back(std::uint8_t(c));
        b.push_back(std::uint8_t(c >> 8));
        b.push_back(std::uint8_t(c >> 16));
        b.push_back(0);
    }
    // Rows fill whole 4-byte units: 9 pixels at 24 bits are 27 bytes in a row of 28, at 1 bit 2
    // bytes in 4.
    std::size_t stride = (std::size_t(width) * std::size_t(d.BitCount) + 31) / 32 * 4;
    for (int row = 0; row < height; ++row) {
        int y = d.TopDown ? row : height - 1 - row;
        TBytes line(stride, 0);
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = CorDireta(x, y);
            std::uint8_t r = std::uint8_t(c >> 16), g = std::uint8_t(c >> 8), bl = std::uint8_t(c);
            switch (d.BitCount) {
            // The leftmost pixel takes the highest bit, so x = 8 starts byte 1 at bit 7. The OR
            // keeps the neighbours, which is why line starts at zero.
            case 1: line[std::size_t(x / 8)] |= std::uint8_t(IndiceDe(x, y, colours) << (7 - x % 8)); break;
            case 4: line[std::size_t(x / 2)] |= std::uint8_t(IndiceDe(x, y, colours) << (x % 2 ? 0 : 4)); break;
            case 8: line[std::size_t(x)] = std::uint8_t(IndiceDe(x, y, colours)); break;
            case 16: {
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

TBytes CodificaJpeg(int width, int height, int quality, const std::function<void(int x, int y, unsigned char* rgb)>& cor)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // Starting from null and 0 makes libjpeg allocate the buffer; it is then ours to free, after
    // the copy into stream.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality comes after
    // them, as they would reset it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x)
            cor(x, int(info.next_scanline), &row[std::size_t(3 * x)]);
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    TBytes stream(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return stream;
}

TBytes CodificaJpeg()
{
    // With chroma halved, blocks cover 16 pixels, and the colours meet at x = 16, so none mixes
    // the two.
    return CodificaJpeg(JpegWidth, JpegHeight, 95, [](int x, int, unsigned char* rgb) {
        const bool left = x < JpegWidth / 2;
        rgb[0] = left ? 255 : 0;
        rgb[1] = 0;
        rgb[2] = left ? 0 : 255;
    });
}

bool Perto(std::uint32_t pixel, int r, int g, int b)
{
    auto near = [](int got, int want) { return std::abs(got - want) <= 24; };
    return near(int((pixel >> 16) & 0xFF), r) && near(int((pixel >> 8) & 0xFF), g) && near(int(pixel & 0xFF), b);
}

std::vector<TRecursoTeste> RecursosPadrao()
{
    return {
        {2, std::string("Oriental"), ConstroiDib({24, false})},
        {2, std::string("Paleta"), ConstroiDib({8, true})},
        {10, std::uint16_t(1), CodificaJpeg()},
    };
}

// Passes when the constructor or any of the three reads throws EResourceError; another exception
// type, or none, fails it.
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
