#pragma once
// The tiles the player can see, in slot order, as one list inside the board, as a screen
// reader meets them.

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "rules/game_state.h"

class TPecaAcessivel;

class TListaPecas : public QAccessibleInterface {
public:
    explicit TListaPecas(QWidget* quadro) : quadro_(quadro) {}
    ~TListaPecas() override;

    QWidget* Quadro() const { return quadro_; }

    // Slot s's tile, made the first time it is asked for and kept while the list lives.
    TPecaAcessivel* Peca(TSlotIndex s) const;

    static int ContaLivres();
    static std::vector<TSlotIndex> Visiveis();

    bool isValid() const override { return !quadro_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return quadro_ ? quadro_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(quadro_.data()); }
    QAccessibleInterface* child(int i) const override;
    int childCount() const override { return int(Visiveis().size()); }
    int indexOfChild(const QAccessibleInterface* filho) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override;

private:
    QPointer<QWidget> quadro_;
    mutable std::array<QAccessible::Id, SlotCount> ids_{};
};
