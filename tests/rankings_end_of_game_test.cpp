// The end of a game, with every blocking dialog answered by the test: which results earn a
// place, where they enter, what the player is asked and told.

#include <gtest/gtest.h>

#include <QDialog>
#include <climits>
#include <string>
#include <vector>

#include "fim_de_jogo.h"
#include "rules/play.h"

namespace {

// Won takes minutes and seconds, so 1 and 0 become the 60 stored at index 4. The four times
// already there are all shorter, so the new entry goes after them, and the table grows instead of
// losing a place.
TEST_F(EndOfGame, WonGameLongerThanFourEntriesTakesPlaceFive)
{
    SetWinners({10, 20, 30, 40});
    Won(1, 0);
    answers = {QStringLiteral("Ana")};
    FimDeJogo::VerificaFim();
    EXPECT_EQ(prompts, QStringList{PromptCaption + '|' + PromptText});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(WinnerNames(), (std::vector<std::string>{"w1", "w2", "w3", "w4", "Ana"}));
    EXPECT_EQ(RankingTables.Winners[4].Tempo, 60);
    EXPECT_EQ(windows, 1);
    // The check leaves the finished game unranked with its clock text blanked, so running it again
    // for the same game enters nothing.
    EXPECT_TRUE(GameState.Unranked);
    EXPECT_EQ(GameState.TimeText, "--:--");
    EXPECT_EQ(FileSize("Wrank.txt"), 5 * 28);
    EXPECT_EQ(FileSize("Lrank.txt"), 0);
}

// 35 falls between 30 and 40, so the entry lands at index 3. The old places 4 to 9 move down by
// one, and w10, with 100, falls off because the table holds ten.
TEST_F(EndOfGame, FullTableInsertionDropsTheLastPlace)
{
    SetWinners({10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    Won(0, 35);
    answers = {QStringLiteral("new")};
    FimDeJogo::VerificaFim();
    EXPECT_EQ(WinnerNames(),
              (std::vector<std::string>{"w1", "w2", "w3", "new", "w4", "w5", "w6", "w7", "w8", "w9"}));
    EXPECT_EQ(RankingTables.Winners[3].Tempo, 35);
    EXPECT_EQ(windows, 1);
}

// A tie goes to whoever was there first: 20 passes 10 and both entries of 20, and stops at index
// 3, ahead of 30.
TEST_F(EndOfGame, EqualTimeRanksBelowEveryEqualEntry)
{
    SetWinners({10, 20, 20, 30});
    Won(0, 20);
    answers = {QStringLiteral("new")};
    FimDeJogo::VerificaFim();
    EXPECT_EQ(WinnerNames(), (std::vector<std::string>{"w1", "w2", "w3", "new", "w4"}));
}

// Result of a lost game against a table -> the names after the entry.
TEST_F(EndOfGame, LosersRankByTilesThenTimeInTwoPhases)
{
    // Each table entry is {tiles, time}. Time counts only between equal tiles: in the second case
    // 4 tiles in 100 seconds beats {4, 200} but stays below {2, 500}, although 500 is the longer
    // time.
    const struct {
        const char* what;
        std::vector<Loser> table;
        int tiles, seconds;
        std::vector<std::string> after;
    } cases[] = {
        {"fewer tiles than all takes place 1 whatever its time",
         {{4, 10}, {6, 20}}, 2, 999, {"new", "l1", "l2"}},
        {"same tiles as place 2 and shorter time stops below a place 1 with fewer tiles",
         {{2, 500}, {4, 200}, {4, 400}, {6, 50}}, 4, 100, {"l1", "new", "l2", "l3", "l4"}},
        {"same tiles and same time ranks directly below",
         {{2, 5}, {4, 100}, {4, 100}, {6, 1}}, 4, 100, {"l1", "l2", "l3", "new", "l4"}},
        {"more tiles than all goes last",
         {{2, 5}, {4, 100}}, 6, 1, {"l1", "l2", "new"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZeraRankings();
        SetLosers(c.table);
        // The previous case's check left the game unranked, and an unranked game enters nothing,
        // so every case has to clear the flag as well as the tables.
        GameState.Unranked = false;
        Lost(c.tiles, 0, c.seconds);
        answers = {QStringLiteral("new")};
        FimDeJogo::VerificaFim();
        EXPECT_EQ(LoserNames(), c.after);
    }
    // The last case's entry carries the game's tiles and time.
    EXPECT_EQ(RankingTables.Losers[2].Pecas, 6);
    // Index 2 holds the new entry only because the last case starts with two better ones; a case
    // added after it changes what these checks read.
    EXPECT_EQ(RankingTables.Losers[2].Tempo, 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EndOfGame, CancelInTheWinnersPromptStillEntersAnEmptyName)
{
    SetWinners({10});
    Won(0, 5);
    // An answer of nullopt is a cancelled prompt, while an empty string is OK with nothing typed.
    // For a winner both end as an entry without a name.
    answers = {std::nullopt};
    FimDeJogo::VerificaFim();
    EXPECT_EQ(WinnerNames(), (std::vector<std::string>{"", "w1"}));
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(FileSize("Wrank.txt"), 2 * 28);
}

// 4 tiles beats the 8 in the table, so the prompt does come up. Cancelling leaves the one old
// entry, yet the file is still written with its 32 bytes.
TEST_F(EndOfGame, CancelInTheLosersPromptEntersNothingButShowsAndSavesTheTables)
{
    SetLosers({{8, 10}});
    Lost(4, 0, 5);
    answers = {std::nullopt};
    FimDeJogo::VerificaFim();
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_EQ(LoserNames(), (std::vector<std::string>{"l1"}));
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(FileSize("Lrank.txt"), 32);

    // OK with an empty field is an entry with an empty name.
    ZeraRankings();
    // The lost board is still set up, so only the flag needs clearing for the second check to
    // reach the prompt.
    GameState.Unranked = false;
    answers = {QString()};
    FimDeJogo::VerificaFim();
    EXPECT_EQ(LoserNames(), (std::vector<std::string>{""}));
}

TEST_F(EndOfGame, LongNameIsCutToTwentyWindows1252Characters)
{
    Won(0, 5);
    answers = {QStringLiteral("€çã✓ abcdefghijklmnopqrstu")};
    FimDeJogo::VerificaFim();
    // The euro sign, ç and ã take one byte each, and the check mark, which Windows-1252 lacks,
    // becomes a question mark. With the space that makes five, leaving room for the fifteen
    // letters a to o.
    EXPECT_EQ(WinnerNames(), (std::vector<std::string>{"\x80\xE7\xE3? abcdefghijklmno"}));
}

TEST_F(EndOfGame, ResultWithoutAPlaceGetsItsMessageAndWritesNoFile)
{
    const struct {
        bool won;
        QString message;
    } cases[] = {{true, WonMessage}, {false, LostMessage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.won ? "won" : "lost");
        ZeraRankings();
        // Messages pile up from case to case, so they are cleared here; prompts and windows must
        // stay empty throughout and need no reset.
        messages.clear();
        GameState.Unranked = false;
        // Full tables; the winner equals place 10, the loser has more tiles than place 10.
        SetWinners({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        SetLosers(std::vector<Loser>(10, Loser{2, 1}));
        if (c.won)
            Won(0, 10);
        else
            Lost(4, 0, 0);
        FimDeJogo::VerificaFim();
        EXPECT_EQ(messages, QStringList{Title + '|' + c.message});
        EXPECT_TRUE(prompts.isEmpty());
        EXPECT_EQ(windows, 0);
        EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
        EXPECT_EQ(RankingTables.Winners[9].Tempo, 10);
        EXPECT_TRUE(GameState.Unranked);
    }
}

TEST_F(EndOfGame, GameThatGoesOnOrIsUnrankedShowsNothing)
{
    // Two free tiles of one face: a pair is available, unranked or not.
    Lost(2, 0, 5);
    // With a pair to play the game is not over, so the check must leave the flag as it found it,
    // whether false or true.
    GameState.Faces[1] = GameState.Faces[0];
    for (bool unranked : {false, true}) {
        GameState.Unranked = unranked;
        FimDeJogo::VerificaFim();
        EXPECT_EQ(GameState.Unranked, unranked);
    }
    // A finished game that had lost its ranking (hint, undo, shuffle).
    Won(0, 5);
    GameState.Unranked = true;
    GameState.TimeText = "--:--";
    FimDeJogo::VerificaFim();
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(windows, 0);
}

TEST_F(EndOfGame, ClicksAfterALostGameReachNoRanking)
{
    Lost(4, 0, 5);
    answers = {QStringLiteral("once")};
    FimDeJogo::VerificaFim();
    ASSERT_EQ(windows, 1);
    ASSERT_TRUE(GameState.Unranked);
    for (TSlotIndex s : {0, 1, 2, 3, 0})
        PecaClick(s);   // through the rules, which call the installed hook
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(LoserNames(), (std::vector<std::string>{"once"}));
}

TEST_F(EndOfGame, RemovingTheLastPairThroughAClickEntersTheWinner)
{
    Won(2, 3);
    const TSlotIndex a = 0, b = 1;
    // Puts one matching pair back on a finished board with nothing selected, so the first click
    // only selects and the second removes the pair and ends the game.
    GameState.States[a] = GameState.States[b] = ssNormal;
    GameState.Faces[a] = GameState.Faces[b] = 5;
    GameState.Remaining = 2;
    GameState.Moves = 71;
    GameState.Selected = NoSlot;
    answers = {QStringLiteral("Bia")};
    PecaClick(a);
    EXPECT_EQ(windows, 0);
    PecaClick(b);
    EXPECT_EQ(GameState.Remaining, 0);
    EXPECT_EQ(WinnerNames(), (std::vector<std::string>{"Bia"}));
    // 2 minutes and 3 seconds, in seconds.
    EXPECT_EQ(RankingTables.Winners[0].Tempo, 123);
    EXPECT_EQ(windows, 1);
}

}  // namespace
