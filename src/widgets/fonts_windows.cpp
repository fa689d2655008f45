// On Windows the fonts the windows ask for are the system's own, and they are asked for
// by their names alone.

#include "widgets/fonts.h"

void InstalaSubstitutosDeFontes()
{
}
