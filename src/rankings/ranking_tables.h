#pragma once
// The two rankings in memory and on disk. An entry's bytes are the file's record.

#include <array>
#include <cstdint>
#include <string>

struct TNome {
    std::uint8_t Length = 0;     // 0 to 20
    char Chars[20] = {};         // Windows-1252 bytes; only the first Length carry meaning
};

struct TWinnerEntry {
    TNome Nome;
    std::uint8_t Filler[3] = {};
    std::int32_t Tempo = 0;      // whole seconds, little-endian on disk
};

struct TLoserEntry {
    TNome Nome;
    std::uint8_t Filler[3] = {};
    std::int32_t Tempo = 0;
    std::uint8_t Pecas = 0;
    std::uint8_t Filler2[3] = {};
};

static_assert(sizeof(TWinnerEntry) == 28);
static_assert(sizeof(TLoserEntry) == 32);

inline constexpr int RankingPlaces = 10;

struct TRankingTables {
    std::array<TWinnerEntry, RankingPlaces> Winners{};   // place p is Winners[p - 1]
    std::array<TLoserEntry, RankingPlaces> Losers{};
    std::int8_t WinnerCount = 0;
    std::int8_t LoserCount = 0;
};

extern TRankingTables RankingTables;

// Both tables empty: no place counted, every place holding the blank entry ("---").
void ZeraRankings();
