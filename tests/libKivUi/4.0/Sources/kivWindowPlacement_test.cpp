/*
 * Checks where a window of a given size is placed, by mode, against a reference rectangle such as
 * a parent window, and that the place is corrected to lie inside the display area.
 */
#include "kivWindowPlacement.h"

#include "kivText.h"

#include <gtest/gtest.h>

TEST(kivWindowPlacement, ModesPlaceAgainstTheReferenceInsideTheArea)
{
    const kivRect display(10, 32, 1270, 790);
    const kivRect parent(100, 100, 600, 500); // 500 x 400
    // In 'centre' the left edge is 100 + (500 - 300) / 2 = 200. A place beyond the area is pushed
    // back: in 'past the right edge' 1200 + 300 exceeds 1270, so the left edge becomes 1270 - 300
    // = 970. A window wider than the area starts at the area's left edge, 10.
    const struct
    {
        const char* name;
        const char* mode;
        kivRect reference;
        kivPoint size;
        long dx, dy;
        kivPoint expected;
    } cases[] = {
        {"centre", "paCe", parent, kivPoint(300, 200), 0, 0, kivPoint(200, 200)},
        {"left top", "paLT", parent, kivPoint(300, 200), 20, 20, kivPoint(120, 120)},
        {"right top", "paRT", parent, kivPoint(300, 200), 0, 0, kivPoint(600, 100)},
        {"left bottom", "paLB", parent, kivPoint(300, 200), 0, 0, kivPoint(100, 500)},
        {"right bottom", "paRB", parent, kivPoint(300, 200), 0, 0, kivPoint(600, 500)},
        {"display left", "dpLT", parent, kivPoint(300, 200), 0, 0, kivPoint(10, 100)},
        {"display right", "dpRT", parent, kivPoint(300, 200), 0, 0, kivPoint(970, 100)},
        {"alert", "aler", display, kivPoint(300, 200), 0, 0, kivPoint(490, 64)},
        {"alert kept below the top", "aler", display, kivPoint(300, 400), 0, 0, kivPoint(490, 32)},
        {"past the right edge", "paRT", kivRect(900, 100, 1200, 300), kivPoint(300, 200), 0, 0, kivPoint(970, 100)},
        {"past the bottom", "paLB", kivRect(100, 100, 400, 700), kivPoint(300, 200), 0, 0, kivPoint(100, 590)},
        {"before the left", "paLT", parent, kivPoint(300, 200), -200, -100, kivPoint(10, 32)},
        {"wider than the area", "paLT", parent, kivPoint(2000, 200), 0, 0, kivPoint(10, 100)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        kivPoint place(-1, -1);
        ASSERT_TRUE(
            kivWindowPlacement::Place(kivText(c.mode).ToSignature(), display, c.reference, c.size, c.dx, c.dy, place));
        EXPECT_EQ(place.h, c.expected.h);
        EXPECT_EQ(place.v, c.expected.v);
    }
    // An unknown mode returns false and leaves the point as it was, so a caller keeps the position
    // it came with.
    kivPoint untouched(-1, -1);
    EXPECT_FALSE(kivWindowPlacement::Place(kivCode("abcd"), display, parent, kivPoint(10, 10), 0, 0, untouched));
    EXPECT_EQ(untouched.h, -1);
}
