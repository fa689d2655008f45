#include "window/pause_cover.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMetaObject>
#include <QMouseEvent>

#include "widgets/fonts.h"

TCapaPausa::TCapaPausa(QWidget* parent, const QRect& lugar) : QLabel(QString::fromUtf8(TextoPausa), parent)
{
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setFont(FonteSubstituta(FonteJanela, AlturaFontePausa));
    QPalette cores = palette();
    cores.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(cores);
    setGeometry(lugar);
    hide();
    parent->installEventFilter(this);
}

bool TCapaPausa::eventFilter(QObject* objeto, QEvent* event)
{
    // Its face is opened and its text's glyphs are rendered once the board under it has
    // been painted for the first time, off the way to the window's first picture, and not
    // at the first pause, which would then cost several times what the later ones do.
    if (event->type() == QEvent::Paint && objeto == parent()) {
        objeto->removeEventFilter(this);
        QMetaObject::invokeMethod(this, [this] { AntecipaGlifos(); }, Qt::QueuedConnection);
    }
    return false;
}

void TCapaPausa::AntecipaGlifos()
{
    // Painted once, where the cover will lie and at the screen's density, so its glyphs
    // fall at the same fractions of a pixel, into a picture of one pixel, which keeps the
    // glyphs and nothing else.
    QImage umPixel(1, 1, QImage::Format_RGB32);
    umPixel.setDevicePixelRatio(devicePixelRatioF());
    render(&umPixel);
}

void TCapaPausa::mousePressEvent(QMouseEvent* event)
{
    clique_.Pressiona(*event);
}

void TCapaPausa::mouseReleaseEvent(QMouseEvent* event)
{
    if (clique_.Solta(*event, rect().contains(event->position().toPoint())))
        QApplication::beep();
}

void TCapaPausa::mouseDoubleClickEvent(QMouseEvent*)
{
    clique_.DuploClique();   // one beep for a double click
}
