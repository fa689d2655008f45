/*
 * Copies tile pictures into the raster image behind a painter, bypassing the painter's own
 * drawing. The constructor checks painter, image format and transform, then turns the region to
 * repaint into a clip in image pixels. Copia picks where a picture's pixels come from, and
 * CopiaTrechos clips its runs and copies them. The object keeps a raw pointer into the image, so
 * it must be used only during the paint it was made for.
 */
#include "board/pintura_direta.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tileset/figura_peca.h"

namespace {

bool Inteiro(qreal valor)
{
    return std::nearbyint(valor) == valor;
}

} // namespace

TPinturaDireta::TPinturaDireta(QPainter& painter, const QRegion& regiao)
{
    QPaintEngine* motor = painter.paintEngine();
    // With a clip of the painter's own it stays not ready, as that clip is not part of recorte_.
    if (!motor || motor->type() != QPaintEngine::Raster || painter.hasClipping())
        return;
    QPaintDevice* dispositivo = motor->paintDevice();
    if (!dispositivo || dispositivo->devType() != QInternal::Image)
        return;
    auto* imagem = static_cast<QImage*>(dispositivo);
    const QImage::Format formato = imagem->format();
    if (formato != QImage::Format_RGB32 && formato != QImage::Format_ARGB32 &&
        formato != QImage::Format_ARGB32_Premultiplied)
        return;
    // Shared pixels would be copied by the first write, away from what the painter paints on.
    if (!imagem->isDetached())
        return;
    const QTransform transformacao = painter.deviceTransform();
    // Rotation, shear, unequal scales and fractional scales or offsets are refused, since pixels
    // are copied one for one.
    if (transformacao.type() > QTransform::TxScale || transformacao.m11() != transformacao.m22() ||
        transformacao.m11() < 1 || !Inteiro(transformacao.m11()) || !Inteiro(transformacao.dx()) ||
        !Inteiro(transformacao.dy()))
        return;
    densidade_ = int(transformacao.m11());
    deslocamento_ = QPoint(int(transformacao.dx()), int(transformacao.dy()));
    // With density 2 and offset (10, 0), a 4 by 2 rectangle at (5, 3) becomes 8 by 4 at (20, 6).
    for (const QRect& r : regiao)
        recorte_ += QRect(deslocamento_ + r.topLeft() * densidade_, r.size() * densidade_);
    recorte_ &= imagem->rect();
    const QRegion sistema = motor->systemClip();
    if (!sistema.isEmpty())
        recorte_ &= sistema;
    passo_ = imagem->bytesPerLine();
    // Set last: each early return above leaves it null, which makes Copia refuse.
    pixels_ = imagem->bits();
}

template <class FPrimeiro>
void TPinturaDireta::CopiaTrechos(const std::vector<TTrecho>& trechos, QPoint lugar, QSize tamanho,
                                  FPrimeiro primeiro) const
{
    const QPoint origem = deslocamento_ + lugar * densidade_;
    const QRect area(origem, tamanho);
    const auto copia = [&](const TTrecho& t, const uchar* fonte, int x0, int x1) {
        // The source starts as far into the run as clipping cut off: with the picture at x 100 and
        // a run from 10, x0 = 115 skips 5 pixels, 20 bytes.
        std::memcpy(pixels_ + qsizetype(origem.y() + t.Linha) * passo_ + qsizetype(x0) * 4,
                    fonte + qsizetype(x0 - origem.x() - t.Inicio) * 4, std::size_t(x1 - x0) * 4);
    };
    for (const QRect& r : recorte_) {
        const QRect dentro = r & area;
        if (dentro.isEmpty())
            continue;
        // Made anew for each rectangle, because a source that counts its way through the runs must
        // restart at the first.
        auto de = primeiro();
        if (dentro == area) {   // most often: the whole tile is repainted
            for (const TTrecho& t : trechos)
                copia(t, de(t), origem.x() + t.Inicio, origem.x() + t.Fim);
            continue;
        }
        // Every run's pixels are asked for, in order, even those above the rectangle.
        for (const TTrecho& t : trechos) {
            const uchar* fonte = de(t);
            const int y = origem.y() + t.Linha;
            if (y < dentro.top())
                continue;
            // Stopping here relies on the runs being sorted by row.
            if (y > dentro.bottom())
                break;
            const int x0 = std::max(origem.x() + t.Inicio, dentro.left());
            // QRect's right() is the last pixel inside, while a run's Fim is one past its end,
            // hence the 1.
            const int x1 = std::min(origem.x() + t.Fim, dentro.right() + 1);
            if (x0 < x1)
                copia(t, fonte, x0, x1);
        }
    }
}

bool TPinturaDireta::Copia(const TFiguraPeca& figura, QPoint lugar) const
{
    if (figura.Sob) {
        // The picture under it first, then the tile's own pixels.
        if (figura.Sob->Sob || !Copia(*figura.Sob, lugar))
            return false;
        CopiaTrechos(figura.Trechos, lugar, figura.Sob->Pixels.size(), [&figura] {
            return [proprio = figura.Proprios.data()](const TTrecho& t) mutable {
                const QRgb* desta = proprio;
                // A tile's own pixels are packed run after run with no gaps: after a run of 5
                // pixels, the next begins at index 5.
                proprio += t.Fim - t.Inicio;
                return reinterpret_cast<const uchar*>(desta);
            };
        });
        return true;
    }
    const QImage& fonte = figura.Pixels;
    if (!pixels_ || figura.Trechos.empty() || fonte.devicePixelRatio() != densidade_ ||
        fonte.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    CopiaTrechos(figura.Trechos, lugar, fonte.size(), [&fonte] {
        return [deFonte = fonte.constBits(), passoFonte = fonte.bytesPerLine()](const TTrecho& t) {
            // Here the pixels sit in a full picture, so row and start column give the address and
            // the order of calls does not matter.
            return deFonte + qsizetype(t.Linha) * passoFonte + qsizetype(t.Inicio) * 4;
        };
    });
    return true;
}
