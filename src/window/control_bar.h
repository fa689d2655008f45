#pragma once
// The tool bar area of the board window.

#include <QFrame>
#include <QImage>
#include <QPixmap>

// The tool bar area: its picture repeated from the corner, with a soft raised edge.
class TBarraControle : public QFrame {
public:
    explicit TBarraControle(QWidget* parent);
    void DefineFundo(const QImage& figura);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage figura_;   // the window's own copy, shared
    QPixmap fundo_;   // a small picture repeated over the bar's size
};
