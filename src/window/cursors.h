#pragma once
// The program's own cursors, from its resources, with their hot spots, at the screen's
// density (1, 2 or 3); a picture that is missing leaves the standard shape it stands for.

#include <QCursor>
#include <QEvent>
#include <functional>
#include <optional>

class QWidget;

class TCursores {
public:
    // "TECHNO", cursor 1: the client area and the tiles.
    const QCursor& Techno() const { return techno_; }
    // "espere", cursor 2: the pause cover. Made with the board's, so that the first pause
    // costs what the later ones do.
    const QCursor& Espere() const { return espere_; }
    // "HAND": tool buttons and links. Made the first time it is asked for, as only a
    // pointer over a tool button shows it.
    const QCursor& Mao();
    // The ordinary arrow, where the program has no cursor of its own (the menu bar, the
    // tool bar area, the status bar): the desktop theme's at 1x; at 2x and 3x, where the
    // theme's one size would be a half or a third of the board's cursor, an arrow of the
    // program's own at the density.
    const QCursor& Seta() const { return seta_; }

    // The program's pictures in place of the standard shapes, at that density.
    void Carrega(int densidade);

private:
    int densidade_ = 0;   // none loaded: the standard shapes
    QCursor techno_{Qt::ArrowCursor};
    QCursor espere_{Qt::WaitCursor};
    QCursor seta_{Qt::ArrowCursor};
    std::optional<QCursor> mao_;
};

TCursores& Cursores();

void CarregaCursores(int densidade = 1);

// Runs trabalho the first time alvo receives an event of that type, before alvo handles
// it; then never again.
void NaPrimeiraVez(QWidget& alvo, QEvent::Type tipo, std::function<void()> trabalho);
