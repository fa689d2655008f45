// The three cursors, 32 x 32 with alpha. Their hot spots are fixed by the program: the
// hand's finger tip at (5, 0), the arrow's tip at (0, 0), the hourglass's neck at (10, 15).

#include "art.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

constexpr int CursorSize = 32;

QImage Transparente(int densidade)
{
    QImage image(CursorSize * densidade, CursorSize * densidade, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

const QColor Contorno(12, 12, 12);

} // namespace

QImage CursorMao(int densidade)
{
    QImage image = Transparente(densidade);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(densidade, densidade);
    QPainterPath hand;
    // the pointing finger, its tip at (5, 0)
    hand.moveTo(3, 13);
    hand.lineTo(3, 2);
    hand.cubicTo(3, 0.5, 4, 0.5, 5, 0.5);
    hand.cubicTo(6, 0.5, 7, 0.5, 7, 2);
    hand.lineTo(7, 10);
    // the three folded fingers
    hand.cubicTo(7, 8.5, 11, 8.5, 11, 10.5);
    hand.cubicTo(11, 9, 15, 9, 15, 11);
    hand.cubicTo(15, 9.5, 19, 9.5, 19, 12);
    // the back of the hand down to the wrist
    hand.lineTo(19, 19);
    hand.cubicTo(19, 22, 17, 24, 16, 26);
    hand.lineTo(7, 26);
    hand.cubicTo(5, 23, 2, 20, 0.5, 17);
    // the thumb
    hand.cubicTo(0, 15.5, 1.5, 14.5, 3, 15.5);
    hand.closeSubpath();
    p.setBrush(Qt::white);
    p.setPen(QPen(Contorno, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(hand);
    p.setPen(QPen(Contorno, 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 10.5), QPointF(11, 14));
    p.drawLine(QPointF(15, 11), QPointF(15, 14));
    p.drawLine(QPointF(7, 10), QPointF(7, 14));
    // the cuff
    p.setBrush(QColor(40, 90, 210));
    p.setPen(QPen(Contorno, 1));
    p.drawRect(QRectF(6.5, 26, 10, 4.5));
    return image;
}

QImage CursorSeta(int densidade)
{
    QImage image = Transparente(densidade);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(densidade, densidade);
    QPolygonF arrow;
    arrow << QPointF(0.5, 0.5) << QPointF(0.5, 19) << QPointF(5, 14.5) << QPointF(8.5, 22) << QPointF(11.5, 20.5)
          << QPointF(8, 13.5) << QPointF(14, 13.5);
    // a steel-blue arrow with a bright edge: the board's own pointer
    QLinearGradient fill(0, 0, 12, 20);
    fill.setColorAt(0, QColor(200, 235, 255));
    fill.setColorAt(1, QColor(30, 110, 200));
    p.setBrush(fill);
    p.setPen(QPen(Contorno, 1.1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolygon(arrow);
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.8));
    p.drawLine(QPointF(1.8, 3), QPointF(1.8, 15.5));
    return image;
}

QImage CursorEspere(int densidade)
{
    QImage image = Transparente(densidade);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(densidade, densidade);
    const QColor wood(130, 80, 30);
    // the glass, its neck at (10, 15)
    QPainterPath glass;
    glass.moveTo(4, 4);
    glass.lineTo(16, 4);
    glass.cubicTo(16, 10, 11.5, 13, 11.5, 15);
    glass.cubicTo(11.5, 17, 16, 20, 16, 26);
    glass.lineTo(4, 26);
    glass.cubicTo(4, 20, 8.5, 17, 8.5, 15);
    glass.cubicTo(8.5, 13, 4, 10, 4, 4);
    p.setBrush(QColor(235, 245, 255, 230));
    p.setPen(QPen(Contorno, 1));
    p.drawPath(glass);
    // sand: what is left above, the heap below and the thread between
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 180, 40));
    QPainterPath top;
    top.moveTo(6.5, 9);
    top.lineTo(13.5, 9);
    top.cubicTo(13, 11.5, 10.5, 13, 10, 14.5);
    top.cubicTo(9.5, 13, 7, 11.5, 6.5, 9);
    p.drawPath(top);
    QPainterPath heap;
    heap.moveTo(5, 25.5);
    heap.cubicTo(6, 21, 9, 20, 10, 20);
    heap.cubicTo(11, 20, 14, 21, 15, 25.5);
    p.drawPath(heap);
    p.drawRect(QRectF(9.6, 14.5, 0.8, 6));
    // the frame
    p.setBrush(wood);
    p.setPen(QPen(Contorno, 0.8));
    p.drawRoundedRect(QRectF(2, 1.5, 16, 3), 1, 1);
    p.drawRoundedRect(QRectF(2, 25.5, 16, 3), 1, 1);
    return image;
}
