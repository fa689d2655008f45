#pragma once
// The pictures of the game, each drawn by a function of its own. Every function is pure:
// the same fonts give the same pixels, with no randomness and no clock.

#include <QColor>
#include <QImage>
#include <QString>

#include "faces.h"
#include "resources/tile_strips.h"

inline constexpr int ToolbarWidth = 617;
inline constexpr int ToolbarHeight = 44;

// Pure black is the see-through colour of faces and bases; dark ink uses this instead.
inline const QColor Ink(16, 16, 16);
// The face colour of a plain tile. Faces leave it out (it becomes see-through black), so
// the base beneath decides the colour of the face: ivory, or tinted when selected or hinted.
inline const QColor Ivory(250, 246, 228);

// pixels.cpp
QImage NovaImagem(int width, int height, const QColor& fill);
// Opaque where the drawing covers at least half a pixel, pure black elsewhere.
QImage Achata(const QImage& argb);
// Turns every pixel of exactly the given colour into pure black.
void TornaTransparente(QImage& image, const QColor& colour);
bool GravaBmp(const QImage& image, const QString& path);

// bases.cpp
QImage DesenhaBase(int state);
QImage FaixaBases();

// backdrops.cpp
QImage DesenhaFundo();
QImage DesenhaBarra();

// icons.cpp
QImage DesenhaIcone(int command);
inline constexpr int AppIconSize = 64; // the window icon
// The desktop's sizes of the application icon, in the hicolor theme's folders.
inline constexpr int DesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
QImage DesenhaIconeApp(const TFonts& fonts, int size);
QImage DesenhaVisto(bool enabled);

// cursors.cpp
QImage CursorMao();
QImage CursorSeta();
QImage CursorEspere();

// preview.cpp: every face on every base over the background, as the board shows them.
QImage Previa(const QImage& faces, const QImage& bases, const QImage& fundo);
