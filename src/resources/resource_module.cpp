/*
 * Keeps a module's bytes in memory and looks resources up in them on request. Abre reads the file
 * whole, and the constructor parses the headers once so that a bad image fails at construction.
 * The parsed headers are not kept: Bitmap and RcData parse bytes_ again on each call, then hand
 * the view they find to the decoder or copy it out.
 */
#include "resources/resource_module.h"

#include "resources/dib.h"
#include "resources/pe_reader.h"

#include "arquivos/arquivos.h"

#include <filesystem>

namespace {

// Far above any resource-only module of ours; a larger file is not one.
constexpr std::uintmax_t MaxModuleBytes = std::uintmax_t(256) * 1024 * 1024;

// The view only points into bytes, so the vector must outlive it.
TByteView Vista(const std::vector<std::uint8_t>& bytes)
{
    return TByteView(bytes.data(), bytes.size());
}

} // namespace

TResourceModule TResourceModule::Abre(const std::string& path)
{
    // A link to the module is followed; a FIFO, a device or a directory is refused before
    // anything is read from it.
    const std::size_t barra = path.rfind('/');
    // The folder keeps its slash: "res/a.dll" splits into "res/" and "a.dll"; with no slash the
    // folder is empty.
    const std::string pasta = barra == std::string::npos ? std::string() : path.substr(0, barra + 1);
    const std::string nome = barra == std::string::npos ? path : path.substr(barra + 1);
    try {
        return TResourceModule(LeInteiro(pasta, nome, MaxModuleBytes));
    } catch (const EArquivo& e) {
        // Rethrown so that callers have one error type to catch.
        throw EResourceError(e.what());
    }
}

TResourceModule::TResourceModule(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes))
{
    // Called only for its exceptions; the result is dropped.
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
        // The decoder sees only bytes, so the name is added here.
        throw EResourceError("bitmap \"" + std::string(name) + "\": " + e.what());
    }
    if (bitmap.Width < minWidth || bitmap.Height < minHeight)
        throw EResourceError("bitmap \"" + std::string(name) + "\" tem " + std::to_string(bitmap.Width) + " x " +
                             std::to_string(bitmap.Height) + " pixels, menos que " + std::to_string(minWidth) +
                             " x " + std::to_string(minHeight));
    return bitmap;
}

std::vector<std::uint8_t> TResourceModule::RcData(int id) const
{
    // Tested before the narrowing to 16 bits, where 65546 would wrap to 10 and ask for another
    // resource.
    if (id < 0 || id > 0xFFFF)
        throw EResourceError("recurso de dados brutos " + std::to_string(id) + " não pode existir");
    TByteView file = Vista(bytes_);
    TByteView data = LocalizaRecurso(file, LeImagemPe(file), RtRcData, TChaveRecurso(std::uint16_t(id)));
    // A copy, so the caller's data does not depend on the module's lifetime.
    return std::vector<std::uint8_t>(data.Data(), data.Data() + data.Size());
}

std::vector<std::uint8_t> TResourceModule::RcData(std::string_view name) const
{
    TByteView file = Vista(bytes_);
    TByteView data = LocalizaRecurso(file, LeImagemPe(file), RtRcData, TChaveRecurso(name));
    return std::vector<std::uint8_t>(data.Data(), data.Data() + data.Size());
}
