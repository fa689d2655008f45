#include "board/peca_acessivel.h"

#include <QApplication>
#include <QMetaObject>

#include "board/board_cursor.h"
#include "board/board_keys.h"
#include "board/board_view.h"
#include "board/teclado_atual.h"
#include "board/tile_names.h"
#include "rules/play.h"

QString TPecaAcessivel::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return NomePeca(GameState.Faces[slot_]);
    if (t == QAccessible::Description)
        return DescricaoPeca(slot_);
    return {};
}

QRect TPecaAcessivel::rect() const
{
    if (!quadro_)
        return {};
    return QRect(quadro_->mapToGlobal(PosicaoPeca(slot_)), QSize(LarguraPeca, AlturaPeca));
}

QAccessible::State TPecaAcessivel::state() const
{
    QAccessible::State estado;
    estado.focusable = true;
    estado.selectable = true;
    estado.selected = GameState.States[slot_] == ssSelected;
    estado.invisible = !PecaVisivel(slot_);
    estado.focused = quadro_ && quadro_->hasFocus() && TecladoAtual() && TecladoAtual()->Cursor() == slot_;
    return estado;
}

// The same as a click on the tile (the rules refuse it while the game is paused), and run
// as the toolkit's own buttons run theirs: after the call has returned, so that the screen
// reader is never held while the click opens a window (the name prompt of the last
// pair). Like a click it reaches no tile under a modal window.
void TPecaAcessivel::doAction(const QString& acao)
{
    if (acao != pressAction() || !quadro_)
        return;
    const TSlotIndex slot = slot_;
    QMetaObject::invokeMethod(
        quadro_.data(),
        [slot] {
            if (QApplication::activeModalWidget() || !PecaVisivel(slot))
                return;
            if (TecladoAtual())
                TecladoAtual()->AntesDoClique(slot);
            PecaClick(slot);
        },
        Qt::QueuedConnection);
}
