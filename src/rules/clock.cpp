/*
 * Advances the game clock by half-second ticks, carrying into seconds and minutes, and rewrites
 * its text after each tick that counts.
 */
#include "rules/clock.h"

std::string TextoTempo(int minutos, int segundos)
{
    auto doisDigitos = [](int valor) {
        std::string texto = std::to_string(valor).substr(0, 2);
        return valor < 10 ? "0" + texto : texto;
    };
    return doisDigitos(minutos) + ":" + doisDigitos(segundos);
}

bool AvancaRelogio()
{
    TGameState& g = GameState;
    if (g.Minutes >= MinutosMaximos && g.Seconds >= SegundosMaximos)
        return false;
    g.HalfTicks = std::int8_t(g.HalfTicks + 1);
    if (g.HalfTicks >= MeiosPorSegundo) {
        g.HalfTicks = 0;
        g.Seconds = std::int8_t(g.Seconds + 1);
    }
    // From 04:59 with HalfTicks at 1, one tick carries twice and gives 05:00.
    if (g.Seconds >= 60) {
        g.Seconds = 0;
        g.Minutes = std::int8_t(g.Minutes + 1);
    }
    g.TimeText = TextoTempo(g.Minutes, g.Seconds);
    return true;
}
