// The tile set: each picture cut from its place in strips of any density, a strip too small
// refused before anything changes, and each tile composed once and shared until the
// pictures are cut again.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "resources/resource_error.h"
#include "tileset/conjunto_pecas.h"

namespace {

QRgb CorDaFace(int k) { return qRgb(20 + 5 * k, 230 - 5 * k, 90); }
QRgb CorDaBase(int b) { return qRgb(60 + 70 * b, 40, 200 - 60 * b); }
constexpr QRgb CorDoVao = qRgb(255, 0, 255);

// Strips of density n holding one colour per picture, the column after each face apart.
QImage TiraFaces(int n, int largura = LarguraTiraFaces)
{
    QImage tira(largura * n, AlturaFace * n, QImage::Format_RGB32);
    for (int x = 0; x < tira.width(); ++x) {
        const int k = x / n / PassoFaces;
        const QRgb cor = x / n % PassoFaces < LarguraFace ? CorDaFace(k) : CorDoVao;
        for (int y = 0; y < tira.height(); ++y)
            tira.setPixel(x, y, cor);
    }
    return tira;
}

// Each base's top-left pixel is black, as the corners of a real base are: the tile shows
// the board there.
QImage TiraBases(int n)
{
    QImage tira(LarguraTiraBases * n, AlturaPeca * n, QImage::Format_RGB32);
    for (int x = 0; x < tira.width(); ++x)
        for (int y = 0; y < tira.height(); ++y)
            tira.setPixel(x, y, x / n % PassoBases == 0 && y < n ? qRgb(0, 0, 0) : CorDaBase(x / n / PassoBases));
    return tira;
}

// All of the picture in one colour but for a black square of that side at its top left.
bool DeUmaCor(const QImage& figura, QRgb cor, int cantoPreto = 0)
{
    for (int y = 0; y < figura.height(); ++y)
        for (int x = 0; x < figura.width(); ++x)
            if (figura.pixel(x, y) != (x < cantoPreto && y < cantoPreto ? qRgb(0, 0, 0) : cor))
                return false;
    return true;
}

TEST(TileSet, EachPictureIsCutWholeFromItsPlaceAtTheStripsDensity)
{
    for (const int n : {1, 2, 3}) {
        TConjuntoPecas pecas;
        pecas.Corta(TiraFaces(n), TiraBases(n), n);
        for (int k = 0; k < FaceCount; ++k) {
            const QImage& face = pecas.Face(k);
            EXPECT_EQ(face.size(), QSize(LarguraFace, AlturaFace) * n) << "face " << k << " at " << n << "x";
            EXPECT_EQ(face.devicePixelRatio(), n) << "face " << k << " at " << n << "x";
            EXPECT_TRUE(DeUmaCor(face, CorDaFace(k))) << "face " << k << " at " << n << "x";
        }
        for (int b = 0; b < BasesPecas; ++b) {
            const QImage& base = pecas.Base(b);
            EXPECT_EQ(base.size(), QSize(LarguraPeca, AlturaPeca) * n) << "base " << b << " at " << n << "x";
            EXPECT_EQ(base.devicePixelRatio(), n) << "base " << b << " at " << n << "x";
            EXPECT_TRUE(DeUmaCor(base, CorDaBase(b), n)) << "base " << b << " at " << n << "x";
        }
    }
}

// The module's denser strips are tried first and the 1x ones cut when they fail: a failed
// cut must not leave half a set behind.
TEST(TileSet, AStripTooSmallIsRefusedAndThePicturesStayAsTheyWere)
{
    TConjuntoPecas pecas;
    pecas.Corta(TiraFaces(1), TiraBases(1), 1);
    const qint64 face = pecas.Face(0).cacheKey(), base = pecas.Base(0).cacheKey();
    EXPECT_THROW(pecas.Corta(TiraFaces(2, LarguraTiraFaces - 1), TiraBases(2), 2), EResourceError);
    EXPECT_THROW(pecas.Corta(TiraFaces(2), TiraBases(1), 2), EResourceError);
    EXPECT_THROW(pecas.Corta(QImage(), QImage(), 2), EResourceError);
    EXPECT_EQ(pecas.Face(0).cacheKey(), face);
    EXPECT_EQ(pecas.Base(0).cacheKey(), base);
}

TEST(TileSet, EachTileIsComposedOnceAndSharedUntilThePicturesAreCutAgain)
{
    TConjuntoPecas pecas;
    EXPECT_TRUE(pecas.Imagem(5).isNull()) << "nothing to compose before the cut";
    pecas.Corta(TiraFaces(1), TiraBases(1), 1);

    const std::shared_ptr<const TFiguraPeca> figura = pecas.Figura(ssSelected, 5);
    EXPECT_EQ(pecas.Figura(ssSelected, 5), figura);
    EXPECT_EQ(figura->Pixels.convertToFormat(QImage::Format_ARGB32), CompoePeca(pecas.Base(ssSelected), pecas.Face(5)));
    EXPECT_FALSE(figura->Trechos.empty());
    // The plain tiles stay; a selected or hinted one goes when no slot shows it.
    const std::weak_ptr<const TFiguraPeca> simples = pecas.Figura(ssNormal, 5), dica = pecas.Figura(ssHinted, 5);
    EXPECT_FALSE(simples.expired());
    EXPECT_TRUE(dica.expired());
    EXPECT_EQ(pecas.Imagem(5), CompoePeca(pecas.Base(ssNormal), pecas.Face(5)));
    const qint64 imagem = pecas.Imagem(5).cacheKey();
    EXPECT_EQ(pecas.Imagem(5).cacheKey(), imagem);

    // Cut again at another density: no tile of the old pictures is shown.
    pecas.Corta(TiraFaces(2), TiraBases(2), 2);
    EXPECT_NE(pecas.Figura(ssSelected, 5), figura);
    EXPECT_EQ(pecas.Figura(ssSelected, 5)->Pixels.convertToFormat(QImage::Format_ARGB32),
              CompoePeca(pecas.Base(ssSelected), pecas.Face(5)));
    EXPECT_EQ(pecas.Imagem(5).devicePixelRatio(), 2);
}

} // namespace
