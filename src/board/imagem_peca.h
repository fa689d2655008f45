#pragma once
// One tile control of the board.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>

#include "rules/game_state.h"
#include "tileset/figura_peca.h"
#include "tileset/tile_strips.h"

// A tile is a picture that the board paints at a fixed place, not a window of its own: it
// has its slot, its rectangle, its picture (lime already see-through) and whether it is
// shown. Changing the picture or the visibility repaints only the tile's rectangle, which
// the tile hands to marcaAlterado, the board's way of gathering what to repaint.
class TImagemPeca {
public:
    using TMarcaAlterado = std::function<void(const QRect&)>;

    TImagemPeca(TMarcaAlterado marcaAlterado, TSlotIndex slot, QPoint lugar);

    TSlotIndex Slot() const { return slot_; }
    QRect Retangulo() const { return {lugar_, QSize(LarguraPeca, AlturaPeca)}; }

    bool Visivel() const { return visivel_; }
    void Mostra();
    void Esconde();

    // The picture's pixels (null before the first picture), and the picture with its runs.
    QImage Figura() const;
    const TFiguraPeca* Pintura() const { return figura_.get(); }
    void DefineFigura(std::shared_ptr<const TFiguraPeca> figura);

private:
    TMarcaAlterado marcaAlterado_;
    TSlotIndex slot_;
    QPoint lugar_;
    std::shared_ptr<const TFiguraPeca> figura_;
    bool visivel_ = true;
};
