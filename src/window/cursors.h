#pragma once
// The program's own cursors, from its resources, with their hot spots.

#include <QCursor>

struct TCursores {
    QCursor Mao{Qt::PointingHandCursor};   // "HAND": tool buttons and links
    QCursor Techno{Qt::ArrowCursor};       // "TECHNO", cursor 1: the client area and the tiles
    QCursor Espere{Qt::WaitCursor};        // "espere", cursor 2: the pause cover
};

TCursores& Cursores();

// Replaces the standard shapes above by the program's pictures at the screen's density
// (1, 2 or 3); a picture that is missing keeps the standard shape.
void CarregaCursores(int densidade = 1);
