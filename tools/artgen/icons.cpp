// The eight 16 x 16 command icons (new game, pause, shuffle, undo, hint, ranking, exit,
// about), the window icon and the about window's OK check mark, all with alpha.

#include "art.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

constexpr int IconSize = 16;
constexpr int AppIconGrid = 64;
constexpr int CheckSize = 18;

const QColor Outline(40, 40, 60);

QImage Transparente(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Paints on a picture at the given density in logical pixels, so that every density is
// the same drawing.
void Comeca(QPainter& p, QImage& image, int densidade)
{
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(densidade, densidade);
}

void Seta(QPainter& p, QPointF tip, double angleDegrees, double size, const QColor& colour)
{
    p.save();
    p.translate(tip);
    p.rotate(angleDegrees);
    QPolygonF head;
    head << QPointF(0, 0) << QPointF(-size, -size * 0.7) << QPointF(-size, size * 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
    p.restore();
}

void NovoJogo(QPainter& p)
{
    // a small tile with a red dot, and a spark for "new"
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(QColor(34, 120, 84));
    p.drawRoundedRect(QRectF(1.5, 4.5, 10.5, 11), 1.5, 1.5);
    p.setBrush(Ivory);
    p.drawRoundedRect(QRectF(3.5, 2.5, 10.5, 11), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QPointF(8.75, 8), 2.8, 2.8);
    p.setBrush(QColor(255, 200, 0));
    QPolygonF star;
    star << QPointF(13.5, 0) << QPointF(14.3, 2.2) << QPointF(16, 3) << QPointF(14.3, 3.8) << QPointF(13.5, 6)
         << QPointF(12.7, 3.8) << QPointF(11, 3) << QPointF(12.7, 2.2);
    p.drawPolygon(star);
}

void Pausa(QPainter& p)
{
    p.setPen(QPen(QColor(10, 30, 110), 0.8));
    p.setBrush(QColor(40, 90, 210));
    p.drawRoundedRect(QRectF(3, 2, 4, 12), 1, 1);
    p.drawRoundedRect(QRectF(9, 2, 4, 12), 1, 1);
}

void Desordenar(QPainter& p)
{
    // two arrows crossing each other
    const QColor a(230, 120, 0), b(30, 140, 60);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(a, 2, Qt::SolidLine, Qt::FlatCap));
    QPainterPath one;
    one.moveTo(1, 4);
    one.cubicTo(6, 4, 8, 12, 12, 12);
    p.drawPath(one);
    Seta(p, {15.5, 12}, 0, 4, a);
    p.setPen(QPen(b, 2, Qt::SolidLine, Qt::FlatCap));
    QPainterPath two;
    two.moveTo(1, 12);
    two.cubicTo(6, 12, 8, 4, 12, 4);
    p.drawPath(two);
    Seta(p, {15.5, 4}, 0, 4, b);
}

void Desfazer(QPainter& p)
{
    // a curved arrow turning back to the left
    const QColor c(30, 90, 190);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::FlatCap));
    QPainterPath path;
    path.moveTo(5, 6);
    path.cubicTo(11, 6, 14, 8, 14, 11);
    path.cubicTo(14, 13, 12, 14.5, 9, 14.5);
    p.drawPath(path);
    Seta(p, {0.5, 6}, 180, 5, c);
}

void Dica(QPainter& p)
{
    // a light bulb
    p.setPen(QPen(QColor(150, 110, 0), 0.8));
    p.setBrush(QColor(255, 220, 40));
    p.drawEllipse(QRectF(3, 0.5, 10, 10));
    p.setBrush(QColor(255, 250, 190));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(5, 2.5, 3.5, 3.5));
    p.setPen(QPen(QColor(70, 70, 80), 0.8));
    p.setBrush(QColor(160, 160, 170));
    p.drawRect(QRectF(5.5, 10, 5, 4));
    p.setPen(QPen(QColor(90, 90, 100), 1));
    p.drawLine(QPointF(5.5, 12), QPointF(10.5, 12));
    p.setBrush(QColor(70, 70, 80));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(6.5, 14, 3, 1.5));
}

void Ranking(QPainter& p)
{
    // a gold cup on a stand
    const QColor gold(235, 180, 20), dark(150, 100, 0);
    p.setPen(QPen(dark, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(0.8, 2.5, 4.5, 5));
    p.drawEllipse(QRectF(10.7, 2.5, 4.5, 5));
    p.setPen(QPen(dark, 0.8));
    p.setBrush(gold);
    QPainterPath cup;
    cup.moveTo(3.5, 1);
    cup.lineTo(12.5, 1);
    cup.cubicTo(12.5, 7, 10.5, 9.5, 8, 9.5);
    cup.cubicTo(5.5, 9.5, 3.5, 7, 3.5, 1);
    p.drawPath(cup);
    p.drawRect(QRectF(7, 9.5, 2, 3));
    p.drawRect(QRectF(4.5, 12.5, 7, 2.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 170));
    p.drawRect(QRectF(5.2, 2, 1.4, 4));
}

void Sair(QPainter& p)
{
    // a door standing open with an arrow leaving through it
    p.setPen(QPen(QColor(70, 40, 10), 0.8));
    p.setBrush(QColor(150, 90, 40));
    p.drawRect(QRectF(1.5, 1.5, 8, 13));
    p.setBrush(QColor(90, 50, 20));
    QPolygonF leaf;
    leaf << QPointF(1.5, 1.5) << QPointF(5.5, 3) << QPointF(5.5, 15.5) << QPointF(1.5, 14.5);
    p.drawPolygon(leaf);
    const QColor red(210, 30, 30);
    p.setPen(QPen(red, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(7, 8), QPointF(12, 8));
    Seta(p, {16, 8}, 0, 4.5, red);
}

void Sobre(QPainter& p)
{
    // the "i" of information in a blue disc
    p.setPen(QPen(QColor(10, 30, 110), 0.8));
    p.setBrush(QColor(40, 100, 220));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.3), 1.5, 1.5);
    p.drawRoundedRect(QRectF(6.6, 6.8, 2.8, 6.5), 0.8, 0.8);
    p.drawRect(QRectF(5.6, 12, 4.8, 1.3));
}

} // namespace

QImage DesenhaIcone(int command, int densidade)
{
    QImage image = Transparente(IconSize * densidade);
    QPainter p;
    Comeca(p, image, densidade);
    switch (command) {
    case 0: NovoJogo(p); break;
    case 1: Pausa(p); break;
    case 2: Desordenar(p); break;
    case 3: Desfazer(p); break;
    case 4: Dica(p); break;
    case 5: Ranking(p); break;
    case 6: Sair(p); break;
    case 7: Sobre(p); break;
    }
    return image;
}

QImage DesenhaIconeApp(const TFonts& fonts, int size)
{
    // one tile, the red dragon, seen from the lower left like the tiles on the board; drawn
    // on a 64-unit grid and scaled, so the menu's icons are the window icon at every size
    QImage image = Transparente(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(double(size) / AppIconGrid, double(size) / AppIconGrid);
    p.setPen(QPen(QColor(36, 52, 40), 1.2));
    p.setBrush(QColor(34, 120, 84));
    p.drawRoundedRect(QRectF(6, 13, 40, 49), 5, 5);
    p.setBrush(QColor(214, 204, 170));
    p.drawRoundedRect(QRectF(10, 8, 41, 50), 5, 5);
    p.setBrush(Ivory);
    p.drawRoundedRect(QRectF(14, 2, 42, 52), 5, 5);
    QFont font(fonts.Cjk);
    font.setPixelSize(100);
    font.setStyleStrategy(QFont::NoFontMerging);
    QPainterPath glyph;
    glyph.addText(0, 0, font, "中");
    const QRectF ink = glyph.boundingRect();
    QTransform t;
    t.translate(35, 28);
    t.scale(0.38, 0.38);
    t.translate(-ink.center().x(), -ink.center().y());
    const QPainterPath placed = t.map(glyph);
    p.fillPath(placed, QColor(204, 20, 20));
    p.strokePath(placed, QPen(QColor(204, 20, 20), 1.5));
    return image;
}

QImage DesenhaVisto(bool enabled, int densidade)
{
    QImage image = Transparente(CheckSize * densidade);
    QPainter p;
    Comeca(p, image, densidade);
    QPainterPath check;
    check.moveTo(2.5, 9.5);
    check.lineTo(7, 14);
    check.lineTo(15.5, 3.5);
    if (enabled) {
        p.strokePath(check, QPen(QColor(0, 90, 0), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.strokePath(check, QPen(QColor(30, 170, 40), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        // the engraved grey of a disabled glyph: a white copy one pixel down and right
        p.strokePath(check.translated(1, 1), QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.strokePath(check, QPen(QColor(128, 128, 128), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    return image;
}
