// The rank order of both tables: winners by time; losers by tiles left, then by time.

#include "rankings/ranking_order.h"

#include <cassert>

namespace {

template <typename Entrada, std::size_t N>
void Insere(std::array<Entrada, N>& lugares, std::int8_t& quantos, int p, const Entrada& entrada)
{
    assert(p >= 1 && p <= quantos + 1 && p <= RankingPlaces);
    if (quantos < RankingPlaces)
        ++quantos;
    for (int j = quantos; j >= p + 1; --j)
        lugares[j - 1] = lugares[j - 2];
    lugares[p - 1] = entrada;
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

bool GanhaLugar(int i, int quantos)
{
    return i < quantos || quantos < RankingPlaces;
}

void InsereVencedor(int p, const TWinnerEntry& entrada)
{
    Insere(RankingTables.Winners, RankingTables.WinnerCount, p, entrada);
}

void InserePerdedor(int p, const TLoserEntry& entrada)
{
    Insere(RankingTables.Losers, RankingTables.LoserCount, p, entrada);
}
