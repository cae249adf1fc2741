/*
 * Checks how drawing operations climb from a nested object to the surface, and how redraw areas
 * travel down to the children. Three recorders, one inside the other, override the drawing
 * methods: the one marked as surface notes the operation and ends it, the others leave it to
 * kivUbo, which converts the coordinates and passes it to the parent. They all write to one
 * journal, so its lines show who was reached, in which order and with which coordinates. The
 * journal is emptied after any setup that could write to it.
 */
#include "kivBitmap.h"
#include "kivGraphicPrimitive.h"
#include "kivUbo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The edges come in the order left, top, right, bottom, which the expected strings below rely on.
std::string Text(const kivRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Turns a signature back into its letters, so that the journal shows recP instead of a number.
std::string Code(unsigned long code)
{
    kivText text;
    text.FromSignature(code);
    return text.c_text();
}

// Takes the pointers of a primitive, where a missing rectangle is a valid case and must show up in
// the journal.
std::string Text(const kivRect* r)
{
    return r ? Text(*r) : "null";
}

// An object that holds children and writes what reaches it into a shared journal: the
// drawing operations when it is the surface, the areas it is asked to redraw.
class Recorder : public kivUbo
{
public:
    // The journal is held by reference and must outlive the recorder. Recorders start visible
    // because a hidden object passes on no bitmaps and is left out when its parent redraws.
    Recorder(std::vector<std::string>& journal, const char* label) : journal(journal), label(label)
    {
        SetVisible(true, false);
    }

    bool HasChilds() override { return true; }

    void OnUpdate(const kivRect& area) override
    {
        // Noted before the base class hands the area to the children, so a parent's line stands
        // before theirs.
        Note("update " + Text(area));
        kivUbo::OnUpdate(area);
    }
    // Overriding one overload hides the others of that name, so the using declaration after this
    // method brings back the form without arguments that the tests call.
    void Invalidate(const kivRect& area) override
    {
        // Intermediate objects stay silent, which leaves the journal with just the area that
        // arrives at the surface, after all clipping and shifting.
        if (surface)
            Note("invalidate " + Text(area));
        kivUbo::Invalidate(area);
    }
    using kivUbo::Invalidate;

    void DrawFill(const kivRect& area, const kivRect& clip, const kivColor& colour) override
    {
        // The base class is called only when this object is not the surface; its call on the
        // parent then runs through the parent's own override.
        if (!Pass("fill " + Text(area) + " clip " + Text(clip) + " red " + std::to_string(colour.red)))
            kivUbo::DrawFill(area, clip, colour);
    }
    void DrawFrame(const kivRect& area, const kivRect& clip, const kivColor& colour, long width) override
    {
        if (!Pass("frame " + Text(area) + " clip " + Text(clip) + " width " + std::to_string(width)))
            kivUbo::DrawFrame(area, clip, colour, width);
    }
    void DrawLine(long x1, long y1, long x2, long y2, const kivRect& clip, const kivColor& colour, long width) override
    {
        if (!surface)
            return kivUbo::DrawLine(x1, y1, x2, y2, clip, colour, width);
        Note("line " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
             std::to_string(y2) + " clip " + Text(clip));
    }
    void DrawTextBox(unsigned long font, unsigned long flags, const kivRect& area, const kivRect& clip,
                     const kivText& content, const kivColor& colour) override
    {
        if (!Pass("text " + Text(area) + " clip " + Text(clip) + " " + content.c_text() + " flags " +
                  std::to_string(flags)))
            kivUbo::DrawTextBox(font, flags, area, clip, content, colour);
    }
    void DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination, const kivRect& clip) override
    {
        // The words bitmap and blend tell the two overloads apart in the journal.
        if (!Pass("bitmap " + Text(source) + " to " + Text(destination) + " clip " + Text(clip)))
            kivUbo::DrawBitmap(bitmap, source, destination, clip);
    }
    void DrawBitmap(kivBitmap* bitmap, const kivRect& source, const kivRect& destination, const kivRect& clip,
                    unsigned long mode, const kivColor& colour) override
    {
        if (!Pass("blend " + Text(source) + " to " + Text(destination) + " clip " + Text(clip)))
            kivUbo::DrawBitmap(bitmap, source, destination, clip, mode, colour);
    }
    void DrawPrimitive(kivGraphicPrimitive* primitive) override
    {
        if (!surface)
            return kivUbo::DrawPrimitive(primitive);
        // The colour may be null, so it is looked at before its green part is read.
        const kivColor* colour = primitive->colour;
        Note("primitive " + Code(primitive->kind) + " " + Text(primitive->rect) + " clip " + Text(primitive->clip) +
             " colour " + (colour ? std::to_string(colour->green) : "null") + " width " +
             std::to_string(primitive->lineWidth));
    }

    // Steers this recorder alone. It is not the flag set by SetDrawableSurface, which
    // GetWidestDrawable goes by.
    bool surface = false;

private:
    // The surface notes the operation and ends it; others hand it on.
    bool Pass(const std::string& what)
    {
        // The result tells the caller whether the operation ends here: true at the surface, false
        // when the base class still has to pass it up.
        if (surface)
            Note(what);
        return surface;
    }
    void Note(const std::string& what) { journal.push_back(label + " " + what); }

    std::vector<std::string>& journal;
    std::string label;
};

// A surface at the root (a window), a panel at (10, 20) inside it and a widget at
// (5, 7) inside the panel: a widget point (x, y) lies at (x + 15, y + 27) on the surface.
class kivUboDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root.surface = true;
        root.SetBounds(kivRect(0, 0, 200, 100));
        panel.SetBounds(kivRect(10, 20, 110, 80));
        widget.SetBounds(kivRect(5, 7, 45, 27));
        ASSERT_TRUE(root.ChildsAdd(&panel));
        ASSERT_TRUE(panel.ChildsAdd(&widget));
        // Drops whatever setting bounds and adding children wrote, so that the tests see their own
        // calls only.
        journal.clear();
    }

    // Declared before the recorders, which keep a reference to it: members are destroyed in
    // reverse order, so the journal goes last.
    std::vector<std::string> journal;
    Recorder root{journal, "root"};
    Recorder panel{journal, "panel"};
    Recorder widget{journal, "widget"};
    const kivColor colour{7, 8, 9, 255};
};
}

TEST_F(kivUboDrawingTest, DrawingOperationsClimbToTheSurfaceShiftedAtEveryLevel)
{
    kivBitmap bitmap;
    const kivRect area(1, 2, 11, 12);
    const kivRect clip(0, 0, 40, 20);
    widget.DrawFill(area, clip, colour);
    widget.DrawFrame(area, clip, colour, 3);
    widget.DrawTextBox(kivCode("font"), 2, area, clip, kivText("hi"), colour);
    // The source stays in the bitmap's own coordinates.
    widget.DrawBitmap(&bitmap, kivRect(0, 0, 10, 10), area, clip);
    widget.DrawBitmap(&bitmap, kivRect(0, 0, 10, 10), area, clip, kivCode("blen"), colour);
    // Slanted on purpose, since a straight line would be cut to the clip before it climbs.
    widget.DrawLine(3, 4, 9, 12, clip, colour, 1);
    // The widget adds (5, 7) and the panel (10, 20), so the area 1,2,11,12 becomes 16,29,26,39 and
    // the clip 0,0,40,20 becomes 15,27,55,47. Six calls give six lines, all from the root.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "root fill 16,29,26,39 clip 15,27,55,47 red 7",
                           "root frame 16,29,26,39 clip 15,27,55,47 width 3",
                           "root text 16,29,26,39 clip 15,27,55,47 hi flags 2",
                           "root bitmap 0,0,10,10 to 16,29,26,39 clip 15,27,55,47",
                           "root blend 0,0,10,10 to 16,29,26,39 clip 15,27,55,47",
                           "root line 18,31 24,39 clip 15,27,55,47",
                       }));
}

TEST_F(kivUboDrawingTest, PrimitivesClimbWithConvertedCopiesAndLeaveTheCallersRecordAlone)
{
    const kivRect area(1, 2, 11, 12);
    const kivRect clip(0, 0, 40, 20);
    const kivColor green(0, 77, 0, 255);
    // The record holds pointers to the caller's rectangles, so shifting them in place on the way
    // up would change the caller's data.
    kivGraphicPrimitive frame;
    frame.kind = kivGraphicPrimitive::kRectFrame;
    frame.rect = &area;
    frame.clip = &clip;
    frame.colour = &green;
    frame.lineWidth = 2;
    widget.DrawPrimitive(&frame);
    // Both the pointers and the numbers behind the area are compared, as either could have been
    // changed by the climb.
    EXPECT_EQ(frame.rect, &area);
    EXPECT_EQ(frame.clip, &clip);
    EXPECT_EQ(Text(area), "1,2,11,12");

    // Without rectangle, clip or colour the pointers stay null: the surface decides.
    kivGraphicPrimitive bare;
    bare.kind = kivGraphicPrimitive::kLine;
    widget.DrawPrimitive(&bare);
    // A null primitive is dropped without a line, which is why the five calls of this test leave
    // four.
    widget.DrawPrimitive(nullptr);
    // The oval calls set no record themselves; they arrive at the surface as primitives, the fill
    // with the line width 1 that a bare record also has.
    widget.DrawOvalFill(area, clip, green);
    widget.DrawOvalFrame(area, clip, green, 4);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "root primitive recP 16,29,26,39 clip 15,27,55,47 colour 77 width 2",
                           "root primitive dlin null clip null colour null width 1",
                           "root primitive ovaF 16,29,26,39 clip 15,27,55,47 colour 77 width 1",
                           "root primitive ovaP 16,29,26,39 clip 15,27,55,47 colour 77 width 4",
                       }));
}

TEST_F(kivUboDrawingTest, AHiddenObjectsBitmapsStayBackButItsOtherDrawingsGoUp)
{
    kivBitmap bitmap;
    const kivRect area(0, 0, 4, 4);
    widget.SetVisible(false, false);
    widget.DrawBitmap(&bitmap, area, area, area);
    widget.DrawBitmap(&bitmap, area, area, area, kivCode("blen"), colour);
    widget.DrawFill(area, area, colour);
    // Every level on the way checks itself: a hidden panel stops its widget's bitmaps too.
    widget.SetVisible(true, false);
    panel.SetVisible(false, false);
    widget.DrawBitmap(&bitmap, area, area, area);
    panel.SetVisible(true, false);
    widget.DrawBitmap(&bitmap, area, area, area);
    // Of the five calls, the fill from the hidden widget and the last bitmap arrive. The two
    // bitmap calls of the hidden widget and the one below the hidden panel leave nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"root fill 15,27,19,31 clip 15,27,19,31 red 7",
                                                 "root bitmap 0,0,4,4 to 15,27,19,31 clip 15,27,19,31"}));
}

TEST_F(kivUboDrawingTest, StraightLinesAreClippedBeforeTheyClimb)
{
    // Widget coordinates; the surface sees them shifted by (15, 27).
    const kivRect clip(10, 10, 20, 20);
    struct Case
    {
        const char* name;
        long x1, y1, x2, y2;
        const char* reaches; // on the surface; "" when dropped
    };
    // The clip's right and bottom edges lie outside it: x = 10 is kept while x = 20 is dropped. A
    // vertical line from 0 to 40 is cut to 10 ... 19, which the surface sees as 37 ... 46. The
    // direction survives the cut, so a line drawn upwards still starts at the larger y.
    const Case cases[] = {
        {"vertical left of the clip", 9, 12, 9, 18, ""},
        {"vertical on the clip's right edge", 20, 12, 20, 18, ""},
        {"vertical on the clip's left edge", 10, 12, 10, 18, "25,39 25,45"},
        {"vertical wholly above", 12, 2, 12, 9, ""},
        {"vertical wholly below", 12, 21, 12, 30, ""},
        {"vertical from the bottom edge down", 12, 20, 12, 30, ""},
        {"vertical crossing, cut to top ... bottom - 1", 12, 0, 12, 40, "27,37 27,46"},
        {"vertical drawn upwards, cut the same", 12, 40, 12, 0, "27,46 27,37"},
        {"horizontal wholly left", 0, 15, 9, 15, ""},
        {"horizontal wholly right", 21, 15, 30, 15, ""},
        {"horizontal from the right edge on", 20, 15, 30, 15, ""},
        {"horizontal below the clip", 12, 20, 18, 20, ""},
        {"horizontal crossing, cut to left ... right - 1", 0, 15, 40, 15, "25,42 34,42"},
        {"horizontal inside stays", 12, 15, 14, 15, "27,42 29,42"},
        {"slanted lines are not clipped", 0, 0, 40, 30, "15,27 55,57"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        journal.clear();
        widget.DrawLine(c.x1, c.y1, c.x2, c.y2, clip, colour, 1);
        // The clip 10,10,20,20 itself arrives as 25,37,35,47 in every row that reaches the
        // surface, also for the slanted line, whose cutting is left to the surface.
        const std::vector<std::string> expected =
            *c.reaches ? std::vector<std::string>{std::string("root line ") + c.reaches + " clip 25,37,35,47"}
                       : std::vector<std::string>{};
        EXPECT_EQ(journal, expected);
    }
    // A clip without height leaves nothing of a vertical line.
    journal.clear();
    // Top and bottom are both 10, so the cut would run from 10 to 9 and the line is dropped.
    widget.DrawLine(12, 0, 12, 40, kivRect(10, 10, 20, 10), colour, 1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(kivUboDrawingTest, InvalidateAsksTheSurfaceForTheVisiblePartOnly)
{
    // The widget sticks out of the panel's right edge: 90..130 against 0..100.
    widget.SetBounds(kivRect(90, 50, 130, 70));
    journal.clear();
    widget.Invalidate();
    widget.Invalidate(kivRect(-5, -5, 5, 5));
    // The widget also passes the panel's bottom edge, 50..70 against 0..60, so 10 by 10 points of
    // it are visible, from (100, 70) on the surface. The second area, -5..5 both ways, loses its
    // negative part and keeps 0..5.
    EXPECT_EQ(journal, (std::vector<std::string>{"root invalidate 100,70,110,80", "root invalidate 100,70,105,75"}));

    // ClipToVisible changes the rectangle it is given and keeps it in the widget's own
    // coordinates, unlike the areas above, which are the surface's.
    kivRect area(-10, -10, 100, 100);
    widget.ClipToVisible(area);
    EXPECT_EQ(Text(area), "0,0,10,10");
}

TEST_F(kivUboDrawingTest, RedrawsGoDownToTheVisibleChildrenTheAreaMeets)
{
    Recorder hidden{journal, "hidden"};
    // Covers the whole panel, so that its absence from the journal can only come from being
    // hidden.
    hidden.SetBounds(kivRect(0, 0, 100, 60));
    hidden.SetVisible(false, false);
    Recorder later{journal, "later"};
    later.SetBounds(kivRect(20, 10, 60, 30));
    ASSERT_TRUE(panel.ChildsAdd(&hidden));
    ASSERT_TRUE(panel.ChildsAdd(&later));
    journal.clear();

    // In panel coordinates: meets the widget (5,7)-(45,27) and the later child (20,10)-(60,30).
    panel.OnUpdate(kivRect(30, 20, 50, 40));
    // Each child gets the common part moved to its own origin. For the widget that is 30..45 by
    // 20..27 less (5, 7), so 25,13,40,20; for the later child 30..50 by 20..30 less (20, 10), so
    // 10,10,30,20. The children follow in the order they were added.
    EXPECT_EQ(journal, (std::vector<std::string>{"panel update 30,20,50,40", "widget update 25,13,40,20",
                                                 "later update 10,10,30,20"}));

    // Touching edges do not count: the area ends where the widget begins.
    journal.clear();
    panel.OnUpdate(kivRect(0, 0, 5, 7));
    EXPECT_EQ(journal, (std::vector<std::string>{"panel update 0,0,5,7"}));

    journal.clear();
    // Without an area the object redraws all of itself, and each child's share ends at its own
    // size: 100 by 60 for the panel, 40 by 20 for the other two.
    root.DoUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"root update 0,0,200,100", "panel update 0,0,100,60",
                                                 "widget update 0,0,40,20", "later update 0,0,40,20"}));
}

TEST_F(kivUboDrawingTest, RedrawsTellTheSubscribersWithTheArea)
{
    struct Listener : kivApplicationObject
    {
        void OnNotification(unsigned long code, kivApplicationObject*, unsigned long value) override
        {
            if (code == kivCode("upda"))
                areas.push_back(Text(*reinterpret_cast<const kivRect*>(value)));
        }
        std::vector<std::string> areas;
    } listener;
    widget.NotificationAdd(kivCode("upda"), &listener, 0);
    panel.OnUpdate(kivRect(0, 0, 10, 10));
    // The panel's area 0..10 meets the widget from (5, 7) on, which leaves 5 by 3 points in widget
    // coordinates.
    EXPECT_EQ(listener.areas, (std::vector<std::string>{"0,0,5,3"}));
    // The widget outlives this local listener, so the subscription is taken back before the
    // listener goes out of scope.
    widget.NotificationRemove(kivCode("upda"), nullptr);
}

TEST_F(kivUboDrawingTest, TheWidestDrawableIsTheNearestSurface)
{
    kivUbo* surface = nullptr;
    kivRect area;
    widget.GetWidestDrawable(&surface, &area);
    EXPECT_EQ(surface, &root);
    // The area is the surface's extent seen from the widget: the root's 200 by 100 moved by (-15,
    // -27).
    EXPECT_EQ(Text(area), "-15,-27,185,73");

    // A bitmap view between the widget and the window is the one drawn on.
    panel.SetDrawableSurface(true);
    widget.GetWidestDrawable(&surface, &area);
    EXPECT_EQ(surface, &panel);
    // Now measured from the panel alone: 100 by 60 moved by (-5, -7).
    EXPECT_EQ(Text(area), "-5,-7,95,53");
    // Either result may be left out by passing null.
    widget.GetWidestDrawable(nullptr, &area);
    widget.GetWidestDrawable(&surface, nullptr);
    EXPECT_EQ(surface, &panel);

    // Without a surface flag anywhere, the root answers.
    Recorder alone{journal, "alone"};
    alone.SetBounds(kivRect(3, 3, 9, 9));
    alone.GetWidestDrawable(&surface, &area);
    EXPECT_EQ(surface, &alone);
    // The object's own extent starts at 0,0; its position 3,3 does not count.
    EXPECT_EQ(Text(area), "0,0,6,6");
}
