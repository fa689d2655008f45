#pragma once
// The seam between the rules and the window. The rules apply each hook's effect on
// GameState themselves and then call the matching callback, which the main window
// fills in for the drawing, the enabling of commands and the timer. An empty callback
// is skipped, so the rules run and can be tested with no window at all.

#include <functional>

#include "rules/game_state.h"

struct TWindowHooks {
    // After States[slot] has been set: hide the control for ssRemoved, otherwise show it
    // and recompose its picture.
    std::function<void(TSlotIndex)> MudaEstado;
    // Recompose the picture of a slot that is on the board.
    std::function<void(TSlotIndex)> DesenhaPeca;
    // Rewrite the status bar from GameState.
    std::function<void()> MostrarStatus;
    // After Paused has been toggled: commands, cover and timer from the new value.
    std::function<void()> AlternaPausa;
    // Switch the clock timer on or off.
    std::function<void(bool)> HabilitaContador;
    // Enable or disable the undo command (menu item and tool button together).
    std::function<void(bool)> HabilitaDesfazer;
    // The end-of-game check, after every click on a tile.
    std::function<void()> VerificaFim;
};

extern TWindowHooks Hooks;

// The hooks as the rules call them: state effect first, then the window's callback.
void MudaEstado(TSlotIndex slot, TSlotState state);
void DesenhaPeca(TSlotIndex slot);
void MostrarStatus();
void AlternaPausa();
// Shows a window with the game paused: the pause is toggled back afterwards whatever it
// was before, so the game always runs once the window has closed.
void PausaDurante(const std::function<void()>& mostra);
void ParaRelogio();
void HabilitaContador(bool habilitado);
void HabilitaDesfazer(bool habilitado);
void VerificaFim();
