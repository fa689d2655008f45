#include "window/preparo_do_processo.h"

#include <d3d9.h>

// Nothing to ask. The C runtime's allocator here is the system's heap, which has no
// threshold a program sets for the blocks it maps apart; a screen reader asks the window
// for its interfaces (UI Automation) whenever it starts, and the toolkit answers it then;
// and the toolkit's Windows layer takes its input from the window's messages, with no
// set-up of its own to leave out.
void PreparaProcesso()
{
}

// The toolkit's Windows layer asks Direct3D 9 which graphics card drives the main screen
// when it places a top-level window, so as to move OpenGL windows off a screen whose card
// would crash them (a default AMD card beside another one). Making the Direct3D object
// loads and starts the card's driver (under Wine, OpenGL with its shader compiler, its
// threads and their memory): a third of the start-up's time and more of its processor
// time, in a program that draws everything in memory and never opens an OpenGL or Direct3D
// surface. The toolkit's one call of it resolves to this definition instead of the
// system's: no Direct3D, as on a machine without it, so windows are placed where the
// system puts them.
IDirect3D9* WINAPI Direct3DCreate9(UINT)
{
    return nullptr;
}
