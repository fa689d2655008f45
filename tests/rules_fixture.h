#pragma once
// A clean game record, no window and a controlled random source for every rules test.

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "rules/game_state.h"

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draw returns these values in turn; one draw too many fails the test by throwing.
    void PinDraws(std::vector<int> values);
    // A fixed generator, so a game can be replayed; Reseed leaves the sequence running.
    // Draws beyond the limit throw, so a shuffle that never ends fails instead of hanging.
    void SeedDraws(unsigned seed, long limit = 50'000'000);

    // Records every window callback as "Name arg" in Calls.
    void RecordHooks();
    // The recorded calls whose name is one of those given.
    std::vector<std::string> CallsNamed(std::set<std::string> names) const;
    int CountOf(const std::string& call) const;

public:
    // Takes the slots off the board directly (no undo history, counters untouched).
    static void Remove(std::initializer_list<int> slots);
    // Leaves only these slots on the board, with counters to match.
    static void LeaveOnly(std::initializer_list<int> slots);
    static std::vector<int> FreeSlots();

protected:

    std::vector<std::string> Calls;
    std::vector<int> Asked;   // the n of every Draw (n)
    int Reseeds = 0;
    std::deque<int> Pinned;
};

// The invariants every step of a game keeps.
::testing::AssertionResult GameInvariantsHold();

// A representative face for each of the 36 groups of four matching tiles.
std::vector<TTileFace> GroupFaces();
