#pragma once
// Which tiles may be taken, the count of available pairs and the hint.

#include <cstdint>

#include "rules/game_state.h"

bool SobrepoeX(TSlotIndex a, TSlotIndex b);
bool SobrepoeY(TSlotIndex a, TSlotIndex b);
bool Acima(TSlotIndex a, TSlotIndex b);
bool AEsquerda(TSlotIndex a, TSlotIndex b);
bool ADireita(TSlotIndex a, TSlotIndex b);
bool MesmaCamada(TSlotIndex a, TSlotIndex b);

// Builds, from BoardLayout, the lists of slots that can cover or hold each slot; the
// layout never changes, so PecaLivre need not scan all 144 slots. MontaLayout calls it;
// call it again after writing BoardLayout by hand.
void PreparaVizinhos();

bool PecaLivre(TSlotIndex s);
std::uint8_t ContaJogadas(bool hint, const TFaceArray& faces);

void Dica1Click();
