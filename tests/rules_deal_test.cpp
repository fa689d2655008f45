/*
 * Checks shuffling and starting a game: which faces move, how many draws are taken and in what
 * order the window callbacks fire. Tests prepare the global GameState, by playing a seeded game or
 * by leaving a few slots on the board, then run the command and compare faces, states and recorded
 * calls. Pinned draws make a shuffle predictable by hand, while seeded ones suit checks that hold
 * for whatever arrangement results. Recording starts after the preparation, so Calls holds just
 * the command under test.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "rules/deal.h"
#include "rules/free_tiles.h"
#include "rules/hooks.h"
#include "rules/play.h"
#include "rules/tiles.h"
#include "rules_fixture.h"

namespace {

using DealTest = RulesTest;

std::multiset<int> FacesOnBoard()
{
    std::multiset<int> faces;
    for (int s = 0; s < SlotCount; ++s)
        if (GameState.States[s] != ssRemoved)
            faces.insert(GameState.Faces[s]);
    return faces;
}

// Takes the first available pair off the board through two clicks.
void TakeFirstPair()
{
    const std::vector<int> free = RulesTest::FreeSlots();
    for (size_t a = 0; a < free.size(); ++a)
        for (size_t b = a + 1; b < free.size(); ++b)
            if (Combinam(free[a], free[b], GameState.Faces)) {
                PecaClick(free[a]);
                PecaClick(free[b]);
                return;
            }
    FAIL() << "no pair to take";
}

TEST_F(DealTest, ShuffleKeepsRemovedFacesAndTheSetOnTheBoard)
{
    SeedDraws(3);
    NovoJogo();
    for (int k = 0; k < 10; ++k)
        TakeFirstPair();
    ASSERT_EQ(GameState.Moves, 10);
    const TFaceArray before = GameState.Faces;
    const std::multiset<int> onBoard = FacesOnBoard();
    PecaClick(FreeSlots().front());
    ASSERT_NE(GameState.Selected, NoSlot);

    Desordenar1Click();

    for (int s = 0; s < SlotCount; ++s)
        if (GameState.States[s] == ssRemoved) {
            EXPECT_EQ(GameState.Faces[s], before[s]) << s;
        }
    EXPECT_EQ(FacesOnBoard(), onBoard);
    EXPECT_NE(GameState.Faces, before);
    EXPECT_GT(ContaJogadas(false, GameState.Faces), 0);
    EXPECT_EQ(GameState.Selected, NoSlot);
    EXPECT_TRUE(GameState.FamilyText.empty());
    EXPECT_TRUE(GameState.Unranked);
    EXPECT_TRUE(GameInvariantsHold());

    // The pairs taken before the shuffle still match when they come back.
    for (int k = 9; k >= 0; --k) {
        // The two entries can still be read after the undo: move k occupies 2k and 2k + 1, so the
        // last of ten moves, k = 9, is at 18 and 19. The loop counts down because undo takes back
        // the latest move first.
        Desfazer1Click();
        EXPECT_TRUE(Combinam(GameState.Undo[2 * k], GameState.Undo[2 * k + 1], GameState.Faces)) << k;
    }
}

TEST_F(DealTest, OnlyChangedTilesAreRedrawnAndTheStatusRefreshedLast)
{
    SeedDraws(11);
    NovoJogo();
    const TFaceArray before = GameState.Faces;
    // The marks are set on 143 first and then 0, yet the callbacks are expected as 0, 143:
    // clearing walks the slots upwards, before a face is redrawn.
    GameState.States[143] = ssHinted;
    GameState.States[0] = ssHinted;
    RecordHooks();
    Desordena(GameState.Faces);

    std::vector<std::string> expected = {"MudaEstado 0", "MudaEstado 143"};
    for (int s = 0; s < SlotCount; ++s)
        if (GameState.Faces[s] != before[s])
            expected.push_back("DesenhaPeca " + std::to_string(s));
    expected.push_back("MostrarStatus");
    EXPECT_EQ(Calls, expected);
    EXPECT_EQ(Reseeds, 2) << "one reseed per shuffle";
}

TEST_F(DealTest, TwoTilesLeftOnePassExchangesThemTwice)
{
    LeaveOnly({0, 11});
    GameState.Minutes = 4;
    GameState.Seconds = 9;
    const TFaceArray before = GameState.Faces;
    // For slot 0: removed slot 5 and slot 0 itself are drawn again, then 11; for 11: 0.
    PinDraws({5, 0, 11, 0});
    RecordHooks();
    Desordenar1Click();
    EXPECT_TRUE(Pinned.empty());
    // Each draw asks for a number over the whole slot range, removed slots included, so a pass can
    // need more draws than there are tiles: here four for two.
    EXPECT_EQ(Asked, std::vector<int>(4, SlotCount));
    EXPECT_EQ(GameState.Faces, before);
    EXPECT_EQ(Calls, (std::vector<std::string>{"HabilitaContador 0", "MostrarStatus", "MostrarStatus"}));
    EXPECT_TRUE(GameState.Unranked) << "the shuffle command unranks even when nothing moves";
    EXPECT_EQ(GameState.Minutes, 4);
    EXPECT_EQ(GameState.Seconds, 9);
}

TEST_F(DealTest, NoTileLeftNothingIsDrawnOrWritten)
{
    LeaveOnly({});
    const TFaceArray before = GameState.Faces;
    PinDraws({});
    RecordHooks();
    Desordena(GameState.Faces);
    EXPECT_TRUE(Asked.empty());
    EXPECT_EQ(GameState.Faces, before);
    EXPECT_EQ(Calls, std::vector<std::string>{"MostrarStatus"});
}

TEST_F(DealTest, PassesRepeatUntilAPairIsOffered)
{
    // Row 3 with only 32 to 35 left: 32 and 35 are free, 33 and 34 held.
    LeaveOnly({32, 33, 34, 35});
    GameState.Faces[32] = GameState.Faces[33] = 4;
    GameState.Faces[34] = GameState.Faces[35] = 7;
    ASSERT_EQ(ContaJogadas(false, GameState.Faces), 0);
    // The first pass leaves 4 4 7 7 (no pair); the second gives 7 4 4 7.
    PinDraws({33, 32, 35, 34, 34, 34, 33, 32});
    // The second pass traced from 4 4 7 7: slot 32 swaps with 34 for 7 4 4 7, then 33 with 34, 34
    // with 33 and 35 with 32 each exchange equal faces. The 7s now lie on the free ends, so the
    // shuffle stops.
    Desordena(GameState.Faces);
    EXPECT_TRUE(Pinned.empty());
    EXPECT_EQ(GameState.Faces[32], 7);
    EXPECT_EQ(GameState.Faces[33], 4);
    EXPECT_EQ(GameState.Faces[34], 4);
    EXPECT_EQ(GameState.Faces[35], 7);
    EXPECT_EQ(ContaJogadas(false, GameState.Faces), 1);
}

TEST_F(DealTest, FourTileStackUnderTheTopTileEndsAfterOnePass)
{
    // The last four tiles stacked on layers 0 to 3 under the top tile: only the upper one
    // is free, so no arrangement offers a pair and the passes could never stop.
    LeaveOnly({37, 101, 128, 139});
    GameState.Faces[37] = GameState.Faces[101] = 5;
    GameState.Faces[128] = GameState.Faces[139] = 40;
    ASSERT_EQ(FreeSlots(), std::vector<int>{139});
    SelecionaPeca(139);
    const TFaceArray before = GameState.Faces;
    // Each tile in slot order swaps with the one drawn for it. From 5 5 40 40, the swap of 37 and
    // 101 changes nothing, 101 with 128 gives 5 40 5 40, 128 with 139 gives 5 40 40 5, and 139
    // with 37 exchanges equal faces.
    PinDraws({101, 128, 139, 37});
    RecordHooks();
    Desordena(GameState.Faces);

    EXPECT_TRUE(Pinned.empty()) << "exactly one pass";
    EXPECT_EQ(GameState.Faces[37], before[37]);
    EXPECT_EQ(GameState.Faces[101], before[128]);
    EXPECT_EQ(GameState.Faces[128], before[139]);
    EXPECT_EQ(GameState.Faces[139], before[101]);
    EXPECT_EQ(GameState.Selected, NoSlot);
    EXPECT_EQ(GameState.States[139], ssNormal);
    // 128 received a face equal to its own and is not redrawn.
    EXPECT_EQ(Calls, (std::vector<std::string>{"MudaEstado 139", "DesenhaPeca 101", "DesenhaPeca 139",
                                               "MostrarStatus"}));
}

TEST_F(DealTest, FourTileStackWithAClockSourceReturns)
{
    LeaveOnly({38, 102, 129, 140});
    // A shuffle that kept looking for a pair would use up the 10,000 draws and throw, so the low
    // limit turns an endless loop into a quick failure.
    SeedDraws(5, 10'000);
    Desordena(GameState.Faces);
    std::multiset<int> faces;
    for (int s : {38, 102, 129, 140})
        faces.insert(GameState.Faces[s]);
    EXPECT_EQ(faces, (std::multiset<int>{FaceCanonica(38), FaceCanonica(102), FaceCanonica(129),
                                         FaceCanonica(140)}));
}

// What the AlternaPausa callback finds in GameState. In each test that reads it, at least one
// default differs from the expected value, so a callback that never ran makes the test fail.
struct TNewGameSeen {
    bool Paused = true;
    bool Unranked = false;
};

class NewGameTest : public RulesTest {
protected:
    // Needs RecordHooks before NovoJogo, since it also compares the order of calls. The first
    // MostrarStatus comes from the deal and the second closes the new game; redraws and state
    // changes are filtered out.
    void ExpectFreshGame()
    {
        EXPECT_EQ(GameState.Moves, 0);
        EXPECT_EQ(GameState.Remaining, SlotCount);
        EXPECT_EQ(GameState.Selected, NoSlot);
        EXPECT_EQ(GameState.Minutes, 0);
        EXPECT_EQ(GameState.Seconds, 0);
        EXPECT_EQ(GameState.HalfTicks, 0);
        EXPECT_TRUE(GameState.TimeText.empty());
        EXPECT_FALSE(GameState.Paused);
        EXPECT_FALSE(GameState.Unranked);
        EXPECT_TRUE(std::all_of(GameState.States.begin(), GameState.States.end(),
                                [](TSlotState s) { return s == ssNormal; }));
        EXPECT_TRUE(GameInvariantsHold());
        EXPECT_EQ(CallsNamed({"AlternaPausa", "HabilitaContador", "HabilitaDesfazer", "MostrarStatus"}),
                  (std::vector<std::string>{"MostrarStatus", "AlternaPausa", "HabilitaContador 1",
                                            "HabilitaDesfazer 0", "MostrarStatus"}));
    }
    // Call it after RecordHooks, which would otherwise overwrite this callback. It still adds its
    // name to Calls, so the order checks keep working.
    void RecordPause()
    {
        Hooks.AlternaPausa = [this] {
            Calls.push_back("AlternaPausa");
            Seen = {GameState.Paused, GameState.Unranked};
        };
    }
    TNewGameSeen Seen;
};

TEST_F(NewGameTest, AfterAWonGameEveryTileComesBackAndIsDealtInOnePass)
{
    LeaveOnly({});
    GameState.Unranked = true;
    GameState.Minutes = 12;
    GameState.Seconds = 30;
    GameState.HalfTicks = 1;
    GameState.TimeText = "--:--";
    const TFaceArray before = GameState.Faces;
    // Remaining is still 0 from the game won, so one pass deals: exactly 144 draws.
    std::vector<int> draws;
    // Slot i draws i + 1 and slot 143 draws 0, so a slot never draws itself and no draw is
    // rejected. The swaps leave slot 0 with its own face, give slots 1 to 142 the face of the next
    // slot, and bring the face of slot 1 to slot 143.
    for (int i = 0; i < SlotCount; ++i)
        draws.push_back((i + 1) % SlotCount);
    PinDraws(draws);
    RecordHooks();
    RecordPause();
    NovoJogo();

    EXPECT_TRUE(Pinned.empty());
    ExpectFreshGame();
    EXPECT_FALSE(Seen.Paused);
    EXPECT_TRUE(Seen.Unranked) << "AlternaPausa still sees the flag of the game before";

    // States come back first, then the deal redraws the slots whose face changed and shows the
    // status, then the whole board is drawn before the closing calls. A slot with a changed face
    // is therefore drawn twice.
    std::vector<std::string> expected;
    for (int s = 0; s < SlotCount; ++s)
        expected.push_back("MudaEstado " + std::to_string(s));
    for (int s = 0; s < SlotCount; ++s)
        if (GameState.Faces[s] != before[s])
            expected.push_back("DesenhaPeca " + std::to_string(s));
    expected.push_back("MostrarStatus");
    for (int s = 0; s < SlotCount; ++s)
        expected.push_back("DesenhaPeca " + std::to_string(s));
    for (const char* call : {"AlternaPausa", "HabilitaContador 1", "HabilitaDesfazer 0", "MostrarStatus"})
        expected.push_back(call);
    EXPECT_EQ(Calls, expected);
}

TEST_F(NewGameTest, StartedWhilePausedEndsUnpaused)
{
    SeedDraws(21);
    NovoJogo();
    TakeFirstPair();
    PecaClick(FreeSlots().back());
    GameState.Paused = true;
    RecordHooks();
    RecordPause();
    NovoJogo();
    ExpectFreshGame();
    EXPECT_FALSE(Seen.Paused);
    EXPECT_FALSE(Seen.Unranked);
}

TEST_F(NewGameTest, AfterTheClockWasStoppedTheNewGameIsRankedAgain)
{
    SeedDraws(22);
    NovoJogo();
    TakeFirstPair();
    Desfazer1Click();
    ASSERT_TRUE(GameState.Unranked);
    RecordHooks();
    RecordPause();
    NovoJogo();
    ExpectFreshGame();
    // The undo set the flag and it is still set when AlternaPausa runs, so NovoJogo clears it only
    // after that call.
    EXPECT_TRUE(Seen.Unranked);
}

}
