#pragma once

// The framework's key characters and modifier bits from GDK's key values and modifier
// states. Characters are those the framework's key handlers compare against: the
// Unicode code point of the character typed (ASCII as it is; g_unichar_to_utf8 gives
// its UTF-8), and control characters for the editing and arrow keys.
class kivUiNativeKeys
{
public:
    static constexpr unsigned long kEnter = 3;
    static constexpr unsigned long kBackspace = 8;
    static constexpr unsigned long kTab = 9;
    static constexpr unsigned long kReturn = 13;
    static constexpr unsigned long kEscape = 27;
    static constexpr unsigned long kLeftArrow = 28;
    static constexpr unsigned long kRightArrow = 29;
    static constexpr unsigned long kUpArrow = 30;
    static constexpr unsigned long kDownArrow = 31;
    static constexpr unsigned long kDelete = 127;

    // 0 for a key with no character (function keys, modifiers, control characters).
    static unsigned long CharacterOf(unsigned int keyval);
    // kivKeyboard's modifier word: shift from Shift, command from Control (as in the
    // menu shortcuts: the Linux convention), option from Alt (Mod1), control from
    // Super (Mod4).
    static unsigned long ModifiersOf(unsigned int state);
    // A key event carries the modifier state from before the key: the state once the
    // modifier key went down or up. Other keys leave it as it is.
    static unsigned int StateAfter(unsigned int stateBefore, unsigned int keyval, bool pressed);
};
