#pragma once
// The last notice of the board, as a notification that announces itself to a screen
// reader when it changes.

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include "widgets/folha_acessivel.h"

class TAvisoAcessivel : public TFolhaAcessivel {
public:
    explicit TAvisoAcessivel(QWidget* quadro) : quadro_(quadro) {}
    bool isValid() const override { return !quadro_.isNull(); }
    QWindow* window() const override { return quadro_ ? quadro_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(quadro_.data()); }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> quadro_;
};
