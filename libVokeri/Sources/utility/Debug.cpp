/*
 * Gives the debug hooks empty bodies, so their arguments go unused.
 */
#include "Debug.h"

namespace Vokeri
{
void Debug(char const*, ...)
{
}
}

void VokeriPlatformDebug(char*)
{
}
