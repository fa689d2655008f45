// The window cuts the faces and the bases out of the module's strips where they lie: a
// module whose strips hold one solid colour per face and per base, with the column after
// each face in a colour of its own, must give back each picture in its one colour.

#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "cutting_strips.h"
#include "janela_de_teste.h"
#include "window/main_window.h"

namespace {

// The colours a picture holds, at most a few: one is right, more show a cut off its place.
std::set<QRgb> CoresDe(const QImage& figura)
{
    std::set<QRgb> cores;
    const QImage rgb = figura.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            cores.insert(rgb.pixel(x, y) | 0xFF000000u);
    return cores;
}

class CuttingTest : public TJanelaDeTeste {
protected:
    void SetUp() override { Inicia(QStringLiteral(QUENZO_CUTTING_DLL)); }
};

TEST_F(CuttingTest, EachFaceAndBaseIsCutWholeFromItsOwnPlaceInTheStrip)
{
    for (int k = 0; k < FacesDaTira; ++k) {
        const QImage& face = janela->Pecas().Face(k);
        EXPECT_EQ(face.size(), QSize(LarguraFaceTira, AlturaFaceTira)) << "face " << k;
        EXPECT_EQ(CoresDe(face), std::set<QRgb>{CorDaFace(k)}) << "face " << k;
    }
    for (int b = 0; b < BasesDaTira; ++b) {
        const QImage& base = janela->Pecas().Base(b);
        EXPECT_EQ(base.size(), QSize(LarguraBaseTira, AlturaBaseTira)) << "base " << b;
        EXPECT_EQ(CoresDe(base), std::set<QRgb>{CorDaBase(b)}) << "base " << b;
    }
}

}  // namespace
