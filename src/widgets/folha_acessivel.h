#pragma once
// An object a screen reader meets that has no object of the toolkit behind it and no
// children: a tile, a notice, a place of a ranking. The answers every such leaf gives are
// here; what it is, where it lies and what it says are its own.

#include <QAccessible>

class TFolhaAcessivel : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};
