#pragma once
// The board: the tile pictures, where the tiles lie, and the background under them.

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <string>
#include <string_view>
#include <vector>

#include "resources/tile_strips.h"
#include "rules/game_state.h"
#include "widgets/tiling.h"

// The module's strips hold one picture for each face the rules know.
static_assert(FacesNaTira == FaceCount);

// The window's own colour, seen only where the background picture is not painted.
inline constexpr QRgb CorJanela = qRgb(0, 128, 128);

// Colour that the composed tile shows as see-through.
inline constexpr QRgb CorTransparente = qRgb(0, 255, 0);

struct TBitmap;
class TResourceModule;

// A picture of the resource module as the window draws it (same 0xFFRRGGBB pixels).
QImage ImagemDeBitmap(const TBitmap& bitmap);

// The same picture in the smallest format that holds its pixels exactly: a palette of at
// most 256 colours, else three bytes a pixel. For pictures that are only read from, such
// as the faces and bases that tiles are composed from.
QImage ImagemCompacta(const QImage& imagem);

// Reads the resource module from the program's directory. Throws EResourceError.
TResourceModule AbreModulo();

// The module's name of a picture at density n (1, 2 or 3): the 1x name itself, or the
// name with "_2x" or "_3x" after it for the picture n times its size each way.
std::string NomeNaDensidade(std::string_view nome, int n);

// The module's picture of that 1x name at density n of 2 or 3, its device pixel ratio set
// to n: raw data of the dense name, holding the picture's raw pixels (a 32-bit
// little-endian width and height, then 0xAARRGGBB pixels, little-endian, row by row)
// compressed with zlib, as Qt's qCompress writes them. Null when the module has no such
// picture or its bytes do not make one, for a module is complete without them.
QImage FiguraDensa(const TResourceModule& modulo, std::string_view nome, int n);

// Top-left corner of slot s's control in the client area (the layout must be built).
QPoint PosicaoPeca(TSlotIndex s);

// A tile's picture cut into rectangles: those whose every pixel is opaque, which the board
// copies, and the rest, which it blends. Few of a tile's pixels are see-through, and all
// of them lie along its edges. Each part is a picture of its own over the picture's own
// pixels, not a copy of them; an opaque one is seen as a picture without alpha, which the
// painter copies line by line where it would blend the picture itself pixel by pixel.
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

// The tile's picture: base, then face at its offset, black left out of both, lime and
// anything not covered see-through. At the base's density (its device pixel ratio), which
// the face must share; the picture has that density too.
QImage CompoePeca(const QImage& base, const QImage& face);
