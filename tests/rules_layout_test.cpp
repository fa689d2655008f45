/*
 * Checks the fixed board geometry in BoardLayout against a table of rows written out by hand. One
 * test walks the whole table, another compares single slots with literal coordinates, and two more
 * look at the layout as a whole: no two slots coincide, and raised tiles have support beneath
 * them. The tests only read the layout, so their order does not matter.
 */
#include <set>
#include <tuple>

#include "rules/free_tiles.h"
#include "rules/layout.h"
#include "rules_fixture.h"

namespace {

using LayoutTest = RulesTest;

// First and Last are both included. A slot's X is FirstX - (s - First), so slot 11 in the row
// starting at 0 has X 12 - 11 = 1.
struct TRow {
    int First, Last, Layer;
    float Y, FirstX;
};

// The whole board, row by row; within a row the column falls by one per slot.
const TRow Rows[] = {
    {0, 11, 0, 0, 12},    {12, 19, 0, 1, 10},   {20, 29, 0, 2, 11},   {30, 31, 0, 3.5f, 14},
    {32, 43, 0, 3, 12},   {44, 55, 0, 4, 12},   {56, 56, 0, 3.5f, 0}, {57, 66, 0, 5, 11},
    {67, 74, 0, 6, 10},   {75, 86, 0, 7, 12},   {87, 92, 1, 1, 9},    {93, 98, 1, 2, 9},
    {99, 104, 1, 3, 9},   {105, 110, 1, 4, 9},  {111, 116, 1, 5, 9},  {117, 122, 1, 6, 9},
    {123, 126, 2, 2, 8},  {127, 130, 2, 3, 8},  {131, 134, 2, 4, 8},  {135, 138, 2, 5, 8},
    {139, 140, 3, 3, 7},  {141, 142, 3, 4, 7},  {143, 143, 4, 3.5f, 6.5f},
};

TEST_F(LayoutTest, EverySlotSitsInItsRow)
{
    int slots = 0;
    for (const TRow& row : Rows) {
        for (int s = row.First; s <= row.Last; ++s, ++slots) {
            SCOPED_TRACE(s);
            // Exact comparison is sound here because whole and half numbers of this size are
            // represented exactly in a float.
            EXPECT_EQ(BoardLayout.X[s], row.FirstX - (s - row.First));
            EXPECT_EQ(BoardLayout.Y[s], row.Y);
            EXPECT_EQ(BoardLayout.Layer[s], row.Layer);
        }
    }
    EXPECT_EQ(slots, SlotCount);
}

TEST_F(LayoutTest, SpotChecks)
{
    const std::tuple<int, float, float, int> cases[] = {
        {0, 12, 0, 0},    {11, 1, 0, 0},    {12, 10, 1, 0},   {30, 14, 3.5f, 0}, {31, 13, 3.5f, 0},
        {56, 0, 3.5f, 0}, {87, 9, 1, 1},    {122, 4, 6, 1},   {123, 8, 2, 2},    {142, 6, 4, 3},
        {143, 6.5f, 3.5f, 4},
    };
    for (auto [slot, x, y, layer] : cases) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(BoardLayout.X[slot], x);
        EXPECT_EQ(BoardLayout.Y[slot], y);
        EXPECT_EQ(BoardLayout.Layer[slot], layer);
    }
}

TEST_F(LayoutTest, NoTwoSlotsShareAPlace)
{
    // A set drops duplicates, so two slots with the same place would leave it smaller than
    // SlotCount.
    std::set<std::tuple<float, float, int>> places;
    for (int s = 0; s < SlotCount; ++s)
        places.insert({BoardLayout.X[s], BoardLayout.Y[s], BoardLayout.Layer[s]});
    EXPECT_EQ(places.size(), static_cast<size_t>(SlotCount));
}

TEST_F(LayoutTest, UpperTilesRestOnTheLayerBelow)
{
    for (int s = 0; s < SlotCount; ++s) {
        const int layer = BoardLayout.Layer[s];
        if (layer == 0)
            continue;
        int exactlyBelow = 0, overlappedBelow = 0;
        for (int b = 0; b < SlotCount; ++b) {
            if (BoardLayout.Layer[b] != layer - 1)
                continue;
            exactlyBelow += BoardLayout.X[b] == BoardLayout.X[s] && BoardLayout.Y[b] == BoardLayout.Y[s];
            overlappedBelow += SobrepoeX(b, s) && SobrepoeY(b, s);
        }
        SCOPED_TRACE(s);
        // Layers 1 to 3 stack squarely on one tile. The top tile, at X 6.5 and Y 3.5, straddles
        // four instead: slots 139 to 142, at X 6 and 7 and Y 3 and 4.
        if (layer < 4)
            EXPECT_EQ(exactlyBelow, 1);
        else
            EXPECT_EQ(overlappedBelow, 4);
    }
}

}
