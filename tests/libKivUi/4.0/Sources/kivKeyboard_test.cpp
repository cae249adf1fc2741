/*
 * Checks how a keyboard object turns a modifier word into separate flags. ParseModifiersChanged
 * takes the whole state at once, and the queries then report shift, command, option and control,
 * plus a summary that leaves shift out.
 */
#include "kivKeyboard.h"

#include <gtest/gtest.h>

TEST(kivKeyboard, StartsWithNothingHeld)
{
    kivKeyboard keyboard;
    EXPECT_FALSE(keyboard.IsModifiersShiftPressed());
    EXPECT_FALSE(keyboard.IsModifiersCommandPressed());
    EXPECT_FALSE(keyboard.IsModifiersOptionPressed());
    EXPECT_FALSE(keyboard.IsModifiersControlPressed());
    EXPECT_FALSE(keyboard.IsAnyModifierPressed());
}

TEST(kivKeyboard, ModifierWordSetsEachFlagAndShiftAloneIsNoModifier)
{
    struct Case
    {
        const char* name;
        unsigned long modifiers;
        bool shift, command, option, control, any;
    };
    // The last column is true when command, option or control is set: 512 | 2048 counts because of
    // option, 512 alone does not.
    const Case cases[] = {
        {"none", 0, false, false, false, false, false},
        {"shift only", 512, true, false, false, false, false},
        {"command", 256, false, true, false, false, true},
        {"option", 2048, false, false, true, false, true},
        {"control", 4096, false, false, false, true, true},
        {"shift and option", 512 | 2048, true, false, true, false, true},
        {"all four", 256 | 512 | 2048 | 4096, true, true, true, true, true},
        // Caps lock (1024) and the mouse-button bit (128) are not tracked.
        {"untracked bits", 1024 | 128 | 1, false, false, false, false, false},
    };
    // Shared by all cases on purpose: the untracked bits come right after "all four", so a flag
    // that was not cleared would show.
    kivKeyboard keyboard;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        keyboard.ParseModifiersChanged(c.modifiers); // each word replaces the last
        EXPECT_EQ(keyboard.IsModifiersShiftPressed(), c.shift);
        EXPECT_EQ(keyboard.IsModifiersCommandPressed(), c.command);
        EXPECT_EQ(keyboard.IsModifiersOptionPressed(), c.option);
        EXPECT_EQ(keyboard.IsModifiersControlPressed(), c.control);
        EXPECT_EQ(keyboard.IsAnyModifierPressed(), c.any);
    }
}

TEST(kivKeyboard, KeepsNoMouseButtonState)
{
    kivKeyboard keyboard;
    // Sets all 32 low bits, the mouse-button bit among them, and still no button may be reported.
    keyboard.ParseModifiersChanged(0xFFFFFFFFul);
    EXPECT_FALSE(keyboard.IsMouseButtonLeftPressed());
    EXPECT_FALSE(keyboard.IsMouseButtonCenterPressed());
    EXPECT_FALSE(keyboard.IsMouseButtonRightPressed());
}
