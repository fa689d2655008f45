#pragma once
// The tiles as the help shows them. A line "%peças <first>-<last>" of the help file stands
// for the pictures of those faces, on the plain base, as the board draws them: they come
// from the board's own tile set, so the help always shows the tiles the player sees.

#include <QString>

class QTextDocument;
class TConjuntoPecas;

// Whether a line of a topic is the mark for a row of tiles.
bool LinhaDePecas(const QString& linha);
// The row of tiles a mark stands for, in HTML; empty without a tile set or before its
// pictures are cut, or when the mark names no face.
QString PecasEmHtml(const QString& linha, TConjuntoPecas* pecas);
// Hands the pictures the rows name to the document that shows them.
void AnexaPecasAjuda(QTextDocument& documento, TConjuntoPecas* pecas);
