#pragma once
// The last notice of the board, as a screen reader meets it. The board lists one, a
// notification whose name changes with every notice, for any reader. Two more, unlisted,
// are what Orca is moved onto to speak a notice at once (quadro_acessivel.cpp): they take
// turns, as Orca does not speak again the object it stands on, and they are fillers inside
// the list of tiles, a role Orca speaks no name for and a place whose way back to a tile
// crosses no container it would announce again.

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include "widgets/folha_acessivel.h"

class TAvisoAcessivel : public TFolhaAcessivel {
public:
    TAvisoAcessivel(QWidget* quadro, bool eco) : quadro_(quadro), eco_(eco) {}
    bool isValid() const override { return !quadro_.isNull(); }
    QWindow* window() const override { return quadro_ ? quadro_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return eco_ ? QAccessible::Client : QAccessible::Notification; }
    // The notice the reader is being moved onto says it has the focus, which the reader
    // asks of it: by the time it does, the board may have lost the focus to a window the
    // command opened (the name prompt of a game's end).
    QAccessible::State state() const override;
    void Focado(bool focado) { focado_ = focado; }

private:
    QPointer<QWidget> quadro_;
    bool eco_;
    bool focado_ = false;
};
