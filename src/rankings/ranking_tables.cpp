// The one record of both rankings and its reset.

#include "rankings/ranking_tables.h"

#include <cstring>

TRankingTables RankingTables;

namespace {

constexpr char DefaultName[] = "---";

TNome NomePadrao()
{
    TNome nome;
    nome.Length = sizeof(DefaultName) - 1;
    std::memcpy(nome.Chars, DefaultName, nome.Length);
    return nome;
}

}  // namespace

void ZeraRankings()
{
    TWinnerEntry winner;
    winner.Nome = NomePadrao();
    TLoserEntry loser;
    loser.Nome = NomePadrao();
    RankingTables.Winners.fill(winner);
    RankingTables.Losers.fill(loser);
    RankingTables.WinnerCount = 0;
    RankingTables.LoserCount = 0;
}
