/*
 * Keeps one tile's picture and shown flag, calling the board back with the tile's rectangle only
 * when the flag flips or a shown tile gets a different picture.
 */
#include "board/imagem_peca.h"

#include <utility>

TImagemPeca::TImagemPeca(TMarcaAlterado marcaAlterado, TSlotIndex slot, QPoint lugar)
    : marcaAlterado_(std::move(marcaAlterado)), slot_(slot), lugar_(lugar)
{
}

void TImagemPeca::Mostra()
{
    if (visivel_)
        return;
    visivel_ = true;
    marcaAlterado_(Retangulo());
}

void TImagemPeca::Esconde()
{
    if (!visivel_)
        return;
    visivel_ = false;
    marcaAlterado_(Retangulo());
}

QImage TImagemPeca::Figura() const
{
    return figura_ ? figura_->Imagem() : QImage();
}

void TImagemPeca::DefineFigura(std::shared_ptr<const TFiguraPeca> figura)
{
    if (figura == figura_)
        return;   // the same picture: nothing to repaint
    figura_ = std::move(figura);
    // A hidden tile takes its new picture without a repaint; Mostra reports the rectangle later.
    if (visivel_)
        marcaAlterado_(Retangulo());
}
