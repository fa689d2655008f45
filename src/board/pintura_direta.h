#pragma once
// Tiles copied straight into the image the board's painter paints on. A painter draws a
// picture with a call of its own for each, whose fixed cost, paid for each of 144 tiles,
// is most of a new game's paint; a tile's opaque runs copied row by row cost a fraction
// of it, and its see-through pixels are skipped, not blended.

#include <QPoint>
#include <QRegion>
#include <QSize>
#include <vector>

class QPainter;
struct TFiguraPeca;
struct TTrecho;

class TPinturaDireta {
public:
    // Ready when the painter paints on an image of four bytes a pixel, with a whole number
    // of its pixels to each logical one and no move but one of whole pixels. regiao is what
    // is being repainted, in logical pixels; nothing outside it is touched.
    TPinturaDireta(QPainter& painter, const QRegion& regiao);

    // Copies the picture with its top left corner at lugar (logical pixels), and says
    // whether it could: not when the picture has no runs, another density or another
    // format, or when the painter paints on anything else; the painter must then draw it
    // (TFiguraPeca::Imagem). A tile over another picture is copied as that one and then
    // its own pixels.
    bool Copia(const TFiguraPeca& figura, QPoint lugar) const;

private:
    // Each run of a tamanho picture at lugar, clipped. For each rectangle of the clip,
    // primeiro() gives de, and de(run) the run's first pixel, asked of the runs in order
    // from the first, whether or not they are copied.
    template <class FPrimeiro>
    void CopiaTrechos(const std::vector<TTrecho>& trechos, QPoint lugar, QSize tamanho, FPrimeiro primeiro) const;

    uchar* pixels_ = nullptr;   // null: not ready
    qsizetype passo_ = 0;
    int densidade_ = 1;
    QPoint deslocamento_;       // of the widget's origin in the image
    QRegion recorte_;           // in the image's pixels
};
