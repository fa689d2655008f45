// The 42 tile faces, 40 x 50 each, in the numbering of the tile set: dots, bamboos and
// characters 1 to 9, the four seasons, the four winds, the four flowers and the three
// dragons. Each face is drawn on nothing, and what it leaves bare is see-through, so the
// base beneath shows through the face's background and gives the tile its state colour.
// A pixel the ink covers by half or more takes the ink's own colour, never a blend with a
// background: the face then looks the same on the plain, the selected and the hint base.
// What meets the base keeps 3 : 1 contrast against all three of their face colours.

#include "art.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <array>
#include <cmath>
#include <stdexcept>

namespace {

const QColor DotBlue(24, 70, 170);
const QColor DotGreen(20, 130, 60);
const QColor DotRed(200, 30, 30);
const QColor White(255, 255, 255);
const QColor BambooGreen(20, 128, 56);
const QColor BambooBlue(30, 90, 180);
const QColor BambooRed(200, 36, 36);
const QColor CrackRed(196, 22, 22);
const QColor CrackInk(20, 28, 80);
const QColor WindInk(Ink);
const QColor WindLetter(196, 22, 22);
const QColor DragonRed(204, 20, 20);
const QColor DragonGreen(16, 128, 52);
const QColor DragonBlue(24, 70, 190);
const QColor SeasonInk(0, 104, 112);
const QColor SeasonNumber(196, 22, 22);
const QColor FlowerInk(150, 26, 110);
const QColor FlowerNumber(24, 70, 190);
const QColor Blossom(176, 30, 100);
// the sun of the seasons and the sparrow's breast and beak
const QColor Laranja(190, 70, 0);

constexpr int Dots = 0;
constexpr int Bamboos = 9;
constexpr int Cracks = 18;
constexpr int Seasons = 27;
constexpr int Winds = 31;
constexpr int Flowers = 35;
constexpr int Dragons = 39;

const std::array<QString, 9> Numerals = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
const QString Wan = "萬";
const std::array<QString, 4> WindGlyphs = {"東", "南", "西", "北"};
const std::array<QString, 4> WindLetters = {"E", "S", "W", "N"};
const std::array<QString, 4> SeasonGlyphs = {"春", "夏", "秋", "冬"};
const std::array<QString, 4> FlowerGlyphs = {"梅", "蘭", "菊", "竹"};
const std::array<QString, 3> DragonGlyphs = {"中", "發", ""};

// A glyph as an outline, its ink centred on the given point. Drawing outlines rather than
// text lets the ink, not the font's line box, decide where the glyph sits.
void Glifo(QPainter& p, const QString& text, const QString& family, double pixelSize, QPointF centre,
    const QColor& colour, double weight = 0.0)
{
    QFont font(family);
    font.setPixelSize(100);
    font.setStyleStrategy(QFont::NoFontMerging);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const double scale = pixelSize / 100.0;
    const QRectF ink = path.boundingRect();
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(scale, scale);
    t.translate(-ink.center().x(), -ink.center().y());
    const QPainterPath placed = t.map(path);
    p.fillPath(placed, colour);
    if (weight > 0.0)
        p.strokePath(placed, QPen(colour, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A short text centred on a point by its line box, as a label is: a row of numbers and
// letters then shares one baseline. Drawn as an outline, so that it has one shape at every
// density instead of a glyph fitted to each grid of pixels.
void Texto(QPainter& p, const QString& text, const QString& family, int pixelSize, QPointF centre,
    const QColor& colour)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    const double x = centre.x() - metrics.horizontalAdvance(text) / 2.0;
    const double baseline = centre.y() - metrics.height() / 2.0 + metrics.ascent();
    QPainterPath path;
    path.addText(x, baseline, font, text);
    p.fillPath(path, colour);
}

// One dot: a coloured disc with a white ring and a coloured centre.
void Circulo(QPainter& p, QPointF c, double r, const QColor& colour)
{
    p.setPen(QPen(colour.darker(140), 0.8));
    p.setBrush(colour);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(White);
    p.drawEllipse(c, r * 0.62, r * 0.62);
    p.setBrush(colour);
    p.drawEllipse(c, r * 0.36, r * 0.36);
}

void UmCirculo(QPainter& p)
{
    const QPointF c(20, 25);
    p.setPen(Qt::NoPen);
    p.setBrush(DotBlue);
    p.drawEllipse(c, 15.5, 15.5);
    p.setBrush(White);
    p.drawEllipse(c, 13.5, 13.5);
    p.setBrush(DotGreen);
    p.drawEllipse(c, 12, 12);
    // a ring of small white petals round the middle, as on the classic one of dots
    p.setBrush(White);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6.0;
        p.drawEllipse(QPointF(c.x() + 9.5 * std::cos(a), c.y() + 9.5 * std::sin(a)), 1.3, 1.3);
    }
    p.setBrush(White);
    p.drawEllipse(c, 7.2, 7.2);
    p.setBrush(DotRed);
    p.drawEllipse(c, 6, 6);
    p.setBrush(White);
    p.drawEllipse(c, 3.2, 3.2);
    p.setBrush(DotBlue);
    p.drawEllipse(c, 2, 2);
}

void DesenhaCirculos(QPainter& p, int n)
{
    struct Dot { double x, y; QColor c; };
    auto desenha = [&](std::initializer_list<Dot> dots, double r) {
        for (const Dot& d : dots)
            Circulo(p, QPointF(d.x, d.y), r, d.c);
    };
    switch (n) {
    case 1: UmCirculo(p); break;
    case 2: desenha({{20, 13.5, DotGreen}, {20, 36.5, DotBlue}}, 9); break;
    case 3: desenha({{10, 10, DotBlue}, {20, 25, DotRed}, {30, 40, DotGreen}}, 7); break;
    case 4: desenha({{11, 13, DotBlue}, {29, 13, DotGreen}, {11, 37, DotGreen}, {29, 37, DotBlue}}, 7.5); break;
    case 5:
        desenha({{10, 10, DotBlue}, {30, 10, DotGreen}, {20, 25, DotRed}, {10, 40, DotGreen}, {30, 40, DotBlue}}, 6.8);
        break;
    case 6:
        desenha({{12, 9, DotGreen}, {28, 9, DotGreen}, {12, 27, DotRed}, {28, 27, DotRed}, {12, 41, DotRed},
                    {28, 41, DotRed}},
            6.3);
        break;
    case 7:
        desenha({{9, 7, DotGreen}, {20, 12, DotGreen}, {31, 17, DotGreen}}, 5.2);
        desenha({{13, 30, DotRed}, {27, 30, DotRed}, {13, 42, DotRed}, {27, 42, DotRed}}, 5.6);
        break;
    case 8:
        desenha({{12, 7.5, DotBlue}, {28, 7.5, DotBlue}, {12, 19, DotBlue}, {28, 19, DotBlue}, {12, 31, DotBlue},
                    {28, 31, DotBlue}, {12, 42.5, DotBlue}, {28, 42.5, DotBlue}},
            5.4);
        break;
    case 9:
        for (int row = 0; row < 3; ++row) {
            const QColor c = row == 0 ? DotBlue : row == 1 ? DotRed : DotGreen;
            for (int col = 0; col < 3; ++col)
                Circulo(p, QPointF(8.5 + 11.5 * col, 10 + 15 * row), 5.4, c);
        }
        break;
    }
}

// One bamboo stick: a rounded stem with a lighter middle line and darker joints at its
// ends and middle.
void Bambu(QPainter& p, QPointF c, double length, double width, const QColor& colour, double angle = 0.0)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    const double h = length / 2.0;
    const double w = width / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(-w, -h, width, length), w * 0.8, w * 0.8);
    p.setBrush(colour.lighter(165));
    p.drawRect(QRectF(-w * 0.22, -h + 1.5, w * 0.44, length - 3));
    p.setBrush(colour.darker(150));
    for (double y : {-h + 0.6, 0.0, h - 0.6})
        p.drawRoundedRect(QRectF(-w - 0.6, y - 0.9, width + 1.2, 1.8), 0.8, 0.8);
    p.restore();
}

void Passaro(QPainter& p)
{
    // A stylised sparrow standing on the tile, as on the classic one of bamboos.
    p.setPen(Qt::NoPen);
    // tail feathers fanning out behind and below
    const std::array<QColor, 3> tail = {BambooBlue, BambooRed, BambooGreen};
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(26, 29);
        p.rotate(-12 - 22 * i);
        p.setBrush(tail[std::size_t(i)]);
        p.drawEllipse(QRectF(-2.6, 0, 5.2, 15.5));
        p.setBrush(tail[std::size_t(i)].darker(160));
        p.drawEllipse(QPointF(0, 11.5), 1.3, 1.3);
        p.restore();
    }
    // body and breast
    p.setBrush(BambooGreen);
    p.drawEllipse(QRectF(9, 18, 21, 16));
    p.setBrush(Laranja);
    p.drawEllipse(QRectF(9, 24, 11, 9));
    // wing
    p.setBrush(BambooGreen.darker(150));
    QPainterPath wing;
    wing.moveTo(16, 22);
    wing.cubicTo(24, 18, 31, 22, 33, 30);
    wing.cubicTo(27, 29, 20, 28, 16, 22);
    p.drawPath(wing);
    // head with a red crest, an eye and a beak
    p.setBrush(BambooRed);
    QPainterPath crest;
    crest.moveTo(9, 11);
    crest.lineTo(11, 4);
    crest.lineTo(13, 9);
    crest.lineTo(16, 4);
    crest.lineTo(17, 11);
    p.drawPath(crest);
    p.setBrush(BambooGreen);
    p.drawEllipse(QPointF(13, 15), 5.5, 5.5);
    p.setBrush(White);
    p.drawEllipse(QPointF(11.8, 14), 1.8, 1.8);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(11.6, 14), 0.9, 0.9);
    p.setBrush(Laranja);
    QPainterPath beak;
    beak.moveTo(8.2, 13.8);
    beak.lineTo(3, 16.5);
    beak.lineTo(8.2, 17.6);
    p.drawPath(beak);
    // legs
    p.setPen(QPen(BambooRed, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 33), QPointF(15, 42));
    p.drawLine(QPointF(21, 33), QPointF(22, 42));
    p.drawLine(QPointF(12, 43), QPointF(18, 43));
    p.drawLine(QPointF(19, 43), QPointF(25, 43));
}

void DesenhaBambus(QPainter& p, int n)
{
    constexpr double L = 19;   // a stick in two rows
    constexpr double S = 13.5; // a stick in three rows
    constexpr double W = 6.5;
    switch (n) {
    case 1: Passaro(p); break;
    case 2:
        Bambu(p, {20, 13.5}, L, W + 0.5, BambooGreen);
        Bambu(p, {20, 36.5}, L, W + 0.5, BambooBlue);
        break;
    case 3:
        Bambu(p, {20, 13.5}, L, W, BambooGreen);
        Bambu(p, {12, 36.5}, L, W, BambooBlue);
        Bambu(p, {28, 36.5}, L, W, BambooBlue);
        break;
    case 4:
        Bambu(p, {12, 13.5}, L, W, BambooBlue);
        Bambu(p, {28, 13.5}, L, W, BambooGreen);
        Bambu(p, {12, 36.5}, L, W, BambooGreen);
        Bambu(p, {28, 36.5}, L, W, BambooBlue);
        break;
    case 5:
        Bambu(p, {9, 13.5}, L, W, BambooGreen);
        Bambu(p, {31, 13.5}, L, W, BambooBlue);
        Bambu(p, {20, 25}, L, W, BambooRed);
        Bambu(p, {9, 36.5}, L, W, BambooBlue);
        Bambu(p, {31, 36.5}, L, W, BambooGreen);
        break;
    case 6:
        for (double x : {9.0, 20.0, 31.0}) {
            Bambu(p, {x, 13.5}, L, W, BambooGreen);
            Bambu(p, {x, 36.5}, L, W, BambooBlue);
        }
        break;
    case 7:
        Bambu(p, {20, 9}, S, W, BambooRed);
        for (double x : {9.0, 20.0, 31.0}) {
            Bambu(p, {x, 25}, S, W, BambooGreen);
            Bambu(p, {x, 40.5}, S, W, BambooGreen);
        }
        break;
    case 8: {
        // the two rows lean into an M over a W
        const std::array<double, 4> xs = {7.5, 15.5, 24.5, 32.5};
        const std::array<double, 4> lean = {18, -18, 18, -18};
        for (std::size_t i = 0; i < 4; ++i) {
            Bambu(p, {xs[i], 13.5}, L, 5.5, BambooGreen, lean[i]);
            Bambu(p, {xs[i], 36.5}, L, 5.5, BambooBlue, -lean[i]);
        }
        break;
    }
    case 9:
        for (int col = 0; col < 3; ++col) {
            const QColor c = col == 1 ? BambooRed : col == 0 ? BambooGreen : BambooBlue;
            for (int row = 0; row < 3; ++row)
                Bambu(p, {9.0 + 11 * col, 9.0 + 15.75 * row}, S, W, c);
        }
        break;
    }
}

void DesenhaNumeroCanto(QPainter& p, int number, const TFonts& fonts, const QColor& colour)
{
    Texto(p, QString::number(number), fonts.Latin, 10, {33.5, 7}, colour);
}

// The Chinese numeral over the character for ten thousand, with the number in the corner
// for players who do not read the numerals; the numeral moves aside to leave it room.
void DesenhaCaracter(QPainter& p, int n, const TFonts& fonts, TNumeroCanto numero)
{
    Glifo(p, Numerals[std::size_t(n - 1)], fonts.Cjk, 19, {16.5, 13}, CrackInk, 0.9);
    Glifo(p, Wan, fonts.Cjk, 24, {20, 35}, CrackRed, 0.4);
    if (numero == TNumeroCanto::Com)
        DesenhaNumeroCanto(p, n, fonts, CrackRed);
}

void DesenhaEstacao(QPainter& p, int i, const TFonts& fonts)
{
    // a small sun over the season's name
    p.setPen(Qt::NoPen);
    p.setBrush(Laranja);
    p.drawEllipse(QPointF(7.5, 7.5), 3.5, 3.5);
    Glifo(p, SeasonGlyphs[std::size_t(i)], fonts.Cjk, 28, {20, 29}, SeasonInk, 0.5);
    DesenhaNumeroCanto(p, i + 1, fonts, SeasonNumber);
}

void DesenhaFlor(QPainter& p, int i, const TFonts& fonts)
{
    // a small five-petal blossom over the flower's name
    p.setPen(Qt::NoPen);
    p.setBrush(Blossom);
    const QPointF c(7.5, 7.5);
    for (int k = 0; k < 5; ++k) {
        const double a = -M_PI / 2 + k * 2 * M_PI / 5;
        p.drawEllipse(QPointF(c.x() + 2.4 * std::cos(a), c.y() + 2.4 * std::sin(a)), 1.8, 1.8);
    }
    p.setBrush(QColor(240, 200, 40));
    p.drawEllipse(c, 1.2, 1.2);
    Glifo(p, FlowerGlyphs[std::size_t(i)], fonts.Cjk, 28, {20, 29}, FlowerInk, 0.5);
    DesenhaNumeroCanto(p, i + 1, fonts, FlowerNumber);
}

void DesenhaVento(QPainter& p, int i, const TFonts& fonts)
{
    Glifo(p, WindGlyphs[std::size_t(i)], fonts.Cjk, 31, {20, 27}, WindInk, 0.6);
    Texto(p, WindLetters[std::size_t(i)], fonts.Latin, 9, {6.5, 6.5}, WindLetter);
}

void DesenhaDragao(QPainter& p, int i, const TFonts& fonts)
{
    if (i == 0) {
        Glifo(p, DragonGlyphs[0], fonts.Cjk, 34, {20, 25}, DragonRed, 0.9);
    } else if (i == 1) {
        Glifo(p, DragonGlyphs[1], fonts.Cjk, 32, {20, 25}, DragonGreen, 0.6);
    } else {
        // the white dragon is a blue frame on a bare face
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(DragonBlue, 2.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(7, 7, 26, 36));
        p.setPen(QPen(DragonBlue, 1.1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(11.5, 11.5, 17, 27));
    }
}

// The ink must never reach the two key colours: pure black (see-through in faces) and
// lime (see-through in the composed tile).
void ConfereCores(const QImage& face, int k)
{
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if ((face.pixel(x, y) & 0xFFFFFF) == 0x00FF00)
                throw std::runtime_error("face " + std::to_string(k) + " holds the lime key colour");
}

} // namespace

QImage PintaFace(int face, const TFonts& fonts, TNumeroCanto numero, int densidade)
{
    QImage image(LarguraFace * densidade, AlturaFace * densidade, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(densidade, densidade);
        if (face < Bamboos)
            DesenhaCirculos(p, face - Dots + 1);
        else if (face < Cracks)
            DesenhaBambus(p, face - Bamboos + 1);
        else if (face < Seasons)
            DesenhaCaracter(p, face - Cracks + 1, fonts, numero);
        else if (face < Winds)
            DesenhaEstacao(p, face - Seasons, fonts);
        else if (face < Flowers)
            DesenhaVento(p, face - Winds, fonts);
        else if (face < Dragons)
            DesenhaFlor(p, face - Flowers, fonts);
        else
            DesenhaDragao(p, face - Dragons, fonts);
    }
    return image;
}

QImage DesenhaFace(int face, const TFonts& fonts, TNumeroCanto numero, int densidade)
{
    QImage result = Achata(PintaFace(face, fonts, numero, densidade));
    ConfereCores(result, face);
    return result;
}

QImage FaixaFaces(const TFonts& fonts, int densidade)
{
    QImage strip(PassoFaces * FacesNaTira * densidade, AlturaFace * densidade, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter p(&strip);
    for (int k = 0; k < FacesNaTira; ++k)
        p.drawImage(PassoFaces * k * densidade, 0, DesenhaFace(k, fonts, TNumeroCanto::Com, densidade));
    return strip;
}
