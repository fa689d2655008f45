/*
 * Opens a PE file, checks it once on construction and then serves its bitmaps and raw data by
 * looking each one up on demand. The file's bytes are the only state kept: every lookup reads the
 * headers again and walks the resource tree from them. Lookups yield views into those bytes, which
 * are decoded, described in place or copied out, depending on the method. Failures to open the
 * file are turned into EResourceError.
 */
#include "resources/resource_module.h"

#include "resources/pe_reader.h"

#include <string>
#include <utility>

namespace {

// Far above any resource-only module of ours; a larger file is not one.
constexpr std::uintmax_t MaxModuleBytes = std::uintmax_t(256) * 1024 * 1024;

// One short side is enough to refuse: with a minimum of 32 x 32, a 40 x 31 bitmap throws, while
// exactly 32 x 32 passes.
void ConfereTamanho(std::string_view name, int width, int height, int minWidth, int minHeight)
{
    if (width < minWidth || height < minHeight)
        throw EResourceError("bitmap \"" + std::string(name) + "\" tem " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels, menos que " + std::to_string(minWidth) + " x " +
                             std::to_string(minHeight));
}

// What decodifica returns; its error, when it fails, told with the bitmap's name.
template <class FDecodifica>
auto DoBitmap(std::string_view name, FDecodifica decodifica) -> decltype(decodifica())
{
    try {
        return decodifica();
    } catch (const EResourceError& e) {
        // Covers the decoding step alone; the callers look the resource up before this, so a
        // lookup error passes on with its own text.
        throw EResourceError("bitmap \"" + std::string(name) + "\": " + e.what());
    }
}

} // namespace

TResourceModule TResourceModule::Abre(const std::string& path)
{
    // A link to the module is followed; a FIFO, a device or a directory is refused before
    // anything is read from it.
    const std::size_t barra = path.rfind('/');
    // The slash stays with the folder: "a/b.dll" splits into "a/" and "b.dll", and a bare "b.dll"
    // gives an empty folder.
    const std::string pasta = barra == std::string::npos ? std::string() : path.substr(0, barra + 1);
    const std::string nome = barra == std::string::npos ? path : path.substr(barra + 1);
    try {
        return TResourceModule(TArquivoInteiro(pasta, nome, MaxModuleBytes));
    } catch (const EArquivo& e) {
        throw EResourceError(e.what());
    }
}

TResourceModule::TResourceModule(std::vector<std::uint8_t> bytes) : TResourceModule(TArquivoInteiro(std::move(bytes)))
{
}

TResourceModule::TResourceModule(TArquivoInteiro arquivo) : arquivo_(std::move(arquivo))
{
    // Called for its throw alone; the parsed headers are dropped.
    LeImagemPe(Bytes());
}

TByteView TResourceModule::Bytes() const
{
    return TByteView(arquivo_.Dados(), arquivo_.Tamanho());
}

TByteView TResourceModule::Dib(std::string_view name) const
{
    const TByteView file = Bytes();
    return LocalizaRecurso(file, LeImagemPe(file), RtBitmap, TChaveRecurso(name));
}

TBitmap TResourceModule::Bitmap(std::string_view name, int minWidth, int minHeight) const
{
    const TByteView dib = Dib(name);
    TBitmap bitmap = DoBitmap(name, [&] { return DecodificaDib(dib.Data(), dib.Size()); });
    ConfereTamanho(name, bitmap.Width, bitmap.Height, minWidth, minHeight);
    return bitmap;
}

std::optional<TDibNoLugar> TResourceModule::BitmapNoLugar(std::string_view name, int minWidth, int minHeight) const
{
    const TByteView dib = Dib(name);
    std::optional<TDibNoLugar> bitmap = DoBitmap(name, [&] { return LeDibNoLugar(dib.Data(), dib.Size()); });
    // Another depth returns nullopt before any size check, so a bitmap that is both too small and
    // of another depth does not throw here.
    if (bitmap)
        ConfereTamanho(name, bitmap->Width, bitmap->Height, minWidth, minHeight);
    return bitmap;
}

std::vector<std::uint8_t> TResourceModule::RcData(int id) const
{
    // Must come before the cast to 16 bits, which would wrap 65537 to 1 and fetch another
    // resource.
    if (id < 0 || id > 0xFFFF)
        throw EResourceError("recurso de dados brutos " + std::to_string(id) + " não pode existir");
    const TByteView file = Bytes();
    const TByteView data = LocalizaRecurso(file, LeImagemPe(file), RtRcData, TChaveRecurso(std::uint16_t(id)));
    return std::vector<std::uint8_t>(data.Data(), data.Data() + data.Size());
}

std::vector<std::uint8_t> TResourceModule::RcData(std::string_view name) const
{
    const TByteView data = RcDataNoLugar(name);
    // Copies the bytes, so the result may outlive the module, unlike the view from RcDataNoLugar.
    return std::vector<std::uint8_t>(data.Data(), data.Data() + data.Size());
}

TByteView TResourceModule::RcDataNoLugar(std::string_view name) const
{
    const TByteView file = Bytes();
    return LocalizaRecurso(file, LeImagemPe(file), RtRcData, TChaveRecurso(name));
}
