/*
 * One cursor set, built on first use with the standard shapes, is shared and overwritten in place.
 */
#include "window/cursors.h"

#include "app_art.h"

TCursores& Cursores()
{
    static TCursores cursores;
    return cursores;
}

void CarregaCursores(int densidade)
{
    Cursores().Mao = CursorHand(densidade);
    Cursores().Techno = CursorTechno(densidade);
    Cursores().Espere = CursorEspere(densidade);
}
