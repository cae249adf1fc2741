/*
 * Checks how children tied to anchor points of their parent are placed again after the parent
 * changes size. Setting a magnet attribute measures the distance from a corner of the child to an
 * anchor of the parent at that moment, and ApplyMagnets later restores that distance. The tests
 * therefore set bounds first, then attributes, then grow the parent and apply. Further tests cover
 * the size given by a layout, objects without a parent, and the order of hooks down a nested tree.
 */
#include "InputTestObjects.h"
#include "kivXmlChunk.h"

#include <gtest/gtest.h>

namespace
{
const unsigned long kTopLeft = kivCode("mgTL");
const unsigned long kBottomRight = kivCode("mgBR");

// A comparable copy of a rectangle, so that one EXPECT_EQ covers all four edges.
struct Bounds
{
    int32_t left, top, right, bottom;
    bool operator==(const Bounds& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// The test framework uses this to print both rectangles when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Bounds& b)
{
    return out << "(" << b.left << "," << b.top << "," << b.right << "," << b.bottom << ")";
}

Bounds BoundsOf(kivUbo& ubo)
{
    const kivRect& r = ubo.GetGloBounds();
    return {r.left, r.top, r.right, r.bottom};
}

// Logs the hooks around the placing of the children, with its bounds at that time.
class HookedBox : public LoggingBox
{
public:
    HookedBox(InputLog& hooks, const char* name) : LoggingBox(hooks, name), hooks(hooks) {}
    void OnApplyMagnets() override { Note("apply"); }
    void OnAfterApplyMagnets() override { Note("after"); }

private:
    // Adds the current size to each entry, which shows whether the object already had its new
    // bounds when the hook ran.
    void Note(const char* hook)
    {
        hooks.push_back(Name() + " " + hook + " " + std::to_string(GetWidth()) + "x" + std::to_string(GetHeight()));
    }
    InputLog& hooks;
};

// A parent of 300 x 200 without a layout size: magnets measure from its local bounds.
class MagnetTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both rectangles are set before a test adds a magnet, because the distance is measured
        // when the attribute is set.
        parent.SetBounds(0, 0, 300, 200);
        ASSERT_TRUE(parent.ChildsAdd(&child));
        child.SetBounds(100, 60, 140, 90);
    }

    // The right and bottom edges move by 100 each and the centre by 50. New bounds alone do not
    // place the children; the explicit ApplyMagnets does.
    void GrowParent()
    {
        parent.SetBounds(0, 0, 400, 300);
        parent.ApplyMagnets();
    }

    InputLog log;
    LoggingBox parent{log, "wind"};
    LoggingBox child{log, "item"};
};
}

TEST_F(MagnetTree, BothCornersOnOneAnchorMoveTheChildWithThatAnchor)
{
    struct Case
    {
        long value;     // attribute value: anchor id + 1
        int32_t dx, dy; // how far that anchor moves when 300 x 200 becomes 400 x 300
    };
    const Case cases[] = {
        {1, 0, 0},    {2, 100, 0},  {3, 100, 100}, {4, 0, 100}, {5, 50, 0},
        {6, 100, 50}, {7, 50, 100}, {8, 0, 50},    {9, 50, 50}, {10, 0, 0}, // beyond the centre: the top-left anchor
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("value " + std::to_string(c.value));
        // The previous case left both boxes changed. They are put back before the attributes are
        // set, so that each distance is measured at 300 x 200.
        parent.SetBounds(0, 0, 300, 200);
        child.SetBounds(100, 60, 140, 90);
        child.SetAttribute(kTopLeft, c.value);
        child.SetAttribute(kBottomRight, c.value);
        GrowParent();
        // With value 3 the left edge lies 100 - 300 = -200 from the anchor and the top 60 - 200 =
        // -140. At 400 x 300 that gives 200,160, a shift of 100 each way.
        EXPECT_EQ(BoundsOf(child), (Bounds{100 + c.dx, 60 + c.dy, 140 + c.dx, 90 + c.dy}));
    }
}

TEST_F(MagnetTree, OnlyATopLeftMagnetResizesTheChild)
{
    child.SetAttribute(kTopLeft, 3L); // the parent's bottom-right
    GrowParent();
    // The right and bottom edges have no magnet and stay at 140 and 90, even though the left and
    // top edges move past them.
    EXPECT_EQ(BoundsOf(child), (Bounds{200, 160, 140, 90}));
}

TEST_F(MagnetTree, ValueZeroRemovesAMagnet)
{
    child.SetAttribute(kTopLeft, 3L);
    child.SetAttribute(kBottomRight, 3L);
    child.SetAttribute(kTopLeft, 0L);
    EXPECT_EQ(child.GetTopLeftMagnet().id, kivRectCornerNone);
    GrowParent();
    // With the top-left magnet gone, left and top stay at 100,60 while the other corner moves by
    // 100 each way, so the child grows.
    EXPECT_EQ(BoundsOf(child), (Bounds{100, 60, 240, 190}));
}

TEST_F(MagnetTree, AMagnetMeasuredOnEmptyBoundsKeepsTheDistanceFromTheOrigin)
{
    LoggingBox early(log, "erly");
    ASSERT_TRUE(parent.ChildsAdd(&early));
    early.SetAttribute(kTopLeft, 3L);
    early.SetAttribute(kBottomRight, 3L);
    // The box has no bounds yet, so its corners count as 0,0 and the distance to the bottom-right
    // anchor is 0 - 300 and 0 - 200. After growing, both corners land on 400 - 300 and 300 - 200,
    // the point 100,100.
    EXPECT_EQ(early.GetTopLeftMagnet().offset.h, -300);
    EXPECT_EQ(early.GetTopLeftMagnet().offset.v, -200);
    GrowParent();
    EXPECT_EQ(BoundsOf(early), (Bounds{100, 100, 100, 100}));
}

TEST(kivUboMagnets, LayoutSizeIsTheDesignSizeMagnetsMeasureAgainst)
{
    InputTestApplication app;
    ASSERT_TRUE(app.Init());
    InputLog log;
    class Window : public LoggingBox
    {
    public:
        using LoggingBox::LoggingBox;
        // Makes the boxes for the layout's items when the family code is "GrUi" and answers null
        // for other families.
        kivObject* OnNewObject(unsigned long family, unsigned long, unsigned long) override
        {
            return family == kivCode("GrUi") ? new LoggingBox(made, "") : nullptr;
        }
        // The made children write here and not into the window's log. They hold a reference to it,
        // so they must be ended while the window still exists.
        InputLog made;
    };
    Window window(log, "wind");
    window.SetApplication(&app);
    // The worked example: a button tied to the bottom-right, a field that stretches.
    const kivText layout("<kiv><content><size>300,200</size><itemslist>"
                         "<item><name>butn</name><kind>iBut</kind><position>200,160</position><size>90,30</size>"
                         "<attributes><attribute><name>mgTL</name><value>3</value></attribute>"
                         "<attribute><name>mgBR</name><value>3</value></attribute></attributes></item>"
                         "<item><name>fild</name><kind>iFld</kind><position>10,10</position><size>280,140</size>"
                         "<attributes><attribute><name>mgTL</name><value>1</value></attribute>"
                         "<attribute><name>mgBR</name><value>3</value></attribute></attributes></item>"
                         "</itemslist></content></kiv>");
    // Children loaded into an object that is smaller than their layout's size (as a
    // container loads its child layout) measure against that size, not the object's.
    window.SetBounds(0, 0, 150, 100);
    kivXmlChunk whole;
    whole.get(layout);
    window.SetupChildsFromDescription(whole.chunkOf("kiv").chunkOf("content"));
    window.SetBounds(0, 0, 400, 300);
    window.ApplyMagnets();
    // The left edge was measured as 200 - 300 = -100 and lands at 400 - 100 = 300. Measured
    // against the object's real width of 150 it would have been +50 and landed at 450.
    EXPECT_EQ(BoundsOf(*window.FindItemNamed(kivCode("butn"))), (Bounds{300, 260, 390, 290}));
    // Value 1 holds the top-left corner at 10,10, and only the other corner follows: 290 becomes
    // 390 and 150 becomes 250.
    EXPECT_EQ(BoundsOf(*window.FindItemNamed(kivCode("fild"))), (Bounds{10, 10, 390, 250}));
    window.Exit();
    app.Exit();
}

TEST(kivUboMagnets, AParentlessObjectKeepsNoMagnetAndStaysPut)
{
    InputLog log;
    LoggingBox lone(log, "lone");
    lone.SetBounds(10, 10, 20, 20);
    lone.SetAttribute(kTopLeft, 3L);
    // Without a parent there is nothing to measure from, so the attribute leaves no magnet behind.
    EXPECT_EQ(lone.GetTopLeftMagnet().id, kivRectCornerNone);
    lone.ApplyMagnets();
    EXPECT_EQ(BoundsOf(lone), (Bounds{10, 10, 20, 20}));
}

TEST(kivUboMagnets, ApplyingPlacesEachObjectBeforeItsHooksAndItsChildren)
{
    InputLog hooks;
    HookedBox root(hooks, "root");
    HookedBox middle(hooks, "midl");
    HookedBox leaf(hooks, "leaf");
    ASSERT_TRUE(root.ChildsAdd(&middle));
    ASSERT_TRUE(middle.ChildsAdd(&leaf));
    root.SetBounds(0, 0, 100, 100);
    middle.SetBounds(0, 0, 100, 100);
    // The middle box has a bottom-right magnet only, so it stretches with the root, while the leaf
    // below has both and keeps its size.
    middle.SetAttribute(kBottomRight, 3L);
    leaf.SetBounds(80, 80, 90, 90);
    leaf.SetAttribute(kTopLeft, 3L);
    leaf.SetAttribute(kBottomRight, 3L);

    root.SetBounds(0, 0, 200, 150);
    root.ApplyMagnets();
    // The sizes show the order: each box has its new size in its apply hook, its children follow,
    // and its after hook runs once they are done.
    EXPECT_EQ(hooks, (InputLog{"root apply 200x150", "midl apply 200x150", "leaf apply 10x10", "leaf after 10x10",
                               "midl after 200x150", "root after 200x150"}));
    // The leaf measured against the middle's new size.
    EXPECT_EQ(BoundsOf(leaf), (Bounds{180, 130, 190, 140}));
}
