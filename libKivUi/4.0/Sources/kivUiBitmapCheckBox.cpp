/*
 * Supplies a check box behaviour and a name code to the bitmap control.
 */
#include "kivUiBitmapCheckBox.h"

#include "kivUiBehave_checkBox.h"

unsigned long kivUiBitmapCheckBox::GetName() const
{
    return kivCode("iBck");
}

kivUiBehaviour* kivUiBitmapCheckBox::NewBehaviour()
{
    return new kivUiBehave_checkBox;
}
