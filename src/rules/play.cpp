#include "rules/play.h"

#include "rules/free_tiles.h"
#include "rules/hooks.h"
#include "rules/selection.h"
#include "rules/tiles.h"

// Moves, Remaining and Undo are left alone: the caller (a new game) resets them.
void RestauraPecas()
{
    LimpaSelecao();
    for (int s = 0; s < SlotCount; ++s)
        if (GameState.States[s] == ssRemoved)
            MudaEstado(static_cast<TSlotIndex>(s), ssNormal);
}

// Only the clicked tile is tested for freedom: the selected one was free when selected.
// Every way of clicking a tile (mouse, keys, a screen reader) comes here, so this is the
// one place that keeps a paused game as it stands.
void PecaClick(TSlotIndex s)
{
    if (GameState.Paused)
        return;
    if (!PecaLivre(s))
        LimpaSelecao();
    else if (GameState.Selected == NoSlot)
        SelecionaPeca(s);
    else if (s == GameState.Selected)
        LimpaSelecao();
    else if (Combinam(GameState.Selected, s, GameState.Faces))
        RemovePecas(s, GameState.Selected);
    else
        SelecionaPeca(s);
    MostrarStatus();
    VerificaFim();
}

void SelecionaPeca(TSlotIndex slot)
{
    LimpaSelecao();
    MudaEstado(slot, ssSelected);
    GameState.Selected = slot;
    GameState.FamilyText = NomeFamilia(slot);
}

// a is the tile clicked second, b the one that was selected; undo brings a back first.
void RemovePecas(TSlotIndex a, TSlotIndex b)
{
    MudaEstado(a, ssRemoved);
    MudaEstado(b, ssRemoved);
    GameState.Undo.at(2 * GameState.Moves) = a;
    GameState.Undo.at(2 * GameState.Moves + 1) = b;
    ++GameState.Moves;
    HabilitaDesfazer(GameState.Moves > 0);
    GameState.Selected = NoSlot;
    GameState.FamilyText.clear();
    GameState.Remaining -= 2;
}

// The selection and hint marks survive an undo; the popped pair stays in Undo until a
// later removal overwrites it.
void Desfazer1Click()
{
    --GameState.Moves;
    GameState.Remaining += 2;
    if (GameState.Moves == 0)
        HabilitaDesfazer(false);
    MudaEstado(GameState.Undo.at(2 * GameState.Moves), ssNormal);
    MudaEstado(GameState.Undo.at(2 * GameState.Moves + 1), ssNormal);
    ParaRelogio();
    MostrarStatus();
}
