#pragma once
// Where a window of the program's own first opens: beside the board where the screen has
// room for it, so that both can be seen, and never where part of it is off the screen.

#include <QRect>
#include <QSize>

// The frame of a new window, given the board's frame, the new window's frame size and the
// screen's available area: to the right of the board where the area has room, else to
// its left, else centred on the area, always wholly inside the area (cut to the area's
// size when it is larger). With no board (an empty frame), centred.
QRect LugarAoLado(const QRect& dono, const QSize& moldura, const QRect& area);
