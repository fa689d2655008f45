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

void TImagemPeca::DefineFigura(const QPixmap& figura, const TPartesPeca* partes)
{
    partes_ = partes;
    if (figura.cacheKey() == figura_.cacheKey())
        return;   // the same picture: nothing to repaint
    figura_ = figura;
    if (visivel_)
        marcaAlterado_(Retangulo());
}
