#pragma once
// What the board says aloud after a command, for a player who plays by ear: short
// sentences with no punctuation that a reader would speak (no colon, no bracket, no dash).

#include <QString>

#include "rules/game_state.h"

// "Par removido, Bambu 3"; two seasons or two flowers by both names.
QString AvisoParRemovido(TSlotIndex a, TSlotIndex b);
// "Dica, Bambu 3 na L1 C2 e na L4 C7 N2"; two seasons or two flowers by both names.
QString AvisoDica(TSlotIndex a, TSlotIndex b);
// "Desfeito, Vento leste": the pair that came back, named as a removed pair is.
QString AvisoDesfeito(TSlotIndex a, TSlotIndex b);
// "Novo jogo, 12 pares possíveis".
QString AvisoNovoJogo();
// "Peças desordenadas, 9 pares possíveis".
QString AvisoDesordenadas();
// "Jogo parado" or "Jogo retomado", from Paused.
QString AvisoPausa();
// The end of a game, won or lost, ranked or not: "Você venceu em 4 minutos e 3 segundos",
// "Você venceu fora do ranking", "Sem jogadas, restam 62 peças".
QString AvisoFim();
// Space on a tile that is not free: "Peça presa", and "seleção desfeita" when the click
// dropped a selection.
QString AvisoPresa(bool desfezSelecao);
// The pairs, the tiles left and the time, in one sentence: "12 pares, 130 peças, 2 minutos
// e 5 segundos"; the time of a game out of the ranking is "fora do ranking".
QString FraseSituacao();
// A time in whole seconds as it is spoken: "4 minutos e 3 segundos", "1 minuto", "0 segundos".
QString TempoFalado(int segundos);
// The clock as a reader gets it: the shown time, or "fora do ranking" once it has stopped.
QString RelogioFalado();

// The fixed notices.
inline constexpr char AvisoBorda[] = "Borda";
inline constexpr char AvisoSemPar[] = "Sem par";
inline constexpr char AvisoSelecaoDesfeita[] = "Seleção desfeita";
inline constexpr char AvisoNadaADesfazer[] = "Nada a desfazer";
inline constexpr char AvisoSelecionada[] = "Selecionada";
