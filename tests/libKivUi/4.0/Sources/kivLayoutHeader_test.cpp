/*
 * Checks the reading of a layout's own name and size straight from its text. Both count only as
 * direct children of content inside kiv, and a missing or cut-off element gives signature 0 or
 * false.
 */
#include "kivLayoutHeader.h"

#include <gtest/gtest.h>

TEST(kivLayoutHeader, NameAndSizeComeOnlyFromTheHeader)
{
    // Numbers that cannot be read become 0 without making the size absent: "wide,tall" is reported
    // as 0,0 and "640" as 640,0. A name is packed into four bytes from the top, so "ab" is
    // 0x61620000.
    struct Case
    {
        const char* layout;
        const char* name; // "" for none
        bool hasSize;
        long width;
        long height;
    } const cases[] = {
        {"<kiv><content><name>main</name><size>320,240</size></content></kiv>", "main", true, 320, 240},
        {"<?xml version=\"1.0\"?>\n<kiv>\n <content>\n  <name>\n   pane\n  </name>\n  <size> 12 , -4 </size>\n"
         " </content>\n</kiv>",
         "pane", true, 12, -4},
        // A longer name gives its first four characters; a shorter one leaves low bytes 0.
        {"<kiv><content><name>mainwindow</name></content></kiv>", "main", false, 0, 0},
        {"<kiv><content><name>ab</name></content></kiv>", "ab", false, 0, 0},
        // Names and sizes of the items below the header are not the layout's.
        {"<kiv><content><item><name>butn</name><size>5,5</size></item></content></kiv>", "", false, 0, 0},
        {"<kiv><name>main</name><size>1,2</size></kiv>", "", false, 0, 0},
        {"<content><name>main</name><size>1,2</size></content>", "", false, 0, 0},
        {"<kiv><content><size>wide,tall</size></content></kiv>", "", true, 0, 0},
        {"<kiv><content><size>640</size></content></kiv>", "", true, 640, 0},
        {"<kiv><content><name>main", "", false, 0, 0},
        {"", "", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layout);
        const kivText layout(c.layout);
        EXPECT_EQ(kivLayoutHeader::Name(layout), kivText(c.name).ToSignature());
        // Starts from 99 so that an expected 0 proves Size wrote the value.
        long width = 99;
        long height = 99;
        EXPECT_EQ(kivLayoutHeader::Size(layout, width, height), c.hasSize);
        // Without a size the two outputs are left unchecked.
        if (!c.hasSize)
            continue;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}
