/*
 * Checks how a colour is filled from a packed value, by arithmetic and from text, and which of
 * these leave alpha alone. The checks go through one helper that compares all four components and
 * prints the actual ones on a mismatch.
 */
#include "kivColor.h"
#include "kivText.h"

#include <gtest/gtest.h>

namespace
{
::testing::AssertionResult Is(const kivColor& c, int r, int g, int b, int a)
{
    if (c.red == r && c.green == g && c.blue == b && c.alpha == a)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", "
                                         << int(c.alpha) << ")";
}

TEST(kivColor, PackedValueIsAlphaRedGreenBlue)
{
    kivColor c;
    c.Set(0x80112233ul);
    EXPECT_TRUE(Is(c, 0x11, 0x22, 0x33, 0x80));
    EXPECT_TRUE(Is(kivColorWhite(), 255, 255, 255, 255));
    EXPECT_TRUE(Is(kivColorRed(), 255, 0, 0, 255));
}

TEST(kivColor, AddClampsEachComponentAndKeepsAlpha)
{
    kivColor c(250, 10, 128, 7);
    c.Add(10);
    EXPECT_TRUE(Is(c, 255, 20, 138, 7));
    // Clamping loses the excess: red went 250 + 10 to 255, so it now gives 225 and not 220.
    c.Add(-30);
    EXPECT_TRUE(Is(c, 225, 0, 108, 7));
    c.SetGray(9);
    EXPECT_TRUE(Is(c, 9, 9, 9, 7));
}

TEST(kivColor, TextFormReadsThreeItemsModulo256AndNeverWritesAlpha)
{
    struct Case
    {
        const char* text;
        int r, g, b;
    } cases[] = {
        {"300,20", 44, 20, 0}, {"1,2,3", 1, 2, 3}, {" 4, x ,6,99", 4, 0, 6}, {"", 0, 0, 0}, {"-1,256,512", 255, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Starting from 9, 9, 9 shows that missing or unreadable items are written as 0, while 300
        // wraps to 44 and -1 to 255.
        kivColor colour(9, 9, 9, 42);
        colour.FromText(kivText(c.text));
        EXPECT_TRUE(Is(colour, c.r, c.g, c.b, 42));
    }

    kivText out;
    kivColor(1, 2, 3, 4).ToText(out);
    EXPECT_STREQ(out.c_text(), "1,2,3");
}
}
