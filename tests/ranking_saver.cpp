// Saves the rankings of a seed into a directory, as a program of its own, so that the
// fault tests can run saves in fresh processes, side by side or killed halfway.
//
//   ranking_saver <directory/> <seed> <saves, 0 for ever> [alternate]
//
// With "alternate" the saves switch between seeds 1 and 2, starting from <seed>.
// Exit status: 10 saved, 20 the save raised an error (printed), 2 bad arguments.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ranking_saver_tables.h"
#include "rankings/ranking_files.h"
#include "rules/game_state.h"

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 5 || (argc == 5 && std::strcmp(argv[4], "alternate") != 0)) {
        std::fprintf(stderr, "usage: %s <directory/> <seed> <saves> [alternate]\n", argv[0]);
        return 2;
    }
    GameState.BasePath = argv[1];
    int seed = std::atoi(argv[2]);
    const long saves = std::atol(argv[3]);
    const bool alternate = argc == 5;
    try {
        for (long k = 0; saves == 0 || k < saves; ++k) {
            TabelasDaSemente(seed);
            SalvaRankings();
            if (alternate)
                seed = 3 - seed;
        }
    } catch (const ERankingIO& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 20;
    }
    return 10;
}
