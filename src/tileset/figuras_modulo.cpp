#include "tileset/figuras_modulo.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "resources/bitmap.h"
#include "resources/jpeg.h"
#include "resources/resource_module.h"
#include "rules/game_state.h"

QImage ImagemDeBitmap(TBitmap bitmap)
{
    if (bitmap.Pixels.empty())
        return {};
    // The image takes the decoded pixels over, as they are, rather than a copy of them.
    auto* pixels = new std::vector<std::uint32_t>(std::move(bitmap.Pixels));
    return QImage(
        reinterpret_cast<uchar*>(pixels->data()), bitmap.Width, bitmap.Height,
        qsizetype(bitmap.Width) * qsizetype(sizeof(std::uint32_t)), QImage::Format_RGB32,
        [](void* dono) { delete static_cast<std::vector<std::uint32_t>*>(dono); }, pixels);
}

TResourceModule AbreModulo()
{
    // Only the program's own directory: a module of the same name elsewhere (the current
    // directory, a library path) is never picked up by accident.
    return TResourceModule::Abre(GameState.BasePath + ResourceModuleName);
}

QImage BarraDoModulo(const TResourceModule& modulo, int n)
{
    QImage barra = ImagemDeBitmap(DecodificaJpeg(modulo.RcData(n)));
    barra.setDevicePixelRatio(n);
    return barra;
}

QImage FundoDoModulo(const TResourceModule& modulo)
{
    return ImagemDeBitmap(modulo.Bitmap("Fundo"));   // of any size, down to a single pixel
}

std::string NomeNaDensidade(std::string_view nome, int n)
{
    // Appended piece by piece: GCC 12 warns, wrongly, of overlapping copies in the
    // temporary that "_" + std::to_string(n) would make (-Wrestrict, at -O3).
    std::string denso(nome);
    if (n > 1) {
        denso += '_';
        denso += std::to_string(n);
        denso += 'x';
    }
    return denso;
}

std::optional<TFiguraCorrida> CorridaDensa(const TResourceModule& modulo, std::string_view nome, int n)
{
    // Far above the 3x face strip (5 166 x 150 pixels): a larger picture is not one of ours.
    constexpr std::uint32_t LadoMaximo = 8192;
    try {
        return TFiguraCorrida::Le(modulo.RcDataNoLugar(NomeNaDensidade(nome, n)), LadoMaximo);
    } catch (const EResourceError&) {
        return std::nullopt;
    }
}

QImage FiguraDensa(const TResourceModule& modulo, std::string_view nome, int n)
{
    const std::optional<TFiguraCorrida> corrida = CorridaDensa(modulo, nome, n);
    if (!corrida)
        return {};
    QImage figura(corrida->Width(), corrida->Height(), QImage::Format_RGB32);
    for (int y = 0; y < figura.height(); ++y)
        corrida->LeLinha(y, 0, figura.width(), reinterpret_cast<std::uint32_t*>(figura.scanLine(y)));
    figura.setDevicePixelRatio(n);
    return figura;
}

QImage BarraNaDensidade(const TResourceModule& modulo, int n)
{
    if (n > 1) {
        try {
            if (QImage barra = BarraDoModulo(modulo, n); !barra.isNull())
                return barra;
        } catch (const EResourceError&) {
        }
    }
    return BarraDoModulo(modulo);
}

QImage FundoNaDensidade(const TResourceModule& modulo, int n)
{
    if (n > 1) {
        QImage fundo = FiguraDensa(modulo, "Fundo", n);
        if (!fundo.isNull() && fundo.width() % n == 0 && fundo.height() % n == 0)
            return fundo;
    }
    return FundoDoModulo(modulo);
}
