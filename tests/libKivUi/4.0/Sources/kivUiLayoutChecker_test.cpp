#include "kivText.h"
#include "kivUiLayoutChecker.h"

#include <gtest/gtest.h>

namespace
{
TEST(kivUiLayoutChecker, SaysWhatIsWrongAndWhere)
{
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
        {"<kiv><content><text>a</content></kiv>", "closing tag 'content' at offset 23 does not close 'text' opened at offset 15"},
        {"<kiv><content></content></kiv></kiv>", "closing tag 'kiv' at offset 32 matches no open element"},
        {"<kiv><content></content>", "element 'kiv' at offset 1 is not closed"},
        {"<kiv><content></content></ki", "tag at offset 24 is cut off"},
        {"<kiv><content><itemslist><item><name>a</name></item></itemslist></content></kiv>",
         "item at offset 31 has no kind"},
        {"<kiv><content><attributes><attribute><value>1</value></attribute></attributes></content></kiv>",
         "attribute at offset 37 has no name"},
        {"<kiv><content><itemslist><item><kind>k</kind><attributes><attribute/></attributes></item>"
         "</itemslist></content></kiv>",
         "attribute at offset 67 has no name"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layout);
        kivText error("stale");
        EXPECT_EQ(kivUiLayoutChecker::Check(kivText(c.layout), error), *c.error == 0);
        EXPECT_STREQ(error.c_text(), c.error);
    }
}

TEST(kivUiLayoutChecker, ZeroBytesInsideTheTextDoNotHideDamage)
{
    kivText layout;
    const char bytes[] = "<kiv>\0<content>";
    layout.SetRaw(sizeof bytes - 1, bytes);
    kivText error;
    EXPECT_FALSE(kivUiLayoutChecker::Check(layout, error));
    EXPECT_STREQ(error.c_text(), "element 'content' at offset 7 is not closed");
}
}
