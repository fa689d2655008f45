// The one record of both rankings and its reset.

#include "rankings/ranking_tables.h"

#include <cstring>

// Loading, insertion, saving and the window all work on this one object, whose names are empty
// until ZeraRankings fills every place with "---".
TRankingTables RankingTables;

namespace {

constexpr char NomeVazio[] = "---";

TNome NomePadrao()
{
    TNome nome;
    // sizeof counts the closing zero: 4 - 1 = 3.
    nome.Length = sizeof(NomeVazio) - 1;
    std::memcpy(nome.Chars, NomeVazio, nome.Length);
    return nome;
}

}  // namespace

void ZeraRankings()
{
    TWinnerEntry vencedor;
    vencedor.Nome = NomePadrao();
    TLoserEntry perdedor;
    perdedor.Nome = NomePadrao();
    RankingTables.Winners.fill(vencedor);
    RankingTables.Losers.fill(perdedor);
    RankingTables.WinnerCount = 0;
    RankingTables.LoserCount = 0;
}
