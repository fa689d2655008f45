// The three tile bases (plain, selected, hint), 46 x 56 each. A base is the tile body seen
// from the lower left: the face area at (6, 0)-(46, 50), with the tile's side showing as a
// 6-pixel strip on the left and at the bottom. Faces key out their background, so the
// face area's colour here is what the player sees as the tile's colour.

#include "art.h"

#include <QPainter>
#include <QRectF>
#include <array>

namespace {

struct TBaseColours {
    QColor Face;
    QColor Border;
    QColor Side;    // the ivory layer under the face
    QColor Back;    // the coloured back layer of the tile
    QColor Outline;
};

const std::array<TBaseColours, BaseTotal> Colours = {{
    {Ivory, QColor(160, 140, 100), QColor(214, 204, 170), QColor(34, 120, 84), QColor(36, 52, 40)},
    {QColor(255, 214, 110), QColor(214, 110, 0), QColor(250, 166, 40), QColor(190, 80, 0), QColor(90, 40, 0)},
    {QColor(176, 222, 255), QColor(20, 100, 220), QColor(110, 176, 250), QColor(20, 70, 180), QColor(10, 30, 90)},
}};

constexpr double Corner = 3.0;
constexpr double BackFrom = 3.0; // depth at which the side turns from ivory to the back colour
constexpr double SweepStep = 0.25;

QRectF FaceRect(double depth)
{
    return QRectF(SideEdge - depth, depth, FaceWidth, FaceHeight);
}

} // namespace

QImage DesenhaBase(int state)
{
    const TBaseColours& c = Colours[std::size_t(state)];
    QImage image(BaseWidth, BaseHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Sweep the face outline from the deepest layer up to the face, so each pixel of
        // the side takes the colour of the shallowest layer that covers it.
        p.setBrush(c.Outline);
        for (double d = SideEdge; d >= 0; d -= SweepStep)
            p.drawRoundedRect(FaceRect(d), Corner, Corner);
        p.setBrush(c.Back);
        for (double d = SideEdge; d > BackFrom; d -= SweepStep)
            p.drawRoundedRect(FaceRect(d).adjusted(0.8, 0, 0, -0.8), Corner, Corner);
        // a thin darker line where the ivory layer meets the back
        p.setBrush(c.Back.darker(130));
        p.drawRoundedRect(FaceRect(BackFrom).adjusted(0.8, 0, 0, -0.8), Corner, Corner);
        for (double d = BackFrom - SweepStep; d >= 0; d -= SweepStep) {
            p.setBrush(c.Side);
            p.drawRoundedRect(FaceRect(d).adjusted(0.8, 0, 0, -0.8), Corner, Corner);
        }
        p.setBrush(c.Border);
        p.drawRoundedRect(FaceRect(0), Corner, Corner);
        p.setBrush(c.Face);
        p.drawRoundedRect(FaceRect(0).adjusted(1, 1, -1, -1), Corner - 1, Corner - 1);
    }
    return Achata(image);
}

QImage FaixaBases()
{
    QImage strip(BaseWidth * BaseTotal, BaseHeight, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter p(&strip);
    for (int b = 0; b < BaseTotal; ++b)
        p.drawImage(BaseWidth * b, 0, DesenhaBase(b));
    return strip;
}
