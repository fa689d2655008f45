/*
 * Holds the shared game record; a reset leaves Selected at 0, not NoSlot.
 */
#include "rules/game_state.h"

TGameState GameState;

void ZeraGameState()
{
    GameState = TGameState{};
}
