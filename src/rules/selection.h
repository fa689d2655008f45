#pragma once
// Clearing the marks on the board: the selection and the hint. The play, the hint and the
// shuffle all start from a board without marks, so this sits below all three.

#include "rules/game_state.h"

void LimpaSelecao();
