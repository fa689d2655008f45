#include "tileset/figura_peca.h"

TFiguraPeca FiguraDaPeca(const QImage& composta)
{
    TFiguraPeca figura;
    figura.Pixels = composta.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int largura = figura.Pixels.width(), altura = figura.Pixels.height();
    for (int y = 0; y < altura; ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(figura.Pixels.constScanLine(y));
        for (int x = 0; x < largura;) {
            const int alfa = qAlpha(linha[x]);
            if (alfa != 0 && alfa != 255) {
                figura.Trechos.clear();
                return figura;
            }
            int fim = x + 1;
            while (fim < largura && qAlpha(linha[fim]) == alfa)
                ++fim;
            if (alfa == 255)
                figura.Trechos.push_back({std::uint16_t(y), std::uint16_t(x), std::uint16_t(fim)});
            x = fim;
        }
    }
    figura.Trechos.shrink_to_fit();
    return figura;
}
