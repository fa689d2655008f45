#pragma once
// A picture repeated from the top-left corner, as the board's background, the tool bar
// area and the about window lay theirs.

#include <QImage>
#include <QPixmap>
#include <QSize>

// The picture repeated over an area of the given size, opaque.
QImage Ladrilha(const QImage& peca, QSize area);
// The same over an area of the given size in logical pixels, at the picture's own density
// (its device pixel ratio), ready to be drawn at that size.
QPixmap LadrilhaLogico(const QImage& peca, QSize area);
