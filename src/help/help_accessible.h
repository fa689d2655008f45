#pragma once
// The help window as a screen reader reads it: a document whose text the reader can say
// all of and walk by lines, rather than a label read only as a whole. While a reader is
// running, the arrows move a caret through the text for it; without one the window keeps
// its look and keys.

class QTextBrowser;

// Call once the help window exists.
void TornaAjudaLegivel(QTextBrowser& janela);
