// The tile set: each picture cut from its place in strips of any density, a strip too small
// refused before anything changes, and each tile composed once and shared until the
// pictures are cut again.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <array>
#include <optional>
#include <random>
#include <vector>

#include "recursos_de_teste.h"
#include "resources/pe_reader.h"
#include "resources/resource_error.h"
#include "tileset/conjunto_pecas.h"
#include "tileset/figura_peca.h"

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
    const std::shared_ptr<const TFiguraPeca> figura = pecas.Figura(ssNormal, 0);
    const qint64 base = pecas.Base(0).cacheKey();
    EXPECT_THROW(pecas.Corta(TiraFaces(2, LarguraTiraFaces - 1), TiraBases(2), 2), EResourceError);
    EXPECT_THROW(pecas.Corta(TiraFaces(2), TiraBases(1), 2), EResourceError);
    EXPECT_THROW(pecas.Corta(QImage(), QImage(), 2), EResourceError);
    EXPECT_EQ(pecas.Figura(ssNormal, 0), figura);
    EXPECT_EQ(pecas.Base(0).cacheKey(), base);
    EXPECT_EQ(pecas.Face(0).devicePixelRatio(), 1);
}

QImage ImagemDe(const TBitmap& bitmap)
{
    return QImage(reinterpret_cast<const uchar*>(bitmap.Pixels.data()), bitmap.Width, bitmap.Height,
                  qsizetype(bitmap.Width) * 4, QImage::Format_RGB32)
        .copy();
}

// The module's 1x strips are cut where they lie when their depth allows: each picture as
// the strips decoded whole give it, in the same format and with the same palette, also
// where a strip's colour table holds a colour twice and where a picture has more colours
// than a palette does.
TEST(TileSet, StripsReadInPlaceGiveThePicturesThatDecodingThemGives)
{
    for (const int bits : {8, 24}) {
        TBytes faces = ConstroiDib({bits, false}, LarguraTiraFaces, AlturaFace);
        const TBytes bases = ConstroiDib({bits, true}, LarguraTiraBases, AlturaPeca);
        if (bits == 8)
            Poe32(faces, 40 + 4, Le32(faces, 40));   // the second colour is the first again
        const TResourceModule modulo(ConstroiPe(false, {{RtBitmap, std::string("oriental"), faces},
                                                        {RtBitmap, std::string("oriental2"), bases}})
                                         .Bytes);
        ASSERT_TRUE(modulo.BitmapNoLugar("oriental", 1, 1)) << bits << " bits";
        TConjuntoPecas noLugar, decodificadas;
        noLugar.Carrega(modulo, 1);
        decodificadas.Corta(ImagemDe(Decodifica(faces)), ImagemDe(Decodifica(bases)), 1);
        for (int b = 0; b < BasesPecas; ++b) {
            const QImage &a = noLugar.Base(b), &d = decodificadas.Base(b);
            EXPECT_EQ(a.format(), d.format()) << "base " << b << " at " << bits << " bits";
            EXPECT_EQ(a, d) << "base " << b << " at " << bits << " bits";
            EXPECT_EQ(a.colorTable(), d.colorTable()) << "base " << b << " at " << bits << " bits";
        }
        EXPECT_EQ(noLugar.Base(0).format(), bits == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB888);
        for (int k = 0; k < FaceCount; ++k) {
            EXPECT_EQ(noLugar.Face(k), decodificadas.Face(k)) << "face " << k << " at " << bits << " bits";
            for (const TSlotState estado : {ssNormal, ssSelected, ssHinted})
                EXPECT_EQ(noLugar.Figura(estado, k)->Pixels, decodificadas.Figura(estado, k)->Pixels)
                    << "tile " << k << " on base " << int(estado) << " at " << bits << " bits";
        }
    }
}

// Strips whose pictures hold every kind of pixel: colours, black, and the see-through lime;
// few colours, which the pictures keep with a palette, or many, which they keep whole.
QImage TiraVariada(int largura, int altura, int n, bool poucasCores)
{
    QImage tira(largura * n, altura * n, QImage::Format_RGB32);
    for (int y = 0; y < tira.height(); ++y)
        for (int x = 0; x < tira.width(); ++x) {
            const int k = (x * 7 + y * 13) % 23;
            const QRgb cor = poucasCores ? qRgb(x % 6 * 40 + 20, y % 7 * 30 + 20, 200)
                                         : qRgb(x * 37 % 256, y * 53 % 256, (x + y) % 256);
            tira.setPixel(x, y, k < 5 ? qRgb(0, 0, 0) : k < 8 ? CorTransparente : cor);
        }
    return tira;
}

// The tile's pixel as the bitmaps draw each other, worked out pixel by pixel from the
// strips: the face's where it is not black, else the base's where it is not black; lime,
// and whatever neither covers, see-through.
QRgb PixelEsperado(const QImage& tiraBases, int b, const QImage& tiraFaces, int k, int x, int y, int n)
{
    const auto mostrado = [](QRgb p) -> std::optional<QRgb> {
        if ((p & 0xFFFFFFu) == 0)
            return std::nullopt;
        return (p | 0xFF000000u) == CorTransparente ? 0u : p | 0xFF000000u;
    };
    const int xf = x - DeslocamentoFace * n;
    if (xf >= 0 && xf < LarguraFace * n && y < AlturaFace * n)
        if (const std::optional<QRgb> f = mostrado(tiraFaces.pixel(PassoFaces * k * n + xf, y)))
            return *f;
    return mostrado(tiraBases.pixel(PassoBases * b * n + x, y)).value_or(0u);
}

// Each tile on each base, the plain ones composed as the faces are cut and the others from
// what the set keeps of the faces; and each face as the set gives it back.
TEST(TileSet, ATileShowsTheFaceOverTheBaseWithBlackLeftOutAndLimeSeeThrough)
{
    for (const int n : {1, 2})
        for (const bool poucasCores : {true, false}) {
            const QImage tiraFaces = TiraVariada(LarguraTiraFaces, AlturaFace, n, poucasCores);
            const QImage tiraBases = TiraVariada(LarguraTiraBases, AlturaPeca, n, poucasCores);
            TConjuntoPecas pecas;
            pecas.Corta(tiraFaces, tiraBases, n);
            ASSERT_EQ(pecas.Base(0).format() == QImage::Format_Indexed8, poucasCores);
            for (int k = 0; k < FaceCount; k += 5) {
                EXPECT_EQ(pecas.Face(k), tiraFaces.copy(PassoFaces * k * n, 0, LarguraFace * n, AlturaFace * n))
                    << "face " << k << ", " << n << "x";
                for (const TSlotState b : {ssNormal, ssSelected, ssHinted}) {
                    const QImage peca = pecas.Figura(b, k)->Pixels;
                    ASSERT_EQ(peca.size(), QSize(LarguraPeca, AlturaPeca) * n);
                    for (int y = 0; y < peca.height(); ++y)
                        for (int x = 0; x < peca.width(); ++x)
                            ASSERT_EQ(peca.pixel(x, y), PixelEsperado(tiraBases, b, tiraFaces, k, x, y, n))
                                << "base " << int(b) << ", face " << k << " at " << x << ", " << y << ", " << n << "x";
                }
            }
        }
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

// The opaque runs of each row, found pixel by pixel: what the board copies.
std::vector<TTrecho> TrechosEsperados(const QImage& figura)
{
    std::vector<TTrecho> trechos;
    for (int y = 0; y < figura.height(); ++y)
        for (int x = 0; x < figura.width();) {
            if (qAlpha(figura.pixel(x, y)) != 255) {
                ++x;
                continue;
            }
            int fim = x;
            while (fim < figura.width() && qAlpha(figura.pixel(fim, y)) == 255)
                ++fim;
            trechos.push_back({std::uint16_t(y), std::uint16_t(x), std::uint16_t(fim)});
            x = fim;
        }
    return trechos;
}

std::vector<std::array<int, 3>> Comparaveis(const std::vector<TTrecho>& trechos)
{
    std::vector<std::array<int, 3>> linhas;
    for (const TTrecho& t : trechos)
        linhas.push_back({t.Linha, t.Inicio, t.Fim});
    return linhas;
}

// A plain tile is kept as the plain base's tile and the pixels its face shows: in runs that
// may cross 64 pixels, fill a row or end it, at every density. A face with lime where it
// shows makes holes, and its tile is kept whole. Either way the tile is the composed one.
TEST(TileSet, APlainTileIsTheBasesTileWithTheFacesShownPixelsOverIt)
{
    std::mt19937 sorte(11);
    for (const int n : {1, 2, 3}) {
        QImage faces(LarguraTiraFaces * n, AlturaFace * n, QImage::Format_RGB32);
        for (int y = 0; y < faces.height(); ++y) {
            bool mostra = y % 4 == 0;
            for (int x = 0; x < faces.width(); ++x) {
                const int k = x / n / PassoFaces;
                if (sorte() % 23 == 0)
                    mostra = !mostra;
                const bool cheia = y == 1;   // a row the face shows whole
                const bool lima = k % 7 == 3 && x % 13 == 0;
                faces.setPixel(x, y, lima ? CorTransparente : mostra || cheia ? CorDaFace(k) : qRgb(0, 0, 0));
            }
        }
        TConjuntoPecas pecas;
        pecas.Corta(faces, TiraBases(n), n);
        for (int k = 0; k < FaceCount; ++k) {
            const auto figura = pecas.Figura(ssNormal, TTileFace(k));
            EXPECT_EQ(figura->Sob == nullptr, k % 7 == 3) << "face " << k << " at " << n << "x";
            EXPECT_EQ(figura->Imagem(), CompoePeca(pecas.Base(ssNormal), pecas.Face(k)).convertToFormat(
                                            QImage::Format_ARGB32_Premultiplied))
                << "face " << k << " at " << n << "x";
            const QImage face = faces.copy(PassoFaces * k * n, 0, LarguraFace * n, AlturaFace * n);
            EXPECT_EQ(pecas.Face(k).convertToFormat(QImage::Format_RGB32), face) << "face " << k << " at " << n << "x";
        }
    }
}

// Rows as wide as a tile at any density, runs that start and end on either side of every
// 64th pixel; a see-through pixel that is not black is taken as black, and a pixel half
// see-through leaves the picture to a painter, with no runs.
TEST(TileSet, APicturesOpaqueRunsAreFoundInRowsOfAnyWidth)
{
    std::mt19937 sorte(7);
    for (const int largura : {46, 63, 64, 65, 130, 138}) {
        QImage figura(largura, 12, QImage::Format_ARGB32);
        for (int y = 0; y < figura.height(); ++y) {
            bool opaco = y % 3 == 0;
            for (int x = 0; x < largura; ++x) {
                if (sorte() % 9 == 0 || (x % 64 == 0 && y % 2 == 0))
                    opaco = !opaco;
                figura.setPixel(x, y, opaco ? qRgb(int(sorte() % 256), 40, 90) : 0u);
            }
        }
        const TFiguraPeca pronta = FiguraDaPeca(figura);
        EXPECT_EQ(Comparaveis(pronta.Trechos), Comparaveis(TrechosEsperados(figura))) << largura << " wide";
        EXPECT_EQ(pronta.Pixels, figura.convertToFormat(QImage::Format_ARGB32_Premultiplied)) << largura << " wide";

        QImage corNoVao = figura;
        corNoVao.setPixel(largura - 1, 1, qRgba(10, 20, 30, 0));
        const TFiguraPeca semCor = FiguraDaPeca(corNoVao);
        EXPECT_EQ(Comparaveis(semCor.Trechos), Comparaveis(TrechosEsperados(corNoVao))) << largura << " wide";
        EXPECT_EQ(semCor.Pixels.pixel(largura - 1, 1), 0u) << largura << " wide";

        QImage meioVisivel = figura;
        meioVisivel.setPixel(largura - 1, 11, qRgba(10, 20, 30, 128));
        const TFiguraPeca pintada = FiguraDaPeca(meioVisivel);
        EXPECT_TRUE(pintada.Trechos.empty()) << largura << " wide";
        EXPECT_EQ(pintada.Pixels, meioVisivel.convertToFormat(QImage::Format_ARGB32_Premultiplied)) << largura << " wide";
    }
}

} // namespace
