#include "board/imagem_peca.h"

#include "board/quadro.h"

TImagemPeca::TImagemPeca(TQuadro& quadro, TSlotIndex slot, QPoint lugar) : quadro_(quadro), slot_(slot), lugar_(lugar)
{
}

void TImagemPeca::Mostra()
{
    if (visivel_)
        return;
    visivel_ = true;
    quadro_.MarcaAlterado(Retangulo());
}

void TImagemPeca::Esconde()
{
    if (!visivel_)
        return;
    visivel_ = false;
    quadro_.MarcaAlterado(Retangulo());
}

void TImagemPeca::DefineFigura(const QPixmap& figura, const TPartesPeca* partes)
{
    partes_ = partes;
    if (figura.cacheKey() == figura_.cacheKey())
        return;   // the same picture: nothing to repaint
    figura_ = figura;
    if (visivel_)
        quadro_.MarcaAlterado(Retangulo());
}
