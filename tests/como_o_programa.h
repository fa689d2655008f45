#pragma once
// What the program's entry sets up before it makes its window, for tests that make one:
// the very function the entry calls, so that the tests see the program's names, look,
// fonts, title and help file.

#include "window/aplicacao.h"

inline void PreparaComoOPrograma()
{
    PreparaAplicacao();
}
