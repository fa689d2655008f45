#pragma once
// A tile's picture cut into rectangles: those whose every pixel is opaque, which the board
// copies, and the rest, which it blends. Few of a tile's pixels are see-through, and all
// of them lie along its edges. Each part is a picture of its own over the picture's own
// pixels, not a copy of them; an opaque one is seen as a picture without alpha, which the
// painter copies line by line where it would blend the picture itself pixel by pixel.

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <vector>

struct TPartePeca {
    QPointF Lugar;   // in the tile, in logical pixels
    QImage Pixels;   // at the picture's density
};
struct TPartesPeca {
    std::vector<TPartePeca> Opacas;
    std::vector<TPartePeca> Bordas;
};
// The parts of a picture the board keeps; the picture must outlive them.
TPartesPeca DividePeca(const QPixmap& figura);
