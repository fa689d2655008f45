// The main window's board: its background, the tile pictures and the tiles' clicks.

#include "window/main_window.h"

#include <QPainter>
#include <algorithm>

#include "resources/resource_module.h"
#include "rules/play.h"
#include "rules/tiles.h"
#include "board/board_keys.h"
#include "board/board_view.h"
#include "board/imagem_peca.h"
#include "board/quadro.h"
#include "tileset/figuras_modulo.h"
#include "widgets/tiling.h"

namespace {

// A background picture this large on both sides is copied straight onto the window;
// a smaller one is drawn in bands of at least AlturaMinimaFaixa rows.
constexpr int LadoMinimoCopiaDireta = 48;
constexpr int AlturaMinimaFaixa = 64;

} // namespace

void TFTabuleiro::FormPaint(QPainter& painter, const QRect& area)
{
    if (BmpFundo.isNull()) {
        painter.fillRect(area, QColor(CorJanela));
        return;
    }
    // Repeated from the corner over the window's outer size, which always covers the
    // client area whatever the picture's size; the rest is clipped away. Not with the
    // painter's own tiling: that, over an area this large, is split across a pool of
    // threads, which the first paint would have to start. A denser picture is a whole
    // number of logical pixels each way, and is laid in its own pixels.
    const QSize externo = frameGeometry().size().expandedTo(size());
    const QSize fundo = BmpFundo.deviceIndependentSize().toSize();
    if (fundo.width() >= LadoMinimoCopiaDireta && fundo.height() >= LadoMinimoCopiaDireta) {
        // Copy by copy, only those that meet the area: few for a picture this large.
        const int w = fundo.width(), h = fundo.height();
        for (int x = std::max(0, area.left()) / w * w; x < externo.width() && x <= area.right(); x += w)
            for (int y = std::max(0, area.top()) / h * h; y < externo.height() && y <= area.bottom(); y += h)
                painter.drawPixmap(x, y, BmpFundo);
        return;
    }
    // A small picture would take too many copies: a band of whole repeats across the
    // width is laid once and drawn down the window.
    const int alturaFaixa = fundo.height() * std::max(1, AlturaMinimaFaixa / fundo.height());
    if (fundoLadrilhado_.deviceIndependentSize() != QSizeF(externo.width(), alturaFaixa))
        fundoLadrilhado_ = LadrilhaLogico(BmpFundo.toImage(), QSize(externo.width(), alturaFaixa));
    for (int y = 0; y < externo.height(); y += alturaFaixa)
        painter.drawPixmap(0, y, fundoLadrilhado_);
}

void TFTabuleiro::CarregaImagens()
{
    pecas_.Carrega(AbreModulo(), Densidade());   // strips and module released here

    PreencheFacesCanonicas();

    // Created in slot order, which is the order the board paints them in: a later tile
    // over an earlier one, and the later one takes the click where they overlap, which is
    // the stacking the layout's order was made for.
    for (int s = 0; s < SlotCount; ++s)
        ImgPecas[std::size_t(s)] = &Quadro->CriaPeca(PosicaoPeca(TSlotIndex(s)));
}

void TFTabuleiro::AoDesenharPeca(TSlotIndex s)
{
    const TSlotState estado = GameState.States[s];
    const TTileFace face = GameState.Faces[s];
    if (estado >= BasesPecas || face >= FaceCount)
        return;   // a removed tile has no base; it is drawn again when it comes back
    // Shared by every tile that shows the same base and face.
    const TConjuntoPecas::TFigura& figura = pecas_.Figura(estado, face);
    ImgPecas[s]->DefineFigura(figura.Pixmap, &figura.Partes);
}

void TFTabuleiro::AoMudarEstado(TSlotIndex s)
{
    // The rules have stored the new state already.
    TImagemPeca* peca = ImgPecas[s];
    if (GameState.States[s] == ssRemoved) {
        peca->Esconde();
        return;
    }
    peca->Mostra();
    AoDesenharPeca(s);
}

void TFTabuleiro::ImgPecasClick(TImagemPeca* sender)
{
    if (!sender || sender->Slot() >= SlotCount || ImgPecas[sender->Slot()] != sender)
        return;
    Teclado->CliqueDoMouse(sender->Slot());
    PecaClick(sender->Slot());
}
