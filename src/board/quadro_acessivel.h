#pragma once
// The board as a screen reader reads it: a pane (a filler to the reader) whose focused item
// is the tile under the keyboard cursor, holding the list of the visible tiles and the
// notice that announces what each command did; and what the board tells the reader when
// they change.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <functional>
#include <vector>

#include "rules/game_state.h"

class TListaPecas;

// The board's client area: its own controls (tool bar area, status bar, pause cover), then
// the list of tiles and the notice. While the board has the focus, the tile under the
// keyboard cursor is the focused item.
class TQuadroAcessivel : public QAccessibleWidget {
public:
    explicit TQuadroAcessivel(QWidget* quadro);
    ~TQuadroAcessivel() override;

    TListaPecas* Lista() const;
    QAccessibleInterface* Aviso() const;
    // The unlisted notice the reader is moved onto next (aviso_acessivel.h): each call the
    // other of the two.
    QAccessibleInterface* ProximoEco();

    int childCount() const override;
    QAccessibleInterface* child(int i) const override;
    int indexOfChild(const QAccessibleInterface* filho) const override;
    QAccessibleInterface* focusChild() const override;

private:
    QAccessible::Id lista_ = 0;
    QAccessible::Id aviso_ = 0;
    QAccessible::Id ecos_[2] = {};
    int eco_ = 0;
};

// Where the board's events go: to the toolkit's bridge, unless a listener is put here
// (tests do, as no reader listens on their platform).
using TEnvioAcessivel = std::function<void(QAccessibleInterface*, QAccessible::Event)>;
TEnvioAcessivel& EnvioAcessivel();

// Tell the screen reader what changed on the board widget quadro, from its keyboard.
void AcessivelCursorMudou(QWidget& quadro);
void AcessivelPecasMudaram(QWidget& quadro, const std::vector<TSlotIndex>& mudadas);
void AcessivelAvisou(QWidget& quadro);
