#pragma once
// The board: where the tiles lie, and the colour under them.

#include <QColor>
#include <QPoint>

#include "rules/game_state.h"
#include "tileset/tile_strips.h"   // a tile's size, which goes with its place

// The window's own colour, seen only where the background picture is not painted.
inline constexpr QRgb CorJanela = qRgb(0, 128, 128);

// Top-left corner of slot s's control in the client area (the layout must be built).
QPoint PosicaoPeca(TSlotIndex s);
