#pragma once
// The game clock's arithmetic: the window ticks it, these carry the digits.

#include <string>

#include "rules/game_state.h"

inline constexpr int IntervaloContador = 500;   // ms; two ticks to the second
inline constexpr int MeiosPorSegundo = 2;
// The time text has two digits of minutes, so the clock goes no further than 60:59; a
// ranked game that runs longer keeps 60:59 as its time.
inline constexpr int MinutosMaximos = 60;
inline constexpr int SegundosMaximos = 59;

// mm:ss of the clock fields, each part padded with a zero below 10.
std::string TextoTempo(int minutos, int segundos);

// One tick of the clock on GameState: the carries and TimeText. False when the clock
// stands at its limit and the tick changed nothing.
bool AvancaRelogio();
