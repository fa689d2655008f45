#pragma once
// The board: the window's client area, one widget that paints the background and then the
// visible tiles in slot order, and turns clicks into clicks on tiles.
//
// What the rest of the window may use:
//   - CriaPeca(lugar): the next tile, slot by slot from 0; tiles are never destroyed or moved.
//   - Peca(s): slot s's tile (its rectangle, whether it is visible, its picture);
//     PecaEm(p): the front-most visible tile whose rectangle holds p, or none.
//   - AoClicarPeca: called with the tile that a click of the left button landed on. A
//     press and a release over the same tile make a click; the second press of a double
//     click does not.
//   - AoPintarFundo: paints the background, first in every paint pass, all of what is
//     being repainted, which it is given (without it, the window colour is painted); AoPintarPorCima:
//     paints over the tiles, last in every pass (a focus frame, say). Both paint with the
//     painter clipped to what is being repainted.
//   - MarcaAlterado(r): repaints rectangle r of the board at the next paint pass; a tile
//     marks its own rectangle when its picture or visibility changes.
//   - The widget itself, for focus and key events. The tool bar area, the status bar and
//     the pause cover are its child widgets and lie above every tile.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "rules/game_state.h"
#include "widgets/click.h"

class QPainter;
class TImagemPeca;

class TQuadro : public QWidget {
public:
    explicit TQuadro(QWidget* parent);
    ~TQuadro() override;

    TImagemPeca& CriaPeca(QPoint lugar);
    TImagemPeca& Peca(TSlotIndex s) { return *pecas_[s]; }
    const TImagemPeca& Peca(TSlotIndex s) const { return *pecas_[s]; }
    const TImagemPeca* PecaEm(QPoint ponto) const;

    void MarcaAlterado(const QRect& retangulo);

    std::function<void(TImagemPeca&)> AoClicarPeca;
    std::function<void(QPainter&, const QRect&)> AoPintarFundo;
    std::function<void(QPainter&)> AoPintarPorCima;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::vector<std::unique_ptr<TImagemPeca>> pecas_;
    const TImagemPeca* pressionada_ = nullptr;
    TClique clique_;
    QRect alterado_;      // everything marked since the last paint pass
    int alteracoes_ = 0;  // and how many rectangles that was
};
