// The board's background tile ("Fundo") and the tool bar picture. Both are repeated edge
// to edge by the program (the tool bar picture also down the about window), so neither has
// a gradient or a shape that would show a seam.

#include "art.h"

#include <QPainter>
#include <cstdint>

namespace {

constexpr int FundoSize = 64;
constexpr int FretCell = 22; // divides the tool bar's height, so the picture tiles downwards

// A fixed integer hash, the grain of the felt and the paper: the same every run.
int Grao(int x, int y, int seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return int(h % 17u) - 8;
}

int Limita(int v) { return v < 1 ? 1 : v > 254 ? 254 : v; }

} // namespace

QImage DesenhaFundo(int densidade)
{
    // Green felt: a woven grain of two diagonals over a fine speckle. The speckle is as
    // fine as the screen's pixels; the diagonals keep their spacing and their share of the
    // felt at every density, as bands one logical pixel wide.
    const QColor felt(24, 104, 66);
    const int lado = FundoSize * densidade;
    const int passo = 4 * densidade;
    QImage image(lado, lado, QImage::Format_RGB32);
    for (int y = 0; y < lado; ++y) {
        for (int x = 0; x < lado; ++x) {
            int d = Grao(x, y, 1) / 2;
            if ((x + y) % passo < densidade)
                d += 4;
            if ((x - y + lado) % passo < densidade)
                d -= 3;
            image.setPixel(x, y, qRgb(Limita(felt.red() + d / 2), Limita(felt.green() + d), Limita(felt.blue() + d / 2)));
        }
    }
    return image;
}

QImage DesenhaBarra(int densidade)
{
    // Warm paper with a faint key-fret pattern: light enough for the captions and the
    // about window's blue and navy text drawn over it. The paper's grain is as fine as the
    // screen's pixels.
    const QColor paper(244, 232, 200);
    QImage image(ToolbarWidth * densidade, ToolbarHeight * densidade, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int d = Grao(x, y, 2) / 3;
            image.setPixel(x, y, qRgb(Limita(paper.red() + d), Limita(paper.green() + d), Limita(paper.blue() + d)));
        }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(densidade, densidade);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(226, 206, 160), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (int y = 0; y < ToolbarHeight; y += FretCell)
        for (int x = 0; x < ToolbarWidth; x += FretCell) {
            // the square spiral of the fret, one per cell
            const double l = x + 4.5, t = y + 4.5, s = 13;
            QPolygonF spiral;
            spiral << QPointF(l + 5, t + 5) << QPointF(l + 8, t + 5) << QPointF(l + 8, t + 8) << QPointF(l + 2.5, t + 8)
                   << QPointF(l + 2.5, t + 2.5) << QPointF(l + s - 2.5, t + 2.5) << QPointF(l + s - 2.5, t + s - 2.5)
                   << QPointF(l, t + s - 2.5) << QPointF(l, t) << QPointF(l + s, t);
            p.drawPolyline(spiral);
        }
    return image;
}
