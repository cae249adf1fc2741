/*
 * Holds the state of four modifier keys, unpacked from a bit mask by ParseModifiersChanged and
 * read back by the queries. The mouse button queries answer false in every case.
 */
#include "kivKeyboard.h"

bool kivKeyboard::IsModifiersShiftPressed()
{
    return shift;
}

bool kivKeyboard::IsModifiersCommandPressed()
{
    return command;
}

bool kivKeyboard::IsModifiersOptionPressed()
{
    return option;
}

bool kivKeyboard::IsModifiersControlPressed()
{
    return control;
}

bool kivKeyboard::IsAnyModifierPressed()
{
    // Shift is not counted: with shift alone held, this is false.
    return control || option || command;
}

bool kivKeyboard::IsMouseButtonLeftPressed()
{
    return false;
}

bool kivKeyboard::IsMouseButtonCenterPressed()
{
    return false;
}

bool kivKeyboard::IsMouseButtonRightPressed()
{
    return false;
}

void kivKeyboard::ParseModifiersChanged(unsigned long modifiers)
{
    // All four flags are overwritten, so the mask must carry the full state, not just the change.
    shift = (modifiers & kShiftBit) != 0;
    command = (modifiers & kCommandBit) != 0;
    option = (modifiers & kOptionBit) != 0;
    control = (modifiers & kControlBit) != 0;
}
