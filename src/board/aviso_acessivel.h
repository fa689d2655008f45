#pragma once
// The last notice of the board, as a notification that announces itself to a screen
// reader when it changes.

#include <QAccessible>
#include <QPointer>
#include <QWidget>

class TAvisoAcessivel : public QAccessibleInterface {
public:
    explicit TAvisoAcessivel(QWidget* quadro) : quadro_(quadro) {}
    bool isValid() const override { return !quadro_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return quadro_ ? quadro_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(quadro_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> quadro_;
};
