#pragma once
// Selection, removal and undo: the play itself.

#include "rules/game_state.h"

void RestauraPecas();

void PecaClick(TSlotIndex s);
void SelecionaPeca(TSlotIndex slot);
void RemovePecas(TSlotIndex a, TSlotIndex b);
void Desfazer1Click();
