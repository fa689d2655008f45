#include "rules/layout.h"

#include "rules/free_tiles.h"

TBoardLayout BoardLayout;

namespace {

void Coloca(int slot, float x, float y, int camada)
{
    BoardLayout.X[slot] = x;
    BoardLayout.Y[slot] = y;
    BoardLayout.Layer[slot] = static_cast<std::uint8_t>(camada);
}

}

// The slot numbering is part of the game (canonical faces, search order, paint order), so
// the nine steps below write the slots in exactly their fixed numbering.
void MontaLayout()
{
    // Layer 0: the four full rows 0, 3, 4 and 7.
    for (int i = 0; i <= 11; ++i) {
        const float x = static_cast<float>(12 - i);
        Coloca(i, x, 0, 0);
        Coloca(32 + i, x, 3, 0);
        Coloca(44 + i, x, 4, 0);
        Coloca(75 + i, x, 7, 0);
    }
    // Layer 0: rows 1 and 6.
    for (int j = 3; j <= 10; ++j) {
        const float x = static_cast<float>(13 - j);
        Coloca(9 + j, x, 1, 0);
        Coloca(64 + j, x, 6, 0);
    }
    // Layer 0: rows 2 and 5.
    for (int j = 2; j <= 11; ++j) {
        const float x = static_cast<float>(13 - j);
        Coloca(18 + j, x, 2, 0);
        Coloca(55 + j, x, 5, 0);
    }
    // The single tiles that straddle rows 3 and 4 at both ends.
    for (int j = 0; j <= 1; ++j)
        Coloca(30 + j, static_cast<float>(14 - j), 3.5f, 0);
    Coloca(56, 0, 3.5f, 0);
    // The squares of layers 1 to 3 and the top tile.
    for (int j = 0; j <= 5; ++j)
        for (int k = 0; k <= 5; ++k)
            Coloca(87 + 6 * j + k, static_cast<float>(9 - k), static_cast<float>(j + 1), 1);
    for (int j = 0; j <= 3; ++j)
        for (int k = 0; k <= 3; ++k)
            Coloca(123 + 4 * j + k, static_cast<float>(8 - k), static_cast<float>(j + 2), 2);
    for (int j = 0; j <= 1; ++j)
        for (int k = 0; k <= 1; ++k)
            Coloca(139 + 2 * j + k, static_cast<float>(7 - k), static_cast<float>(j + 3), 3);
    Coloca(143, 6.5f, 3.5f, 4);

    PreparaVizinhos();
}
