#pragma once
// One tile of the board as a screen reader meets it: a list item named by its face,
// described by its state and place. Its one action is the click.

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include "rules/game_state.h"
#include "widgets/folha_acessivel.h"

class TPecaAcessivel : public TFolhaAcessivel, public QAccessibleActionInterface {
public:
    // lista is the list of tiles the tile is an item of (it outlives the tile); quadro the
    // board widget the tile is painted on.
    TPecaAcessivel(QAccessibleInterface* lista, QWidget* quadro, TSlotIndex slot)
        : lista_(lista), quadro_(quadro), slot_(slot)
    {
    }

    bool isValid() const override { return lista_->isValid(); }
    QWindow* window() const override { return lista_->window(); }
    QAccessibleInterface* parent() const override { return lista_; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        return tipo == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& acao) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    TSlotIndex Slot() const { return slot_; }

private:
    QAccessibleInterface* lista_;
    QPointer<QWidget> quadro_;
    TSlotIndex slot_;
};
