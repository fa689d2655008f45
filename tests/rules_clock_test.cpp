/*
 * Drives the game clock tick by tick and compares the counters and text it leaves in GameState
 * with tables of expected values, after checking the minute and second formatter on its own. Each
 * row of ticks starts from a board reset by the fixture.
 */
#include <string>

#include "rules/clock.h"
#include "rules_fixture.h"

namespace {

using ClockTest = RulesTest;

TEST_F(ClockTest, TimeTextPadsEachPartToTwoDigits)
{
    struct TCaso {
        int Minutos, Segundos;
        const char* Texto;
    };
    const TCaso casos[] = {
        {0, 0, "00:00"}, {0, 9, "00:09"}, {0, 10, "00:10"}, {9, 59, "09:59"},
        {10, 0, "10:00"}, {59, 59, "59:59"}, {60, 59, "60:59"},
    };
    for (const TCaso& c : casos)
        EXPECT_EQ(TextoTempo(c.Minutos, c.Segundos), c.Texto) << c.Minutos << ' ' << c.Segundos;
}

// Two ticks make a second; the seconds carry into the minutes; at 60:59 the clock stands.
TEST_F(ClockTest, TicksCarryIntoSecondsAndMinutesAndStopAtTheLimit)
{
    struct TCaso {
        int Tiques;
        int Minutos, Segundos, Meios;
        const char* Texto;
    };
    const TCaso casos[] = {
        {1, 0, 0, 1, "00:00"},
        {2, 0, 1, 0, "00:01"},
        {3, 0, 1, 1, "00:01"},
        {2 * 59, 0, 59, 0, "00:59"},
        {2 * 60, 1, 0, 0, "01:00"},
        {2 * 3600 + 1, 60, 0, 1, "60:00"},
        {2 * 3659, 60, 59, 0, "60:59"},
    };
    // SetUp runs again for each row because ticks accumulate in the global GameState. The last
    // row, 2 * 3659 = 7318 ticks, leaves the clock at 60:59, and the checks after the loop rely on
    // that state, so it has to stay last.
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.Tiques);
        SetUp();
        for (int k = 0; k < c.Tiques; ++k)
            ASSERT_TRUE(AvancaRelogio()) << k;
        EXPECT_EQ(GameState.Minutes, c.Minutos);
        EXPECT_EQ(GameState.Seconds, c.Segundos);
        EXPECT_EQ(GameState.HalfTicks, c.Meios);
        EXPECT_EQ(GameState.TimeText.str(), c.Texto);
    }

    // At the limit a tick changes nothing at all, the half tick included.
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(AvancaRelogio());
    EXPECT_EQ(GameState.Minutes, MinutosMaximos);
    EXPECT_EQ(GameState.Seconds, SegundosMaximos);
    EXPECT_EQ(GameState.HalfTicks, 0);
    EXPECT_EQ(GameState.TimeText.str(), "60:59");
}

}  // namespace
