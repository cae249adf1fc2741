/*
 * Pins down how GDK key values and modifier states turn into the characters and modifier bits the
 * toolkit's key handlers work with. Three tables cover the character of a key, the bits of a
 * state, and the state that holds once a key has gone down or come up.
 */
#include "kivUiNativeKeys.h"

#include "kivKeyboard.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

TEST(kivUiNativeKeysTest, KeysGiveTheCharactersTheKeyHandlersCompare)
{
    struct Case
    {
        const char* name;
        guint keyval;
        unsigned long character;
    };
    // Keys without a character give 0, and so do control characters beyond ASCII. GDK writes a
    // Unicode character without a key value of its own as 0x1000000 plus its code point, so
    // 0x1000000 + 0x1F600 must come back as 0x1F600. Return and keypad Enter stay apart as 13 and
    // 3, while Tab and Shift+Tab both give 9.
    const Case cases[] = {
        {"letter", GDK_KEY_a, 'a'},
        {"capital", GDK_KEY_D, 'D'},
        {"digit on the keypad", GDK_KEY_KP_7, '7'},
        {"space", GDK_KEY_space, ' '},
        {"tilde", GDK_KEY_asciitilde, '~'},
        {"return", GDK_KEY_Return, 13},
        {"keypad enter", GDK_KEY_KP_Enter, 3},
        {"escape", GDK_KEY_Escape, 27},
        {"tab", GDK_KEY_Tab, 9},
        {"shift tab", GDK_KEY_ISO_Left_Tab, 9},
        {"backspace", GDK_KEY_BackSpace, 8},
        {"forward delete", GDK_KEY_Delete, 127},
        {"left", GDK_KEY_Left, 28},
        {"right", GDK_KEY_Right, 29},
        {"up", GDK_KEY_Up, 30},
        {"down", GDK_KEY_Down, 31},
        {"letter beyond ASCII", GDK_KEY_eacute, 0xE9},
        {"cyrillic letter", GDK_KEY_Cyrillic_zhe, 0x436},
        {"letter beyond the basic plane", 0x1000000 + 0x1F600, 0x1F600},
        {"control character beyond ASCII", 0x1000000 + 0x85, 0},
        {"function key", GDK_KEY_F5, 0},
        {"modifier", GDK_KEY_Shift_L, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kivUiNativeKeys::CharacterOf(c.keyval), c.character);
    }
}

TEST(kivUiNativeKeysTest, ModifierStatesGiveTheKeyboardServicesBits)
{
    struct Case
    {
        const char* name;
        guint state;
        unsigned long modifiers;
    };
    // Several bits may be set at once and are translated one by one; lock and mouse button bits
    // drop out.
    const Case cases[] = {
        {"none", 0, 0},
        {"shift", GDK_SHIFT_MASK, kivKeyboard::kShiftBit},
        {"control is command, as in the menu shortcuts", GDK_CONTROL_MASK, kivKeyboard::kCommandBit},
        {"alt is option", GDK_MOD1_MASK, kivKeyboard::kOptionBit},
        {"super is control", GDK_MOD4_MASK, kivKeyboard::kControlBit},
        {"caps lock and num lock are no modifiers", GDK_LOCK_MASK | GDK_MOD2_MASK, 0},
        {"buttons are no modifiers", GDK_BUTTON1_MASK, 0},
        {"shift and alt", GDK_SHIFT_MASK | GDK_MOD1_MASK, kivKeyboard::kShiftBit | kivKeyboard::kOptionBit},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kivUiNativeKeys::ModifiersOf(c.state), c.modifiers);
    }
}

TEST(kivUiNativeKeysTest, TheStateAfterAModifierKeyIncludesThatKey)
{
    struct Case
    {
        const char* name;
        guint before;
        guint keyval;
        bool pressed;
        guint after;
    };
    // The state GDK reports with a key event is the one from just before it, so the key's own bit
    // has to be added on a press and taken away on a release. Releasing Alt with Shift held leaves
    // Shift alone; a letter leaves the state as it was.
    const Case cases[] = {
        {"shift goes down", 0, GDK_KEY_Shift_L, true, GDK_SHIFT_MASK},
        {"right control goes down beside shift", GDK_SHIFT_MASK, GDK_KEY_Control_R, true,
         GDK_SHIFT_MASK | GDK_CONTROL_MASK},
        {"alt comes up", GDK_MOD1_MASK | GDK_SHIFT_MASK, GDK_KEY_Alt_L, false, GDK_SHIFT_MASK},
        {"super goes down", 0, GDK_KEY_Super_L, true, GDK_MOD4_MASK},
        {"a letter changes nothing", GDK_SHIFT_MASK, GDK_KEY_a, true, GDK_SHIFT_MASK},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kivUiNativeKeys::StateAfter(c.before, c.keyval, c.pressed), c.after);
    }
}
