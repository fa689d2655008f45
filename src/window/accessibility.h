#pragma once
// The board window as a screen reader reads it, through the toolkit's accessibility
// interfaces: the board (board/quadro_acessivel.h), whose focused item is the tile under
// the keyboard cursor; the value panels of the status bar, each one utterance of label and
// value; and the notices of what each command did, told as the keyboard gives them.

#include <span>

class QLabel;
class QWidget;
class TTecladoTabuleiro;

// Makes the window's own accessible interfaces for its board widget and the board's
// keyboard, its status bar and the bar's panels (a label, then its value, in turn), and
// has the keyboard tell the screen reader what changed; call once they all exist. The
// window last given is the one read.
void InstalaAcessibilidade(QWidget& quadro, TTecladoTabuleiro& teclado, QWidget& barraStatus,
                           std::span<QLabel* const> paineis);

// As the window given to InstalaAcessibilidade with this board goes: the toolkit asks once
// more for the interfaces of its parts while they are destroyed, and they are not ours
// any more.
void RetiraAcessibilidade(QWidget& quadro);
