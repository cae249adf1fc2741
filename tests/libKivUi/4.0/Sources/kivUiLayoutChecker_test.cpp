/*
 * Feeds small layouts to kivUiLayoutChecker::Check and compares both its verdict and the exact
 * message, offset included. Damaged nesting and numbers out of range are refused, while unknown
 * elements, missing kinds or names and an empty text pass.
 */
#include "kivText.h"
#include "kivUiLayoutChecker.h"

#include <gtest/gtest.h>

namespace
{
TEST(kivUiLayoutChecker, SaysWhatIsWrongAndWhere)
{
    // Offsets count from 0, but from different points. A nameless or cut-off tag is placed at its
    // '<', an element or closing tag at its name, and a number at the start of its value: in
    // "<kiv><content><size>" that is 5 + 9 + 6 = 20.
    struct Case
    {
        const char* layout;
        const char* error; // "" for a layout that may be built
    } cases[] = {
        {"<kiv><content><itemslist><item><kind>iBim</kind></item></itemslist></content></kiv>", ""},
        {"<!-- note --><kiv><content><name>main</name><item/></content></kiv>", ""},
        {"<!-- a < b --><kiv><content></content></kiv>", "tag at offset 7 has no name"},
        {"<kiv><other/></kiv>", ""},
        {"", ""},
        {"<kiv><content><text>a</content></kiv>",
         "closing tag 'content' at offset 23 does not close 'text' opened at offset 15"},
        {"<kiv><content></content></kiv></kiv>", "closing tag 'kiv' at offset 32 matches no open element"},
        {"<kiv><content></content>", "element 'kiv' at offset 1 is not closed"},
        {"<kiv><content></content></ki", "tag at offset 24 is cut off"},
        // Without kind the factory makes a plain object; an attribute without name has code 0.
        {"<kiv><content><itemslist><item><name>a</name></item></itemslist></content></kiv>", ""},
        {"<kiv><content><attributes><attribute><value>1</value></attribute></attributes></content></kiv>", ""},
        {"<kiv><content><itemslist><item><kind>k</kind><attributes><attribute/></attributes></item>"
         "</itemslist></content></kiv>",
         ""},
        // Numbers the rectangles cannot hold.
        {"<kiv><content><size>3000000000,10</size></content></kiv>", "size at offset 20 is out of range"},
        {"<kiv><content><itemslist><item><kind>iBim</kind><position>70337063890</position></item>"
         "</itemslist></content></kiv>",
         "position at offset 58 is out of range"},
        {"<kiv><content><itemslist><item><kind>iBim</kind><relativeposition>0, -99999</relativeposition>"
         "</item></itemslist></content></kiv>",
         "relativeposition at offset 66 is out of range"},
        {"<kiv><content><size>99999999999999999999999,1</size></content></kiv>", "size at offset 20 is out of range"},
        {"<kiv><content><position>-32768,32767</position><size>x,</size></content></kiv>", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layout);
        // The old text must be gone even after a layout that passes, since the expected message is
        // then empty.
        kivText error("stale");
        EXPECT_EQ(kivUiLayoutChecker::Check(kivText(c.layout), error), *c.error == 0);
        EXPECT_STREQ(error.c_text(), c.error);
    }
}

TEST(kivUiLayoutChecker, ZeroBytesInsideTheTextDoNotHideDamage)
{
    kivText layout;
    const char bytes[] = "<kiv>\0<content>";
    // The length leaves out the literal's final zero but keeps the inner one. Reading on past it
    // finds 'content' at offset 7; stopping there would blame 'kiv' at offset 1.
    layout.SetRaw(sizeof bytes - 1, bytes);
    kivText error;
    EXPECT_FALSE(kivUiLayoutChecker::Check(layout, error));
    EXPECT_STREQ(error.c_text(), "element 'content' at offset 7 is not closed");
}
}
