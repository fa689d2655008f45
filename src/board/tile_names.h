#pragma once
// What a tile is called when it is read out rather than seen: its name, its state and its
// place on the board, in the window's language.

#include <QString>

#include "rules/game_state.h"

// "Bambu 3", "Vento leste", "Estação primavera", "Dragão vermelho"... No punctuation: a
// reader would speak a colon or a bracket aloud.
QString NomePeca(TTileFace face);

// What a tile's state adds to its place, empty for a plain free tile (the tiles a player
// walks with Tab are all free): "presa", then "selecionada" or "dica" when the tile
// carries that mark.
QString EstadoPeca(TSlotIndex s);

// "L1 C13": row and column counted from the top row and the left column, then the layer
// when it is not the bottom one ("L2 C5 N2"); a tile half a row or column off the grid is
// half way ("L4 e meia"). Short, because a reader speaks it at every move.
QString LugarPeca(TSlotIndex s);

// The state, if any, and then the place, as one description: "presa, L4 C8 N4".
QString DescricaoPeca(TSlotIndex s);

// The tile as the reader says it when the focus lands on it: "Bambu 3, L1 C13".
QString PecaFalada(TSlotIndex s);

// The Portuguese name of a tile's family, for the ear: "Bambus", "Ventos"...
QString FamiliaFalada(TSlotIndex s);

