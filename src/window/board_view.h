#pragma once
// The board: the tile pictures, where the tiles lie, and the background under them.

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSize>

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

// Reads the resource module from the program's directory. Throws EResourceError.
TResourceModule AbreModulo();

// Top-left corner of slot s's control in the client area (the layout must be built).
QPoint PosicaoPeca(TSlotIndex s);

// The tile's picture: base, then face at its offset, black left out of both, lime and
// anything not covered see-through.
QImage CompoePeca(const QImage& base, const QImage& face);
