/*
 * Picks the class of each item by its name; a name not listed here goes on to the
 * kivApplicationObject version, past the container's own.
 */
#include "Widgets/vokePresetButtonGroup.h"

#include "Widgets/vokePresetButton.h"
#include "Widgets/vokeUnclickableImage.h"

kivObject* vokePresetButtonGroup::OnNewObject(unsigned long family, unsigned long kind, unsigned long name)
{
    switch (name)
    {
    case kivCode("butt"):
        return new vokePresetButton;
    case kivCode("ligh"):
    case kivCode("lig0"):
        return new vokeUnclickableImage;
    default:
        return kivApplicationObject::OnNewObject(family, kind, name);
    }
}
