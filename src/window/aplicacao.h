#pragma once
// What the program sets up on its application object before it makes its window: names,
// the toolkit's Portuguese texts, the one look, the icon, the fonts, the title and the help
// file. The program's entry calls it, and so do the window's tests, so that they see the
// program as it runs.

// Call after the application object is made. A second call (a test's next case) sets again
// what the window may have changed, the title among it, and installs nothing twice.
//
// The board window shows none of the toolkit's own texts and only the fonts of its own
// configuration (font_config.h): the toolkit's Portuguese catalogue and the system's
// fonts are set up before the first dialog is made, after antesDoPrimeiroDialogo.
#include <functional>

void PreparaAplicacao(std::function<void()> antesDoPrimeiroDialogo = {});
