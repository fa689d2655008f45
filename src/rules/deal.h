#pragma once
// The deal, the shuffle and the start of a new game.

#include "rules/game_state.h"

void Desordena(const TFaceArray& faces);
void Embaralha(const TFaceArray& faces);
void NovoJogo();
void Desordenar1Click();
