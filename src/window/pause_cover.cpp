#include "window/pause_cover.h"

#include <QApplication>
#include <QFont>
#include <QImage>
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
    // Its face is opened and its text's glyphs are rendered now, with the window's other
    // fonts, and not at the first pause, which would then cost several times what the
    // later ones do: the cover is painted once, where it will lie and at the screen's
    // density, so its glyphs fall at the same fractions of a pixel, into a picture of one
    // pixel, which keeps the glyphs and nothing else.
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
