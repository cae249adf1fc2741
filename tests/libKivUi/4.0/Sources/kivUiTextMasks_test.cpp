/*
 * Checks the store of text masks: a mask is found again only under an equal key, and a full store
 * drops the one unused for longest. The masks are empty objects, since only their keys and
 * pointers matter here.
 */
#include "kivUiTextMasks.h"

#include "kivBitmap.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
kivUiTextMasks::Key KeyOf(const std::string& text)
{
    return kivUiTextMasks::Key{text, 100, 20, kivRect(0, 0, 100, 20), 0};
}
}

TEST(kivUiTextMasks, EveryPartOfTheKeyTellsMasksApart)
{
    kivUiTextMasks masks;
    kivUiTextMask* kept = masks.Keep(KeyOf("10.00"), std::make_unique<kivUiTextMask>());
    EXPECT_EQ(masks.Find(KeyOf("10.00")), kept);
    // Each key differs from the kept one in a single member, so a comparison that left that member
    // out would find the mask and fail under its name.
    struct Case
    {
        const char* name;
        kivUiTextMasks::Key key;
    } cases[] = {
        {"text", KeyOf("10.01")},
        {"box width", {"10.00", 101, 20, kivRect(0, 0, 100, 20), 0}},
        {"box height", {"10.00", 100, 21, kivRect(0, 0, 100, 20), 0}},
        {"part", {"10.00", 100, 20, kivRect(0, 10, 100, 20), 0}},
        {"alignment", {"10.00", 100, 20, kivRect(0, 0, 100, 20), 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(masks.Find(c.key), nullptr) << c.name;
}

TEST(kivUiTextMasks, TheMaskUsedLongestAgoGoesFirstWhenFull)
{
    kivUiTextMasks masks;
    // Fills the store exactly, with "0" the oldest. Finding "0" counts as a use and makes "1" the
    // oldest, so the one extra mask pushes out "1".
    for (size_t i = 0; i < kivUiTextMasks::kCapacity; ++i)
        masks.Keep(KeyOf(std::to_string(i)), std::make_unique<kivUiTextMask>());
    ASSERT_NE(masks.Find(KeyOf("0")), nullptr); // now the most recently used
    masks.Keep(KeyOf("new"), std::make_unique<kivUiTextMask>());
    EXPECT_EQ(masks.Count(), kivUiTextMasks::kCapacity);
    EXPECT_NE(masks.Find(KeyOf("0")), nullptr);
    EXPECT_EQ(masks.Find(KeyOf("1")), nullptr) << "used longest ago";
    EXPECT_NE(masks.Find(KeyOf("2")), nullptr);
    EXPECT_NE(masks.Find(KeyOf("new")), nullptr);
}
