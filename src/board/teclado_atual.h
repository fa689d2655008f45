#pragma once
// The keyboard of the board whose tiles a screen reader reads: the window that makes it
// hands it over, and it is null again once that keyboard is destroyed.

class TTecladoTabuleiro;

void DefineTecladoAtual(TTecladoTabuleiro* teclado);
TTecladoTabuleiro* TecladoAtual();
