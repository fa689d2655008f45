/*
 * Checks which tiles may be taken, how free matching pairs are counted and how a hint marks one of
 * them. Tests set tile states in the shared GameState, then ask PecaLivre about single slots or
 * ContaJogadas about a whole face array. Most counting tests start from NoPairOnFullBoard, whose
 * count is 0, so each face they change adds a known number of pairs. The hint tests also pin the
 * random draw and record the window callbacks, because the order of those calls is part of what
 * they check.
 */
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "rules/free_tiles.h"
#include "rules/hooks.h"
#include "rules/play.h"
#include "rules/tiles.h"
#include "rules_fixture.h"

namespace {

using FreeTilesTest = RulesTest;

// Kept in ascending slot order: one test compares it whole with FreeSlots, and NoPairOnFullBoard
// uses the position in it as the group number, so inserting or reordering a slot shifts the faces
// that later tests name.
const std::vector<int> FullBoardFree = {
    0,   11,  12,  19,  20,  29,  30,  56,  57,  66,  67,  74,  75,  86,  87,  92,  93,  98,
    99,  104, 105, 110, 111, 116, 117, 122, 123, 126, 127, 130, 131, 134, 135, 138, 143,
};

// Faces that give every free tile of the full board a group of its own, so the count is 0
// until a test makes two of them match.
TFaceArray NoPairOnFullBoard()
{
    const std::vector<TTileFace> groups = GroupFaces();
    TFaceArray faces;
    // The 35 free slots use up groups 0 to 34, which leaves the last of the 36 for the tiles that
    // are not free. Those match one another but add no pair while they stay held or covered.
    faces.fill(groups.back());
    for (size_t k = 0; k < FullBoardFree.size(); ++k)
        faces[FullBoardFree[k]] = groups[k];
    return faces;
}

TEST_F(FreeTilesTest, FullBoardHasExactly35FreeTiles)
{
    EXPECT_EQ(FreeSlots(), FullBoardFree);
}

TEST_F(FreeTilesTest, FreedomAfterRemovals)
{
    struct TCase {
        std::vector<int> removed;
        int slot;
        bool free;
        const char* why;
    };
    // A cover and a hold from the sides are separate reasons. Removing 87 uncovers slot 13, yet
    // its two neighbours still hold it; removing 31 opens one side of 32, and that is enough.
    const TCase cases[] = {
        {{}, 31, false, "held by 30 on the right and 32, 44 on the left"},
        {{30}, 31, true, "nothing on the right any more"},
        {{32, 44}, 31, true, "nothing on the left any more"},
        {{32}, 31, false, "44 still holds it on the left"},
        {{44}, 31, false, "32 still holds it on the left"},
        {{}, 32, false, "31 on the right, 33 on the left"},
        {{31}, 32, true, "half-row neighbour gone"},
        {{31}, 44, true, "half-row neighbour gone"},
        {{}, 43, false, "56 holds it on the left"},
        {{56}, 43, true, "half-row neighbour gone"},
        {{56}, 55, true, "half-row neighbour gone"},
        {{}, 139, false, "the top tile covers layer 3"},
        {{143}, 139, true, "one neighbour only"},
        {{143}, 140, true, "one neighbour only"},
        {{143}, 141, true, "one neighbour only"},
        {{143}, 142, true, "one neighbour only"},
        {{22}, 21, true, "slot 93 on layer 1 beside it does not hold it"},
        {{}, 13, false, "slot 87 covers it"},
        {{87}, 13, false, "still held on both sides"},
        {{0}, 0, false, "a removed tile is never free"},
        {{143}, 143, false, "a removed tile is never free"},
    };
    for (const TCase& c : cases) {
        // The cases share one GameState, so without this reset the tiles removed for one case
        // would still be missing in the next.
        GameState.States.fill(ssNormal);
        for (int s : c.removed)
            GameState.States[s] = ssRemoved;
        EXPECT_EQ(PecaLivre(static_cast<TSlotIndex>(c.slot)), c.free) << c.slot << ": " << c.why;
    }
}

// Freedom as the rule states it, over every pair of slots, on boards with tiles taken off
// at random: whatever the walk over the neighbours leaves out would show here.
TEST_F(FreeTilesTest, FreedomIsTheRuleOverEveryPairOfSlots)
{
    // The seed is fixed and the numbers mt19937 gives are set by the C++ standard, so a board
    // number in a failure message means the same board in every run.
    std::mt19937 sorte(20);
    for (int tabuleiro = 0; tabuleiro < 200; ++tabuleiro) {
        // A removal chance of 0 to 99 percent for each board, so the boards go from full to almost
        // empty.
        const unsigned retiradas = sorte() % 100;
        for (int s = 0; s < SlotCount; ++s)
            GameState.States[s] = sorte() % 100 < retiradas ? ssRemoved : ssNormal;
        for (int k = 0; k < SlotCount; ++k) {
            const auto s = static_cast<TSlotIndex>(k);
            bool coberta = false, esquerda = false, direita = false;
            for (int j = 0; j < SlotCount; ++j) {
                const auto i = static_cast<TSlotIndex>(j);
                // Tiles that share no part of a row with s can neither cover nor hold it, so this
                // one test serves all three conditions below.
                if (i == s || GameState.States[i] == ssRemoved || !SobrepoeY(i, s))
                    continue;
                coberta = coberta || (SobrepoeX(i, s) && Acima(i, s));
                esquerda = esquerda || (MesmaCamada(i, s) && AEsquerda(i, s));
                direita = direita || (MesmaCamada(i, s) && ADireita(i, s));
            }
            const bool livre = GameState.States[s] != ssRemoved && !coberta && !(esquerda && direita);
            // Stops at the first mismatch, as one wrong rule would otherwise be reported for slot
            // after slot on 200 boards.
            ASSERT_EQ(PecaLivre(s), livre) << "board " << tabuleiro << ", slot " << k;
        }
    }
}

TEST_F(FreeTilesTest, SelectedAndHintedTilesCountLikePlainOnes)
{
    GameState.States[30] = ssSelected;
    GameState.States[44] = ssHinted;
    EXPECT_FALSE(PecaLivre(31));
    EXPECT_TRUE(PecaLivre(30));
}

// The first argument is the tile being placed relative to the second. Slot 56 lies half a row off
// and so overlaps the rows of both 43 and 55, which is how a single tile can hold two.
TEST_F(FreeTilesTest, PredicatesOnTheHalfOffsetTiles)
{
    EXPECT_TRUE(SobrepoeX(143, 139) && SobrepoeY(143, 139) && Acima(143, 139));
    EXPECT_FALSE(Acima(139, 143));
    EXPECT_TRUE(AEsquerda(32, 31) && SobrepoeY(32, 31) && MesmaCamada(32, 31));
    EXPECT_TRUE(ADireita(30, 31));
    EXPECT_TRUE(SobrepoeY(56, 43) && SobrepoeY(56, 55) && AEsquerda(56, 43));
    EXPECT_FALSE(SobrepoeY(32, 44)) << "whole rows one apart do not overlap";
    EXPECT_FALSE(SobrepoeX(140, 139)) << "columns one apart do not overlap";
}

TEST_F(FreeTilesTest, CountsEachFreeMatchingPairOnce)
{
    // Canonical faces: face 2 on 11, 20, 29 (three pairs) and twelve two-tile groups.
    EXPECT_EQ(ContaJogadas(false, GameState.Faces), 15);

    TFaceArray faces = NoPairOnFullBoard();
    EXPECT_EQ(ContaJogadas(false, faces), 0);
    faces[0] = faces[11];
    EXPECT_EQ(ContaJogadas(false, faces), 1);
    // Three alike make three pairs: (0, 11), (0, 143) and (11, 143).
    faces[143] = faces[11];
    EXPECT_EQ(ContaJogadas(false, faces), 3);
    faces[32] = faces[11];   // matches, but is not free
    EXPECT_EQ(ContaJogadas(false, faces), 3);
    // 126 holds a season and 135 a flower, both free: they do not match. A second season
    // on the free slot 92 matches the first.
    ASSERT_EQ(faces[126], 27);
    // The two faces follow from the slots' places in FullBoardFree, 27 and 32. The season faces
    // written below add the expected pairs only if 126 really holds a season.
    ASSERT_EQ(faces[135], 35);
    faces[92] = 29;
    EXPECT_EQ(ContaJogadas(false, faces), 4);
    // Seasons now lie on 87, 92 and 126, which makes three pairs, besides the three from slots 0,
    // 11 and 143.
    faces[87] = 30;          // a third season: two more pairs
    EXPECT_EQ(ContaJogadas(false, faces), 6);
    // Counting with false must leave the board unmarked.
    EXPECT_EQ(std::count(GameState.States.begin(), GameState.States.end(), ssHinted), 0);
}

TEST_F(FreeTilesTest, FreedomComesFromTheGameStateNotTheFacesGiven)
{
    TFaceArray faces = NoPairOnFullBoard();
    faces[32] = faces[0];
    EXPECT_EQ(ContaJogadas(false, faces), 0);
    // Opens one side of 32, which now pairs with slot 0. It frees 44 as well, but that tile has
    // the filler face and matches no other free tile, so the count is exactly 1.
    Remove({31});
    EXPECT_EQ(ContaJogadas(false, faces), 1);
}

TEST_F(FreeTilesTest, HintMarksTheDrawnPairInWalkOrder)
{
    // The pairs come as (0, 11), (0, 56), (11, 56); a target of 2 is the second.
    GameState.Faces = NoPairOnFullBoard();
    GameState.Faces[11] = GameState.Faces[0];
    GameState.Faces[56] = GameState.Faces[0];
    // The draw counts from zero: 0 would mark (0, 11) and 2 would mark (11, 56).
    PinDraws({1});
    EXPECT_EQ(ContaJogadas(true, GameState.Faces), 3);
    // One draw, taken over the number of pairs found, so the pairs must be counted before one is
    // chosen.
    EXPECT_EQ(Asked, std::vector<int>{3});
    EXPECT_EQ(Reseeds, 1);
    EXPECT_EQ(GameState.States[0], ssHinted);
    EXPECT_EQ(GameState.States[56], ssHinted);
    EXPECT_EQ(GameState.States[11], ssNormal);
}

TEST_F(FreeTilesTest, HintClearsSelectionAndOldMarksFirst)
{
    GameState.Faces = NoPairOnFullBoard();
    GameState.Faces[20] = GameState.Faces[143];
    SelecionaPeca(87);
    // Recording starts after the selection, so the callbacks of SelecionaPeca itself stay out of
    // Calls.
    RecordHooks();
    PinDraws({0});
    EXPECT_EQ(ContaJogadas(true, GameState.Faces), 1);
    // The selected tile goes back to normal before the pair is marked, and the pair is reported in
    // slot order.
    EXPECT_EQ(Calls, (std::vector<std::string>{"MudaEstado 87", "MudaEstado 20", "MudaEstado 143"}));
    EXPECT_EQ(GameState.Selected, NoSlot);
    EXPECT_TRUE(GameState.FamilyText.empty());
    EXPECT_EQ(GameState.States[87], ssNormal);
    EXPECT_EQ(GameState.States[20], ssHinted);
    EXPECT_EQ(GameState.States[143], ssHinted);
}

TEST_F(FreeTilesTest, HintWithNoPairMarksNothingButStillUnranks)
{
    GameState.Faces = NoPairOnFullBoard();
    SelecionaPeca(0);
    RecordHooks();
    // With nothing pinned, even a single draw would throw.
    PinDraws({});
    Dica1Click();
    EXPECT_TRUE(Asked.empty());
    // The selection is dropped only when there is a pair to mark, so here it survives the hint,
    // while the game still becomes unranked.
    EXPECT_EQ(GameState.Selected, 0);
    EXPECT_EQ(GameState.States[0], ssSelected);
    EXPECT_TRUE(GameState.Unranked);
    EXPECT_EQ(GameState.TimeText, "--:--");
    EXPECT_EQ(Calls, (std::vector<std::string>{"HabilitaContador 0", "MostrarStatus"}));
}

TEST_F(FreeTilesTest, HintCommandStopsTheClockBeforeMarking)
{
    GameState.Faces = NoPairOnFullBoard();
    GameState.Faces[30] = GameState.Faces[56];
    RecordHooks();
    bool rankedWhileStatusShown = false;
    // Replaces the recorder's own callback, so it has to be set after RecordHooks and must add the
    // name to Calls itself to keep the order complete. It refers to a local of this test and is
    // valid only while the body runs.
    Hooks.MostrarStatus = [&] {
        Calls.push_back("MostrarStatus");
        // True only if the time text has already been blanked while Unranked is still false, which
        // fixes the place of the status call between those two changes.
        rankedWhileStatusShown = !GameState.Unranked && GameState.TimeText == "--:--";
    };
    PinDraws({0});
    Dica1Click();
    EXPECT_TRUE(rankedWhileStatusShown) << "the status is shown before Unranked is set";
    EXPECT_EQ(Calls, (std::vector<std::string>{"HabilitaContador 0", "MostrarStatus", "MudaEstado 30",
                                               "MudaEstado 56"}));
    EXPECT_TRUE(GameState.Unranked);
}

}
