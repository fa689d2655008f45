#pragma once
// The board window as a screen reader reads it, through the toolkit's accessibility
// interfaces: the board's visible tiles as a list of items with their names, states and
// places, the value panels of the status bar as label and value, and a notice object that
// announces a removed pair or a hint.

#include "rules/game_state.h"

class TFTabuleiro;

// Makes the window's own accessible interfaces; call once its controls and its keyboard
// exist.
void InstalaAcessibilidade(TFTabuleiro& janela);

// Tell the screen reader what changed, from the board's hooks.
void AcessivelCursorMudou(TFTabuleiro& janela);
void AcessivelEstadoMudou(TFTabuleiro& janela, TSlotIndex slot);
void AcessivelAvisou(TFTabuleiro& janela);
