#pragma once
// The executable's own pictures, built into it as Qt resources of raw pixels (a 32-bit
// little-endian width and height, then ARGB pixels, 32-bit little-endian, row by row):
//   :/icons/0.argb ... :/icons/7.argb   the command icons, 16 x 16, in tool bar order
//                                       (new game, pause, shuffle, undo, hint, ranking, exit, about)
//   :/icons/app.argb                    the window icon
//   :/icons/ok.argb, ok_disabled.argb   the about window's OK check mark, 18 x 18
//   :/cursors/HAND.argb, TECHNO.argb, espere.argb   the cursors, 32 x 32
// Each has a denser copy for screens of 2 and 3 device pixels per logical pixel, at the
// same path with "@2x" or "@3x" before ".argb", two and three times the size each way.
// Raw pixels need no image decoder, so start-up never has to look one up.
// Each cursor points where its picture does: the hand's finger tip, the arrow's tip, the
// neck of the hourglass.

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>

inline constexpr QPoint HandHotSpot(5, 0);
inline constexpr QPoint TechnoHotSpot(0, 0);
inline constexpr QPoint EspereHotSpot(10, 15);

// One of the pictures above by its resource path; a null picture when it is missing or
// its bytes do not make one.
QImage FiguraApp(const QString& recurso);
// A picture of those raw bytes, of at most ladoMaximo pixels each way; null when they do
// not make one.
QImage FiguraDeBytes(const QByteArray& bytes, quint32 ladoMaximo);
// The same picture at a density of 1, 2 or 3, its device pixel ratio set to it; the 1x
// picture when there is no denser one.
QImage FiguraApp(const QString& recurso, int densidade);

// The three cursors from their pictures at a density; one whose picture is missing keeps
// the standard shape it stands for (pointing hand, arrow, wait). A cursor is drawn in the
// screen's own pixels, so the denser picture is given as it is, its hot spot scaled.
QCursor CursorHand(int densidade = 1);
QCursor CursorTechno(int densidade = 1);
QCursor CursorEspere(int densidade = 1);
