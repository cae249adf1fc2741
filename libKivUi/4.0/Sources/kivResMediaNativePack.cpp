/*
 * Refuses every load by id, which sends the default search on to its next place.
 */
#include "kivResMediaNativePack.h"

bool kivResMediaNativePack::Load(unsigned long, long)
{
    return false;
}
