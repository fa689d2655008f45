#pragma once
// Where a result ranks and how it enters a table. Places are numbered 1 to 10.

#include <cstdint>

#include "rankings/ranking_tables.h"

// The walks up from the last counted place: the result's place is the returned i + 1.
// An equal result ranks below the one already there.
int PosicaoVencedor(std::int32_t tempo);
int PosicaoPerdedor(std::uint8_t pecas, std::int32_t tempo);

// A result ranks if it stops above the last counted place or the table has room.
bool GanhaLugar(int i, int quantos);

// Puts the entry at place p (1 to quantos + 1); in a full table the last place drops out.
void InsereVencedor(int p, const TWinnerEntry& entrada);
void InserePerdedor(int p, const TLoserEntry& entrada);
