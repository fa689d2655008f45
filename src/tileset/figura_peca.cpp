/*
 * Scans the picture by runs of equal alpha, recording the opaque ones, and finds out whether its
 * bytes can stand as premultiplied or need converting. The first partly transparent pixel ends the
 * scan and drops the runs found so far.
 */
#include "tileset/figura_peca.h"

#include <utility>

TFiguraPeca FiguraDaPeca(QImage composta)
{
    TFiguraPeca figura;
    QImage argb = composta.format() == QImage::Format_ARGB32 ? std::move(composta)
                                                              : composta.convertToFormat(QImage::Format_ARGB32);
    // A composed tile's pixels are opaque, or see-through and black: the same four bytes
    // premultiplied, so the picture is taken as it is, not converted.
    bool comoEsta = true;
    const int largura = argb.width(), altura = argb.height();
    for (int y = 0; y < altura; ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < largura;) {
            const int alfa = qAlpha(linha[x]);
            if (alfa != 0 && alfa != 255) {
                figura.Trechos.clear();
                figura.Pixels = argb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                return figura;
            }
            int fim = x + 1;
            // Alphas 0, 0, 255, 255, 255, 0 split into [0, 2), [2, 5) and [5, 6), and only [2, 5)
            // is stored.
            while (fim < largura && qAlpha(linha[fim]) == alfa)
                ++fim;
            if (alfa == 255)
                figura.Trechos.push_back({std::uint16_t(y), std::uint16_t(x), std::uint16_t(fim)});
            else
                for (int i = x; i < fim; ++i)
                    comoEsta = comoEsta && linha[i] == 0;
            x = fim;
        }
    }
    figura.Trechos.shrink_to_fit();
    // Reinterpreting changes the format without touching the pixels. A see-through pixel that
    // still carries colour, such as 0x00FF0000, needs the conversion, which clears it.
    if (comoEsta && argb.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied))
        figura.Pixels = std::move(argb);
    else
        figura.Pixels = argb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return figura;
}
