/*
 * Answers a screen reader about one tile at the moment it asks, from the game state, the board
 * widget reached through lista_, and the keyboard's cursor.
 */
#include "window/board_accessible.h"

#include "window/main_window.h"

TTecladoTabuleiro* TecladoAtual()
{
    return FTabuleiro ? FTabuleiro->Teclado : nullptr;
}

bool TPecaAcessivel::isValid() const
{
    return lista_->isValid();
}

QWindow* TPecaAcessivel::window() const
{
    return lista_->window();
}

QAccessibleInterface* TPecaAcessivel::parent() const
{
    return lista_;
}

QRect TPecaAcessivel::rect() const
{
    QWidget* quadro = lista_->Quadro();
    if (!quadro)
        return {};
    // Accessible rectangles are in screen coordinates, so the tile's place on the board is mapped.
    return QRect(quadro->mapToGlobal(PosicaoPeca(slot_)), QSize(LarguraPeca, AlturaPeca));
}

QAccessible::State TPecaAcessivel::state() const
{
    QAccessible::State estado;
    estado.focusable = true;
    estado.selectable = true;
    estado.selected = GameState.States[slot_] == ssSelected;
    estado.invisible = !PecaVisivel(slot_);
    QWidget* quadro = lista_->Quadro();
    // Needs the board's own focus as well as the cursor on this slot; with no keyboard object, no
    // tile is focused.
    estado.focused = quadro && quadro->hasFocus() && TecladoAtual() && TecladoAtual()->Cursor() == slot_;
    return estado;
}
