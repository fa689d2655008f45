// The focus mark as the screen keeps it: what the board's partial repaints leave on screen
// after each command is the board painted whole, mark included, so no piece of a mark
// stays where the cursor was; and the mark's rings, each of its colour.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QBackingStore>
#include <QScreen>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/board_keys.h"
#include "teclas_da_janela.h"
#include "ultimo_par.h"

namespace {

class FocusMarkTest : public WindowKeysTest {
protected:
    // What the window system has on screen, made of the board's partial repaints, in the
    // screen's pixels.
    QImage NaTela()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
        // The window's backing store, which the offscreen screen shows: its own grab of a
        // window gives only a corner of it on a scaled screen.
        const QImage* loja = dynamic_cast<QImage*>(janela->backingStore()->paintDevice());
        if (!loja)
            return {};
        QImage tela = *loja;
        tela.setDevicePixelRatio(janela->devicePixelRatio());
        const qreal razao = tela.devicePixelRatio();
        const QPoint origem = janela->Quadro->mapTo(janela.get(), QPoint(0, 0));
        return tela.copy(QRect(origem * razao, janela->Quadro->size() * razao)).convertToFormat(QImage::Format_RGB32);
    }
    // The board painted whole, now.
    QImage Inteiro() const { return janela->Quadro->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Pixels of the board that differ between the screen and a whole repaint.
    int Rastros()
    {
        const QImage tela = NaTela();
        const QImage inteiro = Inteiro();

        EXPECT_EQ(tela.size(), inteiro.size());
        int diferentes = 0;
        for (int y = 0; y < std::min(tela.height(), inteiro.height()); ++y)
            for (int x = 0; x < std::min(tela.width(), inteiro.width()); ++x)
                diferentes += tela.pixel(x, y) != inteiro.pixel(x, y);
        return diferentes;
    }

    // A free pair taken by keys: the hint, then Space on it, C to its partner and Space.
    void RemovePorTeclas()
    {
        const int antes = GameState.Remaining;
        Tecla(Qt::Key_F5);
        for (int k = 0; k < 3 && janela->Teclado->PecaMarcada() == NoSlot; ++k)
            Tecla(Qt::Key_Space);
        Tecla(Qt::Key_Space);
        Tecla(Qt::Key_C);
        Tecla(Qt::Key_Space);
        ASSERT_EQ(GameState.Remaining, antes - 2) << "the keys did not take the hinted pair";
    }
};

TEST_F(FocusMarkTest, TheFocusMarkLeavesNoTrailAfterAnyCommand)
{
    const std::vector<std::pair<std::string, std::function<void()>>> passos = {
        {"the mark shown", [&] { Tecla(Qt::Key_End); }},
        {"the mark moved by an arrow", [&] { Tecla(Qt::Key_Left); }},
        {"a pair removed by keys", [&] { RemovePorTeclas(); }},
        {"a second pair removed by keys", [&] { RemovePorTeclas(); }},
        {"the pair undone, its tile back on the cursor", [&] { Tecla(Qt::Key_Z, Qt::ControlModifier); }},
        {"a click on another tile while the mark shows",
         [&] {
             Tecla(Qt::Key_Home);
             const auto [a, b] = ParLivre();
             ClicaPeca(a == janela->Teclado->Cursor() ? b : a);
         }},
        {"a pair removed by the mouse under the cursor",
         [&] {
             const auto [a, b] = ParLivre();
             TabAte(a);
             ClicaPeca(a);
             ClicaPeca(b);
             ASSERT_EQ(GameState.States[a], ssRemoved);
         }},
        {"the mark back after the mouse", [&] { Tecla(Qt::Key_Tab); }},
        {"F3", [&] { Tecla(Qt::Key_F3); }},
        {"F4, paused", [&] { Tecla(Qt::Key_F4); }},
        {"F4, resumed", [&] { Tecla(Qt::Key_F4); }},
        {"the mark moved after the pause", [&] { Tecla(Qt::Key_Tab); }},
        {"F2", [&] { Tecla(Qt::Key_F2); }},
        {"the mark on the new deal", [&] { Tecla(Qt::Key_End); }},
        {"the last pair left", [&] { ASSERT_NE(DeixaSoOUltimoPar(), NoSlot); }},
        {"the game won by keys", [&] { RemovePorTeclas(); }},
    };
    for (const auto& [quando, passo] : passos) {
        SCOPED_TRACE(quando);
        // Each command from a screen painted whole, so that what is left is its own.
        janela->Quadro->update();
        NaTela();
        passo();
        EXPECT_EQ(Rastros(), 0);
    }
}

// Ring by ring from the outside, each one logical pixel wide at every density: black, the
// yellow band two pixels wide, and black again just off the tile, over whatever lies there.
TEST_F(FocusMarkTest, TheFocusMarkIsBlackYellowYellowBlackRingByRing)
{
    Tecla(Qt::Key_End);
    const QImage quadro = Inteiro();
    const qreal razao = quadro.devicePixelRatio();
    const QRect marca = janela->Teclado->RetanguloMarca();
    ASSERT_FALSE(marca.isEmpty());
    const QRect peca = marca.adjusted(4, 4, -4, -4);
    const QRgb cores[] = {qRgb(0, 0, 0), qRgb(255, 200, 0), qRgb(255, 200, 0), qRgb(0, 0, 0)};
    int vistos[4] = {};
    for (int y = int(marca.top() * razao); y < int((marca.bottom() + 1) * razao); ++y)
        for (int x = int(marca.left() * razao); x < int((marca.right() + 1) * razao); ++x) {
            const QPoint logico(int(x / razao), int(y / razao));
            if (peca.contains(logico))
                continue;
            const int anel = std::min({logico.x() - marca.left(), marca.right() - logico.x(),
                                       logico.y() - marca.top(), marca.bottom() - logico.y()});
            ASSERT_TRUE(anel >= 0 && anel < 4) << x << "," << y;
            EXPECT_EQ(quadro.pixel(x, y) & RGB_MASK, cores[anel] & RGB_MASK) << "ring " << anel << " at " << x << "," << y;
            ++vistos[anel];
        }
    for (int anel = 0; anel < 4; ++anel)
        EXPECT_GT(vistos[anel], 0) << "ring " << anel;
}

} // namespace
