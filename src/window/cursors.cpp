#include "window/cursors.h"

#include <QPixmap>
#include <QString>

namespace {

void Carrega(QCursor& cursor, const char* recurso, int x, int y)
{
    const QPixmap figura(QString::fromLatin1(recurso));
    if (!figura.isNull())
        cursor = QCursor(figura, x, y);
}

} // namespace

TCursores& Cursores()
{
    static TCursores cursores;
    return cursores;
}

void CarregaCursores()
{
    Carrega(Cursores().Mao, ":/cursors/HAND.png", 5, 0);
    Carrega(Cursores().Techno, ":/cursors/TECHNO.png", 0, 0);
    Carrega(Cursores().Espere, ":/cursors/espere.png", 10, 15);
}
