#include "window/pause_cover.h"

#include <QApplication>
#include <QFont>
#include <QMouseEvent>

#include "window/fonts.h"

TCapaPausa::TCapaPausa(QWidget* parent) : QLabel(QString::fromUtf8(TextoPausa), parent)
{
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setFont(FonteSubstituta(FonteJanela, AlturaFontePausa));
    QPalette cores = palette();
    cores.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(cores);
}

void TCapaPausa::mousePressEvent(QMouseEvent* event)
{
    pressionada_ = event->button() == Qt::LeftButton;
}

void TCapaPausa::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clique = pressionada_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressionada_ = false;
    if (clique)
        QApplication::beep();
}

void TCapaPausa::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double click is no click: one beep for the double click.
    pressionada_ = false;
}
