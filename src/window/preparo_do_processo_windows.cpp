#include "window/preparo_do_processo.h"

// Nothing to ask. The C runtime's allocator here is the system's heap, which has no
// threshold a program sets for the blocks it maps apart; a screen reader asks the window
// for its interfaces (UI Automation) whenever it starts, and the toolkit answers it then;
// and the toolkit's Windows layer takes its input from the window's messages, with no
// set-up of its own to leave out.
void PreparaProcesso()
{
}
