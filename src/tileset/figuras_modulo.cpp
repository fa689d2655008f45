#include "tileset/figuras_modulo.h"

#include <QByteArray>
#include <QtEndian>
#include <utility>
#include <vector>

#include "app_art.h"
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

QImage FiguraDensa(const TResourceModule& modulo, std::string_view nome, int n)
{
    // Far above the 3x face strip (5 166 x 150 pixels): a larger picture is not one of ours,
    // and its size is refused before anything is unpacked.
    constexpr quint32 LadoMaximo = 8192;
    constexpr quint32 BytesMaximos = 64u * 1024 * 1024;
    std::vector<std::uint8_t> dados;
    try {
        dados = modulo.RcData(NomeNaDensidade(nome, n));
    } catch (const EResourceError&) {
        return {};
    }
    if (dados.size() < 4 || qFromBigEndian<quint32>(dados.data()) > BytesMaximos)
        return {};
    const QByteArray crus = qUncompress(dados.data(), qsizetype(dados.size()));
    QImage figura = FiguraDeBytes(crus, LadoMaximo).convertToFormat(QImage::Format_RGB32);
    if (!figura.isNull())
        figura.setDevicePixelRatio(n);
    return figura;
}
