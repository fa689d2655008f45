#pragma once
// The keyboard cursor on the board: which tile each board key moves it to. The moves read
// the layout, the slots' states and the tiles' drawn places, never a widget, so they hold
// for whatever draws the board.

#include <cstdint>

#include "rules/game_state.h"

enum class TMovimento : std::uint8_t {
    Esquerda, Direita, Acima, Abaixo,   // arrow keys: the nearest visible tile that way
    Primeira, Ultima,                    // Home, End: the first and last free tile
    Proxima, Anterior,                   // Tab, Shift+Tab: the free tiles in slot order
};

// A tile the player can see and point at: on the board, with no tile lying exactly on it.
// A tile only partly under another (the four under the top tile) stays visible.
bool PecaVisivel(TSlotIndex s);

// The visible tile at the place of slot s: s itself, or, once s has left the board, the
// tile it lay on; NoSlot when nothing is left there.
TSlotIndex PecaNoLugar(TSlotIndex s);

// The visible tile whose drawn place lies nearest slot s's, s excluded; ties go to the
// upper tile, then the left one, then the lower slot. NoSlot when none is left, or for NoSlot.
TSlotIndex PecaMaisProxima(TSlotIndex s);

// Where the cursor goes from slot de (which may have left the board, or be NoSlot for a
// cursor not yet placed). When nothing lies in that direction the cursor stays where it is.
TSlotIndex MoveCursor(TSlotIndex de, TMovimento movimento);

// The next free tile after slot de, in slot order and going round, that matches the tile
// of slot par and is not that tile itself; NoSlot when the board holds none.
TSlotIndex ParSeguinte(TSlotIndex de, TSlotIndex par);
