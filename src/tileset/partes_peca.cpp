#include "tileset/partes_peca.h"

#include <QRect>
#include <utility>

TPartesPeca DividePeca(const QPixmap& figura)
{
    TPartesPeca partes;
    // The pixmap's own pixels, not a copy: premultiplied, an opaque one is the same four
    // bytes as the colour without alpha.
    const QImage propria = figura.toImage();
    if (propria.format() != QImage::Format_ARGB32_Premultiplied)
        return partes;
    // Which pixels are opaque, read once: a row at a time, from the alpha of each pixel.
    const int largura = propria.width(), altura = propria.height();
    std::vector<char> opacos(std::size_t(largura) * std::size_t(altura));
    for (int y = 0; y < altura; ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(propria.constScanLine(y));
        char* para = opacos.data() + std::size_t(y) * std::size_t(largura);
        for (int x = 0; x < largura; ++x)
            para[x] = qAlpha(linha[x]) == 255;
    }
    // The tiles of one base share their see-through pixels, so the cut of the last picture
    // is most often this one's too.
    struct TCorte {
        int Largura = 0;
        std::vector<char> Opacos;
        std::vector<std::pair<QRect, bool>> Retangulos;   // and whether each is copied
    };
    static TCorte ultimo;
    if (ultimo.Largura != largura || ultimo.Opacos != opacos) {
        ultimo = TCorte{largura, opacos, {}};
        const auto opaco = [&](int x, int y) { return opacos[std::size_t(y) * std::size_t(largura) + std::size_t(x)] != 0; };
        const auto linhaOpaca = [&](int y) {
            for (int x = 0; x < largura; ++x)
                if (!opaco(x, y))
                    return false;
            return true;
        };
        // Bands of rows: each run of wholly opaque rows is one copy; in a run of the
        // others, the columns opaque in every row of it are copied and the remaining
        // columns blended.
        for (int y0 = 0; y0 < altura;) {
            const bool cheia = linhaOpaca(y0);
            int y1 = y0 + 1;
            while (y1 < altura && linhaOpaca(y1) == cheia)
                ++y1;
            if (cheia) {
                ultimo.Retangulos.emplace_back(QRect(0, y0, largura, y1 - y0), true);
            } else {
                const auto colunaOpaca = [&](int x) {
                    for (int y = y0; y < y1; ++y)
                        if (!opaco(x, y))
                            return false;
                    return true;
                };
                for (int x0 = 0; x0 < largura;) {
                    const bool copia = colunaOpaca(x0);
                    int x1 = x0 + 1;
                    while (x1 < largura && colunaOpaca(x1) == copia)
                        ++x1;
                    ultimo.Retangulos.emplace_back(QRect(x0, y0, x1 - x0, y1 - y0), copia);
                    x0 = x1;
                }
            }
            y0 = y1;
        }
    }
    const qreal densidade = propria.devicePixelRatio();
    for (const auto& [r, copia] : ultimo.Retangulos) {
        const uchar* inicio = propria.constBits() + std::ptrdiff_t(r.top()) * propria.bytesPerLine() + r.left() * 4;
        TPartePeca parte{QPointF(r.topLeft()) / densidade,
                         QImage(inicio, r.width(), r.height(), propria.bytesPerLine(),
                                copia ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied)};
        parte.Pixels.setDevicePixelRatio(densidade);
        (copia ? partes.Opacas : partes.Bordas).push_back(std::move(parte));
    }
    return partes;
}
