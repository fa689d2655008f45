// The generated art: the strips hold what the board cuts out of them, in the see-through
// colours the board composes with, and the executable's pictures are where the program
// looks for them.

#include "app_art.h"
#include "faces.h"
#include "fontes_da_arte.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <string>
#include <gtest/gtest.h>

namespace {

constexpr int Faces = 42;
constexpr int FacePitch = 41;
constexpr int FaceW = 40;
constexpr int FaceH = 50;
constexpr int BaseW = 46;
constexpr int BaseH = 56;
constexpr QRgb Black = 0xFF000000u;
constexpr QRgb Lime = 0xFF00FF00u;

QString Arte(const char* name) { return QDir(QStringLiteral(QUENZO_ART_DIR)).filePath(QString::fromLatin1(name)); }

QImage Carrega(const char* name)
{
    QImage image(Arte(name));
    return image.convertToFormat(QImage::Format_RGB32);
}

int NaoPretos(const QImage& image, QRect r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixel(x, y) != Black;
    return n;
}

bool TemLima(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == Lime)
                return true;
    return false;
}

} // namespace

TEST(FaceStrip, HoldsFortyTwoDistinctFacesAtAStrideOf41)
{
    const QImage strip = Carrega("oriental.bmp");
    ASSERT_FALSE(strip.isNull());
    EXPECT_GE(strip.width(), (Faces - 1) * FacePitch + FaceW);
    EXPECT_EQ(strip.height(), FaceH);
    QSet<QByteArray> seen;
    for (int k = 0; k < Faces; ++k) {
        const QImage face = strip.copy(k * FacePitch, 0, FaceW, FaceH);
        // Every face has ink, and its background is keyed out so the base gives its colour.
        EXPECT_GT(NaoPretos(face, face.rect()), 60) << "face " << k;
        EXPECT_EQ(face.pixel(0, 0), Black) << "face " << k;
        EXPECT_EQ(face.pixel(FaceW - 1, FaceH - 1), Black) << "face " << k;
        seen.insert(QByteArray(reinterpret_cast<const char*>(face.constBits()), int(face.sizeInBytes())));
        if (k * FacePitch + FaceW < strip.width()) {
            EXPECT_EQ(NaoPretos(strip, QRect(k * FacePitch + FaceW, 0, 1, FaceH)), 0) << "gap after face " << k;
        }
    }
    EXPECT_EQ(seen.size(), Faces);
    EXPECT_FALSE(TemLima(strip));
}

TEST(FaceStrip, DragonsAreRedGreenAndAFrame)
{
    const QImage strip = Carrega("oriental.bmp");
    auto conta = [&](int face, auto predicate) {
        int n = 0;
        for (int y = 0; y < FaceH; ++y)
            for (int x = 0; x < FaceW; ++x)
                n += predicate(QColor(strip.pixel(face * FacePitch + x, y)));
        return n;
    };
    auto vermelho = [](QColor c) { return c.red() > 150 && c.green() < 80 && c.blue() < 80; };
    auto verde = [](QColor c) { return c.green() > 90 && c.red() < 60 && c.blue() < 100; };
    auto azul = [](QColor c) { return c.blue() > 150 && c.red() < 60 && c.green() < 110; };
    EXPECT_GT(conta(39, vermelho), 80);
    EXPECT_GT(conta(40, verde), 80);
    EXPECT_GT(conta(41, azul), 80);
    EXPECT_EQ(conta(41, vermelho), 0);
}

// The characters carry their number in the top-right corner, as the seasons and flowers
// do: drawn without it, each is another picture, and only in that corner.
TEST(FaceStrip, EveryCharacterHasItsNumberInTheCorner)
{
    const QImage strip = Carrega("oriental.bmp");
    const TFonts fonts = FontesDaArte();
    ASSERT_FALSE(fonts.Cjk.isEmpty());
    ASSERT_FALSE(fonts.Latin.isEmpty());
    const QRect corner(FaceW / 2 + 4, 0, FaceW / 2 - 4, 16);
    for (int k = 18; k <= 26; ++k) {
        const QImage built = strip.copy(k * FacePitch, 0, FaceW, FaceH);
        ASSERT_EQ(DesenhaFace(k, fonts), built) << "face " << k << " is not drawn as the strip holds it";
        const QImage bare = DesenhaFace(k, fonts, TNumeroCanto::Sem);
        int inside = 0, outside = 0;
        for (int y = 0; y < FaceH; ++y)
            for (int x = 0; x < FaceW; ++x)
                if (built.pixel(x, y) != bare.pixel(x, y))
                    ++(corner.contains(x, y) ? inside : outside);
        EXPECT_GT(inside, 15) << "face " << k;
        EXPECT_EQ(outside, 0) << "face " << k;
    }
}

TEST(BaseStrip, ThreeTileBodiesSeenFromTheLowerLeft)
{
    const QImage strip = Carrega("oriental2.bmp");
    ASSERT_FALSE(strip.isNull());
    EXPECT_GE(strip.width(), 3 * BaseW);
    EXPECT_EQ(strip.height(), BaseH);
    QSet<QRgb> faceColours, edgeColours;
    for (int b = 0; b < 3; ++b) {
        const QImage base = strip.copy(b * BaseW, 0, BaseW, BaseH);
        // outside the body: the top-left and bottom-right corners let the board show
        EXPECT_EQ(base.pixel(0, 0), Black) << "base " << b;
        EXPECT_EQ(base.pixel(BaseW - 1, BaseH - 1), Black) << "base " << b;
        // the face area, the left side and the bottom side are all tile
        EXPECT_NE(base.pixel(26, 25), Black) << "base " << b;
        EXPECT_NE(base.pixel(3, 30), Black) << "base " << b;
        EXPECT_NE(base.pixel(20, 53), Black) << "base " << b;
        faceColours.insert(base.pixel(26, 25));
        edgeColours.insert(base.pixel(3, 30));
    }
    // plain, selected and hint look different both on the face and on the side
    EXPECT_EQ(faceColours.size(), 3);
    EXPECT_EQ(edgeColours.size(), 3);
    EXPECT_FALSE(TemLima(strip));
}

// A tile of an upper layer lies 6 pixels up and right of the one beneath, its side on that
// tile's face: the side must read as a step down from the face, whatever the state.
TEST(BaseStrip, TheEdgeSetsATileOffTheFaceBeneath)
{
    const QImage strip = Carrega("oriental2.bmp");
    for (int b = 0; b < 3; ++b) {
        const QImage base = strip.copy(b * BaseW, 0, BaseW, BaseH);
        const int face = qGray(base.pixel(26, 25));
        // the outline: every tile pixel beside a see-through one, all round the body
        int silhouette = 0;
        for (int y = 0; y < BaseH; ++y)
            for (int x = 0; x < BaseW; ++x) {
                if (base.pixel(x, y) == Black)
                    continue;
                const bool outer = x == 0 || y == BaseH - 1 || base.pixel(x - 1, y) == Black
                    || base.pixel(x, y + 1) == Black;
                if (outer) {
                    ++silhouette;
                    EXPECT_LT(qGray(base.pixel(x, y)), face - 120) << "base " << b << " at " << x << "," << y;
                }
            }
        EXPECT_GT(silhouette, 80) << "base " << b;
        // the face's rim at the top and the right, where the side of the tile above is not
        EXPECT_LT(qGray(base.pixel(26, 0)), face - 60) << "base " << b;
        EXPECT_LT(qGray(base.pixel(BaseW - 1, 25)), face - 60) << "base " << b;
        // the side shaded like a lit block: left lighter than bottom, both darker than the face
        const int left = qGray(base.pixel(4, 30));
        const int bottom = qGray(base.pixel(20, 51));
        EXPECT_LT(left, face - 20) << "base " << b;
        EXPECT_LT(bottom, left - 10) << "base " << b;
    }
}

TEST(Backdrops, BackgroundIsABitmapAndTheToolBarPictureAJpeg)
{
    const QImage fundo = Carrega("Fundo.bmp");
    EXPECT_GE(fundo.width(), 1);
    EXPECT_GE(fundo.height(), 1);
    QFile jpeg(Arte("toolbar.jpg"));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(jpeg.read(3) == QByteArray("\xFF\xD8\xFF", 3));
    EXPECT_EQ(QImage(Arte("toolbar.jpg")).size(), QSize(617, 44));
}

TEST(AppPictures, EveryResourcePathLoadsAtItsSize)
{
    struct Caso { const char* path; int size; };
    const Caso casos[] = {
        {"icons/0", 16}, {"icons/1", 16}, {"icons/2", 16}, {"icons/3", 16},
        {"icons/4", 16}, {"icons/5", 16}, {"icons/6", 16}, {"icons/7", 16},
        {"icons/ok", 18}, {"icons/ok_disabled", 18},
        {"cursors/HAND", 32}, {"cursors/TECHNO", 32}, {"cursors/espere", 32},
    };
    for (const Caso& c : casos) {
        const QImage image = FiguraApp(QStringLiteral(":/%1.argb").arg(QLatin1String(c.path)));
        EXPECT_EQ(image.size(), QSize(c.size, c.size)) << c.path;
        EXPECT_TRUE(image.hasAlphaChannel()) << c.path;
        // The raw pixels are the picture people look at in the PNG beside them.
        EXPECT_EQ(image, QImage(Arte((std::string(c.path) + ".png").c_str())).convertToFormat(QImage::Format_ARGB32)) << c.path;
        // and the same drawing at 2x and 3x, for the screens that ask for it
        for (const int n : {2, 3}) {
            const QImage densa = FiguraApp(QStringLiteral(":/%1.argb").arg(QLatin1String(c.path)), n);
            EXPECT_EQ(densa.size(), QSize(c.size * n, c.size * n)) << c.path << " at " << n << "x";
            EXPECT_EQ(densa.devicePixelRatio(), n) << c.path;
        }
    }
    EXPECT_EQ(FiguraApp(QStringLiteral(":/icons/app.argb"), 2).size(), QSize(128, 128));
    EXPECT_TRUE(FiguraApp(QStringLiteral(":/icons/none.argb"), 2).isNull());
    EXPECT_FALSE(FiguraApp(QStringLiteral(":/icons/app.argb")).isNull());
    EXPECT_TRUE(FiguraApp(QStringLiteral(":/icons/none.argb")).isNull());
}

TEST(AppPictures, MenuIconsAreTheWindowIconAtEachDesktopSize)
{
    const QImage janela = FiguraApp(QStringLiteral(":/icons/app.argb"));
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string path = "hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/quenzo.png";
        const QImage icon = QImage(Arte(path.c_str())).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(size, size)) << path;
        // See-through around the tile, ink in its middle, at every size.
        EXPECT_EQ(qAlpha(icon.pixel(0, size - 1)), 0) << path;
        EXPECT_GT(qAlpha(icon.pixel(size / 2, size / 2)), 200) << path;
        if (size == janela.width()) {
            EXPECT_EQ(icon, janela) << path;
        }
    }
}

TEST(AppPictures, EachCursorHasInkAtItsHotSpot)
{
    struct Caso { const char* path; QPoint hot; QCursor cursor; };
    const Caso casos[] = {
        {":/cursors/HAND.argb", HandHotSpot, CursorHand()},
        {":/cursors/TECHNO.argb", TechnoHotSpot, CursorTechno()},
        {":/cursors/espere.argb", EspereHotSpot, CursorEspere()},
    };
    for (const Caso& c : casos) {
        const QImage image = FiguraApp(QString::fromLatin1(c.path));
        EXPECT_GT(qAlpha(image.pixel(c.hot)), 100) << c.path;
        EXPECT_EQ(c.cursor.hotSpot(), c.hot) << c.path;
        EXPECT_FALSE(c.cursor.pixmap().isNull()) << c.path;
    }
}

TEST(ArtGenerator, DrawsTheSameBytesEveryRun)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess gen;
    gen.start(QStringLiteral(QUENZO_ARTGEN),
        {out.path(), QStringLiteral(QUENZO_CJK_FONT), QStringLiteral(QUENZO_LATIN_FONT)});
    ASSERT_TRUE(gen.waitForFinished(60000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    for (const char* name : {"oriental.bmp", "oriental2.bmp", "Fundo.bmp", "toolbar.jpg", "icons/0.argb",
             "icons/app.argb", "cursors/HAND.argb", "icons/0.png"}) {
        QFile built(Arte(name)), again(QDir(out.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << name;
        ASSERT_TRUE(again.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(built.readAll() == again.readAll()) << name;
    }
}
