/*
 * Makes the wheel display when the item 'disp' is asked for and leaves other names to the base
 * container.
 */
#include "Windows/People/PeopleWheelPane.h"

#include "Windows/People/PeopleWheelDisplay.h"

namespace VokeriApplication
{
kivObject* PeopleWheelPane::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    if (name == kivCode("disp"))
        return new PeopleWheelDisplay;
    return kivUiBitmapViewContainer::OnNewObject(family, kind, name);
}
}
