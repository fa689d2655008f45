/*
 * Applies the rules' state changes to GameState and passes them on to whichever window callbacks
 * are set.
 */
#include "rules/hooks.h"

TWindowHooks Hooks;

namespace {

inline constexpr const char* TextoRelogioParado = "--:--";

}

void MudaEstado(TSlotIndex slot, TSlotState state)
{
    // Written before the callback, which receives only the slot and has to read the new state from
    // GameState.
    GameState.States[slot] = state;
    if (Hooks.MudaEstado)
        Hooks.MudaEstado(slot);
}

void DesenhaPeca(TSlotIndex slot)
{
    if (Hooks.DesenhaPeca)
        Hooks.DesenhaPeca(slot);
}

void MostrarStatus()
{
    if (Hooks.MostrarStatus)
        Hooks.MostrarStatus();
}

void AlternaPausa()
{
    GameState.Paused = !GameState.Paused;
    if (Hooks.AlternaPausa)
        Hooks.AlternaPausa();
}

void PausaDurante(const std::function<void()>& mostra)
{
    // Paused is true after this line in either case, so the single toggle after mostra resumes the
    // game.
    if (!GameState.Paused)
        AlternaPausa();
    mostra();
    AlternaPausa();
}

// The status bar is refreshed while Unranked still holds its old value; the end-of-game
// check relies on the flag only after this returns.
void ParaRelogio()
{
    // Switched off first, since a further AvancaRelogio would overwrite the dashes.
    HabilitaContador(false);
    GameState.TimeText = TextoRelogioParado;
    MostrarStatus();
    GameState.Unranked = true;
}

void HabilitaContador(bool habilitado)
{
    if (Hooks.HabilitaContador)
        Hooks.HabilitaContador(habilitado);
}

void HabilitaDesfazer(bool habilitado)
{
    if (Hooks.HabilitaDesfazer)
        Hooks.HabilitaDesfazer(habilitado);
}

void VerificaFim()
{
    if (Hooks.VerificaFim)
        Hooks.VerificaFim();
}
