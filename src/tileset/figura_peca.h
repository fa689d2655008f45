#pragma once
// A tile's picture as the board paints it. Every pixel of a composed tile is either opaque
// or wholly see-through, and the see-through ones lie along its edges; so the picture is
// kept with its opaque runs, row by row, which the board copies straight into the image it
// paints on, skipping the rest: no pixel is blended.

#include <QImage>
#include <cstdint>
#include <vector>

// Pixels [Inicio, Fim) of row Linha are opaque: in the picture's own pixels.
struct TTrecho {
    std::uint16_t Linha, Inicio, Fim;
};

struct TFiguraPeca {
    // Premultiplied, at the tile's density: an opaque pixel is the same four bytes as the
    // colour without alpha, which a copy needs.
    QImage Pixels;
    // In row order; empty when some pixel is neither opaque nor see-through, which only a
    // painter can draw.
    std::vector<TTrecho> Trechos;
};

// The picture and its runs.
TFiguraPeca FiguraDaPeca(QImage composta);
