// How often the board window paints its board for one command: once, whatever the number
// of tiles the command changes.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include "board/quadro.h"
#include "janela_de_teste.h"
#include "rules/game_state.h"
#include "window/main_window.h"
#include "window/pause_cover.h"

namespace {

class TContaPinturas : public QObject {
public:
    int Pinturas = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Pinturas;
        return false;
    }
};

class BoardPaintTest : public TJanelaDeTeste {
protected:
    void SetUp() override
    {
        Inicia(QStringLiteral(QUENZO_VARDELO_DLL));
        janela->Quadro->installEventFilter(&quadro);
        janela->Panel1->installEventFilter(&capa);
        Assenta();
    }

    // Until every paint the command asked for has been made.
    void Assenta()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // The paints of the board and of the pause cover that one command makes.
    std::pair<int, int> Pinturas(QAction* comando)
    {
        quadro.Pinturas = capa.Pinturas = 0;
        comando->trigger();
        Assenta();
        return {quadro.Pinturas, capa.Pinturas};
    }

    TContaPinturas quadro, capa;
};

TEST_F(BoardPaintTest, NewGameShuffleAndPauseEachPaintTheBoardOnce)
{
    using P = std::pair<int, int>;
    EXPECT_EQ(Pinturas(janela->Novo1), P(1, 0)) << "F2";
    EXPECT_EQ(Pinturas(janela->Desordenar1), P(1, 0)) << "F3";
    EXPECT_EQ(Pinturas(janela->Pausa1), P(0, 1)) << "F4, pausing: the cover alone";
    EXPECT_EQ(Pinturas(janela->Pausa1), P(1, 0)) << "F4, resuming";
}

} // namespace
