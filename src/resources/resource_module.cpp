#include "resources/resource_module.h"

#include "resources/dib.h"
#include "resources/pe_reader.h"

#include <filesystem>
#include <fstream>
#include <system_error>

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
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        throw EResourceError("cannot open " + path + ": " + error.message());
    if (size > MaxModuleBytes)
        throw EResourceError(path + " is too large to be the resource module");

    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(std::size_t(size), 0);
    if (!file || !file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
        throw EResourceError("cannot read " + path);
    return TResourceModule(std::move(bytes));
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
