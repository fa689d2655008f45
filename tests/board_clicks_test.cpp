// Clicks on the board: a free tile selected and its family shown, the front-most tile
// hit even on its see-through corner, a pair removed and brought back by undo.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QToolButton>

#include "board/imagem_peca.h"
#include "teste_da_janela.h"

namespace {

TEST_F(WindowTest, AClickOnAFreeTileSelectsItAndShowsItsFamily)
{
    IniciaJogo();
    // The top tile is always free.
    ClicaPeca(143);
    EXPECT_EQ(GameState.Selected, 143);
    EXPECT_EQ(GameState.States[143], ssSelected);
    EXPECT_EQ(Painel(9), QString::fromStdString(NomeFamilia(143)));
    EXPECT_FALSE(Painel(9).isEmpty());
    // Drawn on the selected base, composed when the state changed.
    EXPECT_EQ(janela->ImgPecas[143]->Figura().convertToFormat(QImage::Format_ARGB32),
              CompoePeca(janela->Pecas().Base(1), janela->Pecas().Face(GameState.Faces[143])));

    // A tile under the top one is not free: the selection goes.
    EXPECT_FALSE(PecaLivre(139));
    janela->ImgPecasClick(janela->ImgPecas[139]);
    EXPECT_EQ(GameState.Selected, NoSlot);
    EXPECT_EQ(Painel(9), "");
    EXPECT_EQ(janela->ImgPecas[143]->Figura().convertToFormat(QImage::Format_ARGB32),
              CompoePeca(janela->Pecas().Base(0), janela->Pecas().Face(GameState.Faces[143])));
}

TEST_F(WindowTest, AClickGoesToTheFrontMostTileEvenOnItsSeeThroughCorner)
{
    IniciaJogo();
    // Each corner of the top tile's rectangle lies over a tile of layer 3.
    const QPoint canto = PosicaoPeca(143);
    const QPoint cantos[] = {canto, canto + QPoint(LarguraPeca - 1, 0), canto + QPoint(0, AlturaPeca - 1),
                             canto + QPoint(LarguraPeca - 1, AlturaPeca - 1)};
    for (const QPoint& p : cantos)
        EXPECT_EQ(janela->Quadro->PecaEm(p), janela->ImgPecas[143]) << p.x() << "," << p.y();
    Clica(canto + QPoint(1, 1));
    EXPECT_EQ(GameState.Selected, 143);
}

TEST_F(WindowTest, AMatchingPairLeavesTheBoardAndUndoBringsItBack)
{
    IniciaJogo();
    const auto [a, b] = ParLivre();
    ASSERT_NE(a, NoSlot) << "the pinned deal offers no free pair";
    ClicaPeca(a);
    ClicaPeca(b);
    EXPECT_EQ(GameState.States[a], ssRemoved);
    EXPECT_EQ(GameState.States[b], ssRemoved);
    EXPECT_FALSE(janela->ImgPecas[a]->Visivel());
    EXPECT_FALSE(janela->ImgPecas[b]->Visivel());
    EXPECT_EQ(Painel(3), "1");
    EXPECT_EQ(Painel(5), "142");
    EXPECT_EQ(Painel(9), "");
    EXPECT_TRUE(janela->Desfazer1->isEnabled());
    EXPECT_TRUE(janela->BDesfazer->isEnabled());

    janela->Desfazer1->trigger();
    EXPECT_TRUE(janela->ImgPecas[a]->Visivel());
    EXPECT_TRUE(janela->ImgPecas[b]->Visivel());
    EXPECT_EQ(janela->ImgPecas[a]->Figura().convertToFormat(QImage::Format_ARGB32),
              CompoePeca(janela->Pecas().Base(0), janela->Pecas().Face(GameState.Faces[a])));
    EXPECT_EQ(Painel(3), "0");
    EXPECT_EQ(Painel(5), "144");
    EXPECT_FALSE(janela->Desfazer1->isEnabled());
    EXPECT_FALSE(janela->BDesfazer->isEnabled());
}

} // namespace
