// The tool bar of the board window as a player reads it: no hints on hover, and disabled
// buttons whose caption and icon stand out from the tool bar picture, embossed by the rule.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <vector>

#include "janela_de_teste.h"
#include "window/main_window.h"
#include "window/tool_button.h"

namespace {

double Luminancia(QRgb cor)
{
    auto canal = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(qRed(cor)) + 0.7152 * canal(qGreen(cor)) + 0.0722 * canal(qBlue(cor));
}

double Contraste(double clara, double escura)
{
    return (clara + 0.05) / (escura + 0.05);
}

// The contrast of what is drawn in a rectangle against the picture under it, from the same
// rectangle with and without the drawing: the ink's dark core (its darkest tenth, so the
// soft edges of the letters do not count) against the median of the picture there.
double ContrasteDaTinta(const QImage& com, const QImage& sem, const QRect& area)
{
    std::vector<double> tinta, fundo;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const double l = Luminancia(com.pixel(x, y));
            const double f = Luminancia(sem.pixel(x, y));
            fundo.push_back(f);
            if (l < f - 0.02)
                tinta.push_back(l);
        }
    if (tinta.size() < 10)
        return 0;
    std::sort(tinta.begin(), tinta.end());
    std::sort(fundo.begin(), fundo.end());
    return Contraste(fundo[fundo.size() / 2], tinta[tinta.size() / 10]);
}

class ToolBarTest : public TJanelaDeTeste {
protected:
    void SetUp() override { Inicia(QStringLiteral(QUENZO_VARDELO_DLL)); }
};

TEST_F(ToolBarTest, HoveringAButtonShowsNoHint)
{
    for (QToolButton* botao : {janela->BNovo, janela->BDesordenar, janela->BDesfazer}) {
        const QPoint meio = botao->rect().center();
        QHelpEvent pedido(QEvent::ToolTip, meio, botao->mapToGlobal(meio));
        QApplication::sendEvent(botao, &pedido);
        EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    }
}

// Undo is disabled at the start of a game: its caption and its icon, embossed, keep 3 : 1
// against the tool bar picture; the enabled buttons keep their dark captions.
TEST_F(ToolBarTest, ADisabledButtonsCaptionAndIconStandOutFromThePicture)
{
    ASSERT_FALSE(janela->BDesfazer->isEnabled());
    ASSERT_TRUE(janela->BNovo->isEnabled());
    QWidget* barra = janela->BDesfazer->parentWidget();
    for (QToolButton* botao : {janela->BDesfazer, janela->BNovo}) {
        const QImage com = barra->grab().toImage();
        botao->hide();
        const QImage sem = barra->grab().toImage();
        botao->show();
        const QRect lugar = botao->geometry();
        // The icon lies in the top half of the button, the caption under it.
        const int divisa = lugar.top() + lugar.height() / 2 + 1;
        const QRect icone(lugar.left(), lugar.top(), lugar.width(), divisa - lugar.top());
        const QRect legenda(lugar.left(), divisa, lugar.width(), lugar.bottom() - divisa + 1);
        EXPECT_GE(ContrasteDaTinta(com, sem, legenda), 3.0) << botao->text().toStdString() << " caption";
        EXPECT_GE(ContrasteDaTinta(com, sem, icone), 3.0) << botao->text().toStdString() << " icon";
    }
}

// A disabled icon is its dark ink (opaque enough, and darker than its highlights) in dark
// grey, over the same shape in white one logical pixel down and to the right; nothing else
// of the icon shows. Worked out pixel by pixel, at 1x, 2x and 3x.
TEST(ToolBarIcon, TheDisabledIconIsTheInkEmbossedByTheRule)
{
    for (const int n : {1, 2, 3}) {
        QImage figura(7 * n, 6 * n, QImage::Format_ARGB32);
        for (int y = 0; y < figura.height(); ++y)
            for (int x = 0; x < figura.width(); ++x) {
                const int k = (x * 5 + y * 3) % 7;
                figura.setPixel(x, y, k < 2 ? qRgba(30, 40, 50, 255)   // ink
                                      : k < 3 ? qRgba(100, 90, 80, 140)  // ink, half see-through
                                      : k < 4 ? qRgba(230, 230, 220, 255) // highlight
                                      : k < 5 ? qRgba(20, 20, 20, 100)   // too faint to be ink
                                              : qRgba(0, 0, 0, 0));
            }
        figura.setDevicePixelRatio(n);
        const auto tinta = [&figura](int x, int y) {
            if (x < 0 || y < 0)
                return false;
            const QRgb p = figura.pixel(x, y);
            return qAlpha(p) >= 128 && qGray(p) < 192;
        };
        const QImage relevo = IconeComRelevo(figura)
                                  .pixmap(QSize(7, 6), n, QIcon::Disabled)
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(relevo.size(), figura.size()) << n << "x";
        for (int y = 0; y < figura.height(); ++y)
            for (int x = 0; x < figura.width(); ++x) {
                const QRgb esperado = tinta(x, y) ? CorRelevoEscuro : tinta(x - n, y - n) ? CorRelevoClaro : 0u;
                ASSERT_EQ(relevo.pixel(x, y), esperado) << x << ", " << y << " at " << n << "x";
            }
    }
}

// A screen reader's press on a tool bar button returns at once: the command, which may
// open a modal window, runs after the call, as a click does; the button reads as its
// caption.
TEST_F(ToolBarTest, AReadersPressReturnsBeforeTheCommandRuns)
{
    QAccessibleInterface* botao = QAccessible::queryAccessibleInterface(janela->ToolButton1);
    ASSERT_NE(botao, nullptr);
    ASSERT_NE(botao->actionInterface(), nullptr);
    EXPECT_EQ(botao->text(QAccessible::Name), janela->ToolButton1->text().remove(QLatin1Char('&')));
    int abertas = 0;
    Dialogos().Executa = [&](QDialog&) {
        ++abertas;
        return 0;
    };
    botao->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(abertas, 0) << "the ranking window opened inside the reader's call";
    QTest::qWait(50);
    EXPECT_EQ(abertas, 1);
}

}  // namespace
