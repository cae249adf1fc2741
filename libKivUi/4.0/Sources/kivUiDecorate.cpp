/*
 * Gives this widget the name code by which other widgets' parent lists refer to it.
 */
#include "kivUiDecorate.h"

unsigned long kivUiDecorate::GetName() const
{
    return kivCode("iBde");
}
