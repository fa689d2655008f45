/*
 * Tests the higher threshold first, so 2.5 gives 3, not 2.
 */
#include "widgets/densidade.h"

int DensidadePara(qreal razaoPixels)
{
    if (razaoPixels >= 2.5)
        return 3;
    if (razaoPixels >= 1.5)
        return 2;
    return 1;
}
