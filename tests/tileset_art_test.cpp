// The art as the program reads it from the built module: the denser pictures, packed as runs
// of one colour, are the drawing's own pixels, which the generator also writes as raw pixels
// compressed; the tile set cuts the same pictures from them as from the drawing; and a
// module of an older build, whose denser pictures are in a format of its own or missing,
// gives the 1x art, enlarged on the screen.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>

#include "app_art.h"
#include "recursos_de_teste.h"
#include "resources/pe_reader.h"
#include "resources/resource_module.h"
#include "tileset/conjunto_pecas.h"
#include "tileset/figuras_modulo.h"

namespace {

QByteArray Arquivo(const QString& nome)
{
    QFile arquivo(QDir(QStringLiteral(QUENZO_ART_DIR)).filePath(nome));
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// The drawing at density n as the generator wrote it in raw pixels, compressed.
QImage Desenho(const char* nome, int n)
{
    QImage figura = FiguraDeBytes(qUncompress(Arquivo(QStringLiteral("%1_%2x.zargb").arg(nome).arg(n))), 8192)
                        .convertToFormat(QImage::Format_RGB32);
    figura.setDevicePixelRatio(n);
    return figura;
}

TResourceModule Modulo()
{
    return TResourceModule::Abre(QUENZO_VARDELO_DLL);
}

TEST(ModuleArt, EachDensePictureIsTheDrawingPixelForPixel)
{
    const TResourceModule modulo = Modulo();
    for (const int n : {2, 3})
        for (const char* nome : {"oriental", "oriental2", "Fundo"}) {
            const QImage desenho = Desenho(nome, n);
            ASSERT_FALSE(desenho.isNull()) << nome << " at " << n << "x";
            EXPECT_EQ(FiguraDensa(modulo, nome, n), desenho) << nome << " at " << n << "x";
        }
}

// Cut where they lie in the module, the strips give what the drawing's strips cut whole give:
// the same bases, in the same format and palette, the same faces and the same tiles.
TEST(ModuleArt, TheTilesCutFromTheModuleAreThoseOfTheDrawing)
{
    const TResourceModule modulo = Modulo();
    for (const int n : {2, 3}) {
        TConjuntoPecas doModulo, doDesenho;
        doModulo.Carrega(modulo, n);
        doDesenho.Corta(Desenho("oriental", n), Desenho("oriental2", n), n);
        for (int b = 0; b < BasesPecas; ++b) {
            EXPECT_EQ(doModulo.Base(b), doDesenho.Base(b)) << "base " << b << " at " << n << "x";
            EXPECT_EQ(doModulo.Base(b).colorTable(), doDesenho.Base(b).colorTable()) << "base " << b << " at " << n << "x";
            EXPECT_EQ(doModulo.Base(b).devicePixelRatio(), n);
        }
        for (int k = 0; k < FaceCount; ++k) {
            EXPECT_EQ(doModulo.Face(k), doDesenho.Face(k)) << "face " << k << " at " << n << "x";
            // Taken from the runs, the tile is the one found in the face's pixels, kept the
            // same way.
            const auto deRuns = doModulo.Figura(ssNormal, TTileFace(k)), dePixels = doDesenho.Figura(ssNormal, TTileFace(k));
            EXPECT_EQ(deRuns->Imagem(), dePixels->Imagem()) << "tile " << k << " at " << n << "x";
            ASSERT_TRUE(deRuns->Sob && dePixels->Sob) << "tile " << k << " at " << n << "x";
            EXPECT_EQ(deRuns->Proprios, dePixels->Proprios) << "tile " << k << " at " << n << "x";
            EXPECT_EQ(deRuns->Trechos.size(), dePixels->Trechos.size()) << "tile " << k << " at " << n << "x";
            for (std::size_t i = 0; i < std::min(deRuns->Trechos.size(), dePixels->Trechos.size()); ++i) {
                const TTrecho a = deRuns->Trechos[i], b = dePixels->Trechos[i];
                EXPECT_TRUE(a.Linha == b.Linha && a.Inicio == b.Inicio && a.Fim == b.Fim)
                    << "tile " << k << " at " << n << "x, run " << i;
            }
        }
    }
}

// The module's 1x bitmap of that name, as a BITMAP resource holds it (no file header).
TBytes Bitmap1x(const char* nome)
{
    const QByteArray bmp = Arquivo(QStringLiteral("%1.bmp").arg(nome));
    return TBytes(bmp.begin() + 14, bmp.end());
}

TEST(ModuleArt, AnOlderModuleGivesTheOneXArtAtEveryDensity)
{
    std::vector<TRecursoTeste> recursos = {{RtBitmap, std::string("oriental"), Bitmap1x("oriental")},
                                           {RtBitmap, std::string("oriental2"), Bitmap1x("oriental2")},
                                           {RtBitmap, std::string("Fundo"), Bitmap1x("Fundo")}};
    const TResourceModule soUmX(ConstroiPe(false, recursos).Bytes);
    // An older build packed its denser pictures as raw pixels compressed.
    for (const char* nome : {"oriental", "oriental2", "Fundo"}) {
        const QByteArray z = Arquivo(QStringLiteral("%1_2x.zargb").arg(nome));
        recursos.push_back({RtRcData, std::string(nome) + "_2x", TBytes(z.begin(), z.end())});
    }
    const TResourceModule comprimido(ConstroiPe(false, recursos).Bytes);
    TConjuntoPecas umX;
    umX.Carrega(soUmX, 1);
    for (const TResourceModule* modulo : {&soUmX, &comprimido}) {
        TConjuntoPecas pecas;
        pecas.Carrega(*modulo, 2);
        EXPECT_EQ(pecas.Base(0).devicePixelRatio(), 1);
        for (int k = 0; k < FaceCount; ++k)
            EXPECT_EQ(pecas.Face(k), umX.Face(k)) << "face " << k;
        EXPECT_TRUE(FiguraDensa(*modulo, "Fundo", 2).isNull());
        EXPECT_EQ(FundoNaDensidade(*modulo, 2), FundoDoModulo(*modulo));
    }
}

} // namespace
