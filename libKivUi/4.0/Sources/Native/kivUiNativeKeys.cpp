/*
 * Turns GDK key events into the library's character codes and modifier bits. A keyval is looked up
 * in a fixed table first and otherwise becomes its Unicode value, while a GDK state mask is
 * translated bit by bit. The state in a key event describes the modifiers before that key, so
 * StateAfter adds or removes the key's own bit. Nothing is kept between calls.
 */
#include "kivUiNativeKeys.h"

#include "kivKeyboard.h"

#include <gdk/gdk.h>

namespace
{
struct KeyCharacter
{
    guint keyval;
    unsigned long character;
};

constexpr KeyCharacter kSpecialKeys[] = {
    {GDK_KEY_Return, kivUiNativeKeys::kReturn},
    {GDK_KEY_KP_Enter, kivUiNativeKeys::kEnter},
    {GDK_KEY_ISO_Enter, kivUiNativeKeys::kEnter},
    {GDK_KEY_Tab, kivUiNativeKeys::kTab},
    {GDK_KEY_KP_Tab, kivUiNativeKeys::kTab},
    {GDK_KEY_ISO_Left_Tab, kivUiNativeKeys::kTab},
    {GDK_KEY_BackSpace, kivUiNativeKeys::kBackspace},
    {GDK_KEY_Escape, kivUiNativeKeys::kEscape},
    {GDK_KEY_Delete, kivUiNativeKeys::kDelete},
    {GDK_KEY_KP_Delete, kivUiNativeKeys::kDelete},
    {GDK_KEY_Left, kivUiNativeKeys::kLeftArrow},
    {GDK_KEY_KP_Left, kivUiNativeKeys::kLeftArrow},
    {GDK_KEY_Right, kivUiNativeKeys::kRightArrow},
    {GDK_KEY_KP_Right, kivUiNativeKeys::kRightArrow},
    {GDK_KEY_Up, kivUiNativeKeys::kUpArrow},
    {GDK_KEY_KP_Up, kivUiNativeKeys::kUpArrow},
    {GDK_KEY_Down, kivUiNativeKeys::kDownArrow},
    {GDK_KEY_KP_Down, kivUiNativeKeys::kDownArrow},
    {GDK_KEY_Home, 1},
    {GDK_KEY_End, 4},
    {GDK_KEY_Page_Up, 11},
    {GDK_KEY_Page_Down, 12},
};

struct ModifierKey
{
    guint keyval;
    guint mask;
};

constexpr ModifierKey kModifierKeys[] = {
    {GDK_KEY_Shift_L, GDK_SHIFT_MASK},     {GDK_KEY_Shift_R, GDK_SHIFT_MASK}, {GDK_KEY_Control_L, GDK_CONTROL_MASK},
    {GDK_KEY_Control_R, GDK_CONTROL_MASK}, {GDK_KEY_Alt_L, GDK_MOD1_MASK},    {GDK_KEY_Alt_R, GDK_MOD1_MASK},
    {GDK_KEY_Meta_L, GDK_MOD1_MASK},       {GDK_KEY_Meta_R, GDK_MOD1_MASK},   {GDK_KEY_Super_L, GDK_MOD4_MASK},
    {GDK_KEY_Super_R, GDK_MOD4_MASK},
};

constexpr gunichar kFirstPrintable = 32;
}

unsigned long kivUiNativeKeys::CharacterOf(unsigned int keyval)
{
    // The table has to come first: arrows and paging keys have no Unicode value and would end as 0
    // below.
    for (const KeyCharacter& key : kSpecialKeys)
        if (key.keyval == keyval)
            return key.character;
    const gunichar character = gdk_keyval_to_unicode(keyval);
    // A key without a character, such as F1, converts to 0 and fails the first test. The control
    // test also stops 127 to 159, which lie above kFirstPrintable.
    if (character < kFirstPrintable || g_unichar_iscntrl(character) || !g_unichar_validate(character))
        return 0;
    return character;
}

unsigned long kivUiNativeKeys::ModifiersOf(unsigned int state)
{
    unsigned long modifiers = 0;
    if (state & GDK_SHIFT_MASK)
        modifiers |= kivKeyboard::kShiftBit;
    if (state & GDK_CONTROL_MASK)
        modifiers |= kivKeyboard::kCommandBit;
    if (state & GDK_MOD1_MASK)
        modifiers |= kivKeyboard::kOptionBit;
    // Either mask is enough, as GDK can report the Super key as Mod4, as Super or as both.
    if (state & (GDK_MOD4_MASK | GDK_SUPER_MASK))
        modifiers |= kivKeyboard::kControlBit;
    return modifiers;
}

unsigned int kivUiNativeKeys::StateAfter(unsigned int stateBefore, unsigned int keyval, bool pressed)
{
    // Pressing Shift_L with state 0 gives GDK_SHIFT_MASK, and releasing it clears that bit again.
    // A key outside the table leaves the state as it was.
    for (const ModifierKey& key : kModifierKeys)
        if (key.keyval == keyval)
            return pressed ? (stateBefore | key.mask) : (stateBefore & ~key.mask);
    return stateBefore;
}
