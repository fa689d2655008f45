// The art at 2x and 3x is drawn anew, not enlarged, and the faces look right on every base:
// no pale rim where a glyph meets the see-through background, and what meets the base stands
// out from all three base colours. The faces and bases are read as the board's tile set cuts
// them from the strips.

#include "app_art.h"
#include "contraste.h"
#include "faces.h"
#include "fontes_da_arte.h"
#include "tileset/conjunto_pecas.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <gtest/gtest.h>

namespace {

constexpr int Faces = FacesNaTira;
constexpr int FaceW = LarguraFace;
constexpr int FaceH = AlturaFace;
constexpr QRgb Black = 0xFF000000u;
// The plain face colour, which the faces were once drawn on.
constexpr QRgb Marfim = qRgb(250, 246, 228);
// A point of the face area of each base: the colour the face is seen on.
constexpr QPoint MeioDaFace(26, 25);

QImage Carrega(const QString& name)
{
    return QImage(QDir(QStringLiteral(QUENZO_ART_DIR)).filePath(name)).convertToFormat(QImage::Format_RGB32);
}

// A picture of the module at density n: the 1x bitmap, or the denser picture as raw pixels
// compressed, as the generator writes both for the module.
QImage CarregaNaDensidade(const char* name, int n)
{
    if (n == 1)
        return Carrega(QStringLiteral("%1.bmp").arg(QLatin1String(name)));
    QFile arquivo(QDir(QStringLiteral(QUENZO_ART_DIR)).filePath(QStringLiteral("%1_%2x.zargb").arg(name).arg(n)));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return FiguraDeBytes(qUncompress(arquivo.readAll()), 8192).convertToFormat(QImage::Format_RGB32);
}

// The faces and bases the board cuts from the strips of density n.
TConjuntoPecas Conjunto(int n)
{
    TConjuntoPecas pecas;
    pecas.Corta(CarregaNaDensidade("oriental", n), CarregaNaDensidade("oriental2", n), n);
    return pecas;
}

// A face as the board cuts it, in plain pixels to be read one by one.
QImage Face(const TConjuntoPecas& pecas, int k)
{
    return pecas.Face(k).convertToFormat(QImage::Format_RGB32);
}

// CIE 1976 colour difference in L*a*b* (D65), where 2.3 is the least difference people see
// and 10 is still close.
std::array<double, 3> Lab(QRgb c)
{
    const double r = Linear(qRed(c)), g = Linear(qGreen(c)), b = Linear(qBlue(c));
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(QRgb a, QRgb b)
{
    const auto la = Lab(a), lb = Lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// A face pixel with a see-through pixel (or the face's own border) beside it: where the
// face meets the base.
bool NaBorda(const QImage& face, int x, int y)
{
    if (face.pixel(x, y) == Black)
        return false;
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        const int xx = x + dx[i], yy = y + dy[i];
        if (xx < 0 || yy < 0 || xx >= face.width() || yy >= face.height() || face.pixel(xx, yy) == Black)
            return true;
    }
    return false;
}

// The pixels of the 1x drawing that its outline crosses near their middle, covering three
// eighths to five eighths of the pixel: where a picture drawn anew at a higher density has
// the edge inside the pixel's block (a straight edge there leaves the block's first row or
// column bare and its last covered), and an enlarged one has none.
std::vector<QPoint> Contorno(const QImage& pintura)
{
    const QImage argb = pintura.convertToFormat(QImage::Format_ARGB32);
    std::vector<QPoint> pontos;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(argb.pixel(x, y));
            if (a >= 96 && a <= 160)
                pontos.push_back({x, y});
        }
    return pontos;
}

// How many of the n x n blocks of the denser face over those pixels hold one colour.
int BlocosUniformes(const QImage& densa, const std::vector<QPoint>& pontos, int n)
{
    int uniformes = 0;
    for (const QPoint p : pontos) {
        const QRgb c = densa.pixel(p.x() * n, p.y() * n);
        bool um = true;
        for (int j = 0; j < n && um; ++j)
            for (int i = 0; i < n && um; ++i)
                um = densa.pixel(p.x() * n + i, p.y() * n + j) == c;
        uniformes += um;
    }
    return uniformes;
}

// The face over a plain colour, the see-through pixels showing it.
QImage Sobre(const QImage& face, QRgb fundo)
{
    QImage r = face.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if (r.pixel(x, y) == Black)
                r.setPixel(x, y, fundo);
    return r;
}

// The mean of each n x n block: what the denser picture looks like at 1x.
QImage Reduz(const QImage& densa, int n)
{
    QImage r(densa.width() / n, densa.height() / n, QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            int soma[3] = {0, 0, 0};
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const QRgb c = densa.pixel(x * n + i, y * n + j);
                    soma[0] += qRed(c), soma[1] += qGreen(c), soma[2] += qBlue(c);
                }
            r.setPixel(x, y, qRgb(soma[0] / (n * n), soma[1] / (n * n), soma[2] / (n * n)));
        }
    return r;
}

} // namespace

TEST(DenseArt, EveryModulePictureIsThereAtTwoAndThreeTimesItsSize)
{
    for (const char* name : {"oriental", "oriental2", "Fundo"}) {
        const QImage um = CarregaNaDensidade(name, 1);
        ASSERT_FALSE(um.isNull()) << name;
        for (const int n : {2, 3}) {
            EXPECT_EQ(CarregaNaDensidade(name, n).size(), um.size() * n) << name << " at " << n << "x";
        }
    }
    const QImage barra = Carrega(QStringLiteral("toolbar.jpg"));
    ASSERT_FALSE(barra.isNull());
    for (const int n : {2, 3}) {
        EXPECT_EQ(Carrega(QStringLiteral("toolbar_%1x.jpg").arg(n)).size(), barra.size() * n) << n << "x";
    }
}

// Counted over the 1x outline of every face: an enlarged face has every block there of one
// colour, a face drawn anew has none.
TEST(DenseArt, FacesAreDrawnAnewAtEachDensityNotEnlarged)
{
    const TFonts fontes = FontesDaArte();
    ASSERT_FALSE(fontes.Cjk.isEmpty());
    const TConjuntoPecas um = Conjunto(1);
    for (const int n : {2, 3}) {
        const TConjuntoPecas densa = Conjunto(n);
        int contorno = 0, uniformes = 0;
        for (int k = 0; k < Faces; ++k) {
            const std::vector<QPoint> pontos = Contorno(PintaFace(k, fontes));
            contorno += int(pontos.size());
            uniformes += BlocosUniformes(Face(densa, k), pontos, n);
            // the measure catches enlarging: the 1x face scaled up has them all uniform
            if (k == 0) {
                const QImage aumentada = Face(um, k).scaled(FaceW * n, FaceH * n);
                EXPECT_EQ(BlocosUniformes(aumentada, pontos, n), int(pontos.size()));
            }
        }
        EXPECT_GT(contorno, 1500) << n << "x";
        EXPECT_EQ(uniformes, 0) << "of " << contorno << " outline pixels at " << n << "x";
    }
}

// Over ivory, a denser face brought back to 1x by the mean of each block differs from the
// 1x face only as two drawings of one edge do: the same, to rounding, wherever the 1x face
// has no edge within a pixel, and little on average over the whole face.
TEST(DenseArt, DenserFacesBroughtBackToOneTimesAreTheOneTimesFaces)
{
    const TConjuntoPecas um = Conjunto(1);
    for (const int n : {2, 3}) {
        const TConjuntoPecas densa = Conjunto(n);
        double somaDiferencas = 0;
        int pixels = 0, longeDeBordas = 0, diferentes = 0;
        for (int k = 0; k < Faces; ++k) {
            const QImage a = Sobre(Face(um, k), Marfim);
            const QImage b = Reduz(Sobre(Face(densa, k), Marfim), n);
            for (int y = 0; y < FaceH; ++y)
                for (int x = 0; x < FaceW; ++x) {
                    const QRgb ca = a.pixel(x, y), cb = b.pixel(x, y);
                    const int d = std::max({std::abs(qRed(ca) - qRed(cb)), std::abs(qGreen(ca) - qGreen(cb)),
                        std::abs(qBlue(ca) - qBlue(cb))});
                    bool semBorda = true;
                    for (int j = std::max(0, y - 1); j <= std::min(FaceH - 1, y + 1); ++j)
                        for (int i = std::max(0, x - 1); i <= std::min(FaceW - 1, x + 1); ++i)
                            semBorda = semBorda && a.pixel(i, j) == ca;
                    if (semBorda) {
                        ++longeDeBordas;
                        if (d > 2 && ++diferentes <= 5)
                            ADD_FAILURE() << "face " << k << " at " << n << "x differs by " << d << " at " << x << ","
                                          << y << ", away from any edge";
                    }
                    somaDiferencas += (std::abs(qRed(ca) - qRed(cb)) + std::abs(qGreen(ca) - qGreen(cb)) +
                                          std::abs(qBlue(ca) - qBlue(cb))) / 3.0;
                    ++pixels;
                }
        }
        EXPECT_GT(longeDeBordas, pixels / 2) << n << "x";
        EXPECT_EQ(diferentes, 0) << n << "x";
        EXPECT_LT(somaDiferencas / pixels, 6.0) << n << "x: mean difference per channel, of 255";
    }
}

TEST(FaceEdges, NoPaleRimWhereAFaceMeetsTheBase)
{
    for (const int n : {1, 2, 3}) {
        const TConjuntoPecas pecas = Conjunto(n);
        int borda = 0, franja = 0;
        for (int k = 0; k < Faces; ++k) {
            const QImage face = Face(pecas, k);
            for (int y = 0; y < face.height(); ++y)
                for (int x = 0; x < face.width(); ++x)
                    if (NaBorda(face, x, y)) {
                        ++borda;
                        if (DeltaE(face.pixel(x, y), Marfim) < 10) {
                            ++franja;
                            ADD_FAILURE() << "face " << k << " at " << n << "x: near-ivory pixel at " << x << "," << y;
                        }
                    }
        }
        EXPECT_GT(borda, 1000 * n) << n << "x";
        EXPECT_EQ(franja, 0) << n << "x";
    }
}

// Every face pixel beside the see-through background lies on the base's face colour: the
// season's sun, the flower's blossom, the sparrow's breast as much as the glyphs.
TEST(FaceEdges, WhatMeetsTheBaseHasThreeToOneContrastOnEveryBase)
{
    for (const int n : {1, 2, 3}) {
        const TConjuntoPecas pecas = Conjunto(n);
        for (int b = 0; b < 3; ++b) {
            const QRgb base = pecas.Base(b).pixel(MeioDaFace * n);
            int fracos = 0;
            double pior = 100;
            for (int k = 0; k < Faces; ++k) {
                const QImage face = Face(pecas, k);
                for (int y = 0; y < face.height(); ++y)
                    for (int x = 0; x < face.width(); ++x)
                        if (NaBorda(face, x, y)) {
                            const double c = ContrasteEntre(face.pixel(x, y), base);
                            pior = std::min(pior, c);
                            if (c < 3.0 && ++fracos <= 5)
                                ADD_FAILURE() << "face " << k << " at " << n << "x on base " << b << ": "
                                              << QColor(face.pixel(x, y)).name().toStdString() << " at " << x << ","
                                              << y << " is " << c << " : 1";
                        }
            }
            EXPECT_EQ(fracos, 0) << n << "x, base " << b << ", the least " << pior << " : 1";
        }
    }
}

// Under the face's top row and last column the base draws the dark rim that outlines the
// tile; a face leaves it bare there, at every density, so that no ink breaks the outline
// (the sparrow's tail once reached it, dark green on the dark rim).
TEST(FaceEdges, NoFaceCoversTheRimThatOutlinesTheTile)
{
    for (const int n : {1, 2, 3}) {
        const TConjuntoPecas pecas = Conjunto(n);
        for (int b = 0; b < 3; ++b) {
            const QImage base = pecas.Base(b).convertToFormat(QImage::Format_RGB32);
            const int claro = qGray(base.pixel(MeioDaFace * n));
            int aro = 0;
            for (int k = 0; k < Faces; ++k) {
                const QImage face = Face(pecas, k);
                int cobertos = 0;
                for (int y = 0; y < face.height(); ++y)
                    for (int x = 0; x < face.width(); ++x) {
                        const QRgb sob = base.pixel(x + DeslocamentoFace * n, y);
                        if (qGray(sob) >= claro - 60)
                            continue;
                        aro += k == 0;
                        if (face.pixel(x, y) != Black && ++cobertos <= 3)
                            ADD_FAILURE() << "face " << k << " at " << n << "x on base " << b << ": ink "
                                          << QColor(face.pixel(x, y)).name().toStdString() << " over the rim at "
                                          << x << "," << y << ", " << ContrasteEntre(face.pixel(x, y), sob) << " : 1";
                    }
                EXPECT_EQ(cobertos, 0) << "face " << k << " at " << n << "x on base " << b;
            }
            EXPECT_GE(aro, (FaceW + FaceH - 1) * n) << "the rim under the face at " << n << "x, base " << b;
        }
    }
}
