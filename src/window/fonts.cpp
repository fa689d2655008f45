#include "window/fonts.h"

#include <QFont>
#include <QStringList>

void InstalaSubstitutosDeFontes()
{
    // Liberation Sans keeps Arial's widths, which are close to MS Sans Serif's at small
    // sizes; DejaVu Sans grew out of Bitstream Vera, drawn to Verdana's wide proportions.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Verdana", {"DejaVu Sans", "Liberation Sans"});
    QFont::insertSubstitutions("Comic Sans MS", {"Comic Neue", "DejaVu Sans"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
}
