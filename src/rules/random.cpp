/*
 * Sends every draw through one replaceable source, by default a Mersenne Twister seeded from the
 * clock.
 */
#include "rules/random.h"

#include <chrono>
#include <random>
#include <utility>

namespace {

// Reseed and Draw share this one generator, so a reseed governs the draws after it.
std::mt19937& GeradorDoRelogio()
{
    static std::mt19937 gerador(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    return gerador;
}

TRandomSource FonteDoRelogio()
{
    return TRandomSource{
        [] {
            const auto tiques = std::chrono::high_resolution_clock::now().time_since_epoch().count();
            // The XOR folds the high bits of the count into the low 32 that seed the generator.
            GeradorDoRelogio().seed(static_cast<std::mt19937::result_type>(tiques ^ (tiques >> 32)));
        },
        [](int n) { return std::uniform_int_distribution<int>(0, n - 1)(GeradorDoRelogio()); },
    };
}

TRandomSource& FonteAtual()
{
    static TRandomSource fonte = FonteDoRelogio();
    return fonte;
}

}

void UsaRandomSource(TRandomSource fonte)
{
    // Draw alone decides: a source with only Reseed also gives way to the default.
    if (!fonte.Draw)
        fonte = FonteDoRelogio();
    FonteAtual() = std::move(fonte);
}

void Randomize()
{
    if (FonteAtual().Reseed)
        FonteAtual().Reseed();
}

int Random(int n)
{
    // The distribution needs an upper bound n - 1 of at least 0.
    if (n <= 0)
        return 0;
    return FonteAtual().Draw(n);
}
