// Linux has none of the Windows fonts the windows ask for: each name gets a metric-alike
// face that the project installs.

#include "widgets/fonts.h"

#include <QStringList>

void InstalaSubstitutosDeFontes()
{
    // Liberation Sans keeps Arial's widths, which are close to MS Sans Serif's at small
    // sizes; DejaVu Sans grew out of Bitstream Vera, drawn to Verdana's wide proportions.
    QFont::insertSubstitutions(FonteJanela, {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions(FonteStatus, {"DejaVu Sans", "Liberation Sans"});
    QFont::insertSubstitutions(FonteLetreiro, {"Comic Neue", "DejaVu Sans"});
    QFont::insertSubstitutions(FonteArial, {"Liberation Sans", "DejaVu Sans"});
}
