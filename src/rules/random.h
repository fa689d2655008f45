#pragma once
// The random generator the deal, the shuffle and the hint draw from. Tests replace it
// with a fixed sequence so that targets and exchanges can be pinned.

#include <functional>

struct TRandomSource {
    std::function<void()> Reseed;         // reseed from the system clock
    std::function<int(int n)> Draw;       // uniform whole number from 0 to n - 1
};

// Installs a source; an empty one restores the clock-seeded default.
void UsaRandomSource(TRandomSource fonte);
void Randomize();
int Random(int n);
