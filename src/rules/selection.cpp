/*
 * Puts selected and hinted slots back to ssNormal, storing each state before its MudaEstado call,
 * then empties the selection.
 */
#include "rules/selection.h"

#include "rules/hooks.h"

void LimpaSelecao()
{
    for (int s = 0; s < SlotCount; ++s) {
        const TSlotState estado = GameState.States[s];
        if (estado == ssSelected || estado == ssHinted) {
            GameState.States[s] = ssNormal;
            MudaEstado(static_cast<TSlotIndex>(s), ssNormal);
        }
    }
    GameState.Selected = NoSlot;
    GameState.FamilyText.clear();
}
