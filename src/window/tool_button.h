#pragma once
// A button of the tool bar as a classic flat tool bar draws it: no hint on hover, and a
// disabled button's caption and icon embossed, a dark grey shape over a white one a pixel
// lower and to the right, so they stay legible over the tool bar picture.

#include <QIcon>
#include <QToolButton>

// The dark grey of the shape: dark enough for 3 : 1 over the lightest and the darkest
// parts of the tool bar picture alike.
inline constexpr QRgb CorRelevoEscuro = qRgb(72, 72, 72);
inline constexpr QRgb CorRelevoClaro = qRgb(255, 255, 255);

class TBotaoBarra : public QToolButton {
public:
    explicit TBotaoBarra(QWidget* parent);

protected:
    bool event(QEvent* event) override;
};

// The icon of a command, with its embossed form for the disabled state.
QIcon IconeComRelevo(const QImage& figura);
