#pragma once
// A tile's picture as the board paints it. Every pixel of a composed tile is either opaque
// or wholly see-through, and the see-through ones lie along its edges; so the picture is
// kept with its opaque runs, row by row, which the board copies straight into the image it
// paints on, skipping the rest: no pixel is blended. The tiles every game shows differ from
// their plain base in a sixth of their pixels, so each of those keeps only those, laid over
// the one picture of the base they share.

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

// Pixels [Inicio, Fim) of row Linha are opaque: in the picture's own pixels.
struct TTrecho {
    std::uint16_t Linha, Inicio, Fim;
};

struct TFiguraPeca {
    // Premultiplied, at the tile's density: an opaque pixel is the same four bytes as the
    // colour without alpha, which a copy needs. Null when the tile lies over Sob.
    QImage Pixels;
    // In row order; empty when some pixel is neither opaque nor see-through, which only a
    // painter can draw. Over Sob: the runs where the tile's own pixels are.
    std::vector<TTrecho> Trechos;
    // A tile kept as another picture (one with Pixels and runs) and, over it, the opaque
    // pixels of its runs, one run after another in Proprios.
    std::shared_ptr<const TFiguraPeca> Sob;
    std::vector<QRgb> Proprios;

    // The whole picture, premultiplied: Pixels, or Sob's with the tile's own pixels laid on.
    QImage Imagem() const;
};

// The picture and its runs.
TFiguraPeca FiguraDaPeca(QImage composta);

// From x on, before n, the first pixel of linha for which (pixel & mascara) == valor is not
// iguais (n when there is none), four pixels a step where the processor has the
// instructions: every tile's and face's rows pass here at start-up, in long runs.
int FimDosIguais(const QRgb* linha, int x, int n, QRgb mascara, QRgb valor, bool iguais);
