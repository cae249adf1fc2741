/*
 * A popup widget opens its item list as further children of its view, and the tests drive it with
 * mouse events and hand-moved timers. The text is first split into a tree of items; opening
 * measures the list against the drawable and adds scroll arrows if it is too long; resting on an
 * item or an arrow starts a timer that opens a sub-list or scrolls. While a list is open the popup
 * holds the mouse, so every way of closing is checked to give back the focus, the listeners and
 * the child widgets. The number of children in the view tells how many lists are open.
 */
#include "kivUiBitmapPopup.h"

#include "ManualTimers.h"
#include "WidgetTestObjects.h"
#include "kivUiOpenPopupContainer.h"
#include "kivUiOpenPopupItemsContainer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace widgettest;

namespace
{
// Items 40 x 20, borders 40 x 4, arrows 40 x 20: one colour each.
const std::map<std::string, std::string> kImages = {
    {"images/item.png", bitmaptest::Solid(40, 20, 0xFF0000FF)},    // red
    {"images/sel.png", bitmaptest::Solid(40, 20, 0x00FF00FF)},     // green
    {"images/branch.png", bitmaptest::Solid(40, 20, 0x0000FFFF)},  // blue
    {"images/branchs.png", bitmaptest::Solid(40, 20, 0xFFFF00FF)}, // yellow
    {"images/top.png", bitmaptest::Solid(40, 4, 0xFFFFFFFF)},      // white
    {"images/bot.png", bitmaptest::Solid(40, 4, 0x808080FF)},      // grey
    {"images/up.png", bitmaptest::Solid(40, 20, 0x00FFFFFF)},      // cyan
    {"images/upend.png", bitmaptest::Solid(40, 20, 0xFF00FFFF)},   // magenta
    {"images/down.png", bitmaptest::Solid(40, 20, 0x008000FF)},    // dark green
    {"images/downend.png", bitmaptest::Solid(40, 20, 0x800000FF)}, // dark red
};
// These repeat the colours of kImages as decimal bytes, so 0x008000FF reads "0,128,0,255". The two
// have to be changed together.
const char* const kBackground = "0,0,0,255";
const char* const kItem = "255,0,0,255";
const char* const kHilited = "0,255,0,255";
const char* const kBranch = "0,0,255,255";
const char* const kBranchHilited = "255,255,0,255";
const char* const kTop = "255,255,255,255";
const char* const kUsableUp = "0,255,255,255";
const char* const kEndUp = "255,0,255,255";
const char* const kUsableDown = "0,128,0,255";
const char* const kEndDown = "128,0,0,255";

// Sets the ten images a popup needs to be ready. With false the last one, iSDd, is left out and
// the popup stays unready.
std::string Images(bool withAll = true)
{
    std::string a = Attribute("iUns", "item.png") + Attribute("iSel", "sel.png") + Attribute("iUnS", "branch.png") +
                    Attribute("iSlS", "branchs.png") + Attribute("iTop", "top.png") + Attribute("iBot", "bot.png") +
                    Attribute("iSUp", "up.png") + Attribute("iSUd", "upend.png") + Attribute("iSDn", "down.png");
    return withAll ? a + Attribute("iSDd", "downend.png") : a;
}

// Numbered(3) gives "0|1|2", so an item's text equals its index.
std::string Numbered(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "|" : "") + std::to_string(i);
    return text;
}

// The tree as text: items by ',' with their sub-items in brackets.
std::string TreeText(const kivUiPopupMenuList& list)
{
    // Calls itself once per level, which suits the small trees of the table below but not the very
    // deep one.
    std::string out;
    for (long i = 0; i < list.GetCount(); ++i)
    {
        const kivUiPopupMenuItem* item = list.GetItem(i);
        out += (i ? "," : "") + std::string(item->GetText().c_text());
        if (item->GetSubList())
            out += "(" + TreeText(*item->GetSubList()) + ")";
    }
    return out;
}

// A popup 'pop1' at (10, 10), 40 x 20, in a bitmap view of the given height, on
// timers the test moves by hand; the window is as high as the view.
class BitmapPopupTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        // The hand-moved timers go in before the base set-up, so whatever starts a timer from then
        // on uses them and no test waits for real time.
        app.SetTimers(&timers);
        WidgetFixture::SetUp();
    }

    // Each test calls this first with its own attributes, since the popup and view don't exist
    // before it. A failed ASSERT leaves this function alone and not the test that called it.
    void Build(const std::string& attributes, long viewHeight = 200)
    {
        std::map<std::string, std::string> files = kImages;
        files["layouts/popup.xml"] = Layout(Item("iBpu", "pop1", "10,10", "40,20", attributes));
        LoadResources(files);
        surface->SetSize(200, viewHeight); // what lies outside the window is never drawn
        view = AddView(0, 0, 200, viewHeight);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->SetupChildsFromFile("popup.xml"));
        popup = dynamic_cast<kivUiBitmapPopup*>(view->FindItemNamed(kivCode("pop1")));
        ASSERT_NE(popup, nullptr);
        view->DoUpdate();
    }

    // Press and release at one point with no move between them. On a closed popup this opens the
    // list and leaves it open.
    void Click(long x, long y)
    {
        surface->OnMouseDown(kivPoint(x, y));
        surface->OnMouseUp(kivPoint(x, y));
    }
    // Null while the list is closed. Ask again after any event that may close it instead of
    // keeping the pointer.
    kivUiOpenPopupContainer* List() { return popup->GetOpenList(); }
    std::string Shown(long x, long y) { return Pixel(view->getViewBitmap(), x, y); }

    ManualTimers timers;
    kivUiBitmapViewContainer* view = nullptr;
    kivUiBitmapPopup* popup = nullptr;
};
}

TEST(BitmapPopupTree, FillsFlatOrHierarchicalItems)
{
    // In hierarchical mode '/' starts a level and neighbours with the same parent share one item,
    // so "A/x|A/y" gives one A holding x and y. In flat mode '/' is plain text. Line ends separate
    // items as '|' does, a final one adds no item, and an empty part between two separators is
    // kept as an empty item.
    const struct
    {
        const char* text;
        bool hierarchical;
        const char* tree;
    } cases[] = {
        {"A/x|A/y|B", true, "A(x,y),B"},
        {"A/x|A/y|B", false, "A/x,A/y,B"},
        {"A/B/C|A/B/D|A/E", true, "A(B(C,D),E)"},
        {"one\ntwo\r\nthree\n", false, "one,two,three"},
        {"a||b", false, "a,,b"},
        {"", true, ""},
    };
    kivUiPopupMenuList list;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Puts in an item that must be gone after the next fill: filling replaces the list and
        // doesn't append to it.
        list.StartFill(kivText("stale"), false);
        list.StartFill(kivText(c.text), c.hierarchical);
        EXPECT_EQ(TreeText(list), c.tree);
    }
}

TEST(BitmapPopupTree, ADeepPathFromOutsideDoesNotExhaustTheStack)
{
    kivUiPopupMenuList list;
    // 200000 slashes separate 200001 empty names, each one level below the last. Work that calls
    // itself per level, in the filling or in the destructor, could run out of stack here.
    list.StartFill(kivText(std::string(200000, '/').c_str()), true);
    long depth = 0;
    // Walks down in a loop, because TreeText would itself go 200001 calls deep.
    for (const kivUiPopupMenuList* level = &list; level && level->GetCount(); level = level->GetItem(0)->GetSubList())
        ++depth;
    EXPECT_EQ(depth, 200001);
}

TEST(BitmapPopupMeasure, FitsTheListToTheDrawable)
{
    // Without scrolling the height is the items plus the borders: 5 * 20 + 8 = 108. With scrolling
    // the two 20-pixel arrows are added: 240 + 8 + 40 = 288. The range is what stays hidden, 30 *
    // 20 - 240 = 360. The visible part is a whole number of items and never less than one, even if
    // the list then fills most of the drawable.
    const struct
    {
        const char* name;
        long count, surfaceHeight;
        long visible, range, height;
    } cases[] = {
        {"everything fits", 5, 400, 100, 0, 108},
        {"thirty items in 400 pixels", 30, 400, 240, 360, 288},
        {"a drawable too short still shows one item", 30, 100, 20, 580, 68},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // 20 is the height of an item and 8 the two 4-pixel borders together.
        const kivUiOpenPopupMeasure m = kivUiOpenPopupContainer::Measure(c.count, 20, 8, c.surfaceHeight);
        EXPECT_EQ(m.visibleHeight, c.visible);
        EXPECT_EQ(m.scrollRange, c.range);
        EXPECT_EQ(m.listHeight, c.height);
    }
}

TEST_F(BitmapPopupTest, WithoutAllTenImagesItIgnoresClicks)
{
    Build(Images(false) + Attribute("cont", "A|B"));
    EXPECT_FALSE(popup->IsReady());
    Click(15, 15);
    EXPECT_EQ(List(), nullptr);
    // The one child is the popup itself, so no list was added to the view.
    EXPECT_EQ(view->GetCount(), 1);
    EXPECT_EQ(surface->GetFocus(), nullptr);
}

TEST_F(BitmapPopupTest, AClickOpensTheListAndAPressOnAnItemChoosesIt)
{
    Build(Images() + Attribute("cont", "Red|Green|Blue"));
    Click(15, 15);
    ASSERT_NE(List(), nullptr) << "a click without movement leaves the list open";
    // The list opens at the popup's own corner: 40 wide and 3 * 20 + 8 = 68 high.
    EXPECT_STREQ(RectText(List()->GetGloBounds()).c_str(), "10,10,50,78");
    EXPECT_EQ(List()->GetScrollRange(), 0);
    // The top border takes rows 10 to 14, then the items start at 14, 34 and 54. The rows read
    // here and below are 2 pixels into each item.
    EXPECT_EQ(Shown(12, 11), kTop);
    EXPECT_EQ(Shown(12, 16), kItem);
    EXPECT_EQ(Shown(12, 56), kItem);
    EXPECT_EQ(Shown(60, 16), kBackground);

    surface->OnMouseMoved(kivPoint(20, 40)); // item 1
    EXPECT_EQ(Shown(12, 36), kHilited);
    EXPECT_EQ(Shown(12, 16), kItem);
    surface->OnMouseMoved(kivPoint(20, 60));
    EXPECT_EQ(Shown(12, 36), kItem) << "the hilite moved on";
    EXPECT_EQ(Shown(12, 56), kHilited);

    surface->OnMouseMoved(kivPoint(20, 40));
    Click(20, 40);
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_STREQ(popup->GetText(), "Green");
    // Opening the list is not a hit; the choice is the only one reported.
    EXPECT_EQ(surface->hits, (std::vector<std::string>{"view"}));
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(view->GetCount(), 1);
    // The area the list covered must be redrawn, not just the child removed.
    EXPECT_EQ(Shown(12, 36), kBackground);
    EXPECT_EQ(surface->GetFocus(), nullptr) << "the mouse is given back";
    // While open the list also listens to mouse events meant for others; a listener left behind
    // would still get them after the list is gone.
    EXPECT_EQ(surface->GetUnfocusedListeners(), 0);
}

TEST_F(BitmapPopupTest, PressDragAndReleaseChoosesAndAReleaseAwayCloses)
{
    Build(Images() + Attribute("cont", "Red|Green|Blue"));
    // This time the button stays down from the popup to the item, so the release makes the choice.
    surface->OnMouseDown(kivPoint(15, 15));
    surface->OnMouseDragged(kivPoint(20, 60));
    surface->OnMouseUp(kivPoint(20, 60));
    EXPECT_EQ(popup->GetValue(), 2);
    EXPECT_STREQ(popup->GetText(), "Blue");
    EXPECT_EQ(surface->hits.size(), 1u);
    EXPECT_EQ(List(), nullptr);

    Click(15, 15);
    ASSERT_NE(List(), nullptr);
    surface->OnMouseDown(kivPoint(12, 11)); // on the border: not a choice
    surface->OnMouseUp(kivPoint(12, 11));
    EXPECT_NE(List(), nullptr);
    surface->OnMouseDown(kivPoint(150, 150));
    surface->OnMouseUp(kivPoint(150, 150));
    EXPECT_EQ(List(), nullptr) << "a press away from the lists closes them";
    // Still the hit of the first choice: closing without choosing must not report one.
    EXPECT_EQ(surface->hits.size(), 1u);
    EXPECT_EQ(surface->GetFocus(), nullptr);
}

TEST_F(BitmapPopupTest, RestingOnAnItemWithSubItemsOpensItsListToTheRight)
{
    // 'cnth' fills the popup with sub-items, where 'cont' makes a flat list. The first column
    // therefore shows A, with the branch image, and B.
    Build(Images() + Attribute("cnth", "A/x|A/y|B"));
    Click(15, 15);
    EXPECT_EQ(Shown(12, 16), kBranch);
    EXPECT_EQ(Shown(12, 36), kItem);
    surface->OnMouseMoved(kivPoint(20, 20)); // on A
    EXPECT_EQ(Shown(12, 16), kBranchHilited);
    kivUiOpenPopupItemsContainer* column = List()->GetColumn();
    ASSERT_NE(column, nullptr);
    kivUiBitmapSubPopup* a = column->GetHilited();
    ASSERT_NE(a, nullptr);
    // The two steps, to 0.19 and then 0.21 seconds, enclose the delay before a sub-list opens.
    timers.Advance(0.19);
    EXPECT_EQ(a->GetOpenList(), nullptr);
    timers.Advance(0.02);
    ASSERT_NE(a->GetOpenList(), nullptr);
    // Two items and the borders make it 48 high. It starts at x 40, so it covers the last 10
    // pixels of A, and at y 19, 5 below the top of A. That puts x at rows 23 to 43 and y at 43 to
    // 63.
    EXPECT_STREQ(RectText(a->GetOpenList()->GetGloBounds()).c_str(), "40,19,80,67");
    EXPECT_EQ(Shown(60, 24), kItem) << "x";

    surface->OnMouseMoved(kivPoint(60, 45)); // on y, in A's list
    EXPECT_EQ(Shown(60, 44), kHilited);
    EXPECT_NE(a->GetOpenList(), nullptr) << "A stays hilited while the mouse is on its list";
    Click(60, 45);
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_STREQ(popup->GetText(), "y");
    EXPECT_EQ(surface->hits, (std::vector<std::string>{"view"}));
    // The choice was made in the sub-list, yet it closes the parent list too and leaves the popup
    // alone.
    EXPECT_EQ(view->GetCount(), 1) << "every list is closed";
    EXPECT_EQ(surface->GetUnfocusedListeners(), 0);
}

TEST_F(BitmapPopupTest, MovingTheHiliteOffAnItemClosesItsList)
{
    Build(Images() + Attribute("cnth", "A/x|A/y|B"));
    Click(15, 15);
    surface->OnMouseMoved(kivPoint(20, 20));
    timers.Advance(0.25);
    // The item belongs to the first list, which stays open, so this pointer may still be used
    // after A's own list closes.
    kivUiBitmapSubPopup* a = List()->GetColumn()->GetHilited();
    ASSERT_NE(a->GetOpenList(), nullptr);
    surface->OnMouseMoved(kivPoint(20, 40)); // on B
    EXPECT_EQ(a->GetOpenList(), nullptr);
    // The popup and its first list remain.
    EXPECT_EQ(view->GetCount(), 2);
    EXPECT_EQ(Shown(60, 24), kBackground);
    // Well past the opening delay, so a timer still running for A or started for B would show up
    // as a third child.
    timers.Advance(1);
    EXPECT_EQ(view->GetCount(), 2) << "B has no sub-items to open";
}

TEST_F(BitmapPopupTest, RestingOnTheArrowsScrollsFasterAndStopsAtTheEnds)
{
    // The 400-pixel view makes this the second case of the measure table: 240 visible, 360 to
    // scroll, 288 high from y 10 to 298.
    Build(Images() + Attribute("cont", Numbered(30)), 400);
    Click(15, 15);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->GetVisibleHeight(), 240);
    EXPECT_EQ(List()->GetScrollRange(), 360);
    EXPECT_STREQ(RectText(List()->GetGloBounds()).c_str(), "10,10,50,298");
    // Top border 10..14, up arrow 14..34, column 34..274, down arrow 274..294.
    EXPECT_EQ(Shown(12, 20), kEndUp);
    EXPECT_EQ(Shown(12, 280), kUsableDown);

    surface->OnMouseMoved(kivPoint(20, 280));
    std::vector<long> steps;
    // Each round moves the clock by 0.05 seconds and notes how far the list went; last is updated
    // after the body, so it holds the scroll before the next step. The limit of 200 ends the loop
    // if scrolling stalls.
    for (long last = 0; steps.size() < 200 && List()->GetScroll() < 360; last = List()->GetScroll())
    {
        timers.Advance(0.05);
        steps.push_back(List()->GetScroll() - last);
    }
    // Needs at least seven steps. At 6 or 7 pixels each they cover 44 of the 360, so a much faster
    // scroll would leave too few to copy.
    const std::vector<long> firstSteps(steps.begin(), steps.begin() + 7);
    // The first five steps go 6 pixels each and the next two 7: the longer the mouse rests, the
    // faster it scrolls.
    EXPECT_EQ(firstSteps, (std::vector<long>{6, 6, 6, 6, 6, 7, 7}));
    EXPECT_EQ(List()->GetScroll(), 360);
    // The list's own scroll and that of the column that draws the items have to agree.
    EXPECT_EQ(List()->GetColumn()->GetScroll().v, 360);
    EXPECT_EQ(Shown(12, 20), kUsableUp);
    EXPECT_EQ(Shown(12, 280), kEndDown);
    // 360 / 20 = 18 items are scrolled out above, so the top row of the column is item 18.
    EXPECT_EQ(Shown(12, 40), kItem) << "the column shows item 18 and on";
    timers.Advance(1);
    EXPECT_EQ(List()->GetScroll(), 360) << "stopped at the end";

    surface->OnMouseMoved(kivPoint(20, 20)); // the up arrow, over hidden items
    // The column is scrolled up, so its hidden items extend under the arrow by their coordinates.
    // They must not take the hilite.
    EXPECT_EQ(List()->GetColumn()->GetHilited(), nullptr);
    timers.Advance(0.05);
    // 360 - 6: changing to the other arrow starts again at the slow speed.
    EXPECT_EQ(List()->GetScroll(), 354);
    EXPECT_EQ(Shown(12, 280), kUsableDown);
    // Far more time than the way back needs, which shows that the scroll is held at 0 and doesn't
    // run below it.
    timers.Advance(10);
    EXPECT_EQ(List()->GetScroll(), 0);
    EXPECT_EQ(Shown(12, 20), kEndUp);

    // Back at scroll 0, row 40 is in the first item (34 to 54).
    surface->OnMouseMoved(kivPoint(20, 40));
    Click(20, 40);
    EXPECT_EQ(popup->GetValue(), 0);
}

TEST_F(BitmapPopupTest, AnotherObjectTakingTheMouseClosesTheListAndKeepsIt)
{
    Build(Images() + Attribute("cont", "A|B"));
    // A plain button placed clear of the list, which covers 10,10 to 50,58. It only has to be able
    // to take the focus.
    kivUbo* other = view->CreateAndAdd(kivCode("iBbt"), kivCode("othr"), 100, 100, 10, 10, 0, 0, "", true);
    Click(15, 15);
    ASSERT_NE(List(), nullptr);
    // Takes the mouse from the open list, which has to close in answer without clearing the focus
    // that was just given away.
    other->SetFocus();
    EXPECT_EQ(List(), nullptr);
    // Focus is held in a chain: the surface points to the view and the view to the button. Both
    // links must survive the closing of the list.
    EXPECT_EQ(surface->GetFocus(), view);
    EXPECT_EQ(view->GetFocus(), other);
    EXPECT_EQ(view->GetUnfocusedListeners(), 0);
}

TEST_F(BitmapPopupTest, ExitingAnOpenPopupClosesItsLists)
{
    Build(Images() + Attribute("cnth", "A/x|B"));
    Click(15, 15);
    surface->OnMouseMoved(kivPoint(20, 20));
    timers.Advance(0.25);
    // The popup, its list and the list of A: both levels are open when the popup leaves.
    ASSERT_EQ(view->GetCount(), 3);
    // Has to take down everything the popup opened: child widgets, listeners, focus and timers. A
    // timer left installed could call into a list that no longer exists.
    popup->Exit();
    EXPECT_EQ(view->GetCount(), 0);
    EXPECT_EQ(surface->GetUnfocusedListeners(), 0);
    EXPECT_EQ(surface->GetFocus(), nullptr);
    EXPECT_EQ(timers.Installed(), 0u);
}

TEST_F(BitmapPopupTest, ListsItsAttributesAndKeepsItsFont)
{
    // No 'cont' or 'cnth' is given, so the popup has all its images but no items.
    Build(Images() + Attribute("teFo", "big1"));
    kivText names;
    popup->EnumerateAttributeNames(names);
    EXPECT_STREQ(names.c_text(), "visi,irOf,irOn,ipOf,ipOn,teCl,teFo,text");
    EXPECT_EQ(popup->GetFont(), kivCode("big1"));
    // Being ready depends on the images alone; that there are no items is found out when the click
    // tries to open the list.
    EXPECT_TRUE(popup->IsReady());
    Click(15, 15);
    EXPECT_EQ(List(), nullptr) << "no items, no list";
    EXPECT_EQ(surface->GetFocus(), nullptr);
}
