#pragma once
// The tiles as the help shows them. A line "%peças <first>-<last>" of the help file stands
// for the pictures of those faces, on the plain base, as the board draws them: they are
// cut from the art the board was given at start-up, so the help always shows the tiles
// the player sees.

#include <QImage>
#include <QString>
#include <array>

#include "rules/game_state.h"

class QTextDocument;

// The board's pictures, once it has cut them.
void DefinePecasAjuda(const std::array<QImage, FaceCount>& faces, const QImage& base);
// The picture the help shows of a face; empty before the board has cut its pictures.
QImage PecaAjuda(int face);

// Whether a line of a topic is the mark for a row of tiles.
bool LinhaDePecas(const QString& linha);
// The row of tiles a mark stands for, in HTML; empty when the pictures are not there, or
// the mark names no face.
QString PecasEmHtml(const QString& linha);
// Hands the pictures the rows name to the document that shows them.
void AnexaPecasAjuda(QTextDocument& documento);
