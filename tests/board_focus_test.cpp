// The board's keys on the window: the focus and the focus mark, a pair removed by Space
// through the same hooks as two clicks, where the cursor goes when its tile leaves, and
// the keys while paused.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/board_cursor.h"
#include "board/board_keys.h"
#include "contraste.h"
#include "teclas_da_janela.h"

namespace {

// The focus mark of slot s: four pixels round the tile's whole rectangle.
QRect MarcaDe(TSlotIndex s)
{
    return QRect(PosicaoPeca(s), QSize(LarguraPeca, AlturaPeca)).adjusted(-4, -4, 4, 4);
}

TEST_F(WindowKeysTest, TheBoardHoldsTheFocusAndShowsTheMarkOnlyAfterABoardKey)
{
    TTecladoTabuleiro& teclado = *janela->Teclado;
    EXPECT_EQ(QApplication::focusWidget(), janela->Quadro);
    EXPECT_FALSE(teclado.MarcaVisivel());
    EXPECT_TRUE(teclado.RetanguloMarca().isEmpty());

    Tecla(Qt::Key_Home);
    EXPECT_TRUE(teclado.MarcaVisivel());
    EXPECT_EQ(teclado.Cursor(), 0);
    EXPECT_EQ(teclado.RetanguloMarca(), MarcaDe(0));
    Tecla(Qt::Key_Left);
    EXPECT_EQ(teclado.Cursor(), 1);

    // A click hides the mark and leaves the cursor on the clicked tile; Space under a
    // hidden mark only shows it again, and clicks nothing.
    ClicaPeca(11);
    ASSERT_EQ(GameState.Selected, 11);
    EXPECT_FALSE(teclado.MarcaVisivel());
    EXPECT_EQ(teclado.Cursor(), 11);
    Tecla(Qt::Key_Space);
    EXPECT_TRUE(teclado.MarcaVisivel());
    EXPECT_EQ(GameState.Selected, 11);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(GameState.Selected, NoSlot) << "Enter clicks the selected tile, which clears the selection";

    Tecla(Qt::Key_End);
    EXPECT_EQ(teclado.Cursor(), 143);
}

// The mark frames the tile from outside: nothing of the tile, its face least of all, is
// covered, at whatever density the screen has (the grab is in the screen's pixels).
TEST_F(WindowKeysTest, TheFocusMarkFramesTheTileFromOutsideAndAClickTakesItAway)
{
    const QImage antes = janela->Quadro->grab().toImage();
    Tecla(Qt::Key_End);
    const QImage comMarca = janela->Quadro->grab().toImage();
    const qreal razao = comMarca.devicePixelRatio();
    const QRect marca = janela->Teclado->RetanguloMarca();
    ASSERT_EQ(marca, MarcaDe(143));
    const QRect peca = janela->Teclado->RetanguloMarca().adjusted(4, 4, -4, -4);
    const QRect face(peca.topLeft() + QPoint(DeslocamentoFace, 0), QSize(LarguraFace, AlturaFace));
    int mudados = 0, naFace = 0;
    for (int y = 0; y < antes.height(); ++y)
        for (int x = 0; x < antes.width(); ++x)
            if (antes.pixel(x, y) != comMarca.pixel(x, y)) {
                const QPoint logico(int(x / razao), int(y / razao));
                ASSERT_TRUE(marca.contains(logico)) << "changed outside the mark at " << x << "," << y;
                EXPECT_FALSE(peca.contains(logico)) << "changed on the tile at " << x << "," << y;
                naFace += face.contains(logico);
                ++mudados;
            }
    EXPECT_EQ(naFace, 0);
    // a frame all round the tile
    EXPECT_GT(mudados, razao * razao * 2 * (LarguraPeca + AlturaPeca));

    // A click on the background between the tiles: the board looks as before any key
    QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, janela->Quadro->mapTo(janela.get(), QPoint(600, 80)));
    EXPECT_FALSE(janela->Teclado->MarcaVisivel());
    // (where the mark was: the pointer's moves change the tool buttons above the board)
    const QRect ondeEstava(marca.topLeft() * razao, marca.size() * razao);
    EXPECT_EQ(janela->Quadro->grab().toImage().copy(ondeEstava), antes.copy(ondeEstava));
}

// The mark of every tile fits between the tool bar area and the status bar, inside the
// board: none is drawn under them or cut by the window's edge.
TEST_F(WindowKeysTest, EveryTilesMarkFitsOnTheBoard)
{
    const QRect livre(0, AlturaBarraControle, LarguraCliente, TopoStatus - AlturaBarraControle);
    for (int s = 0; s < SlotCount; ++s) {
        EXPECT_TRUE(livre.contains(MarcaDe(TSlotIndex(s)))) << "slot " << s;
    }
}

// Whatever lies around the tile (a plain, selected or hinted tile, the board's green), one
// of the mark's colours stands out from it by 3 : 1 at least.
TEST_F(WindowKeysTest, TheFocusMarkStandsOutOnEveryTileColourAndOnTheBoard)
{
    const QImage antes = janela->Quadro->grab().toImage();
    Tecla(Qt::Key_End);
    const QImage comMarca = janela->Quadro->grab().toImage();
    std::set<QRgb> cores;
    for (int y = 0; y < antes.height(); ++y)
        for (int x = 0; x < antes.width(); ++x)
            if (antes.pixel(x, y) != comMarca.pixel(x, y))
                cores.insert(comMarca.pixel(x, y) | 0xFF000000u);
    ASSERT_FALSE(cores.empty());

    std::vector<std::pair<std::string, QRgb>> fundos;
    for (int b = 0; b < 3; ++b) {
        const QImage& base = janela->Pecas().Base(b);
        const qreal r = base.devicePixelRatio();
        fundos.emplace_back("base " + std::to_string(b), base.pixel(int(26 * r), int(25 * r)));
    }
    const QImage feltro = janela->BmpFundo.toImage();
    for (int y = 0; y < feltro.height(); ++y)
        for (int x = 0; x < feltro.width(); ++x)
            fundos.emplace_back("board at " + std::to_string(x) + "," + std::to_string(y), feltro.pixel(x, y));
    for (const auto& [nome, fundo] : fundos) {
        double melhor = 0;
        for (const QRgb cor : cores)
            melhor = std::max(melhor, ContrasteEntre(cor, fundo));
        EXPECT_GE(melhor, 3.0) << nome;
    }
}

TEST_F(WindowKeysTest, SpaceOnAFreePairRemovesItThroughTheSameHooksAsTwoClicks)
{
    const auto [a, b] = ParLivre();
    ASSERT_NE(a, NoSlot);

    GravaGanchos();
    ClicaPeca(a);
    ClicaPeca(b);
    const std::vector<std::string> porCliques = chamadas;
    ASSERT_EQ(GameState.Moves, 1);

    Abre();
    ASSERT_EQ(ParLivre(), std::make_pair(a, b)) << "the same deal again";
    TabAte(a);
    GravaGanchos();
    Tecla(Qt::Key_Space);
    TabAte(b);   // moving the cursor calls no rules
    Tecla(Qt::Key_Space);
    EXPECT_EQ(chamadas, porCliques);
    EXPECT_EQ(GameState.States[a], ssRemoved);
    EXPECT_EQ(GameState.States[b], ssRemoved);
    EXPECT_EQ(GameState.Moves, 1);

    // The cursor keeps the place of the tile that left: on the tile beneath it when there
    // is one, with the mark over that tile, and the keys go on from there.
    TTecladoTabuleiro& teclado = *janela->Teclado;
    const TSlotIndex lugar = teclado.Cursor();
    ASSERT_GT(BoardLayout.Layer[b], 0) << "this deal's pair has its second tile on a higher layer";
    EXPECT_EQ(BoardLayout.X[lugar], BoardLayout.X[b]);
    EXPECT_EQ(BoardLayout.Y[lugar], BoardLayout.Y[b]);
    EXPECT_EQ(BoardLayout.Layer[lugar], BoardLayout.Layer[b] - 1);
    EXPECT_EQ(teclado.RetanguloMarca(), MarcaDe(lugar));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(teclado.Cursor(), MoveCursor(lugar, TMovimento::Proxima));
    EXPECT_FALSE(teclado.RetanguloMarca().isEmpty());
}

// A pair of the bottom layer leaves nothing beneath: the mark goes to the nearest tile
// instead of vanishing, and the keys go on from there.
TEST_F(WindowKeysTest, WhenNothingLayBeneathTheMarkGoesToTheNearestTile)
{
    const auto [a, b] = ParLivre(true);
    ASSERT_NE(a, NoSlot);
    TabAte(a);
    Tecla(Qt::Key_Space);
    TabAte(b);
    Tecla(Qt::Key_Space);
    ASSERT_EQ(GameState.States[b], ssRemoved);
    ASSERT_EQ(PecaNoLugar(b), NoSlot);

    TTecladoTabuleiro& teclado = *janela->Teclado;
    EXPECT_TRUE(teclado.MarcaVisivel());
    EXPECT_EQ(teclado.Cursor(), PecaMaisProxima(b));
    EXPECT_TRUE(PecaVisivel(teclado.Cursor()));
    EXPECT_EQ(teclado.RetanguloMarca(), MarcaDe(teclado.Cursor()));
    // nearer than any other visible tile
    const QPoint onde = PosicaoPeca(b);
    const auto distancia = [&](TSlotIndex s) {
        const QPoint d = PosicaoPeca(s) - onde;
        return d.x() * d.x() + d.y() * d.y();
    };
    for (int s = 0; s < SlotCount; ++s) {
        if (PecaVisivel(TSlotIndex(s))) {
            EXPECT_GE(distancia(TSlotIndex(s)), distancia(teclado.Cursor())) << "slot " << s;
        }
    }
}

TEST_F(WindowKeysTest, WhilePausedTheBoardKeysDoNothing)
{
    TTecladoTabuleiro& teclado = *janela->Teclado;
    Tecla(Qt::Key_Home);
    const TSlotIndex cursor = teclado.Cursor();
    janela->Pausa1->trigger();
    ASSERT_TRUE(GameState.Paused);
    for (Qt::Key tecla : {Qt::Key_Right, Qt::Key_Tab, Qt::Key_End, Qt::Key_Space, Qt::Key_Return})
        Tecla(tecla);
    EXPECT_EQ(teclado.Cursor(), cursor);
    EXPECT_EQ(GameState.Selected, NoSlot);
    EXPECT_EQ(QApplication::focusWidget(), janela->Quadro) << "Tab did not take the focus off the board";

    janela->Pausa1->trigger();
    Tecla(Qt::Key_Space);
    EXPECT_EQ(GameState.Selected, cursor);
}

} // namespace
