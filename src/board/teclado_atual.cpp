#include "board/teclado_atual.h"

#include <QPointer>

#include "board/board_keys.h"

namespace {

// Handed over by the window that owns the keyboard; gone with it.
QPointer<TTecladoTabuleiro> tecladoAtual;

} // namespace

void DefineTecladoAtual(TTecladoTabuleiro* teclado)
{
    tecladoAtual = teclado;
}

TTecladoTabuleiro* TecladoAtual()
{
    return tecladoAtual.data();
}
