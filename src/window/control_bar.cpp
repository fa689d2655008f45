#include "window/control_bar.h"

#include <QPaintEvent>
#include <QPainter>

#include "widgets/tiling.h"

namespace {

constexpr QRgb Prata = qRgb(192, 192, 192);

} // namespace

TBarraControle::TBarraControle(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette cores = palette();
    cores.setColor(QPalette::Window, QColor(Prata));
    setPalette(cores);
}

void TBarraControle::DefineFundo(const QImage& figura)
{
    figura_ = figura;
    fundo_ = QPixmap();
    update();
}

void TBarraControle::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        // A picture the size of the bar is copied from the window's one copy of it.
        if (!figura_.isNull() && figura_.deviceIndependentSize() == QSizeF(size())) {
            const qreal densidade = figura_.devicePixelRatio();
            for (const QRect& r : event->region())
                painter.drawImage(QRectF(r), figura_,
                                  QRectF(QPointF(r.topLeft()) * densidade, QSizeF(r.size()) * densidade));
            fundo_ = QPixmap();
        }
        // Any other is laid out over the bar once and then copied: the painter's own
        // tiling, of a part of the bar such as the area under one tool button, is split
        // across a pool of threads that would be started for it.
        else if (!figura_.isNull() && fundo_.deviceIndependentSize() != QSizeF(size()))
            fundo_ = LadrilhaLogico(figura_, size());
        // Rectangle by rectangle, for the same reason: a copy through a clip of several
        // rectangles is split across that pool too. The part copied is in the picture's
        // own pixels, at its density.
        const qreal densidade = fundo_.devicePixelRatio();
        if (!fundo_.isNull())
            for (const QRect& r : event->region())
                painter.drawPixmap(r.topLeft(), fundo_,
                                   QRectF(QPointF(r.topLeft()) * densidade, QSizeF(r.size()) * densidade));
    }
    QFrame::paintEvent(event);   // the edge over the picture
}
