/*
 * Pins down the integer arithmetic of kivRect: anchor points, halving, edge rules, combining,
 * aligning and clipping. The expected numbers are mostly written as left, top, right, bottom and
 * compared through one helper that prints the actual edges on a mismatch. Tables cover the cases
 * where one rule has many inputs, and odd sizes make rounding visible.
 */
#include "kivRect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
::testing::AssertionResult Is(const kivRect& r, int32_t l, int32_t t, int32_t rt, int32_t b)
{
    if (r.isEqual(l, t, rt, b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom
                                         << ")";
}

TEST(kivRect, AnchorPointsOfAllNineIdsAndOutOfRangeOnes)
{
    // 11 x 7 so that halving truncates.
    const kivRect r(10, 20, 21, 27);
    // Ids 0 to 3 go round the corners from the top left, 4 to 7 are the middles of the edges, and
    // 8 is the centre; other ids give the top left. Half of 11 is 5 and half of 7 is 3, so the
    // centre is 10+5, 20+3. The absCorner values leave out the rectangle's position.
    struct Case
    {
        int id;
        kivPoint corner;
        kivPoint absCorner;
    } cases[] = {
        {0, {10, 20}, {0, 0}}, {1, {21, 20}, {11, 0}}, {2, {21, 27}, {11, 7}}, {3, {10, 27}, {0, 7}},
        {4, {15, 20}, {5, 0}}, {5, {21, 23}, {11, 3}}, {6, {15, 27}, {5, 7}},  {7, {10, 23}, {0, 3}},
        {8, {15, 23}, {5, 3}}, {9, {10, 20}, {0, 0}},  {-1, {10, 20}, {0, 0}}, {1000, {10, 20}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        const auto id = static_cast<kivRectCornerId>(c.id);
        EXPECT_TRUE(r.corner(id).equal(c.corner)) << r.corner(id).h << "," << r.corner(id).v;
        EXPECT_TRUE(r.absCorner(id).equal(c.absCorner)) << r.absCorner(id).h << "," << r.absCorner(id).v;
    }
}

TEST(kivRect, MiddlesTruncateTowardZero)
{
    // Half of -3 is -1 here; rounding down would give -2.
    EXPECT_EQ(kivRect(0, 0, -3, 0).middleWidth(), -1);
    EXPECT_EQ(kivRect(0, 0, 0, -3).middleHeight(), -1);
    // The result is a position and not half the width, which would be 1.
    EXPECT_EQ(kivRect(1, 1, 4, 4).middleWidth(), 2);
}

TEST(kivRect, EmptyUsableAndContainsKeepTheirEdgeRules)
{
    // Zero width alone does not make a rectangle empty, and it stays usable; right lying left of
    // left makes it unusable.
    EXPECT_FALSE(kivRect(0, 0, 0, 10).IsEmpty());
    EXPECT_TRUE(kivRect(5, 5, 5, 5).IsEmpty());
    EXPECT_TRUE(kivRect(0, 0, 0, 10).IsUsable());
    EXPECT_FALSE(kivRect(10, 0, 0, 10).IsUsable());

    const kivRect r(0, 0, 10, 20);
    // The right and bottom edges belong to the rectangle.
    EXPECT_TRUE(r.contains(kivPoint(10, 20)));
    EXPECT_TRUE(r.contains(kivPoint(0, 0)));
    EXPECT_FALSE(r.contains(kivPoint(11, 5)));
    EXPECT_TRUE(r.contains(short(10), short(0)));
    EXPECT_TRUE(r.contains(kivRect(0, 0, 10, 20)));
    EXPECT_FALSE(r.contains(kivRect(-1, 0, 10, 20)));
}

TEST(kivRect, IntersectsNeedsAreaAndUsableRectangles)
{
    const kivRect r(0, 0, 10, 10);
    struct Case
    {
        const char* name;
        kivRect other;
        bool expected;
    } cases[] = {
        {"overlap", {5, 5, 15, 15}, true},
        {"inside", {2, 2, 3, 3}, true},
        {"shares right edge", {10, 0, 20, 10}, false},
        {"shares bottom edge", {0, 10, 10, 20}, false},
        {"apart", {20, 20, 30, 30}, false},
        {"not usable", {8, 8, 2, 2}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.intersects(c.other), c.expected);
        EXPECT_EQ(c.other.intersects(r), c.expected);
    }
}

TEST(kivRect, MovingSizingAndCombining)
{
    kivRect r(1, 2, 11, 22);
    EXPECT_TRUE(Is(r.setPosition(5, 5), 5, 5, 15, 25));
    // Moves the rectangle back to the origin and keeps its size of 10 by 20.
    r.reset();
    EXPECT_TRUE(Is(r, 0, 0, 10, 20));
    r.setSize(3, 4);
    EXPECT_TRUE(Is(r, 0, 0, 3, 4));
    // Left and top grow by 1 and 2, right and bottom shrink by 3 and 4: 3-3 and 4-4 give 0.
    r.inset(1, 2, 3, 4);
    EXPECT_TRUE(Is(r, 1, 2, 0, 0));
    // Half of 7 is truncated to 3, so the top is 50-3=47 and the bottom 47+7=54.
    r.SetSizeCentered(10, 7, 50, 50);
    EXPECT_TRUE(Is(r, 45, 47, 55, 54));

    kivRect clipped(0, 0, 10, 10);
    clipped.IntersectWith(kivRect(20, 20, 30, 30));
    EXPECT_TRUE(Is(clipped, 20, 20, 10, 10)); // no check that anything is left
    EXPECT_FALSE(clipped.IsUsable());

    kivRect united(3, 3, 3, 3);
    // An empty rectangle is replaced, not united; otherwise the point at 3, 3 would pull the left
    // and top edges to 3.
    united.UniteCheckEmpty(kivRect(10, 10, 20, 20));
    EXPECT_TRUE(Is(united, 10, 10, 20, 20));
    united.UniteCheckEmpty(kivRect(0, 15, 12, 30));
    EXPECT_TRUE(Is(united, 0, 10, 20, 30));
}

TEST(kivRect, AlignPutsTheSameCornerOnTheOther)
{
    kivRect r(0, 0, 10, 10);
    // The outer centre is 50, 25; taking off half the size, 5 each way, gives 45, 20.
    r.align(kivRect(0, 0, 100, 50), kivRectCornerCentre);
    EXPECT_TRUE(Is(r, 45, 20, 55, 30));
    r.align(kivRect(0, 0, 100, 50), kivRectCornerBottomRight);
    EXPECT_TRUE(Is(r, 90, 40, 100, 50));
}

TEST(kivRect, ClipToDestinationMovesTheSourceAsFarAsTheDestination)
{
    const kivRect clip(0, 0, 100, 100);
    kivRect source(0, 0, 30, 20);
    kivRect destination(-10, 0, 20, 20);
    // The destination loses 10 on the left, so the source's left edge moves by 10 as well, without
    // scaling.
    clip.clipToDestination(source, destination);
    EXPECT_TRUE(Is(destination, 0, 0, 20, 20));
    EXPECT_TRUE(Is(source, 10, 0, 30, 20));

    // Every side at once, from untouched inputs.
    const kivRect inSource(0, 0, 200, 200);
    const kivRect inDestination(-5, -7, 110, 120);
    kivRect outSource;
    kivRect outDestination;
    clip.CopyAndClipToDestination(inSource, inDestination, outSource, outDestination);
    EXPECT_TRUE(Is(outDestination, 0, 0, 100, 100));
    // Left and top lose 5 and 7; right loses 110-100=10 and bottom 120-100=20, so 200 becomes 190
    // and 180.
    EXPECT_TRUE(Is(outSource, 5, 7, 190, 180));
    EXPECT_TRUE(Is(inDestination, -5, -7, 110, 120));
}

TEST(kivRect, RatioOfAZeroHeightIsNotFinite)
{
    EXPECT_FLOAT_EQ(kivRect(0, 0, 30, 20).GetRatio(), 1.5f);
    // Floating-point division by zero gives infinity and does not trap, so callers have to check
    // the ratio.
    EXPECT_FALSE(std::isfinite(kivRect(0, 0, 30, 0).GetRatio()));
}
}
