#include "board/board_view.h"

#include <cmath>

#include "rules/layout.h"

namespace {

// Each layer lifts a tile by the thickness of its side edge: right and up.
constexpr int EspessuraCamada = 6;
constexpr int MargemEsquerda = 4;
constexpr int MargemTopo = 58;

} // namespace

QPoint PosicaoPeca(TSlotIndex s)
{
    const int camada = BoardLayout.Layer[s];
    const int x = int(std::lround(BoardLayout.X[s] * float(LarguraFace))) + EspessuraCamada * camada + MargemEsquerda;
    const int y = int(std::lround(BoardLayout.Y[s] * float(AlturaFace))) - EspessuraCamada * camada + MargemTopo;
    return {x, y};
}
