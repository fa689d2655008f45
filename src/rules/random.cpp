#include "rules/random.h"

#include <chrono>
#include <random>
#include <utility>

namespace {

std::mt19937& ClockGenerator()
{
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

TRandomSource ClockSource()
{
    return TRandomSource{
        [] {
            const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
            ClockGenerator().seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
        },
        [](int n) { return std::uniform_int_distribution<int>(0, n - 1)(ClockGenerator()); },
    };
}

TRandomSource& Source()
{
    static TRandomSource source = ClockSource();
    return source;
}

}

void UsaRandomSource(TRandomSource source)
{
    if (!source.Draw)
        source = ClockSource();
    Source() = std::move(source);
}

void Randomize()
{
    if (Source().Reseed)
        Source().Reseed();
}

int Random(int n)
{
    if (n <= 0)
        return 0;
    return Source().Draw(n);
}
