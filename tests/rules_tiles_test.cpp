/*
 * Checks how faces are grouped, named and laid out in canonical order. Matching is tried on a
 * private face array, while family names are read through GameState.Faces. The last test compares
 * the fixture's starting board with FaceCanonica and counts the copies of each face.
 */
#include <map>
#include <tuple>

#include "rules/tiles.h"
#include "rules_fixture.h"

namespace {

using TilesTest = RulesTest;

TEST_F(TilesTest, MatchingByGroup)
{
    const std::tuple<int, int, bool> cases[] = {
        {27, 30, true},  {28, 29, true},  {35, 38, true}, {36, 37, true}, {30, 35, false},
        {27, 38, false}, {31, 32, false}, {31, 31, true}, {8, 9, false},  {0, 0, true},
        {41, 41, true},  {26, 27, false}, {34, 35, false},
    };
    for (auto [fa, fb, match] : cases) {
        // Combinam reads only the array it is given, never GameState.Faces.
        TFaceArray faces{};
        faces[5] = static_cast<TTileFace>(fa);
        faces[77] = static_cast<TTileFace>(fb);
        // Were this array read instead, all faces would be 0 and the pairs expected not to match
        // would match.
        GameState.Faces.fill(0);
        SCOPED_TRACE(std::to_string(fa) + " " + std::to_string(fb));
        EXPECT_EQ(Combinam(5, 77, faces), match);
        EXPECT_EQ(Combinam(77, 5, faces), match);
    }
}

TEST_F(TilesTest, FamilyNames)
{
    const std::pair<int, const char*> cases[] = {
        {0, "Dot"},     {8, "Dot"},     {9, "Bamboo"},  {17, "Bamboo"}, {18, "Crack"},
        {26, "Crack"},  {27, "Season"}, {30, "Season"}, {31, "Wind"},   {34, "Wind"},
        {35, "Flower"}, {38, "Flower"}, {39, "Dragon"}, {41, "Dragon"}, {42, ""},
        {255, ""},
    };
    // Faces 42 and 255 lie past the last face, 41, and must give an empty name.
    for (auto [face, name] : cases) {
        GameState.Faces[9] = static_cast<TTileFace>(face);
        EXPECT_EQ(NomeFamilia(9), name) << face;
    }
}

TEST_F(TilesTest, CanonicalOrder)
{
    // The suits repeat every nine slots and change every 36, so slot 107 gives 2 * 9 + 8 = 26.
    // Winds repeat every four slots from 112 and dragons every three from 132, so 143 gives 39 +
    // 11 % 3 = 41.
    const std::pair<int, int> cases[] = {
        {0, 0},    {35, 8},   {36, 9},   {107, 26}, {108, 27}, {111, 30}, {112, 31},
        {115, 34}, {116, 31}, {128, 35}, {131, 38}, {132, 39}, {143, 41}, {72, 18},
    };
    for (auto [slot, face] : cases)
        EXPECT_EQ(FaceCanonica(static_cast<TSlotIndex>(slot)), face) << slot;

    std::map<int, int> copies;
    for (int s = 0; s < SlotCount; ++s) {
        EXPECT_EQ(GameState.Faces[s], FaceCanonica(static_cast<TSlotIndex>(s)));
        ++copies[GameState.Faces[s]];
    }
    ASSERT_EQ(copies.size(), static_cast<size_t>(FaceCount));
    for (auto [face, n] : copies) {
        // Eight single faces and 34 faces with four copies make 8 + 136 = 144 tiles.
        const bool single = (face >= 27 && face <= 30) || (face >= 35 && face <= 38);
        EXPECT_EQ(n, single ? 1 : 4) << face;
    }
}

}
