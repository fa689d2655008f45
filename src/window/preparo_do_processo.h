#pragma once
// What the program asks of its operating system and of the toolkit's platform layer before
// anything else runs: the allocator's behaviour, and the settings the platform plug-in
// reads from the environment when the application object is made. Each platform has its
// own (preparo_do_processo_linux.cpp, preparo_do_processo_windows.cpp).

// First thing in the program's entry, before any other thread starts.
void PreparaProcesso();
