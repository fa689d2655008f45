#include "window/cursors.h"

#include <QPixmap>
#include <QString>

#include "app_art.h"

namespace {

void Carrega(QCursor& cursor, const char* recurso, QPoint pontaAtiva)
{
    const QImage figura = FiguraApp(QString::fromLatin1(recurso));
    if (!figura.isNull())
        cursor = QCursor(QPixmap::fromImage(figura), pontaAtiva.x(), pontaAtiva.y());
}

} // namespace

TCursores& Cursores()
{
    static TCursores cursores;
    return cursores;
}

void CarregaCursores()
{
    Carrega(Cursores().Mao, ":/cursors/HAND.argb", HandHotSpot);
    Carrega(Cursores().Techno, ":/cursors/TECHNO.argb", TechnoHotSpot);
    Carrega(Cursores().Espere, ":/cursors/espere.argb", EspereHotSpot);
}
