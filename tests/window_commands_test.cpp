// The board window's commands, its clock and its pause: what stops the clock, what the
// pause covers, Esc, the time shown, the windows that pause the game while open, and the
// end of a game into the ranking.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <optional>
#include <string>

#include "board/imagem_peca.h"
#include "dialogs/titulo.h"
#include "teste_da_janela.h"
#include "ultimo_par.h"
#include "window/commands.h"
#include "window/pause_cover.h"

namespace {

// Drives the board window through its actions, shortcut keys and tile clicks, then checks the
// status panels, the timer and the global GameState against each other. Time is advanced by hand
// with Tiques, two ticks to a second, so no test waits for the real clock. Tests that open a
// window first put their own functions into Dialogos(), which answer in its place and record what
// was asked. The hooks must be in place before the action or click that leads to them.
TEST_F(WindowTest, HintShuffleAndUndoStopTheClockForGood)
{
    const char* comandos[] = {"Dica1", "Desordenar1", "Desfazer1"};
    for (const char* nome : comandos) {
        SCOPED_TRACE(nome);
        mensagens.clear();
        // The old window goes before its folder is emptied and GameState is zeroed. Each command
        // needs this fresh start, since the unranked mark left by one would make the check of the
        // next pass by itself.
        janela.reset();
        QDir(pasta.path()).removeRecursively();
        QDir().mkpath(pasta.path());
        ZeraGameState();
        DefineTituloAplicacao(QString::fromLatin1(NomePrograma));
        IniciaJogo();
        // The first tick shows 00:00 and each second takes two more, so three ticks give 00:01.
        Tiques(3);
        EXPECT_EQ(Painel(7), "00:01");
        QAction* acao = janela->Dica1;
        if (std::string(nome) == "Desordenar1") {
            acao = janela->Desordenar1;
        } else if (std::string(nome) == "Desfazer1") {
            // Undo is enabled only once a pair has been removed, so this case plays one first.
            const auto [a, b] = ParLivre();
            ASSERT_NE(a, NoSlot);
            ClicaPeca(a);
            ClicaPeca(b);
            acao = janela->Desfazer1;
        }
        ASSERT_TRUE(acao->isEnabled());
        acao->trigger();
        EXPECT_EQ(Painel(7), "--:--");
        EXPECT_FALSE(janela->Contador->isActive());
        EXPECT_TRUE(GameState.Unranked);
        // Only the panel turns to dashes; the time counted so far stays in GameState.
        EXPECT_EQ(GameState.Seconds, 1);

        // Pausing and resuming never restarts a stopped clock.
        janela->Pausa1->trigger();
        janela->Pausa1->trigger();
        EXPECT_FALSE(janela->Contador->isActive());
        EXPECT_EQ(Painel(7), "--:--");
    }
}

TEST_F(WindowTest, PauseCoversTheBoardAndFreezesTheGame)
{
    IniciaJogo();
    Tiques(14);   // 00:07
    janela->Pausa1->trigger();
    EXPECT_TRUE(GameState.Paused);
    EXPECT_TRUE(janela->Pausa1->isChecked());
    EXPECT_TRUE(janela->BPausa->isChecked());
    EXPECT_TRUE(janela->Panel1->isVisible());
    // The cover fills the space between the tool bar, 44 pixels high, and the status bar, which
    // starts at 44 + 425 = 469.
    EXPECT_EQ(janela->Panel1->geometry(), QRect(0, 44, 617, 425));
    EXPECT_EQ(janela->Panel1->text(), QString::fromUtf8("Jogo paralizado"));
    EXPECT_FALSE(janela->Contador->isActive());
    for (QAction* acao : {janela->Desordenar1, janela->Dica1, janela->Desfazer1})
        EXPECT_FALSE(acao->isEnabled()) << acao->text().toStdString();
    for (QToolButton* botao : {janela->BDesordenar, janela->BDica, janela->BDesfazer})
        EXPECT_FALSE(botao->isEnabled());
    EXPECT_TRUE(janela->Novo1->isEnabled());

    // The cover takes the click; no tile beneath it can be reached.
    EXPECT_EQ(janela->Quadro->childAt(PosicaoPeca(143) + QPoint(20, 20)), janela->Panel1);
    ClicaPeca(143);
    EXPECT_EQ(GameState.Selected, NoSlot);
    EXPECT_EQ(GameState.States[143], ssNormal);

    // The keyboard reaches the disabled commands no more than the mouse.
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    QTest::keyClick(janela.get(), Qt::Key_F5);
    // F5 is the hint's key, and a hint would have marked the game unranked.
    EXPECT_FALSE(GameState.Unranked);

    // F4 is the key of Pausa1, which stays enabled during the pause so that the game can be
    // resumed.
    QTest::keyClick(janela.get(), Qt::Key_F4);
    EXPECT_FALSE(GameState.Paused);
    EXPECT_FALSE(janela->Panel1->isVisible());
    EXPECT_TRUE(janela->Contador->isActive());
    EXPECT_TRUE(janela->Desordenar1->isEnabled());
    EXPECT_TRUE(janela->Dica1->isEnabled());
    EXPECT_FALSE(janela->Desfazer1->isEnabled());   // nothing to undo yet
    EXPECT_EQ(Painel(7), "00:07");
    Tiques(2);
    EXPECT_EQ(Painel(7), "00:08");
}

TEST_F(WindowTest, NewGameWhilePausedStartsARunningGame)
{
    IniciaJogo();
    const auto [a, b] = ParLivre();
    ASSERT_NE(a, NoSlot);
    // Removing a pair gives the new game something to put back: a hidden tile, a move count and an
    // enabled undo.
    ClicaPeca(a);
    ClicaPeca(b);
    janela->Dica1->trigger();   // unranked
    janela->Pausa1->trigger();
    ASSERT_TRUE(GameState.Paused);

    janela->Novo1->trigger();
    EXPECT_FALSE(GameState.Paused);
    EXPECT_FALSE(GameState.Unranked);
    EXPECT_FALSE(janela->Pausa1->isChecked());
    EXPECT_FALSE(janela->Panel1->isVisible());
    EXPECT_TRUE(janela->Contador->isActive());
    EXPECT_TRUE(janela->ImgPecas[a]->Visivel());
    EXPECT_EQ(Painel(3), "0");
    EXPECT_EQ(Painel(5), "144");
    // The time panel stays empty until the first tick of the new game.
    EXPECT_EQ(Painel(7), "");
    EXPECT_FALSE(janela->Desfazer1->isEnabled());
    EXPECT_TRUE(janela->Dica1->isEnabled());
    Tiques(1);
    EXPECT_EQ(Painel(7), "00:00");
}

TEST_F(WindowTest, EscClosesTheWindowAtOnce)
{
    IniciaJogo();
    janela->Pausa1->trigger();   // also while paused
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    QTest::keyClick(janela.get(), Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
    // No message was shown, so the game in progress closes without a question.
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(WindowTest, TheClockShowsMinutesAndSecondsAndHoldsAt6059)
{
    IniciaJogo();
    struct TCaso {
        int Segundos;
        const char* Texto;
    };
    // The cases sit on both sides of each carry, and 3600 shows that minutes run on to 60 instead
    // of turning into an hour. They must stay in ascending order, because the clock is only ever
    // moved forward.
    const TCaso casos[] = {
        {0, "00:00"}, {9, "00:09"}, {10, "00:10"}, {59, "00:59"}, {60, "01:00"},
        {600, "10:00"}, {3599, "59:59"}, {3600, "60:00"}, {3659, "60:59"},
    };
    int tiques = 0;
    // Only the time panel is written by a tick.
    janela->Paineis[PainelPossibilidades]->setText("sentinela");
    for (const TCaso& caso : casos) {
        // The first tick shows 00:00; the second of s seconds comes with tick 2s + 1.
        const int alvo = 2 * caso.Segundos + 1;
        // Only the difference is ticked, as the clock runs on between cases: from 9 to 10 seconds
        // it goes from tick 19 to tick 21, two more.
        Tiques(alvo - tiques);
        tiques = alvo;
        EXPECT_EQ(Painel(PainelTempo), caso.Texto) << caso.Segundos;
        EXPECT_EQ(GameState.TimeText.str(), caso.Texto);
    }
    EXPECT_EQ(Painel(PainelPossibilidades), "sentinela");

    // Past 60:59 the clock stands still and the game keeps its ranking.
    Tiques(1000);
    EXPECT_EQ(Painel(PainelTempo), "60:59");
    // Minutes and Seconds hold the two halves of the display, not a total: 3659 seconds are 60 and
    // 59.
    EXPECT_EQ(GameState.Minutes, 60);
    EXPECT_EQ(GameState.Seconds, 59);
    EXPECT_FALSE(GameState.Unranked);
}

TEST_F(WindowTest, RankingAndAboutPauseTheGameWhileOpenAndLeaveItRunning)
{
    IniciaJogo();
    std::vector<std::string> abertas;
    bool pausadoDentro = false;
    // Runs in place of the dialog's own loop, so what it reads is the state of the game while the
    // window would be open.
    Dialogos().Executa = [&](QDialog& dialogo) {
        abertas.push_back(dialogo.metaObject()->className());
        pausadoDentro = GameState.Paused && !janela->Panel1->isHidden() && !janela->Contador->isActive();
        return 0;
    };
    struct TCaso {
        QAction* Acao;
        const char* Janela;
    };
    const TCaso casos[] = {{janela->Ranking1, "TFRanking"}, {janela->Sobre1, "TFSobre"}};
    for (const TCaso& caso : casos) {
        // A game paused by the player beforehand also runs once the window closes. Each round
        // therefore leaves the game running, which the next one relies on.
        for (bool pausadoAntes : {false, true}) {
            SCOPED_TRACE(std::string(caso.Janela) + (pausadoAntes ? " paused before" : " running before"));
            if (pausadoAntes)
                janela->Pausa1->trigger();
            // Cleared each round, so that a result from the previous window cannot pass for this
            // one.
            abertas.clear();
            pausadoDentro = false;
            caso.Acao->trigger();
            ASSERT_EQ(abertas.size(), 1u);
            EXPECT_EQ(abertas[0], caso.Janela);
            EXPECT_TRUE(pausadoDentro);
            EXPECT_FALSE(GameState.Paused);
            EXPECT_FALSE(janela->Panel1->isVisible());
            EXPECT_TRUE(janela->Contador->isActive());
        }
    }
}

TEST_F(WindowTest, ClearingTheBoardEntersTheWinnerIntoTheRanking)
{
    IniciaJogo();
    // Only the last pair is left on the board.
    const TSlotIndex par = DeixaSoOUltimoPar();
    ASSERT_NE(par, NoSlot);
    // 83 seconds come with tick 2 * 83 + 1 = 167.
    Tiques(2 * 83 + 1);   // 01:23

    std::vector<QString> perguntas;
    std::vector<std::string> abertas;
    // Answers the name prompt at once and keeps its title, which tells which prompt was asked for.
    Dialogos().PedeTexto = [&](QWidget*, const QString& titulo, const QString&) -> std::optional<QString> {
        perguntas.push_back(titulo);
        return QStringLiteral("Ana");
    };
    Dialogos().Executa = [&](QDialog& dialogo) {
        abertas.push_back(dialogo.metaObject()->className());
        return 0;
    };
    // The first click selects tile 143 and the second, on its partner, completes the match that
    // empties the board.
    ClicaPeca(143);
    Clica(PosicaoPeca(par) + QPoint(LarguraPeca / 2 + 3, AlturaPeca / 2 - 3));
    EXPECT_EQ(GameState.Remaining, 0);
    // Asserted rather than expected, because the next line reads the first element.
    ASSERT_EQ(perguntas.size(), 1u);
    EXPECT_EQ(perguntas[0], QStringLiteral("Novo recorde!!"));
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0], "TFRanking");
    ASSERT_EQ(RankingTables.WinnerCount, 1);
    // The name is stored as characters with a separate length, so the string is built from both
    // instead of relying on a terminator.
    EXPECT_EQ(std::string(RankingTables.Winners[0].Nome.Chars, RankingTables.Winners[0].Nome.Length), "Ana");
    // The ranking keeps the time as total seconds: 01:23 is 60 + 23 = 83.
    EXPECT_EQ(RankingTables.Winners[0].Tempo, 83);
    EXPECT_EQ(Painel(PainelTempo), "--:--");
    EXPECT_EQ(Painel(PainelPossibilidades), "0");
    EXPECT_FALSE(janela->Contador->isActive());
}

} // namespace
