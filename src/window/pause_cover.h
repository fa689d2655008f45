#pragma once
// The pause cover over the board.

#include <QLabel>

#include "widgets/click.h"

inline constexpr const char* TextoPausa = "Jogo paralizado";
inline constexpr int AlturaFontePausa = 32;

// Covers the board while the game is paused; a click on it only beeps.
class TCapaPausa : public QLabel {
public:
    // Hidden, at lugar in parent.
    TCapaPausa(QWidget* parent, const QRect& lugar);

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Renders the text's glyphs now (see eventFilter).
    void AntecipaGlifos();

    TClique clique_;
};
