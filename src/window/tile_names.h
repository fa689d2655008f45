#pragma once
// What a tile is called when it is read out rather than seen: its name, its state and its
// place on the board, in the window's language.

#include <QString>

#include "rules/game_state.h"

// "Bambu 3", "Vento leste", "Estação: primavera", "Dragão vermelho"...
QString NomePeca(TTileFace face);

// "livre" or "presa", then "selecionada" or "dica" when the tile carries that mark.
QString EstadoPeca(TSlotIndex s);

// "camada 1, linha 1, coluna 13", counted from the bottom layer, the top row and the left
// column; a tile half a row or column off the grid lies between two ("linhas 4 e 5").
QString LugarPeca(TSlotIndex s);

// The state and then the place, as one description.
QString DescricaoPeca(TSlotIndex s);
