#pragma once
// Showing the ranking window, the one way it is shown: the screen reader's side of it is
// installed first, so the window itself knows nothing of it.

class TFRanking;

// The window while it is shown, otherwise null.
extern TFRanking* FRanking;

// Pauses the game, shows the window modally, releases it and toggles the pause back, so
// the game is running afterwards.
void MostraRanking();
