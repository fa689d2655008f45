// Pixel helpers: the cut to the see-through key, a plain 24-bit BMP writer and the writer
// of the denser pictures' runs. Qt's own BMP writer would do, but writing the header
// ourselves pins the exact format the resource compiler and our resource reader expect
// (BITMAPINFOHEADER, 24 bits, BI_RGB, bottom-up rows).

#include "art.h"

#include <QFile>
#include <QHash>
#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <vector>

QImage Achata(const QImage& argb)
{
    // Half coverage is the cut-off: a softer edge would blend with black and leave a dark
    // seam that is neither the tile nor the board.
    constexpr int OpaqueFrom = 128;
    QImage source = argb.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            out[x] = qAlpha(in[x]) >= OpaqueFrom ? (in[x] | 0xFF000000u) : qRgb(0, 0, 0);
    }
    return result;
}

namespace {

void Poe16(std::vector<char>& out, std::size_t at, std::uint16_t v) { qToLittleEndian(v, out.data() + at); }
void Poe32(std::vector<char>& out, std::size_t at, std::uint32_t v) { qToLittleEndian(v, out.data() + at); }

bool GravaArquivo(const std::vector<char>& bytes, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace

bool GravaBmp(const QImage& image, const QString& path)
{
    constexpr std::size_t FileHeader = 14;
    constexpr std::size_t InfoHeader = 40;
    constexpr std::uint16_t BitsPerPixel = 24;
    constexpr std::uint32_t PixelsPerMetre = 2835; // 72 dots per inch

    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const std::size_t width = std::size_t(rgb.width());
    const std::size_t height = std::size_t(rgb.height());
    const std::size_t stride = (width * 3 + 3) / 4 * 4;
    const std::size_t offset = FileHeader + InfoHeader;
    std::vector<char> out(offset + stride * height, 0);

    out[0] = 'B';
    out[1] = 'M';
    Poe32(out, 2, std::uint32_t(out.size()));
    Poe32(out, 10, std::uint32_t(offset));
    Poe32(out, 14, std::uint32_t(InfoHeader));
    Poe32(out, 18, std::uint32_t(width));
    Poe32(out, 22, std::uint32_t(height));
    Poe16(out, 26, 1);
    Poe16(out, 28, BitsPerPixel);
    Poe32(out, 30, 0); // BI_RGB
    Poe32(out, 34, std::uint32_t(stride * height));
    Poe32(out, 38, PixelsPerMetre);
    Poe32(out, 42, PixelsPerMetre);

    for (std::size_t y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(height - 1 - y)));
        char* row = out.data() + offset + y * stride;
        for (std::size_t x = 0; x < width; ++x) {
            row[3 * x + 0] = char(qBlue(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qRed(line[x]));
        }
    }

    return GravaArquivo(out, path);
}

bool GravaCorridas(const QImage& image, const QString& path)
{
    // The format the program's reader takes (resources/corridas.h): "QZC1", width, height,
    // the colours, each row's first run, the runs.
    constexpr std::uint32_t CorridaMaxima = 65535;
    constexpr std::size_t CoresMaximas = 65536;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, std::uint32_t> indices;
    std::vector<QRgb> cores;
    std::vector<std::uint32_t> primeiras, corridas;   // a run: its length | its colour << 16
    for (int y = 0; y < rgb.height(); ++y) {
        primeiras.push_back(std::uint32_t(corridas.size()));
        const QRgb* linha = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width();) {
            int fim = x + 1;
            while (fim < rgb.width() && linha[fim] == linha[x] && std::uint32_t(fim - x) < CorridaMaxima)
                ++fim;
            auto onde = indices.constFind(linha[x]);
            if (onde == indices.cend()) {
                if (cores.size() == CoresMaximas)
                    return false;
                onde = indices.insert(linha[x], std::uint32_t(cores.size()));
                cores.push_back(linha[x]);
            }
            corridas.push_back(std::uint32_t(fim - x) | *onde << 16);
            x = fim;
        }
    }
    std::vector<char> out(16 + 4 * (cores.size() + primeiras.size() + corridas.size()));
    std::memcpy(out.data(), "QZC1", 4);
    Poe32(out, 4, std::uint32_t(rgb.width()));
    Poe32(out, 8, std::uint32_t(rgb.height()));
    Poe32(out, 12, std::uint32_t(cores.size()));
    std::size_t at = 16;
    for (const std::vector<std::uint32_t>* parte : {&cores, &primeiras, &corridas})
        for (const std::uint32_t v : *parte) {
            Poe32(out, at, v);
            at += 4;
        }
    return GravaArquivo(out, path);
}
