/*
 * Answers the type code under which kivWindowApplication::NewUiObject makes this class.
 */
#include "kivUiSystemDecorate.h"

unsigned long kivUiSystemDecorate::GetName() const
{
    return kivCode("iSde");
}
