// The rules' share of the work behind a click and a shuffle, on positions reached by play.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "rules/deal.h"
#include "rules/free_tiles.h"
#include "rules/hooks.h"
#include "rules/layout.h"
#include "rules/play.h"
#include "rules/random.h"
#include "rules/tiles.h"

namespace {

std::vector<std::pair<int, int>> AvailablePairs()
{
    std::vector<int> free;
    for (int s = 0; s < SlotCount; ++s)
        if (PecaLivre(static_cast<TSlotIndex>(s)))
            free.push_back(s);
    std::vector<std::pair<int, int>> pairs;
    for (size_t a = 0; a < free.size(); ++a)
        for (size_t b = a + 1; b < free.size(); ++b)
            if (Combinam(free[a], free[b], GameState.Faces))
                pairs.emplace_back(free[a], free[b]);
    return pairs;
}

void NewBoard(unsigned seed)
{
    ZeraGameState();
    Hooks = TWindowHooks{};
    std::mt19937 generator(seed);
    UsaRandomSource({[] {}, [generator](int n) mutable {
                         return std::uniform_int_distribution<int>(0, n - 1)(generator);
                     }});
    MontaLayout();
    PreencheFacesCanonicas();
    NovoJogo();
}

// Positions of random games from the deal to their end, with a shuffle wherever a game
// runs out of pairs, so the late positions are the sparse ones a player reaches.
std::vector<TGameState> PlayedPositions(unsigned seeds)
{
    std::vector<TGameState> positions;
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        NewBoard(seed);
        std::mt19937 rng(seed * 31u);
        for (int guard = 0; guard < 400 && GameState.Remaining > 0; ++guard) {
            positions.push_back(GameState);
            auto pairs = AvailablePairs();
            if (pairs.empty()) {
                Desordenar1Click();
                continue;
            }
            const auto [a, b] = pairs[std::uniform_int_distribution<size_t>(0, pairs.size() - 1)(rng)];
            PecaClick(static_cast<TSlotIndex>(a));
            PecaClick(static_cast<TSlotIndex>(b));
        }
    }
    UsaRandomSource({});
    return positions;
}

void BM_ContaJogadasFullBoard(benchmark::State& state)
{
    NewBoard(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(ContaJogadas(false, GameState.Faces));
}
BENCHMARK(BM_ContaJogadasFullBoard);

void BM_ContaJogadasLateGame(benchmark::State& state)
{
    NewBoard(7);
    std::mt19937 rng(3);
    while (GameState.Remaining > 40) {
        auto pairs = AvailablePairs();
        if (pairs.empty()) {
            Desordena(GameState.Faces);
            continue;
        }
        const auto [a, b] = pairs[std::uniform_int_distribution<size_t>(0, pairs.size() - 1)(rng)];
        PecaClick(static_cast<TSlotIndex>(a));
        PecaClick(static_cast<TSlotIndex>(b));
    }
    state.counters["remaining"] = GameState.Remaining;
    for (auto _ : state)
        benchmark::DoNotOptimize(ContaJogadas(false, GameState.Faces));
}
BENCHMARK(BM_ContaJogadasLateGame);

// A click as the window delivers it: the branch, the status count and the end-of-game
// count, each of the two hooks counting the pairs as the real ones do. Clicks land on
// free tiles, then on a matching tile where there is one, over positions of whole games.
struct TClick {
    TGameState Position;
    TSlotIndex Slot;
};

std::vector<TClick> Clicks()
{
    std::vector<TClick> clicks;
    std::mt19937 rng(5);
    for (const TGameState& position : PlayedPositions(8)) {
        GameState = position;
        auto pairs = AvailablePairs();
        if (pairs.empty())
            continue;
        const auto [a, b] = pairs[std::uniform_int_distribution<size_t>(0, pairs.size() - 1)(rng)];
        clicks.push_back({GameState, static_cast<TSlotIndex>(a)});   // selects
        PecaClick(static_cast<TSlotIndex>(a));
        clicks.push_back({GameState, static_cast<TSlotIndex>(b)});   // takes the pair
    }
    return clicks;
}

void BM_PositionCopy(benchmark::State& state)
{
    const std::vector<TClick> clicks = Clicks();
    size_t k = 0;
    for (auto _ : state) {
        GameState = clicks[k].Position;
        benchmark::DoNotOptimize(GameState.Faces[clicks[k].Slot]);
        k = (k + 1) % clicks.size();
    }
}
BENCHMARK(BM_PositionCopy);

void BM_ClickRulesShare(benchmark::State& state)
{
    const std::vector<TClick> clicks = Clicks();
    int sink = 0;
    Hooks = TWindowHooks{};
    Hooks.MostrarStatus = [&sink] { sink += ContaJogadas(false, GameState.Faces); };
    Hooks.VerificaFim = [&sink] { sink += ContaJogadas(false, GameState.Faces); };
    size_t k = 0;
    for (auto _ : state) {
        GameState = clicks[k].Position;
        PecaClick(clicks[k].Slot);
        k = (k + 1) % clicks.size();
    }
    benchmark::DoNotOptimize(sink);
    Hooks = TWindowHooks{};
    state.counters["positions"] = static_cast<double>(clicks.size());
    state.SetLabel("includes one position copy");
}
BENCHMARK(BM_ClickRulesShare);

// Every played position shuffled once per round with the clock-seeded generator, the
// way the command runs; the median and the worst single shuffle are reported.
void BM_Desordena(benchmark::State& state)
{
    const std::vector<TGameState> positions = PlayedPositions(12);
    std::vector<double> micros;
    for (auto _ : state) {
        for (const TGameState& position : positions) {
            GameState = position;
            const auto start = std::chrono::steady_clock::now();
            Desordena(GameState.Faces);
            const auto stop = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
}
BENCHMARK(BM_Desordena)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
