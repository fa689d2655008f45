#include "board/leitor_de_tela.h"

// The readers of this system hear the toolkit's own events.
bool MudaDescendenteAtivo(QAccessibleInterface*, QAccessibleInterface*)
{
    return false;
}
