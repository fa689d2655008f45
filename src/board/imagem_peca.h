#pragma once
// One tile control of the board.

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <functional>

#include "rules/game_state.h"
#include "tileset/partes_peca.h"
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

    const QPixmap& Figura() const { return figura_; }
    // Which parts of the picture are opaque, when known; they must outlive the tile's use
    // of the picture.
    const TPartesPeca* Partes() const { return partes_; }
    void DefineFigura(const QPixmap& figura, const TPartesPeca* partes = nullptr);

private:
    TMarcaAlterado marcaAlterado_;
    TSlotIndex slot_;
    QPoint lugar_;
    QPixmap figura_;
    const TPartesPeca* partes_ = nullptr;
    bool visivel_ = true;
};
