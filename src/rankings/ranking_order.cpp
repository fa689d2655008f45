// The rank order of both tables: winners by time; losers by tiles left, then by time.

#include "rankings/ranking_order.h"

#include <cassert>

namespace {

template <typename Entry, std::size_t N>
void Insere(std::array<Entry, N>& places, std::int8_t& count, int p, const Entry& entry)
{
    assert(p >= 1 && p <= count + 1 && p <= RankingPlaces);
    if (count < RankingPlaces)
        ++count;
    for (int j = count; j >= p + 1; --j)
        places[j - 1] = places[j - 2];
    places[p - 1] = entry;
}

}  // namespace

int PosicaoVencedor(std::int32_t tempo)
{
    int i = RankingTables.WinnerCount;
    while (i > 0 && tempo < RankingTables.Winners[i - 1].Tempo)
        --i;
    return i;
}

// Two phases: past every entry with more tiles left, then past the entries with as many
// tiles and a longer time. The second phase never goes back to the first.
int PosicaoPerdedor(std::uint8_t pecas, std::int32_t tempo)
{
    int i = RankingTables.LoserCount;
    while (i > 0 && pecas < RankingTables.Losers[i - 1].Pecas)
        --i;
    while (i > 0 && pecas == RankingTables.Losers[i - 1].Pecas && tempo < RankingTables.Losers[i - 1].Tempo)
        --i;
    return i;
}

bool GanhaLugar(int i, int count)
{
    return i < count || count < RankingPlaces;
}

void InsereVencedor(int p, const TWinnerEntry& entry)
{
    Insere(RankingTables.Winners, RankingTables.WinnerCount, p, entry);
}

void InserePerdedor(int p, const TLoserEntry& entry)
{
    Insere(RankingTables.Losers, RankingTables.LoserCount, p, entry);
}
