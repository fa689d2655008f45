#include "rules/deal.h"

#include "rules/free_tiles.h"
#include "rules/hooks.h"
#include "rules/play.h"
#include "rules/random.h"
#include "rules/selection.h"

namespace {

// A pass needs somewhere to send each face; with fewer than two tiles on the board
// there is nothing to exchange.
inline constexpr int MinimoPecasParaTrocar = 2;
// Below four tiles a shuffle cannot change whether a pair is offered, so one pass ends it.
inline constexpr int MinimoRestantesParaRepetir = 4;
// Fewer free tiles than a pair needs: no arrangement of the faces can offer one.
inline constexpr int MinimoLivresParaUmPar = 2;

int PecasNoTabuleiro()
{
    int quantas = 0;
    for (TSlotState estado : GameState.States)
        quantas += estado != ssRemoved;
    return quantas;
}

int PecasLivresNoTabuleiro()
{
    int quantas = 0;
    for (int s = 0; s < SlotCount; ++s)
        quantas += PecaLivre(static_cast<TSlotIndex>(s));
    return quantas;
}

// One pass: every tile on the board trades faces with a random other tile on the board,
// which may be one visited earlier in the pass or one still to come.
void Passada(TFaceArray& copy)
{
    if (PecasNoTabuleiro() < MinimoPecasParaTrocar)
        return;
    for (int i = 0; i < SlotCount; ++i) {
        if (GameState.States[i] == ssRemoved)
            continue;
        int n;
        do
            n = Random(SlotCount);
        while (GameState.States[n] == ssRemoved || n == i);
        std::swap(copy[i], copy[n]);
    }
}

}

void Desordena(const TFaceArray& faces)
{
    TFaceArray copy = faces;
    Randomize();
    LimpaSelecao();

    // The states do not change during the passes, so neither does the number of free
    // tiles. The last four tiles stacked under the top tile leave one free tile, and no
    // arrangement of their faces offers a pair: one pass then has to do.
    const bool parPossivel = PecasLivresNoTabuleiro() >= MinimoLivresParaUmPar;
    do
        Passada(copy);
    while (parPossivel && GameState.Remaining >= MinimoRestantesParaRepetir && ContaJogadas(false, copy) == 0);

    for (int i = 0; i < SlotCount; ++i) {
        if (copy[i] != GameState.Faces[i]) {
            GameState.Faces[i] = copy[i];
            DesenhaPeca(static_cast<TSlotIndex>(i));
        }
    }
    MostrarStatus();
}

void Embaralha(const TFaceArray& faces)
{
    Desordena(faces);
    for (int s = 0; s < SlotCount; ++s)
        DesenhaPeca(static_cast<TSlotIndex>(s));
}

// The deal runs before the counters are reset, so its retry test still sees the Remaining
// of the game before; and AlternaPausa runs while Unranked still holds the old game's flag.
void NovoJogo()
{
    RestauraPecas();
    Embaralha(GameState.Faces);

    GameState.Selected = NoSlot;
    GameState.Moves = 0;
    GameState.Remaining = SlotCount;
    GameState.Minutes = 0;
    GameState.Seconds = 0;
    GameState.HalfTicks = 0;
    GameState.TimeText.clear();

    GameState.Paused = true;
    AlternaPausa();
    HabilitaContador(true);
    HabilitaDesfazer(false);
    GameState.Unranked = false;
    MostrarStatus();
}

void Desordenar1Click()
{
    ParaRelogio();
    Desordena(GameState.Faces);
}
