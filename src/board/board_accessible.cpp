#include "board/board_accessible.h"

#include <QApplication>
#include <QMetaObject>

#include <QPointer>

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
    estado.focused = quadro && quadro->hasFocus() && TecladoAtual() && TecladoAtual()->Cursor() == slot_;
    return estado;
}

// The same as a click on the tile (the rules refuse it while the game is paused), and run
// as the toolkit's own buttons run theirs: after the call has returned, so that the screen
// reader is never held while the click opens a window (the name prompt of the last
// pair). Like a click it reaches no tile under a modal window.
void TPecaAcessivel::doAction(const QString& acao)
{
    QWidget* quadro = lista_->Quadro();
    if (acao != pressAction() || !quadro)
        return;
    const TSlotIndex slot = slot_;
    QMetaObject::invokeMethod(
        quadro,
        [slot] {
            if (QApplication::activeModalWidget() || !PecaVisivel(slot))
                return;
            if (TecladoAtual())
                TecladoAtual()->AntesDoClique(slot);
            PecaClick(slot);
        },
        Qt::QueuedConnection);
}
