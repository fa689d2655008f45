#include "window/pause_cover.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>

#include "widgets/fonts.h"

TCapaPausa::TCapaPausa(QWidget* parent) : QLabel(QString::fromUtf8(TextoPausa), parent)
{
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setFont(FonteSubstituta(FonteJanela, AlturaFontePausa));
    // Its face is looked up and opened now, with the window's other fonts, and not at the
    // first pause, which would then cost several times what the later ones do.
    QFontMetrics(font()).horizontalAdvance(text());
    QPalette cores = palette();
    cores.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(cores);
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
