// Windows lists its fonts itself, and the toolkit asks it for them: there is no font
// configuration of the program's own, and the board window has the system's list from
// the start.

#include "widgets/font_config.h"

void CarregaFontesDaJanela()
{
}

bool FontesDaJanelaEmUso()
{
    return false;
}

void PassaParaFontesDoSistema()
{
}

void RefazListaDeFontes()
{
}
