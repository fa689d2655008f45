#pragma once
// Ranking tables that depend on a seed, shared by the fault tests and the saver program
// they run, so that a file can be told apart as one whole table or another. The lengths
// differ with the seed too, so that a cut or mixed file shows.

#include <QString>

#include "rankings/ranking_tables.h"
#include "rankings/ranking_texts.h"

inline void TabelasDaSemente(int seed)
{
    ZeraRankings();
    RankingTables.WinnerCount = static_cast<std::int8_t>(seed % 2 == 0 ? 10 : 3);
    RankingTables.LoserCount = static_cast<std::int8_t>(seed % 2 == 0 ? 4 : 10);
    for (int k = 0; k < RankingPlaces; ++k) {
        TWinnerEntry& w = RankingTables.Winners[k];
        TLoserEntry& l = RankingTables.Losers[k];
        w.Nome = NomeDeTexto(QStringLiteral("seed %1 place %2").arg(seed).arg(k + 1));
        l.Nome = w.Nome;
        // Times and tiles a game can end with, so that the files load back.
        w.Tempo = (seed * 100 + k) % 3600;
        l.Tempo = w.Tempo;
        l.Pecas = static_cast<std::uint8_t>(2 + (seed + k) % 143);
    }
}
