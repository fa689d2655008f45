// The board as it is painted: a tile composed from its base and face, the tiles drawn in
// slot order and repainted where they change, the background repeated from the corner.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include "board/imagem_peca.h"
#include "teste_da_janela.h"
#include "widgets/tiling.h"

namespace {

TEST_F(WindowTest, ComposingATileLeavesOutBlackAndShowsLimeAsSeeThrough)
{
    QImage base(LarguraPeca, AlturaPeca, QImage::Format_RGB32);
    base.fill(qRgb(200, 180, 150));
    base.setPixel(0, 55, qRgb(0, 0, 0));         // black base: the board shows
    base.setPixel(1, 55, qRgb(0, 255, 0));       // lime: see-through as well
    QImage face(LarguraFace, AlturaFace, QImage::Format_RGB32);
    face.fill(qRgb(10, 20, 30));
    face.setPixel(0, 0, qRgb(0, 0, 0));          // black face: the base shows

    const QImage peca = CompoePeca(base, face);
    EXPECT_EQ(peca.pixel(0, 55), 0u);
    EXPECT_EQ(peca.pixel(1, 55), 0u);
    EXPECT_EQ(peca.pixel(6, 0), qRgb(200, 180, 150));
    EXPECT_EQ(peca.pixel(7, 0), qRgb(10, 20, 30));
    EXPECT_EQ(peca.pixel(45, 49), qRgb(10, 20, 30));
    EXPECT_EQ(peca.pixel(5, 0), qRgb(200, 180, 150));
    EXPECT_EQ(peca.pixel(45, 50), qRgb(200, 180, 150));
}

// The board as it must look, from the art alone: the background repeated from the
// corner, then every tile on the board in slot order, composed from its state and face.
QImage QuadroEsperado(const TFTabuleiro& janela)
{
    QImage quadro(LarguraCliente, AlturaCliente, QImage::Format_RGB32);
    QPainter painter(&quadro);
    painter.drawImage(0, 0, Ladrilha(janela.BmpFundo.toImage(), quadro.size()));
    for (int s = 0; s < SlotCount; ++s)
        if (GameState.States[s] != ssRemoved)
            painter.drawImage(PosicaoPeca(TSlotIndex(s)),
                              CompoePeca(janela.Pecas().Base(GameState.States[s]), janela.Pecas().Face(GameState.Faces[s])));
    return quadro;
}

// Pixels of the board area (between the tool bar area and the status bar) that differ.
int PixelsDiferentes(const QImage& visto, const QImage& esperado)
{
    int diferentes = 0;
    for (int y = AlturaBarraControle; y < TopoStatus; ++y)
        for (int x = 0; x < LarguraCliente; ++x)
            diferentes += (visto.pixel(x, y) & RGB_MASK) != (esperado.pixel(x, y) & RGB_MASK);
    return diferentes;
}

TEST_F(WindowTest, TheBoardShowsTheTilesInSlotOrderAndRepaintsWhatChanges)
{
    IniciaJogo();
    // What the window system has on screen, made of the board's partial repaints, and a
    // whole repaint of the board.
    const auto NaTela = [this] {
        QApplication::processEvents();
        const QPoint origem = janela->Quadro->mapTo(janela.get(), QPoint(0, 0));
        return janela->screen()->grabWindow(janela->winId()).toImage().copy(QRect(origem, janela->Quadro->size()));
    };
    const auto Confere = [&](const char* quando) {
        SCOPED_TRACE(quando);
        const QImage esperado = QuadroEsperado(*janela);
        EXPECT_EQ(PixelsDiferentes(NaTela(), esperado), 0);
        EXPECT_EQ(PixelsDiferentes(janela->Quadro->grab().toImage(), esperado), 0);
    };
    Confere("after start-up");
    const auto [a, b] = ParLivre();
    ASSERT_NE(a, NoSlot);
    ClicaPeca(143);
    Confere("a tile selected");
    ClicaPeca(a);
    ClicaPeca(b);
    Confere("a pair removed");
    janela->Dica1->trigger();
    Confere("a hint");
    janela->Desfazer1->trigger();
    Confere("the pair undone");
    janela->Desordenar1->trigger();
    Confere("a shuffle");
    janela->Pausa1->trigger();
    janela->Novo1->trigger();
    Confere("a new game from the pause");
}

TEST_F(WindowTest, TheBackgroundIsRepeatedFromTheCornerUnderTheBoard)
{
    QImage peca(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            peca.setPixel(x, y, qRgb(40 * x, 100 * y, 7));
    const QImage ladrilhos = Ladrilha(peca, QSize(7, 5));
    ASSERT_EQ(ladrilhos.size(), QSize(7, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(ladrilhos.pixel(x, y), peca.pixel(x % 3, y % 2)) << x << "," << y;

    // On the board, wherever no tile, tool bar or status bar lies.
    IniciaJogo();
    const QImage quadro = janela->Quadro->grab().toImage();
    const QImage fundo = janela->BmpFundo.toImage();
    for (const QPoint ponto : {QPoint(1, 60), QPoint(2, 230), QPoint(3, 460), QPoint(600, 100), QPoint(612, 460)}) {
        for (const TImagemPeca* tile : janela->ImgPecas)
            ASSERT_FALSE(tile->Retangulo().contains(ponto)) << ponto.x() << "," << ponto.y();
        EXPECT_EQ(quadro.pixel(ponto), fundo.pixel(ponto.x() % fundo.width(), ponto.y() % fundo.height()))
            << ponto.x() << "," << ponto.y();
    }
}

} // namespace
