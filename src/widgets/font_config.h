#pragma once
// Which fonts the toolkit can find. The board window shows two faces only (its texts in
// the substitute of "MS Sans Serif", the status bar's in that of "Verdana"), and reading
// the whole of the system's font configuration costs more than the rest of start-up's
// font work together. So the board window starts with a configuration of its own that
// names only those two faces' files, with the system's and the user's rendering
// settings (antialiasing, hinting, subpixel order), so that its texts come out the same;
// the dialogs and the help, which ask for other faces and may need fallbacks, get the
// system's whole configuration when the first of them is made.
//
// That is fontconfig's, on Linux. Windows lists its fonts itself: there the system's list
// is the only one, from the start, and the calls below have nothing to do.

// Makes the board window's configuration current, or the system's when a face it names
// is missing. Call before the toolkit's first font call, on any one thread.
void CarregaFontesDaJanela();

// True while the board window's own configuration is the current one.
bool FontesDaJanelaEmUso();

// Makes the system's configuration current and has the toolkit read its font list again;
// nothing when it is current already. Call on the window's thread.
void PassaParaFontesDoSistema();

// Has the toolkit read the font list of the current configuration again, and look every
// font up anew. Call on the window's thread.
void RefazListaDeFontes();
