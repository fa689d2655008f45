/*
 * Repeats a picture over a larger one by copying whole rows of 32-bit pixels; the logical variant
 * works out the area in device pixels first, then gives the result the picture's density.
 */
#include "widgets/tiling.h"

#include <algorithm>
#include <cstring>

QImage Ladrilha(const QImage& peca, QSize area)
{
    const QImage origem = peca.convertToFormat(QImage::Format_RGB32);
    QImage destino(area, QImage::Format_RGB32);
    if (origem.isNull() || destino.isNull())
        return destino;
    const int largura = origem.width();
    for (int y = 0; y < destino.height(); ++y) {
        const uchar* linha = origem.constScanLine(y % origem.height());
        uchar* para = destino.scanLine(y);
        for (int x = 0; x < destino.width(); x += largura) {
            // The last copy in a row is cut to fit: a width of 10 over 25 copies 10, 10 and 5.
            const int n = std::min(largura, destino.width() - x);
            std::memcpy(para + std::size_t(x) * 4, linha, std::size_t(n) * 4);
        }
    }
    return destino;
}

QPixmap LadrilhaLogico(const QImage& peca, QSize area)
{
    const qreal densidade = peca.devicePixelRatio();
    QPixmap ladrilho = QPixmap::fromImage(Ladrilha(peca, (QSizeF(area) * densidade).toSize()));
    ladrilho.setDevicePixelRatio(densidade);
    return ladrilho;
}
