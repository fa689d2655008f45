#pragma once
// A game at its last move: only slot 143 and a tile that matches it are left on the board,
// with the counts a game that got there would have. Returns the partner of 143, or NoSlot
// when the deal has none (the caller asserts).

#include "rules/game_state.h"
#include "rules/hooks.h"
#include "rules/tiles.h"

inline TSlotIndex DeixaSoOUltimoPar()
{
    TSlotIndex par = NoSlot;
    for (int s = 0; s < 143 && par == NoSlot; ++s)
        if (Combinam(143, TSlotIndex(s), GameState.Faces))
            par = TSlotIndex(s);
    if (par == NoSlot)
        return NoSlot;
    for (int s = 0; s < SlotCount; ++s)
        if (s != 143 && s != par)
            MudaEstado(TSlotIndex(s), ssRemoved);
    GameState.Moves = 71;
    GameState.Remaining = 2;
    return par;
}
