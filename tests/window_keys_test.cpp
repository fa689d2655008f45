// The board window's keys and accessible tree beyond the board: Esc after a menu gives the
// keys back to the board, and nothing runs from the tree under a modal window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "teclas_da_janela.h"

namespace {

// A menu opened with the mouse and closed with Esc gives the keys back to the board: the
// next arrow moves the cursor, and the next Esc closes the window.
TEST_F(WindowKeysTest, AfterEscClosesAMenuTheBoardHasTheKeysAgain)
{
    QMenuBar* barra = janela->menuBar();
    QAction* jogo = barra->actions().first();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(jogo).center());
    QMenu* menu = jogo->menu();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    QCoreApplication::processEvents();
    // The offscreen platform leaves the closed menu the active window; a desktop gives
    // the activation back to the window the menu belongs to.
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == janela.get(); }));

    EXPECT_EQ(QApplication::focusWidget(), janela->Quadro);
    Tecla(Qt::Key_Home);
    EXPECT_TRUE(janela->Teclado->MarcaVisivel());
    EXPECT_EQ(janela->Teclado->Cursor(), 0);
    EXPECT_FALSE(menu->isVisible());
    Tecla(Qt::Key_Down);
    EXPECT_FALSE(menu->isVisible()) << "Down went to the menu bar and opened the menu again";
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
}

// Under a modal window (the ranking, the about window, a message) no command and no tile
// runs from the accessible tree, which reaches the board past the modal window; they run
// again once it has closed, on a game left as it was.
TEST_F(WindowKeysTest, NothingRunsFromTheTreeUnderAModalWindow)
{
    Abre();
    const auto faces = GameState.Faces;
    auto pressiona = [&](QObject* objeto) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(objeto);
        ASSERT_NE(i, nullptr);
        ASSERT_NE(i->actionInterface(), nullptr);
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    int abertas = 0;
    Dialogos().Executa = [&](QDialog& dialogo) {
        if (++abertas > 1)
            return 0;   // a window opened under the open one
        dialogo.setModal(true);
        dialogo.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), &dialogo);
        for (QToolButton* botao : {janela->BNovo, janela->BDesordenar, janela->BDica, janela->ToolButton1, janela->BSobre})
            pressiona(botao);
        janela->Novo1->trigger();
        Lista()->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(300);   // a tool button's press is an animated click
        dialogo.hide();
        return 0;
    };
    janela->Ranking1->trigger();
    EXPECT_EQ(abertas, 1);
    QTest::qWait(300);
    EXPECT_EQ(GameState.Faces, faces) << "a new deal or a shuffle ran under the ranking window";
    EXPECT_FALSE(GameState.Paused);
    EXPECT_FALSE(GameState.Unranked);
    EXPECT_EQ(GameState.Selected, NoSlot);
    EXPECT_TRUE(janela->Contador->isActive());
    // With the window closed, the commands run again.
    janela->Novo1->trigger();
    EXPECT_NE(GameState.Faces, faces);
}

// "Pausa" pressed from the tree under a modal window (the about window) neither runs nor
// flips its check mark: the mark goes on telling whether the game is paused.
TEST_F(WindowKeysTest, ThePauseMarkStaysUnderAModalWindow)
{
    Abre();
    bool marcado = false, marcadoDepois = false, pausado = false, pausadoDepois = false;
    Dialogos().Executa = [&](QDialog& dialogo) {
        dialogo.setModal(true);
        dialogo.show();
        QCoreApplication::processEvents();
        marcado = janela->Pausa1->isChecked();
        pausado = GameState.Paused;
        QAccessibleInterface* botao = QAccessible::queryAccessibleInterface(janela->BPausa);
        EXPECT_NE(botao, nullptr);
        if (botao && botao->actionInterface())
            botao->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(300);   // a tool button's press is an animated click
        marcadoDepois = janela->Pausa1->isChecked();
        pausadoDepois = GameState.Paused;
        dialogo.hide();
        return 0;
    };
    janela->Sobre1->trigger();
    EXPECT_EQ(pausadoDepois, pausado);
    EXPECT_EQ(marcadoDepois, marcado) << "the mark flipped while the game stayed as it was";
    EXPECT_EQ(janela->Pausa1->isChecked(), GameState.Paused);
}

} // namespace
