#pragma once
#include "kivApplicationObject.h"

// The application's keyboard service ('Appl','Keyb'): the modifier keys held right now,
// as the native key handler last reported them. UI thread only.
class kivKeyboard : public kivApplicationObject
{
public:
    // The system's modifier bits that are tracked.
    static constexpr unsigned long kShiftBit = 512;
    static constexpr unsigned long kCommandBit = 256;
    static constexpr unsigned long kOptionBit = 2048;
    static constexpr unsigned long kControlBit = 4096;

    virtual bool IsModifiersShiftPressed();
    virtual bool IsModifiersCommandPressed();
    virtual bool IsModifiersOptionPressed();
    virtual bool IsModifiersControlPressed();
    // Control, option or command; shift alone is no modifier here.
    virtual bool IsAnyModifierPressed();
    // The service keeps no mouse-button state: these answer false.
    virtual bool IsMouseButtonLeftPressed();
    virtual bool IsMouseButtonCenterPressed();
    virtual bool IsMouseButtonRightPressed();

    // Replaces the four flags from the system's modifier word.
    void ParseModifiersChanged(unsigned long modifiers);

private:
    bool shift = false;
    bool command = false;
    bool option = false;
    bool control = false;
};
