#pragma once
// A picture repeated from the top-left corner, as the board's background, the tool bar
// area and the about window lay theirs.

#include <QImage>
#include <QSize>

// The picture repeated over an area of the given size, opaque.
QImage Ladrilha(const QImage& peca, QSize area);
