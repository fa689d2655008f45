/*
 * Asks the current keyboard for its notice on each query, empty without one.
 */
#include "board/aviso_acessivel.h"

#include "board/board_keys.h"
#include "board/teclado_atual.h"

QString TAvisoAcessivel::text(QAccessible::Text t) const
{
    return t == QAccessible::Name && TecladoAtual() ? TecladoAtual()->Aviso() : QString();
}
