#pragma once
// The 42 tile faces and the strip the board cuts them from (faces.cpp).

#include <QImage>
#include <QString>

struct TFonts {
    QString Cjk;   // family of the CJK font, for the tile glyphs
    QString Latin; // family of the Latin font, for the small numbers and letters
};

// The number in a corner of the tiles that have one; the characters may be drawn without
// it, to see what it adds to them.
enum class TNumeroCanto { Com, Sem };
// densidade: device pixels per logical pixel; the face is 40 x 50 logical pixels.
// PintaFace is the drawing itself, with the share of each pixel the ink covers as its
// alpha; DesenhaFace cuts it to the see-through key, as the strip holds it.
QImage PintaFace(int face, const TFonts& fonts, TNumeroCanto numero = TNumeroCanto::Com, int densidade = 1);
QImage DesenhaFace(int face, const TFonts& fonts, TNumeroCanto numero = TNumeroCanto::Com, int densidade = 1);
QImage FaixaFaces(const TFonts& fonts, int densidade = 1);
