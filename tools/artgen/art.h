#pragma once
// The pictures of the game, each drawn by a function of its own. Every function is pure:
// the same fonts give the same pixels, with no randomness and no clock.

#include <QColor>
#include <QImage>
#include <QString>

#include "faces.h"
#include "tileset/tile_strips.h"

inline constexpr int ToolbarWidth = 617;
inline constexpr int ToolbarHeight = 44;

// Pure black is the see-through colour of faces and bases; dark ink uses this instead.
inline const QColor Ink(16, 16, 16);
// The face colour of a plain tile. Faces leave their background bare (see-through black),
// so the base beneath decides the colour of the face: ivory, or tinted when selected or
// hinted.
inline const QColor Ivory(250, 246, 228);

// Every picture of the module and of the executable is drawn at these densities: device
// pixels per logical pixel, from the same drawing, so that a screen of twice or three
// times the pixels gets pictures of its own instead of ours enlarged.
inline constexpr int Densidades[] = {1, 2, 3};

// pixels.cpp
// Opaque where the drawing covers at least half a pixel, in the drawing's own colour there
// (an edge pixel is not blended with whatever lay beneath), pure black elsewhere.
QImage Achata(const QImage& argb);
bool GravaBmp(const QImage& image, const QString& path);
// The picture's pixels as runs of one colour, the format the program reads the denser
// pictures in where they lie in the module; false when it cannot be written or has more
// colours than the format holds.
bool GravaCorridas(const QImage& image, const QString& path);

// bases.cpp
QImage DesenhaBase(int state, int densidade = 1);
QImage FaixaBases(int densidade = 1);

// backdrops.cpp
QImage DesenhaFundo(int densidade = 1);
QImage DesenhaBarra(int densidade = 1);

// icons.cpp
QImage DesenhaIcone(int command, int densidade = 1);
inline constexpr int AppIconSize = 64; // the window icon
// The desktop's sizes of the application icon, in the hicolor theme's folders.
inline constexpr int DesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
QImage DesenhaIconeApp(const TFonts& fonts, int size);
QImage DesenhaVisto(bool enabled, int densidade = 1);

// cursors.cpp
QImage CursorMao(int densidade = 1);
QImage CursorSeta(int densidade = 1);
QImage CursorEspere(int densidade = 1);

// preview.cpp: every face on every base over the background, as the board shows them.
QImage Previa(const QImage& faces, const QImage& bases, const QImage& fundo);
