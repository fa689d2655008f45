#include "resources/resource_module.h"

#include "resources/dib.h"
#include "resources/pe_reader.h"

#include "resources/arquivos.h"

#include <filesystem>

namespace {

// Far above any resource-only module of ours; a larger file is not one.
constexpr std::uintmax_t MaxModuleBytes = std::uintmax_t(256) * 1024 * 1024;

TByteView Vista(const std::vector<std::uint8_t>& bytes)
{
    return TByteView(bytes.data(), bytes.size());
}

} // namespace

std::string CaminhoDoModulo(const std::string& directory)
{
    return (std::filesystem::path(directory) / ResourceModuleName).string();
}

TResourceModule TResourceModule::Abre(const std::string& path)
{
    // A link to the module is followed; a FIFO, a device or a directory is refused before
    // anything is read from it.
    const std::size_t barra = path.rfind('/');
    const std::string pasta = barra == std::string::npos ? std::string() : path.substr(0, barra + 1);
    const std::string nome = barra == std::string::npos ? path : path.substr(barra + 1);
    try {
        return TResourceModule(LeInteiro(pasta, nome, MaxModuleBytes));
    } catch (const EArquivo& e) {
        throw EResourceError(e.what());
    }
}

TResourceModule::TResourceModule(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes))
{
    LeImagemPe(Vista(bytes_));
}

TBitmap TResourceModule::Bitmap(std::string_view name, int minWidth, int minHeight) const
{
    TByteView file = Vista(bytes_);
    TByteView dib = LocalizaRecurso(file, LeImagemPe(file), RtBitmap, TChaveRecurso(name));
    TBitmap bitmap;
    try {
        bitmap = DecodificaDib(dib.Data(), dib.Size());
    } catch (const EResourceError& e) {
        throw EResourceError("bitmap \"" + std::string(name) + "\": " + e.what());
    }
    if (bitmap.Width < minWidth || bitmap.Height < minHeight)
        throw EResourceError("bitmap \"" + std::string(name) + "\" is " + std::to_string(bitmap.Width) + " x " +
                             std::to_string(bitmap.Height) + " pixels, less than " + std::to_string(minWidth) +
                             " x " + std::to_string(minHeight));
    return bitmap;
}

std::vector<std::uint8_t> TResourceModule::RcData(int id) const
{
    if (id < 0 || id > 0xFFFF)
        throw EResourceError("raw data resource " + std::to_string(id) + " cannot exist");
    TByteView file = Vista(bytes_);
    TByteView data = LocalizaRecurso(file, LeImagemPe(file), RtRcData, TChaveRecurso(std::uint16_t(id)));
    return std::vector<std::uint8_t>(data.Data(), data.Data() + data.Size());
}

TBitmap CortaRetangulo(const TBitmap& source, int x, int y, int w, int h)
{
    if (x < 0 || y < 0 || w < 0 || h < 0 || std::int64_t(x) + w > source.Width ||
        std::int64_t(y) + h > source.Height)
        throw EResourceError("rectangle " + std::to_string(w) + " x " + std::to_string(h) + " at (" +
                             std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                             std::to_string(source.Width) + " x " + std::to_string(source.Height) + " picture");
    TBitmap part;
    part.Width = w;
    part.Height = h;
    part.Pixels.resize(std::size_t(w) * std::size_t(h));
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            part.Pixels[std::size_t(row) * std::size_t(w) + std::size_t(col)] = source.Pixel(x + col, y + row);
    return part;
}
