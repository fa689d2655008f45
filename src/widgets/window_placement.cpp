/*
 * Picks a corner beside the board or centred, then clamps it, so the frame, already cut to the
 * area's size, ends wholly inside.
 */
#include "widgets/window_placement.h"

#include <algorithm>

namespace {

// The nearest start of a span of the given length that lies inside [inicio, fim).
int DentroDe(int posicao, int comprimento, int inicio, int fim)
{
    return std::max(inicio, std::min(posicao, fim - comprimento));
}

}  // namespace

QRect LugarAoLado(const QRect& dono, const QSize& moldura, const QRect& area)
{
    const QSize tamanho = moldura.boundedTo(area.size());
    // One past the last column, where QRect's right() would give the last column itself.
    const int fimX = area.x() + area.width();
    const int fimY = area.y() + area.height();
    const QPoint centrado(area.x() + (area.width() - tamanho.width()) / 2,
                          area.y() + (area.height() - tamanho.height()) / 2);
    QPoint canto = centrado;
    if (!dono.isEmpty()) {
        // With an area from 0 to 1000 and a board at 100, 500 wide, a frame of 300 ends at 900 and
        // fits.
        if (dono.x() + dono.width() + tamanho.width() <= fimX)
            canto = QPoint(dono.x() + dono.width(), dono.y());
        else if (dono.x() - tamanho.width() >= area.x())
            canto = QPoint(dono.x() - tamanho.width(), dono.y());
    }
    canto.setX(DentroDe(canto.x(), tamanho.width(), area.x(), fimX));
    canto.setY(DentroDe(canto.y(), tamanho.height(), area.y(), fimY));
    return QRect(canto, tamanho);
}
