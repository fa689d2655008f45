/*
 * Drives the rules through PecaClick and Desfazer1Click and checks both the resulting GameState
 * and the calls made into the window. RecordHooks fills Calls with those calls in order, so the
 * tests can pin down their sequence as well as their effect. Setup clicks usually come before
 * RecordHooks, which keeps them out of the record. Some tests write marks or faces straight into
 * GameState to reach a position without playing up to it.
 */
#include <string>
#include <vector>

#include "rules/free_tiles.h"
#include "rules/hooks.h"
#include "rules/play.h"
#include "rules/selection.h"
#include "rules/tiles.h"
#include "rules_fixture.h"

namespace {

// Canonical faces on the full board: 11, 20 and 29 hold face 2 and are free; 0 (face 0)
// and 19 (face 1) are free and match nothing free; 110 and 111 are free seasons, 130 and
// 131 free flowers; 32 is not free.
using PlayTest = RulesTest;

TEST_F(PlayTest, ClickBranches)
{
    struct TCase {
        const char* what;
        int selected;   // NoSlot for none
        int click;
        int expectSelected;
        bool removed;
    };
    const TCase cases[] = {
        {"first click on a free tile selects it", NoSlot, 0, 0, false},
        {"a click on a tile that is not free clears the selection", 0, 32, NoSlot, false},
        {"a click on a tile that is not free with nothing selected", NoSlot, 32, NoSlot, false},
        {"a click on the selected tile clears it", 0, 0, NoSlot, false},
        {"a free tile that does not match moves the selection", 0, 19, 19, false},
        {"a free matching tile takes the pair", 11, 20, NoSlot, true},
        {"two different seasons match", 110, 111, NoSlot, true},
        {"two different flowers match", 130, 131, NoSlot, true},
        {"a season and a flower do not", 110, 130, 130, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test, so the board is reset by hand before each of them.
        SetUp();
        // Selecting before RecordHooks keeps the calls of this preparation out of Calls, which
        // must hold those of the click alone.
        if (c.selected != NoSlot)
            SelecionaPeca(static_cast<TSlotIndex>(c.selected));
        RecordHooks();
        PecaClick(static_cast<TSlotIndex>(c.click));

        EXPECT_EQ(GameState.Selected, c.expectSelected);
        EXPECT_TRUE(GameInvariantsHold());
        // Stops the test before the index size() - 2 could wrap around on a shorter list.
        ASSERT_GE(Calls.size(), 2u);
        // Whatever the click did, even nothing, it ends by showing the status once and then
        // checking for the end.
        EXPECT_EQ(Calls[Calls.size() - 2], "MostrarStatus");
        EXPECT_EQ(Calls.back(), "VerificaFim");
        EXPECT_EQ(CountOf("MostrarStatus"), 1);
        if (c.removed) {
            EXPECT_EQ(GameState.Moves, 1);
            EXPECT_EQ(GameState.Remaining, 142);
            EXPECT_EQ(GameState.Undo[0], c.click) << "the tile clicked second comes first";
            EXPECT_EQ(GameState.Undo[1], c.selected);
            EXPECT_EQ(GameState.States[c.click], ssRemoved);
            EXPECT_EQ(GameState.States[c.selected], ssRemoved);
            EXPECT_EQ(CallsNamed({"HabilitaDesfazer"}), std::vector<std::string>{"HabilitaDesfazer 1"});
        } else {
            EXPECT_EQ(GameState.Moves, 0);
            EXPECT_TRUE(CallsNamed({"HabilitaDesfazer"}).empty());
        }
        if (c.expectSelected != NoSlot) {
            EXPECT_EQ(GameState.FamilyText, NomeFamilia(static_cast<TSlotIndex>(c.expectSelected)));
        }
        // Takes the recorders out, so the next case's SetUp and selection are not recorded.
        Hooks = TWindowHooks{};
        Calls.clear();
    }
}

TEST_F(PlayTest, SelectingShowsTheFamilyAndClearsOldMarks)
{
    GameState.States[11] = ssHinted;
    GameState.States[20] = ssHinted;
    RecordHooks();
    PecaClick(11);
    EXPECT_EQ(GameState.States[11], ssSelected);
    EXPECT_EQ(GameState.States[20], ssNormal);
    EXPECT_EQ(GameState.FamilyText, "Dot");
    // Slot 11 appears twice: the old hint marks are first cleared in slot order, 11 and then 20,
    // and only then is 11 marked as selected.
    EXPECT_EQ(Calls, (std::vector<std::string>{"MudaEstado 11", "MudaEstado 20", "MudaEstado 11",
                                               "MostrarStatus", "VerificaFim"}));
    PecaClick(110);
    EXPECT_EQ(GameState.FamilyText, "Season");
}

// However the click comes, a paused game stays as it is: no selection, no pair taken, no
// call to the window.
TEST_F(PlayTest, ClicksWhilePausedChangeNothing)
{
    PecaClick(11);
    ASSERT_EQ(GameState.Selected, 11);
    GameState.Paused = true;
    RecordHooks();
    // With 11 selected, these would otherwise take a pair (20), move the selection (0), clear it
    // (11) and clear it through a tile that is not free (32).
    for (int s : {20, 0, 11, 32}) {
        PecaClick(static_cast<TSlotIndex>(s));
        EXPECT_EQ(GameState.Selected, 11) << s;
    }
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(GameState.States[11], ssSelected);
    EXPECT_EQ(GameState.States[20], ssNormal);
    EXPECT_EQ(GameState.Moves, 0);
    EXPECT_EQ(GameState.Remaining, SlotCount);

    GameState.Paused = false;
    // The selection made before the pause still counts, so this single click completes the pair.
    PecaClick(20);
    EXPECT_EQ(GameState.Moves, 1);
}

TEST_F(PlayTest, ClickOnANonFreeTileClearsHintMarks)
{
    GameState.States[11] = ssHinted;
    GameState.States[20] = ssHinted;
    PecaClick(32);
    EXPECT_EQ(GameState.States[11], ssNormal);
    EXPECT_EQ(GameState.States[20], ssNormal);
    EXPECT_TRUE(GameInvariantsHold());
}

TEST_F(PlayTest, LimpaSelecaoWithNothingToClearChangesNoSlot)
{
    // Slot 7 is named as selected but its state is not marked, so there is no slot to repaint. The
    // selection and the family text must be reset all the same.
    GameState.Selected = 7;
    GameState.FamilyText = "Dot";
    RecordHooks();
    LimpaSelecao();
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(GameState.Selected, NoSlot);
    EXPECT_TRUE(GameState.FamilyText.empty());
}

TEST_F(PlayTest, UndoBringsBackTheTileClickedSecondFirst)
{
    // The second click of a pair is stored first, so after these four clicks the history reads 11,
    // 20, 111, 110.
    PecaClick(20);
    PecaClick(11);
    PecaClick(110);
    PecaClick(111);
    ASSERT_EQ(GameState.Moves, 2);
    RecordHooks();

    Desfazer1Click();
    // HabilitaDesfazer is missing here because one pair can still be undone. The next undo brings
    // Moves to 0 and begins by switching it off.
    EXPECT_EQ(Calls, (std::vector<std::string>{"MudaEstado 111", "MudaEstado 110", "HabilitaContador 0",
                                               "MostrarStatus", "MostrarStatus"}));
    EXPECT_EQ(GameState.Moves, 1);
    EXPECT_EQ(GameState.Remaining, 142);
    EXPECT_TRUE(GameState.Unranked);
    EXPECT_EQ(GameState.TimeText, "--:--");
    EXPECT_TRUE(GameInvariantsHold());

    Calls.clear();
    Desfazer1Click();
    EXPECT_EQ(Calls, (std::vector<std::string>{"HabilitaDesfazer 0", "MudaEstado 11", "MudaEstado 20",
                                               "HabilitaContador 0", "MostrarStatus", "MostrarStatus"}));
    EXPECT_EQ(GameState.Moves, 0);
    EXPECT_EQ(GameState.Remaining, 144);
    // Moves alone tells how many pairs of the history count; an undo lowers it without erasing the
    // entries.
    EXPECT_EQ(GameState.Undo[0], 11) << "the popped pairs stay in the history";
    EXPECT_EQ(GameState.Undo[2], 111);
    EXPECT_TRUE(GameInvariantsHold());
}

TEST_F(PlayTest, SelectionSurvivesAnUndoThatCoversIt)
{
    // 134 and 143 hold face 41; with the top tile gone, 139 (face 40) is free.
    PecaClick(134);
    PecaClick(143);
    ASSERT_EQ(GameState.Moves, 1);
    // A swap rather than an overwrite keeps the number of tiles per face unchanged.
    std::swap(GameState.Faces[0], GameState.Faces[133]);   // face 40 on the free slot 0
    PecaClick(139);
    ASSERT_EQ(GameState.Selected, 139);

    // Slot 143 returns on top of 139, which stays selected although it is no longer free.
    Desfazer1Click();
    EXPECT_EQ(GameState.Selected, 139);
    EXPECT_EQ(GameState.States[139], ssSelected);
    EXPECT_EQ(GameState.FamilyText, "Dragon");
    EXPECT_FALSE(PecaLivre(139));
    EXPECT_TRUE(GameInvariantsHold());

    // The clicked tile must be free, but the selected one is not asked again, so the covered 139
    // is taken together with 0. Moves goes from 0 back to 1.
    PecaClick(0);
    EXPECT_EQ(GameState.States[0], ssRemoved);
    EXPECT_EQ(GameState.States[139], ssRemoved);
    EXPECT_EQ(GameState.Moves, 1);
}

TEST_F(PlayTest, UndoKeepsHintMarks)
{
    PecaClick(20);
    PecaClick(11);
    // The marks are set after the clicks, since a click that selects a tile would clear them.
    GameState.States[110] = ssHinted;
    GameState.States[111] = ssHinted;
    Desfazer1Click();
    EXPECT_EQ(GameState.States[110], ssHinted);
    EXPECT_EQ(GameState.States[111], ssHinted);
}

}
