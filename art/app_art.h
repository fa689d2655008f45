#pragma once
// The executable's own pictures, built into it as Qt resources:
//   :/icons/0.png ... :/icons/7.png   the command icons, 16 x 16, in tool bar order
//                                     (new game, pause, shuffle, undo, hint, ranking, exit, about)
//   :/icons/app.png                   the window icon
//   :/icons/ok.png, ok_disabled.png   the about window's OK check mark, 18 x 18
//   :/cursors/HAND.png, TECHNO.png, espere.png   the cursors, 32 x 32
// Each cursor points where its picture does: the hand's finger tip, the arrow's tip, the
// neck of the hourglass.

#include <QCursor>
#include <QPoint>

inline constexpr QPoint HandHotSpot(5, 0);
inline constexpr QPoint TechnoHotSpot(0, 0);
inline constexpr QPoint EspereHotSpot(10, 15);

QCursor CursorHand();
QCursor CursorTechno();
QCursor CursorEspere();
