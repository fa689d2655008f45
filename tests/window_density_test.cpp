// The board at the density of art the screen asks for: run by the suite at 1x, 2x, 3x and
// a fractional scale (QT_SCALE_FACTOR), each run told the density it must find. The board
// keeps its logical geometry, and its tiles are the denser pictures drawn pixel for pixel.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "board/board_view.h"
#include "board/imagem_peca.h"
#include "board/quadro.h"
#include "janela_de_teste.h"
#include "rules/layout.h"
#include "widgets/densidade.h"
#include "window/control_bar.h"

namespace {

int DensidadeEsperada()
{
    return qEnvironmentVariableIntValue("QUENZO_DENSIDADE_ESPERADA");
}

class DensityTest : public TJanelaDeTeste {
protected:
    void SetUp() override
    {
        ASSERT_GE(DensidadeEsperada(), 1) << "QUENZO_DENSIDADE_ESPERADA names the density of this run";
        Inicia(QStringLiteral(QUENZO_VARDELO_DLL));
    }
};

TEST(DensidadeTest, EachDevicePixelRatioTakesItsDensity)
{
    const struct { qreal razao; int densidade; } casos[] = {
        {1.0, 1}, {1.25, 1}, {1.49, 1}, {1.5, 2}, {1.75, 2}, {2.0, 2}, {2.25, 2}, {2.5, 3}, {3.0, 3}, {4.0, 3},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DensidadePara(c.razao), c.densidade) << c.razao;
}

TEST_F(DensityTest, TheWindowTakesTheDensityItsScreenAsksFor)
{
    const int n = DensidadeEsperada();
    EXPECT_EQ(janela->Densidade(), n);
    for (int k = 0; k < FaceCount; ++k) {
        const QImage face = janela->Pecas().Face(k);
        EXPECT_EQ(face.size(), QSize(LarguraFace * n, AlturaFace * n)) << "face " << k;
        EXPECT_EQ(face.devicePixelRatio(), n) << "face " << k;
    }
    for (const QImage& base : janela->Pecas().Bases())
        EXPECT_EQ(base.size(), QSize(LarguraPeca * n, AlturaPeca * n));
    EXPECT_EQ(janela->FiguraBarra().size(), QSize(LarguraCliente * n, AlturaBarraControle * n));
    EXPECT_EQ(janela->BmpFundo.devicePixelRatio(), n);
}

TEST_F(DensityTest, TheBoardKeepsItsLogicalGeometry)
{
    EXPECT_EQ(janela->Quadro->size(), QSize(LarguraCliente, AlturaCliente));
    EXPECT_EQ(janela->size(), QSize(617, 508));
    for (int s = 0; s < SlotCount; ++s) {
        const TImagemPeca& peca = janela->Quadro->Peca(TSlotIndex(s));
        EXPECT_EQ(peca.Retangulo(), QRect(PosicaoPeca(TSlotIndex(s)), QSize(LarguraPeca, AlturaPeca))) << "slot " << s;
        EXPECT_EQ(peca.Figura().deviceIndependentSize(), QSizeF(LarguraPeca, AlturaPeca)) << "slot " << s;
    }
}

// The top tile, which nothing covers, shows its composed picture in the screen's pixels,
// one for one: the denser art is drawn, not the 1x art enlarged.
TEST_F(DensityTest, TheBoardShowsEachTilesPicturePixelForPixel)
{
    const QImage quadro = janela->Quadro->grab().toImage();
    const qreal razao = quadro.devicePixelRatio();
    if (razao != qRound(razao))
        GTEST_SKIP() << "at a fractional scale the toolkit scales the denser art down";
    const TSlotIndex topo = 143;
    const QImage peca = CompoePeca(janela->Pecas().Base(GameState.States[topo]), janela->Pecas().Face(GameState.Faces[topo]));
    ASSERT_EQ(peca.devicePixelRatio(), razao) << "the test's scale and the art's density differ";
    const QPoint origem = PosicaoPeca(topo) * razao;
    int opacos = 0, diferentes = 0;
    for (int y = 0; y < peca.height(); ++y)
        for (int x = 0; x < peca.width(); ++x) {
            const QRgb p = peca.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            ++opacos;
            diferentes += (quadro.pixel(origem + QPoint(x, y)) | 0xFF000000u) != p;
        }
    EXPECT_GT(opacos, LarguraPeca * AlturaPeca * razao * razao / 2);
    EXPECT_EQ(diferentes, 0);
}

// Each tile as the board keeps it, with its opaque runs, is the composed tile: the same
// pixels, and its runs (over the picture under it, for a tile kept over another) lay
// exactly its opaque ones. The plain tiles lie over the plain base's tile.
TEST_F(DensityTest, EveryTileKeptForTheBoardIsItsComposedPicture)
{
    TConjuntoPecas pecas = janela->Pecas();
    int sobreABase = 0;
    for (int b = 0; b < BasesPecas; ++b)
        for (int k = 0; k < FaceCount; ++k) {
            const QImage composta = CompoePeca(pecas.Base(b), pecas.Face(k));
            const auto figura = pecas.Figura(TSlotState(b), TTileFace(k));
            EXPECT_EQ(figura->Imagem().convertToFormat(QImage::Format_ARGB32), composta) << b << " " << k;
            QImage runs(composta.size(), QImage::Format_ARGB32);
            runs.fill(0);
            const auto Lanca = [&runs](const TFiguraPeca& f, const auto& pixel) {
                for (const TTrecho& t : f.Trechos)
                    for (int x = t.Inicio; x < t.Fim; ++x)
                        runs.setPixel(x, t.Linha, pixel(x, t.Linha));
            };
            if (figura->Sob) {
                ++sobreABase;
                EXPECT_EQ(figura->Sob, pecas.Figura(ssNormal, 0)->Sob) << b << " " << k;
                Lanca(*figura->Sob, [&](int x, int y) { return figura->Sob->Pixels.pixel(x, y); });
                const QRgb* proprio = figura->Proprios.data();
                Lanca(*figura, [&](int, int) { return *proprio++; });
                EXPECT_EQ(proprio, figura->Proprios.data() + figura->Proprios.size()) << b << " " << k;
            } else {
                Lanca(*figura, [&](int x, int y) { return composta.pixel(x, y); });
            }
            runs.setDevicePixelRatio(composta.devicePixelRatio());
            EXPECT_EQ(runs, composta) << b << " " << k;
        }
    EXPECT_EQ(sobreABase, FaceCount);
}

// Painted into an image of its own kind, the board copies each tile's opaque runs into it
// (into a pixmap, the painter draws each picture): both must show the same pixels, and a
// repaint of part of the board must touch nothing outside that part.
TEST_F(DensityTest, TilesCopiedIntoTheImageShowWhatThePainterDraws)
{
    TQuadro& quadro = *janela->Quadro;
    const qreal razao = quadro.devicePixelRatioF();
    const QSize tamanho = (QSizeF(quadro.size()) * razao).toSize();
    const auto Nova = [&] {
        QImage imagem(tamanho, QImage::Format_RGB32);
        imagem.setDevicePixelRatio(razao);
        imagem.fill(qRgb(255, 0, 255));
        return imagem;
    };
    QImage copiada = Nova();
    quadro.render(&copiada);
    QPixmap desenhada(tamanho);
    desenhada.setDevicePixelRatio(razao);
    quadro.render(&desenhada);
    ASSERT_EQ(copiada, desenhada.toImage().convertToFormat(QImage::Format_RGB32));
    if (razao != qRound(razao))
        return;   // the painter draws every tile, and where a part's edge cuts a pixel is its own affair

    // Tile 143 and the corner of another, each cut across by the part repainted.
    const QRect topo = QRect(PosicaoPeca(143), QSize(LarguraPeca, AlturaPeca));
    const QRegion parte = QRegion(topo.adjusted(7, 5, -9, -20)) + QRect(PosicaoPeca(0) + QPoint(3, 3), QSize(20, 9));
    QImage parcial = Nova();
    quadro.render(&parcial, parte.boundingRect().topLeft(), parte);
    const QImage vazia = Nova();
    int dentro = 0, errados = 0;
    for (int y = 0; y < tamanho.height(); ++y)
        for (int x = 0; x < tamanho.width(); ++x) {
            const bool naParte = parte.contains(QPoint(int((x + 0.5) / razao), int((y + 0.5) / razao)));
            dentro += naParte;
            errados += parcial.pixel(x, y) != (naParte ? copiada : vazia).pixel(x, y);
        }
    EXPECT_GT(dentro, 0);
    EXPECT_EQ(errados, 0);
}

}  // namespace
