#pragma once
// What the toolkit's bridge to a screen reader does not say: that the focus moved inside
// the focused object to one of its descendants. It is the one news after which Orca stops
// what it is saying, the echo of the key just pressed included, before it speaks the
// descendant; every other news waits behind that echo, and the next key cuts it off.

#include <QAccessible>

// Tells the reader that descendente is now the active descendant of focado, the focused
// object; false where there is no bridge to tell it through (another system, no reader).
bool MudaDescendenteAtivo(QAccessibleInterface* focado, QAccessibleInterface* descendente);
