// The three tile bases (plain, selected, hint), 46 x 56 each. A base is the tile body seen
// from the lower left: the face area at (6, 0)-(46, 50), with the tile's side showing as a
// 6-pixel strip on the left and at the bottom. Faces key out their background, so the
// face area's colour here is what the player sees as the tile's colour.
//
// On the board a tile of an upper layer lies 6 pixels up and right of the one beneath, so
// its side falls on the face of that tile. What tells the layers apart is drawn here: a
// dark outline round the whole body, the face's own rim, and a side that is shaded like a
// lit block (the left side lighter than the bottom one, both darkening away from the face),
// which reads as a step down wherever it meets the face below.

#include "art.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <array>

namespace {

struct TBaseColours {
    QColor Face;
    QColor Rim;     // the face's edge, where it turns into the side
    QColor Side;    // the ivory layer under the face
    QColor Back;    // the coloured back layer of the tile
    QColor Outline; // the body's silhouette
};

const std::array<TBaseColours, BasesPecas> Colours = {{
    {Ivory, QColor(120, 104, 72), QColor(222, 212, 178), QColor(34, 120, 84), QColor(20, 30, 22)},
    {QColor(255, 214, 110), QColor(176, 88, 0), QColor(250, 176, 60), QColor(190, 80, 0), QColor(70, 30, 0)},
    {QColor(176, 222, 255), QColor(20, 84, 190), QColor(120, 184, 250), QColor(20, 70, 180), QColor(6, 22, 70)},
}};

constexpr double Corner = 3.0;
constexpr double BackFrom = 3.0; // depth at which the side turns from ivory to the back colour
constexpr double SweepStep = 0.25;
// How much darker the side is than its colour, nearest the face and at the back, for the
// left side (lit) and the bottom side (in shade).
constexpr int LeftNear = 112, LeftFar = 140;
constexpr int BottomNear = 140, BottomFar = 185;

QRectF FaceRect(double depth)
{
    return QRectF(DeslocamentoFace - depth, depth, LarguraFace, AlturaFace);
}

int Sombra(int near, int far, double depth)
{
    return near + int((far - near) * depth / DeslocamentoFace);
}

// The side, swept from the back layer up to the face so that each pixel takes the colour
// of the shallowest layer that covers it, shaded by its depth.
void Lado(QPainter& p, const TBaseColours& c, int near, int far)
{
    for (double d = DeslocamentoFace; d > BackFrom; d -= SweepStep) {
        p.setBrush(c.Back.darker(Sombra(near, far, d)));
        p.drawRoundedRect(FaceRect(d).adjusted(0.8, 0, 0, -0.8), Corner, Corner);
    }
    // a thin darker line where the ivory layer meets the back
    p.setBrush(c.Back.darker(Sombra(near, far, BackFrom) + 40));
    p.drawRoundedRect(FaceRect(BackFrom).adjusted(0.8, 0, 0, -0.8), Corner, Corner);
    for (double d = BackFrom - SweepStep; d >= 0; d -= SweepStep) {
        p.setBrush(c.Side.darker(Sombra(near, far, d)));
        p.drawRoundedRect(FaceRect(d).adjusted(0.8, 0, 0, -0.8), Corner, Corner);
    }
}

} // namespace

QImage DesenhaBase(int state, int densidade)
{
    const TBaseColours& c = Colours[std::size_t(state)];
    QImage image(LarguraPeca * densidade, AlturaPeca * densidade, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(densidade, densidade);
        p.setPen(Qt::NoPen);
        p.setBrush(c.Outline);
        for (double d = DeslocamentoFace; d >= 0; d -= SweepStep)
            p.drawRoundedRect(FaceRect(d).adjusted(-0.6, -0.6, 0.6, 0.6), Corner, Corner);
        // The left and the bottom side meet on the diagonal from the body's lower-left
        // corner to the face's.
        const QPolygonF left({QPointF(0, 0), QPointF(DeslocamentoFace, 0), QPointF(DeslocamentoFace, AlturaFace),
            QPointF(0, AlturaPeca)});
        const QPolygonF bottom({QPointF(0, AlturaPeca), QPointF(DeslocamentoFace, AlturaFace),
            QPointF(LarguraPeca, AlturaFace), QPointF(LarguraPeca, AlturaPeca)});
        QPainterPath leftClip, bottomClip;
        leftClip.addPolygon(left);
        bottomClip.addPolygon(bottom);
        p.setClipPath(leftClip);
        Lado(p, c, LeftNear, LeftFar);
        p.setClipPath(bottomClip);
        Lado(p, c, BottomNear, BottomFar);
        p.setClipping(false);
        p.setBrush(c.Rim);
        p.drawRoundedRect(FaceRect(0), Corner, Corner);
        p.setBrush(c.Face);
        p.drawRoundedRect(FaceRect(0).adjusted(1, 1, -1, -1), Corner - 1, Corner - 1);
    }
    return Achata(image);
}

QImage FaixaBases(int densidade)
{
    QImage strip(LarguraPeca * BasesPecas * densidade, AlturaPeca * densidade, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter p(&strip);
    for (int b = 0; b < BasesPecas; ++b)
        p.drawImage(LarguraPeca * b * densidade, 0, DesenhaBase(b, densidade));
    return strip;
}
