/*
 * Answers a reader from live state: the notice's words come from the current keyboard, its parent
 * from the board's accessible children.
 */
#include "board/aviso_acessivel.h"

#include "board/board_keys.h"
#include "board/teclado_atual.h"

QString TAvisoAcessivel::text(QAccessible::Text t) const
{
    // Without a keyboard the name is empty.
    return t == QAccessible::Name && TecladoAtual() ? TecladoAtual()->Aviso() : QString();
}

QAccessibleInterface* TAvisoAcessivel::parent() const
{
    QAccessibleInterface* quadro = QAccessible::queryAccessibleInterface(quadro_.data());
    if (!eco_ || !quadro)
        return quadro;
    // Searched by role at each call, so no list pointer is kept that could dangle.
    for (int i = 0; i < quadro->childCount(); ++i)
        if (QAccessibleInterface* filho = quadro->child(i); filho && filho->role() == QAccessible::List)
            return filho;
    return quadro;
}

QAccessible::State TAvisoAcessivel::state() const
{
    QAccessible::State estado;
    estado.focused = focado_;
    return estado;
}
