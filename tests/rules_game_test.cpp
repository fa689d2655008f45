// Whole games through the click handler: won, lost and taken back, and long random play.

#include <random>
#include <utility>
#include <vector>

#include "rules/deal.h"
#include "rules/free_tiles.h"
#include "rules/hooks.h"
#include "rules/play.h"
#include "rules/tiles.h"
#include "rules_fixture.h"

namespace {

using GameTest = RulesTest;
using TPairs = std::vector<std::pair<int, int>>;

// An order in which the whole board can be taken, pair by pair, found by taking two
// random free tiles at a time from the full board. A draw that strands a single free tile
// (the last stack under the top tile) is thrown away and tried again.
TPairs RemovalOrder(unsigned seed)
{
    std::mt19937 rng(seed);
    for (;;) {
        // Works on States alone, so Faces, Moves and Remaining stay as the caller left them. Each
        // attempt starts from a full board.
        GameState.States.fill(ssNormal);
        TPairs order;
        for (;;) {
            std::vector<int> free = RulesTest::FreeSlots();
            // Ends the attempt both when the board is empty and when one tile is left stranded.
            // The size check after the loop tells the two apart.
            if (free.size() < 2)
                break;
            std::shuffle(free.begin(), free.end(), rng);
            order.emplace_back(free[0], free[1]);
            // Both tiles go before FreeSlots is asked again, so the next draw can include tiles
            // this pair uncovered. Faces play no part here, since FacesFor later makes the drawn
            // pairs match.
            GameState.States[free[0]] = GameState.States[free[1]] = ssRemoved;
        }
        GameState.States.fill(ssNormal);
        if (order.size() == static_cast<size_t>(UndoPairs))
            return order;
    }
}

// Faces that make every pair of the order a match: two pairs per group of four.
TFaceArray FacesFor(const TPairs& order)
{
    // With 72 pairs, k / 2 runs from 0 to 35, so GroupFaces must give at least 36 entries.
    const std::vector<TTileFace> groups = GroupFaces();
    TFaceArray faces{};
    for (size_t k = 0; k < order.size(); ++k) {
        const TTileFace first = groups[k / 2];
        const bool single = first == 27 || first == 35;   // seasons and flowers
        // For the group starting at 27, an even k gives the pair 27 and 28, an odd k gives 29 and
        // 30, so each of the four faces is used once. In the other groups the offset stays 0 and
        // all four tiles get the same face.
        const int offset = single ? 2 * static_cast<int>(k % 2) : 0;
        faces[order[k].first] = static_cast<TTileFace>(first + offset);
        faces[order[k].second] = static_cast<TTileFace>(first + offset + (single ? 1 : 0));
    }
    return faces;
}

// Holds what an undo must bring back. Unranked is left out because an undo sets it, so it would
// differ from the deal.
struct TSnapshot {
    std::array<TSlotState, SlotCount> States;
    TFaceArray Faces;
    std::uint8_t Moves, Remaining;
};

TSnapshot Snapshot()
{
    return {GameState.States, GameState.Faces, GameState.Moves, GameState.Remaining};
}

void ExpectSame(const TSnapshot& a, const TSnapshot& b)
{
    EXPECT_EQ(a.States, b.States);
    EXPECT_EQ(a.Faces, b.Faces);
    EXPECT_EQ(a.Moves, b.Moves);
    EXPECT_EQ(a.Remaining, b.Remaining);
}

TEST_F(GameTest, AGameWonThroughClicks)
{
    SeedDraws(1);
    NovoJogo();
    const TPairs order = RemovalOrder(42);
    // The dealt faces are replaced before the first click, while the board is still full, because
    // the order was drawn from a full board.
    GameState.Faces = FacesFor(order);
    ASSERT_TRUE(GameInvariantsHold());
    int checks = 0;
    Hooks.VerificaFim = [&checks] { ++checks; };

    for (auto [a, b] : order) {
        PecaClick(static_cast<TSlotIndex>(a));
        // Nothing is selected when a is clicked, so that click only selects. The click on b then
        // finds the match that FacesFor arranged.
        ASSERT_EQ(GameState.Selected, a);
        PecaClick(static_cast<TSlotIndex>(b));
        ASSERT_EQ(GameState.States[a], ssRemoved);
        ASSERT_TRUE(GameInvariantsHold());
    }
    EXPECT_EQ(GameState.Remaining, 0);
    EXPECT_EQ(GameState.Moves, UndoPairs);
    EXPECT_EQ(ContaJogadas(false, GameState.Faces), 0);
    // The end is checked once per click, not once per pair: 72 pairs make 144 checks.
    EXPECT_EQ(checks, 2 * UndoPairs);
    EXPECT_FALSE(GameState.Unranked);

    // The last pair comes back alone on the board, so both tiles are free and match, which leaves
    // exactly one move.
    Desfazer1Click();
    EXPECT_EQ(GameState.Remaining, 2);
    EXPECT_EQ(GameState.Moves, 71);
    EXPECT_TRUE(GameState.Unranked);
    EXPECT_EQ(ContaJogadas(false, GameState.Faces), 1);
}

TEST_F(GameTest, AGameLostAndTakenBackToTheDeal)
{
    // Always taking the first available pair loses most deals; find one that it loses.
    for (unsigned seed = 1;; ++seed) {
        // Makes the search fail after seed 49 instead of running forever if no deal is lost.
        ASSERT_LT(seed, 50u);
        SeedDraws(seed);
        NovoJogo();
        const TSnapshot deal = Snapshot();
        std::vector<TSnapshot> before;
        std::vector<int> free;
        // Refreshes free on each call and returns the first match in its order, or NoSlot twice
        // when no free tiles match.
        auto firstPair = [&]() -> std::pair<int, int> {
            free = FreeSlots();
            for (size_t a = 0; a < free.size(); ++a)
                for (size_t b = a + 1; b < free.size(); ++b)
                    if (Combinam(free[a], free[b], GameState.Faces))
                        return {free[a], free[b]};
            return {NoSlot, NoSlot};
        };
        for (auto p = firstPair(); p.first != NoSlot; p = firstPair()) {
            // One snapshot is pushed per pair, before its clicks, so the last entry is what the
            // next undo must restore.
            before.push_back(Snapshot());
            PecaClick(p.first);
            PecaClick(p.second);
            ASSERT_TRUE(GameInvariantsHold());
        }
        EXPECT_EQ(ContaJogadas(false, GameState.Faces), 0);
        // A won deal has no lost position to take back, so the next seed is tried.
        if (GameState.Remaining == 0)
            continue;

        while (!before.empty()) {
            Desfazer1Click();
            ExpectSame(Snapshot(), before.back());
            before.pop_back();
            ASSERT_TRUE(GameInvariantsHold());
        }
        ExpectSame(Snapshot(), deal);
        break;
    }
}

class PlayOutTest : public RulesTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(PlayOutTest, InvariantsHoldThroughRandomPlay)
{
    const unsigned seed = GetParam();
    SeedDraws(seed);
    // Moves are chosen by a generator of their own, so these choices do not consume the draws set
    // up by SeedDraws.
    std::mt19937 rng(seed * 7919u);
    // Gives 0 to n - 1 and needs n above 0, which is why the branches below test for empty lists
    // first.
    auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    NovoJogo();
    ASSERT_TRUE(GameInvariantsHold());

    int removals = 0, shuffles = 0;
    for (int step = 0; step < 5000; ++step) {
        const int roll = below(100);
        std::vector<int> onBoard;
        for (int s = 0; s < SlotCount; ++s)
            if (GameState.States[s] != ssRemoved)
                onBoard.push_back(s);
        const std::vector<int> free = FreeSlots();
        const int movesBefore = GameState.Moves;

        std::vector<std::pair<int, int>> pairs;
        for (size_t a = 0; a < free.size(); ++a)
            for (size_t b = a + 1; b < free.size(); ++b)
                if (Combinam(free[a], free[b], GameState.Faces))
                    pairs.emplace_back(free[a], free[b]);

        // Out of 100 rolls, 35 click a tile on the board, 20 a free one, 30 a matching pair, 5
        // shuffle, 5 undo, 4 ask for a hint and 1 starts a new game. Rolls under 85 with nothing
        // to click skip the step.
        if (roll < 35 && !onBoard.empty()) {
            PecaClick(static_cast<TSlotIndex>(onBoard[below(static_cast<int>(onBoard.size()))]));
        } else if (roll < 55 && !free.empty()) {
            PecaClick(static_cast<TSlotIndex>(free[below(static_cast<int>(free.size()))]));
        } else if (roll < 85 && !pairs.empty()) {
            const auto [a, b] = pairs[below(static_cast<int>(pairs.size()))];
            // A selection left by an earlier step can change the outcome. If a is already
            // selected, this click clears it and b merely becomes selected; if b is selected, this
            // click takes the pair and b is then clicked as an empty slot.
            PecaClick(static_cast<TSlotIndex>(a));
            ASSERT_TRUE(GameInvariantsHold()) << "step " << step;
            PecaClick(static_cast<TSlotIndex>(b));
        } else if (roll < 85) {
            continue;
        } else if (roll < 90) {
            Desordenar1Click();
            ++shuffles;
            // With fewer than two free slots no arrangement of faces can offer a move, so a move
            // is only demanded above these bounds.
            if (GameState.Remaining >= 4 && free.size() >= 2) {
                EXPECT_GT(ContaJogadas(false, GameState.Faces), 0) << "step " << step;
            }
            EXPECT_EQ(GameState.Selected, NoSlot);
        } else if (roll < 95) {
            if (GameState.Moves > 0)
                Desfazer1Click();
        } else if (roll < 99) {
            Dica1Click();
        } else {
            NovoJogo();
        }
        // Adds 1 when the step took a pair; an undo lowers Moves and adds nothing.
        removals += GameState.Moves > movesBefore;
        ASSERT_TRUE(GameInvariantsHold()) << "step " << step;
        // Four matching tiles form 4 * 3 / 2 = 6 pairs, and 36 groups of four give at most 36 * 6
        // = 216.
        ASSERT_LE(ContaJogadas(false, GameState.Faces), 216);
    }
    // These floors keep a run that mostly skipped its steps from passing. About 250 shuffles are
    // expected from 5000 steps at 5 in 100.
    EXPECT_GT(removals, 500);
    EXPECT_GT(shuffles, 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayOutTest, ::testing::Values(1u, 2u, 3u, 4u));

}
