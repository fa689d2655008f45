#include "window/cursors.h"

#include "app_art.h"

TCursores& Cursores()
{
    static TCursores cursores;
    return cursores;
}

void CarregaCursores()
{
    Cursores().Mao = CursorHand();
    Cursores().Techno = CursorTechno();
    Cursores().Espere = CursorEspere();
}
