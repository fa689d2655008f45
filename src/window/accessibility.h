#pragma once
// The board window as a screen reader reads it, through the toolkit's accessibility
// interfaces: the board, whose focused item is the tile under the keyboard cursor; its
// visible tiles as a list of items with their names, states and places; the value panels
// of the status bar, each one utterance of label and value; and a notice object that
// announces what each command did.

#include <vector>

#include "rules/game_state.h"

class TFTabuleiro;

// Before the application object exists: the program joins the accessibility bus whenever
// one runs, also when the screen reader starts after it.
void PreparaAcessibilidade();

// Makes the window's own accessible interfaces; call once its controls and its keyboard
// exist.
void InstalaAcessibilidade(TFTabuleiro& janela);

// Tell the screen reader what changed, from the board's keyboard.
void AcessivelCursorMudou(TFTabuleiro& janela);
void AcessivelPecasMudaram(TFTabuleiro& janela, const std::vector<TSlotIndex>& mudadas);
void AcessivelAvisou(TFTabuleiro& janela);
