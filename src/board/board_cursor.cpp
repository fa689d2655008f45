#include "board/board_cursor.h"

#include <cstdlib>
#include <limits>

#include "board/board_view.h"
#include "rules/free_tiles.h"
#include "rules/layout.h"
#include "rules/tiles.h"

namespace {

bool NoTabuleiro(int s)
{
    return GameState.States[s] != ssRemoved;
}

// The slot whose tile lies exactly on slot s's, one layer up, if any: tiles of a layer
// above the bottom sit whole on a tile beneath, so a stack shares one column and row.
bool TemPecaPorCima(TSlotIndex s)
{
    for (int i = 0; i < SlotCount; ++i)
        if (NoTabuleiro(i) && BoardLayout.Layer[i] > BoardLayout.Layer[s] && BoardLayout.X[i] == BoardLayout.X[s] &&
            BoardLayout.Y[i] == BoardLayout.Y[s])
            return true;
    return false;
}

// Between two tiles that score the same, the upper one, then the left one; the lower slot
// when they share a place, as it comes first in the search.
bool GanhaEmpate(QPoint lugar, QPoint melhorLugar)
{
    return lugar.y() < melhorLugar.y() || (lugar.y() == melhorLugar.y() && lugar.x() < melhorLugar.x());
}

// The arrows follow the picture, so they measure between the tiles' drawn corners, where
// each layer shifts a tile up and to the right.
TSlotIndex NaDirecao(TSlotIndex de, TMovimento movimento)
{
    const QPoint origem = PosicaoPeca(de);
    const bool horizontal = movimento == TMovimento::Esquerda || movimento == TMovimento::Direita;
    const int sentido = movimento == TMovimento::Direita || movimento == TMovimento::Abaixo ? 1 : -1;
    // A tile counts as lying that way when it overlaps the cursor's tile across the move:
    // Right from a row goes along that row, never down to a tile of another row.
    const int alcance = horizontal ? AlturaPeca : LarguraPeca;

    TSlotIndex melhor = de;
    int melhorNota = std::numeric_limits<int>::max();
    QPoint melhorLugar;
    for (int i = 0; i < SlotCount; ++i) {
        const auto s = TSlotIndex(i);
        if (s == de || !PecaVisivel(s))
            continue;
        const QPoint lugar = PosicaoPeca(s);
        const QPoint d = lugar - origem;
        const int adiante = sentido * (horizontal ? d.x() : d.y());
        const int aoLado = std::abs(horizontal ? d.y() : d.x());
        if (adiante <= 0 || aoLado >= alcance)
            continue;
        // Straying sideways costs twice going ahead: the tile straight on wins over a
        // nearer one of the next row or layer.
        const int nota = adiante + 2 * aoLado;
        if (nota < melhorNota || (nota == melhorNota && GanhaEmpate(lugar, melhorLugar))) {
            melhor = s;
            melhorNota = nota;
            melhorLugar = lugar;
        }
    }
    return melhor;
}

// The free tile after (passo 1) or before (passo -1) slot de in slot order, going round
// past either end; de itself when no other tile is free.
TSlotIndex LivreSeguinte(TSlotIndex de, int passo)
{
    const int inicio = de >= SlotCount ? (passo > 0 ? -1 : SlotCount) : de;
    for (int k = 1; k <= SlotCount; ++k) {
        const int s = ((inicio + passo * k) % SlotCount + SlotCount) % SlotCount;
        if (PecaLivre(TSlotIndex(s)))
            return TSlotIndex(s);
    }
    return de;
}

TSlotIndex LivreNaPonta(int passo, TSlotIndex senaoHouver)
{
    for (int k = 0; k < SlotCount; ++k) {
        const int s = passo > 0 ? k : SlotCount - 1 - k;
        if (PecaLivre(TSlotIndex(s)))
            return TSlotIndex(s);
    }
    return senaoHouver;
}

} // namespace

bool PecaVisivel(TSlotIndex s)
{
    return s < SlotCount && NoTabuleiro(s) && !TemPecaPorCima(s);
}

TSlotIndex PecaNoLugar(TSlotIndex s)
{
    if (s >= SlotCount)
        return NoSlot;
    TSlotIndex topo = NoSlot;
    for (int i = 0; i < SlotCount; ++i)
        if (NoTabuleiro(i) && BoardLayout.X[i] == BoardLayout.X[s] && BoardLayout.Y[i] == BoardLayout.Y[s] &&
            (topo == NoSlot || BoardLayout.Layer[i] > BoardLayout.Layer[topo]))
            topo = TSlotIndex(i);
    return topo;
}

TSlotIndex PecaMaisProxima(TSlotIndex s)
{
    if (s >= SlotCount)
        return NoSlot;
    const QPoint origem = PosicaoPeca(s);
    TSlotIndex melhor = NoSlot;
    int melhorDistancia = std::numeric_limits<int>::max();
    QPoint melhorLugar;
    for (int i = 0; i < SlotCount; ++i) {
        const auto t = TSlotIndex(i);
        if (t == s || !PecaVisivel(t))
            continue;
        const QPoint lugar = PosicaoPeca(t);
        const QPoint d = lugar - origem;
        const int distancia = d.x() * d.x() + d.y() * d.y();
        if (distancia < melhorDistancia || (distancia == melhorDistancia && GanhaEmpate(lugar, melhorLugar))) {
            melhor = t;
            melhorDistancia = distancia;
            melhorLugar = lugar;
        }
    }
    return melhor;
}

TSlotIndex MoveCursor(TSlotIndex de, TMovimento movimento)
{
    switch (movimento) {
    case TMovimento::Primeira:
        return LivreNaPonta(1, de);
    case TMovimento::Ultima:
        return LivreNaPonta(-1, de);
    case TMovimento::Proxima:
        return LivreSeguinte(de, 1);
    case TMovimento::Anterior:
        return LivreSeguinte(de, -1);
    default:
        break;
    }
    // A cursor not yet on the board starts where Home would put it.
    if (de >= SlotCount)
        return LivreNaPonta(1, de);
    return NaDirecao(de, movimento);
}

TSlotIndex ParSeguinte(TSlotIndex de, TSlotIndex par)
{
    if (par >= SlotCount || GameState.States[par] == ssRemoved)
        return NoSlot;
    const int inicio = de >= SlotCount ? par : de;
    for (int k = 1; k <= SlotCount; ++k) {
        const auto s = TSlotIndex((inicio + k) % SlotCount);
        if (s != par && PecaLivre(s) && Combinam(s, par, GameState.Faces))
            return s;
    }
    return NoSlot;
}
