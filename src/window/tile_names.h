#pragma once
// What a tile is called when it is read out rather than seen: its name, its state and its
// place on the board, in the window's language.

#include <QString>

#include "rules/game_state.h"

// "Bambu 3", "Vento leste", "Estação primavera", "Dragão vermelho"... No punctuation: a
// reader would speak a colon or a bracket aloud.
QString NomePeca(TTileFace face);

// "livre" or "presa", then "selecionada" or "dica" when the tile carries that mark.
QString EstadoPeca(TSlotIndex s);

// "linha 1 coluna 13", counted from the top row and the left column, then the layer when
// it is not the bottom one ("linha 2 coluna 5 camada 2"); a tile half a row or column off
// the grid is half way ("linha 4 e meia"). Short, because a reader speaks it at every move.
QString LugarPeca(TSlotIndex s);

// The Portuguese name of a tile's family, for the ear: "Bambus", "Ventos"...
QString FamiliaFalada(TSlotIndex s);

// The state and then the place, as one description.
QString DescricaoPeca(TSlotIndex s);
