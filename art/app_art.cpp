#include "app_art.h"

#include <QPixmap>

namespace {

QCursor Cursor(const char* path, QPoint hotSpot)
{
    return QCursor(QPixmap(QString::fromLatin1(path)), hotSpot.x(), hotSpot.y());
}

} // namespace

QCursor CursorHand() { return Cursor(":/cursors/HAND.png", HandHotSpot); }
QCursor CursorTechno() { return Cursor(":/cursors/TECHNO.png", TechnoHotSpot); }
QCursor CursorEspere() { return Cursor(":/cursors/espere.png", EspereHotSpot); }
