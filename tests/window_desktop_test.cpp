// What a desktop takes from the board window, at every scale of the screen: a lone Alt
// lights the menu bar's title it takes the keyboard to, the arrows move the light and Down
// opens the lit title's menu; the pointer over the bar is as large as over the board; and
// the window's icon holds its picture at every size the art has.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <algorithm>

#include "app_art.h"
#include "window/control_bar.h"

#include "teclas_da_janela.h"

namespace {

// Pixels of the title's rectangle that differ between two pictures of the bar.
int Mudados(const QImage& antes, const QImage& depois, const QRect& titulo)
{
    const qreal razao = antes.devicePixelRatio();
    const QRect r(titulo.topLeft() * razao, titulo.size() * razao);
    int mudados = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            mudados += antes.pixel(x, y) != depois.pixel(x, y);
    return mudados;
}

TEST_F(WindowKeysTest, ALoneAltLightsTheMenuTitleItTakesTheKeysTo)
{
    QMenuBar* barra = janela->menuBar();
    const QList<QAction*> titulos = barra->actions();
    ASSERT_EQ(titulos.size(), 2);
    const QRect jogo = barra->actionGeometry(titulos[0]);
    const QRect ajuda = barra->actionGeometry(titulos[1]);
    const QImage apagada = barra->grab().toImage();

    Tecla(Qt::Key_Alt);
    QCoreApplication::processEvents();
    ASSERT_EQ(barra->activeAction(), titulos[0]) << "a lone Alt did not take the keys to the menu bar";
    const QImage naPrimeira = barra->grab().toImage();
    EXPECT_GT(Mudados(apagada, naPrimeira, jogo), jogo.width() * jogo.height() / 2) << "Jogo is not lit";
    EXPECT_EQ(Mudados(apagada, naPrimeira, ajuda), 0);

    Tecla(Qt::Key_Right);
    ASSERT_EQ(barra->activeAction(), titulos[1]);
    const QImage naSegunda = barra->grab().toImage();
    EXPECT_EQ(Mudados(apagada, naSegunda, jogo), 0);
    EXPECT_GT(Mudados(apagada, naSegunda, ajuda), ajuda.width() * ajuda.height() / 2) << "Ajuda is not lit";
    EXPECT_FALSE(titulos[1]->menu()->isVisible());

    // Down opens the lit title's menu, and Esc twice gives the keys back to the board.
    Tecla(Qt::Key_Down);
    QMenu* menu = titulos[1]->menu();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == janela.get(); }));
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(barra->activeAction(), nullptr);
    EXPECT_EQ(Mudados(apagada, barra->grab().toImage(), ajuda), 0);
    EXPECT_EQ(QApplication::focusWidget(), janela->Quadro);
}

// Over the menu bar, the tool bar area and the status bar the pointer is the arrow, as
// large as the board's own at the screen's density: the theme's at 1x, where it is, and
// an arrow of the program's own at 2x and 3x, where the theme's would shrink.
TEST_F(WindowKeysTest, ThePointerKeepsItsSizeOverTheMenuBarAtEveryScale)
{
    const QCursor quadro = janela->Quadro->cursor();
    ASSERT_FALSE(quadro.pixmap().isNull());
    const qreal razao = janela->devicePixelRatio();
    for (QWidget* parte : {static_cast<QWidget*>(janela->menuBar()), static_cast<QWidget*>(janela->ControlBar1),
                           static_cast<QWidget*>(janela->StatusBar1)}) {
        SCOPED_TRACE(parte->metaObject()->className());
        const QCursor seta = parte->cursor();
        if (razao < 1.5) {
            EXPECT_EQ(seta.shape(), Qt::ArrowCursor);
            continue;
        }
        ASSERT_EQ(seta.shape(), Qt::BitmapCursor) << "the theme's arrow, at its one size";
        const QPixmap figura = seta.pixmap();
        EXPECT_EQ(figura.size(), quadro.pixmap().size());
        EXPECT_EQ(figura.devicePixelRatio(), quadro.pixmap().devicePixelRatio());
        EXPECT_EQ(seta.hotSpot(), QPoint(0, 0)) << "the arrow's tip";
        // a white arrow with a dark edge, down and to the right of its tip
        const QImage pixels = figura.toImage();
        const int densidade = pixels.width() / 32;
        EXPECT_GT(qAlpha(pixels.pixel(0, 0)), 100) << "nothing drawn at the tip";
        EXPECT_LT(qGray(pixels.pixel(0, 8 * densidade)), 80) << "no dark edge";
        EXPECT_GT(qGray(pixels.pixel(3 * densidade, 10 * densidade)), 200) << "not white inside";
        EXPECT_EQ(qAlpha(pixels.pixel(pixels.width() - 1, 0)), 0);
    }
}

// The window's icon holds the picture at 64, 128 and 192 pixels, each the art's own at its
// density: a desktop takes the size it shows (a task bar at 2x, a switcher at 3x) without
// enlarging the smallest.
TEST_F(WindowKeysTest, TheWindowIconHoldsThePictureAtEverySizeTheArtHas)
{
    for (const QIcon& icone : {QApplication::windowIcon(), janela->windowIcon()}) {
        QList<int> lados;
        for (const QSize tamanho : icone.availableSizes())
            lados << tamanho.width();
        std::sort(lados.begin(), lados.end());
        EXPECT_EQ(lados, QList<int>({64, 128, 192}));
        for (int densidade = 1; densidade <= 3; ++densidade) {
            SCOPED_TRACE(densidade);
            QImage arte = FiguraApp(QStringLiteral(":/icons/app.argb"), densidade);
            arte.setDevicePixelRatio(1);
            ASSERT_EQ(arte.width(), 64 * densidade);
            const QImage dado = icone.pixmap(arte.size(), 1.0).toImage().convertToFormat(arte.format());
            EXPECT_TRUE(dado == arte) << "the icon's " << arte.width() << " pixels are not the art's";
        }
    }
}

} // namespace
