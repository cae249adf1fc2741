/*
 * Runs kivUiScrollHelper on a list in a test surface, with recording objects in place of real
 * scrollers. The fixture loads a panel and a row layout, adds the scrollers and ties them to the
 * helper; CreateFor then makes the rows, and the tests move the list by scroller hits, clicks,
 * keys, the wheel or direct calls. Nearly all numbers follow from rows of 80 x 20 in a view of 60
 * x 60: n rows leave n * 20 - 60 to scroll down and 80 - 60 = 20 across. The later tests use up to
 * 10000 entries, where rows exist only near the view.
 */
#include "kivUiScrollHelper.h"

#include "WidgetTestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace widgettest;

namespace
{
constexpr unsigned long kList = kivCode("list");
constexpr unsigned long kVertical = kivCode("scro");
constexpr unsigned long kHorizontal = kivCode("hscr");
constexpr unsigned long kSelector = kivCode("sele");
constexpr unsigned long kDownArrow = 31;
constexpr unsigned long kUpArrow = 30;

// A scroller as the list sees one: a value, an active flag and the attributes given.
class RecordingScroller : public kivUbo
{
public:
    void SetActive(bool on) override { active = on; }
    void OnSetValue(long newValue) override { value = newValue; }
    long OnGetValue() override { return value; }
    // Overriding this overload hides the others of the base class, so the using-declaration after
    // it brings them back.
    void SetAttribute(unsigned long code, long newValue) override { attributes[CodeText(code)] = newValue; }
    using kivUbo::SetAttribute;
    bool CanClick() override { return true; }

    bool active = false;
    long value = 0;
    std::map<std::string, long> attributes;
};

// An owner's key handling: the arrows step the selection and keep it in view.
class ArrowKeys : public kivApplicationObject
{
public:
    explicit ArrowKeys(kivUiScrollHelper& list) : list(list) {}
    void OnNotification(unsigned long code, kivApplicationObject*, unsigned long key) override
    {
        if (code != kivCode("kedo"))
            return;
        // With nothing selected the index is -1, so the first press of the down arrow gives 0. In
        // an empty list the last index is -1 too, and the down arrow leaves the selection at none.
        const long last = list.GetElementsCount() - 1;
        long next = list.GetSelectedElement();
        if (key == kDownArrow)
            next = std::min(next + 1, last);
        else if (key == kUpArrow)
            next = std::max(next - 1, 0L);
        // Selecting comes first, because DisplaySelected scrolls to whatever is selected at that
        // moment.
        list.SelectElement(next, false);
        list.DisplaySelected();
    }

private:
    kivUiScrollHelper& list;
};

// Notes the list's selection when the scroll container reports its hit.
class SelectionAtHit : public kivApplicationObject
{
public:
    explicit SelectionAtHit(kivUiScrollHelper& list) : list(list) {}
    void OnNotification(unsigned long code, kivApplicationObject*, unsigned long) override
    {
        if (code == kivCode("iHit"))
            seen.push_back(list.GetSelectedElement());
    }

    std::vector<long> seen;

private:
    kivUiScrollHelper& list;
};

// Rows 80 x 20: a selection box, a button, an alternate-background box and a name
// that stretches with the row.
std::string RowLayout(const char* size = "80,20")
{
    return std::string("<kiv><content><size>") + size + "</size><itemslist>" + Item("iBck", "sele", "0,0", "10,10") +
           Item("iBbt", "okay", "20,0", "20,10", Attribute("irOf", "up.png") + Attribute("ipOf", "down.png")) +
           Item("iBck", "alte", "40,0", "10,10") +
           Item("pant", "name", "50,0", "30,10", Attribute("mgTL", "1") + Attribute("mgBR", "3")) +
           "</itemslist></content></kiv>";
}

class ScrollHelperTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        LoadResources({
            {"layouts/panel.xml", Layout(Item("iCon", "list", "10,10", "60,60", Attribute("chil", "row.xml")))},
            {"layouts/bare.xml", Layout(Item("iCon", "list", "10,10", "60,60"))},
            {"layouts/row.xml", RowLayout()},
            {"images/up.png", bitmaptest::Solid(20, 10, 0xFF0000FF)},
            {"images/down.png", bitmaptest::Solid(20, 10, 0x00FF00FF)},
        });
    }

    RecordingScroller* AddScroller(unsigned long name, long x, long y, long w, long h)
    {
        // The surface's tree holds the scroller, and the fixture keeps a plain pointer to it.
        // Emptying the surface ends that tie, so SetUpList has to run again before the pointers
        // are used for a new list.
        auto* made = new RecordingScroller;
        made->Dynamic();
        made->SetSignature(name);
        made->SetPositionAndSize(x, y, w, h);
        // A method that returns a value cannot use the ASSERT macros, hence the EXPECT.
        EXPECT_TRUE(surface->AddAndRun(made));
        return made;
    }

    // The panel's list with both scrollers, set up as the panels do.
    void SetUpList(const char* layout = "panel.xml", bool centre = false)
    {
        // The order counts: Setup looks the list and its scrollers up by name, so the layout must
        // be loaded and both scrollers added before it runs. Their hits reach the helper only
        // after AssociateScrollersHit.
        ASSERT_TRUE(surface->SetupChildsFromFile(layout));
        list = surface->FindItemNamed(kList);
        ASSERT_NE(list, nullptr);
        vertical = AddScroller(kVertical, 70, 10, 10, 60);
        horizontal = AddScroller(kHorizontal, 10, 70, 60, 10);
        helper = std::make_unique<kivUiScrollHelper>();
        helper->SetContainersType(kivCode("iCon"));
        helper->Setup(surface, kList, kHorizontal, kVertical, centre);
        helper->SetDisplaySelectorItem(kSelector);
        helper->AssociateScrollersHit();
    }

    std::vector<long> RowValues(unsigned long item)
    {
        std::vector<long> values;
        // Asks for rows by entry, so an entry without a row would answer through the dummy.
        // Unscrolled, the first five entries have rows: three in view and two of margin.
        for (long i = 0; i < helper->GetElementsCount(); ++i)
            values.push_back(helper->GetContItemIndex(i)->GetItemNameValue(item));
        return values;
    }

    std::vector<long> RowTops()
    {
        std::vector<long> tops;
        for (long i = 0; i < helper->GetElementsCount(); ++i)
            tops.push_back(helper->GetContItemIndex(i)->GetPosition().v);
        return tops;
    }

    bool WasInvalidated(const std::string& area)
    {
        const auto& all = surface->invalidated;
        return std::find(all.begin(), all.end(), area) != all.end();
    }

    // Press and release on a point of the surface.
    void Click(long x, long y)
    {
        surface->OnMouseDown(kivPoint(x, y));
        surface->OnMouseUp(kivPoint(x, y));
    }

    std::unique_ptr<kivUiScrollHelper> helper;
    kivUbo* list = nullptr;
    RecordingScroller* vertical = nullptr;
    RecordingScroller* horizontal = nullptr;
};
}

TEST_F(ScrollHelperTest, SetupTradesTheSampleRowsForAnEmptyItemsContainer)
{
    ASSERT_TRUE(surface->SetupChildsFromFile("panel.xml"));
    ASSERT_GT(surface->FindItemNamed(kList)->GetCount(), 0); // the samples of 'chil'
    // The first load only proves that the layout brings sample rows; the surface is emptied so
    // that SetUpList starts from a fresh list.
    surface->ChildsRemoveAll();
    SetUpList();

    ASSERT_EQ(list->GetCount(), 1);
    kivUbo* items = helper->GetItemsContainer();
    ASSERT_EQ(list->GetItemIndex(0), items);
    EXPECT_EQ(items->GetSignature(), kivCode("cont"));
    EXPECT_EQ(items->GetName(), kivCode("iCon"));
    EXPECT_EQ(RectText(items->GetGloBounds()), "0,0,1,1");
    EXPECT_EQ(items->GetCount(), 0);
    EXPECT_TRUE(helper->GetRowSize().equal(kivPoint(80, 20)));
    EXPECT_EQ(vertical->attributes["arra"], 20);
    EXPECT_EQ(horizontal->attributes["arra"], 80);
    EXPECT_FALSE(vertical->active);
}

TEST_F(ScrollHelperTest, RowsStackFromTheTopAndTheScrollersFollowTheirCount)
{
    SetUpList();
    // Five rows are 100 high, so 100 - 60 = 40 remains to scroll down, and the width of 80 leaves
    // 20 across.
    helper->CreateFor(5);
    EXPECT_EQ(RowTops(), (std::vector<long>{0, 20, 40, 60, 80}));
    EXPECT_EQ(RectText(helper->GetItemsContainer()->GetGloBounds()), "0,0,80,100");
    EXPECT_TRUE(vertical->active);
    EXPECT_EQ(vertical->attributes["max_"], 40);
    EXPECT_EQ(vertical->attributes["arra"], 20); // the row height, not a tenth of the range
    EXPECT_TRUE(horizontal->active);
    EXPECT_EQ(horizontal->attributes["max_"], 20);

    // Setting the value alone moves nothing; the hit tells the helper to read it, as a user's drag
    // would.
    vertical->value = 40;
    vertical->OnHit();
    EXPECT_EQ(helper->GetItemsContainer()->GetPosition().v, -40);

    // Fewer rows: the scroller left past the new end comes back to it.
    helper->CreateFor(4);
    EXPECT_EQ(vertical->attributes["max_"], 20);
    EXPECT_EQ(vertical->value, 20);
    EXPECT_EQ(helper->GetItemsContainer()->GetPosition().v, -20);

    surface->invalidated.clear();
    // Two rows are 40 high and fit the view, so the offset falls back to 0. The list's top at 10
    // plus 40 puts the end of the rows at 50, and the strip from there to 70 needs a redraw to
    // wipe out the rows that went.
    helper->CreateFor(2);
    EXPECT_EQ(RowTops(), (std::vector<long>{0, 20}));
    EXPECT_FALSE(vertical->active);
    EXPECT_EQ(helper->GetItemsContainer()->GetPosition().v, 0);
    // The strip below the last row, in the surface's coordinates (the list is at 10, 10).
    EXPECT_TRUE(WasInvalidated("10,50,70,70"));

    // Without rows the whole view is left bare, so all of it has to be redrawn.
    helper->CreateFor(0);
    EXPECT_EQ(RectText(helper->GetItemsContainer()->GetGloBounds()), "0,0,0,0");
    EXPECT_TRUE(WasInvalidated("10,10,70,70"));
}

TEST_F(ScrollHelperTest, AContentSmallerThanTheViewSitsInItsMiddleOnlyWhenAskedTo)
{
    struct Case
    {
        bool centre;
        long top;
    } cases[] = {{true, 10}, {false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.centre);
        surface->ChildsRemoveAll();
        SetUpList("panel.xml", c.centre);
        helper->CreateFor(2); // 40 high in a 60-high view
        // Centring splits the spare height: (60 - 40) / 2 = 10 above the rows.
        EXPECT_EQ(helper->GetItemsContainer()->GetPosition().v, c.top);
    }
}

TEST_F(ScrollHelperTest, RowsTakeTheViewWidthAndOddRowsAreMarked)
{
    SetUpList();
    // Both switches are set before CreateFor, so the rows come out stretched and marked. The name
    // keeps its left edge at 50 and follows the row's right edge, which moves from 80 to the
    // view's 60.
    helper->ActivateMagnets(true);
    helper->ActivateAlternateBackground(true);
    helper->CreateFor(4);
    EXPECT_EQ(RowValues(kivCode("alte")), (std::vector<long>{0, 1, 0, 1}));
    kivUbo* row = helper->GetContItemIndex(1);
    EXPECT_EQ(RectText(row->GetGloBounds()), "0,20,60,40");
    EXPECT_EQ(RectText(row->GetItemNamed(kivCode("name"))->GetGloBounds()), "50,0,60,10");

    list->SetSize(120, 60);
    // After the list is resized the rows are stretched first, then their container is sized and
    // the scrollers worked out again. Rows of 120 in a view of 120 leave nothing to scroll across.
    helper->ApplyMagnets();
    helper->ResizeItemsContainer();
    helper->RecalcScrollers();
    EXPECT_EQ(RectText(row->GetItemNamed(kivCode("name"))->GetGloBounds()), "50,0,120,10");
    EXPECT_EQ(RectText(helper->GetItemsContainer()->GetGloBounds()), "0,0,120,80");
    EXPECT_FALSE(horizontal->active);
}

TEST_F(ScrollHelperTest, SelectionChangesOnlyTheRowsItConcerns)
{
    // Each step gives the selection and the marks expected after it. An index past the rows is
    // kept as the selection but marks no row, so 9 reads back as 9 with the old mark gone.
    struct Step
    {
        long index;
        bool refreshAll;
        long selected;
        std::vector<long> values; // of 'sele', row by row
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        // Row 4 was marked by hand: only a full refresh clears it.
        {"one then another", {{1, false, 1, {0, 1, 0, 0, 1}}, {3, false, 3, {0, 0, 0, 1, 1}}}},
        {"cleared", {{1, false, 1, {0, 1, 0, 0, 1}}, {-1, false, -1, {0, 0, 0, 0, 1}}}},
        {"refresh all", {{2, true, 2, {0, 0, 1, 0, 0}}}},
        {"the same again", {{0, false, 0, {1, 0, 0, 0, 1}}, {0, false, 0, {1, 0, 0, 0, 1}}}},
        {"past the rows", {{9, false, 9, {0, 0, 0, 0, 1}}, {2, false, 2, {0, 0, 1, 0, 1}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        surface->ChildsRemoveAll();
        SetUpList();
        helper->CreateFor(5);
        // A full refresh with no selection clears the marks first; the one then set by hand on row
        // 4 shows whether a later step touched rows it had no business with.
        helper->SelectElement(-1, true);
        helper->GetContItemIndex(4)->SetItemNameValue(kSelector, 1);
        for (const Step& step : c.steps)
        {
            helper->SelectElement(step.index, step.refreshAll);
            EXPECT_EQ(helper->GetSelectedElement(), step.selected);
            EXPECT_EQ(RowValues(kSelector), step.values);
        }
    }
}

TEST_F(ScrollHelperTest, AClickInARowSelectsItBeforeTheOwnerHearsOfIt)
{
    SetUpList();
    helper->CreateFor(5);
    SelectionAtHit owner(*helper);
    list->NotificationAdd(kivCode("iHit"), &owner, 0);
    // The point is x = 10 + 20 + 5, inside the button, and y = 10 + 40 + 5, inside row 2.
    Click(35, 10 + 2 * 20 + 5); // the button of row 2
    EXPECT_EQ(owner.seen, (std::vector<long>{2}));
    EXPECT_EQ(RowValues(kSelector), (std::vector<long>{0, 0, 1, 0, 0}));
    EXPECT_EQ(surface->hits, (std::vector<std::string>{"list"}));

    // Scrolled by 30: the point of row 2 now shows row 3.
    vertical->value = 30;
    vertical->OnHit();
    // The point is y 45, which is 45 - 10 + 30 = 65 in the content, and row 3 spans 60 to 80.
    Click(35, 10 + 3 * 20 - 30 + 5);
    EXPECT_EQ(helper->GetSelectedElement(), 3);

    // A click on the row's empty part is no hit: the selection stays.
    Click(10 + 15, 10 + 2 * 20 - 30 + 15);
    EXPECT_EQ(helper->GetSelectedElement(), 3);
    // The owner is a local object, so it has to be unhooked before it goes, or the list would go
    // on notifying a dead object.
    list->NotificationRemove(kivCode("iHit"), &owner);
}

TEST_F(ScrollHelperTest, DisplaySelectedBringsTheRowTopIntoView)
{
    // The list moves no further than it must. Row 4 ends at 100, so showing its bottom in a view
    // of 60 takes an offset of 40; row 0 seen from offset 40 needs its top, at 0. A selection of
    // none or past the rows moves nothing.
    struct Case
    {
        const char* name;
        long offset, selected, expected;
    } cases[] = {
        {"below: bottoms meet", 0, 4, 40},
        {"just below", 0, 3, 20},
        {"above: tops meet", 40, 0, 0},
        {"top in view, bottom hidden", 30, 3, 30},
        {"in view", 20, 2, 20},
        {"none selected", 20, -1, 20},
        {"past the rows", 20, 7, 20},
    };
    SetUpList();
    helper->CreateFor(5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case first scrolls to its own offset through a hit, so the cases do not depend on
        // one another.
        vertical->value = c.offset;
        vertical->OnHit();
        helper->SelectElement(c.selected, true);
        helper->DisplaySelected();
        EXPECT_EQ(vertical->value, c.expected);
        EXPECT_EQ(helper->GetItemsContainer()->GetPosition().v, -c.expected);
    }
}

TEST_F(ScrollHelperTest, ArrowKeysOfTheOwnerWalkTheSelectionAndKeepItInView)
{
    SetUpList();
    helper->CreateFor(5);
    ArrowKeys keys(*helper);
    surface->NotificationAdd(kivCode("kedo"), &keys, 0);
    // Each press starts from the state the last one left. Going down, row 3 ends at 80 and pulls
    // the offset to 80 - 60 = 20. Going up, row 2 still starts at the offset of 40, so the list
    // first moves at row 1, whose top is at 20. At either end a further press would change
    // nothing.
    struct Press
    {
        unsigned long key;
        long selected, offset;
    } presses[] = {{kDownArrow, 0, 0},  {kDownArrow, 1, 0},  {kDownArrow, 2, 0}, {kDownArrow, 3, 20},
                   {kDownArrow, 4, 40}, {kDownArrow, 4, 40}, {kUpArrow, 3, 40},  {kUpArrow, 2, 40},
                   {kUpArrow, 1, 20},   {kUpArrow, 0, 0}};
    for (const Press& press : presses)
    {
        surface->PassKeyDown(press.key);
        EXPECT_EQ(helper->GetSelectedElement(), press.selected);
        EXPECT_EQ(vertical->value, press.offset);
    }
    EXPECT_EQ(RowValues(kSelector), (std::vector<long>{1, 0, 0, 0, 0}));
    surface->NotificationRemove(kivCode("kedo"), &keys);
}

TEST_F(ScrollHelperTest, ScrollerHitsMoveTheContentOnlyOnAScrollableAxis)
{
    SetUpList();
    helper->CreateFor(5);
    // Sideways the range is 80 - 60 = 20, so 15 is taken as it is and 99 stops at 20.
    horizontal->value = 15;
    horizontal->OnHit();
    EXPECT_TRUE(helper->GetItemsContainer()->GetPosition().equal(kivPoint(-15, 0)));
    horizontal->value = 99; // beyond the range of 20
    horizontal->OnHit();
    EXPECT_TRUE(helper->GetItemsContainer()->GetPosition().equal(kivPoint(-20, 0)));

    // One row of 20 fits the view, so there is no range left and a value of 10 must not move it.
    helper->CreateFor(1);
    vertical->value = 10;
    vertical->OnHit();
    EXPECT_EQ(helper->GetItemsContainer()->GetPosition().v, 0);
}

TEST_F(ScrollHelperTest, BadRowLayoutsBuildNoRows)
{
    // Each case spoils one thing: the row layout, its size, or the kind of container the helper
    // has to create. The kind given also decides whether an items container can stand in the list
    // at all.
    struct Case
    {
        const char* name;
        std::string rowLayout;
        const char* panelLayout;
        unsigned long kind;
    } cases[] = {
        {"no row layout", RowLayout(), "bare.xml", kivCode("iCon")},
        {"negative size", RowLayout("-5,20"), "panel.xml", kivCode("iCon")},
        {"huge size", RowLayout("20,99999"), "panel.xml", kivCode("iCon")},
        {"containers of a kind without children", RowLayout(), "panel.xml", kivCode("zzzz")},
        {"containers of an image", RowLayout(), "panel.xml", kivCode("iBim")},
        {"an items container the list refuses", RowLayout(), "panel.xml", kivCode("iSbt")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the row layout is replaced; the panel layouts loaded in SetUp are used again.
        LoadResources({{"layouts/row.xml", c.rowLayout}});
        surface->ChildsRemoveAll();
        ASSERT_TRUE(surface->SetupChildsFromFile(c.panelLayout));
        kivUiScrollHelper bad;
        bad.SetContainersType(c.kind);
        bad.Setup(surface, kList, 0, 0, false);
        bad.CreateFor(3);
        EXPECT_EQ(bad.GetElementsCount(), 0);
        // A failed setup may leave no items container, but one that exists must hang in the list
        // and nowhere else.
        kivUbo* items = bad.GetItemsContainer();
        EXPECT_TRUE(!items || items->GetParent() == surface->FindItemNamed(kList));
        // From here on the calls run on a list without rows. The first goes to whatever object the
        // helper answers with for a row that does not exist, so that object must be there to take
        // the value.
        bad.GetContItemIndex(0)->SetItemNameValue(kSelector, 1);
        bad.SelectElement(1, true);
        bad.DisplaySelected();
        bad.ApplyMagnets();
        bad.RecalcScrollers();
    }
}

TEST_F(ScrollHelperTest, AListWithoutItsWidgetsIsInert)
{
    kivUiScrollHelper missing;
    // The list is not on the surface yet, so the lookup fails and the helper stays without a list.
    // Later calls have to cope with that and build nothing.
    missing.Setup(surface, kList, 0, kVertical, false); // nothing of that name yet
    missing.CreateFor(2);
    EXPECT_EQ(missing.GetElementsCount(), 0);
    missing.GetContItemIndex(0)->SetItemNameText(kivCode("name"), "absorbed");

    SetUpList();
    helper->CreateFor(5);
    // The helper still exists while its widgets leave the tree. It must notice this rather than
    // use them, so asking for three rows gives none, although five were there before.
    surface->ChildsRemoveAll(); // the list and its scrollers leave the tree
    helper->CreateFor(3);
    helper->SelectElement(1, true);
    helper->DisplaySelected();
    helper->ApplyMagnets();
    helper->RecalcScrollers();
    EXPECT_EQ(helper->GetElementsCount(), 0);
}

TEST_F(ScrollHelperTest, AListGoneOrSetUpAgainHearsNoMoreOfItsOldWidgets)
{
    SetUpList();
    kivUbo* other = surface->CreateAndAdd(kivCode("iCon"), kivCode("othr"), 100, 100, 60, 60, 0, 0, "", true);
    {
        // This second helper listens to the same scrollers as the fixture's. Setting it up again
        // without them has to end that tie, and its destruction at the end of the block must leave
        // nothing behind for the scroller to call.
        auto early = std::make_unique<kivUiScrollHelper>();
        early->SetContainersType(kivCode("iCon"));
        early->Setup(surface, other, horizontal, vertical, false);
        early->AssociateScrollersHit();
        early->CreateFor(5);
        early->Setup(surface, other, nullptr, nullptr, false); // set up again, without scrollers
    }
    helper->CreateFor(5);
    vertical->value = 20;
    vertical->OnHit(); // reaches only the list still alive
    EXPECT_EQ(helper->GetItemsContainer()->GetPosition().v, -20);
    // The point is 5 below the list's top and the content is moved up by 20, so it hits content
    // row 25 / 20 = 1.
    Click(35, 10 + 5);
    EXPECT_EQ(helper->GetSelectedElement(), 1); // row 0 shows row 1 at offset 20
}

namespace
{
// A long list in the 60-high view: the filler names each row after its entry and keeps
// a journal of the entries it filled.
class LongScrollHelperTest : public ScrollHelperTest
{
protected:
    void SetUp() override
    {
        ScrollHelperTest::SetUp();
        SetUpList();
        helper->ActivateAlternateBackground(true);
        // The filler is in place before the first CreateFor, so no row is made without passing
        // through the journal.
        helper->SetRowFiller([this](kivUbo& row, long entry) {
            filled.push_back(entry);
            row.SetItemNameText(kivCode("name"), std::to_string(entry).c_str());
        });
    }

    void ScrollTo(long offset)
    {
        vertical->value = offset;
        vertical->OnHit();
    }

    // The entries the rows show, in the items container's order, from their names.
    std::vector<long> ShownNames()
    {
        std::vector<long> names;
        kivUbo* items = helper->GetItemsContainer();
        // Walks the container's children themselves instead of asking the helper, so a reused row
        // left in the wrong order or with an old name would show.
        for (long k = 0; k < items->GetCount(); ++k)
        {
            kivText name;
            items->GetItemIndex(k)->GetItemNameText(kivCode("name"), name);
            names.push_back(name.ToLong());
        }
        return names;
    }

    // The end is left out, so Range(0, 5) gives 0 to 4 and an equal first and last give an empty
    // list.
    static std::vector<long> Range(long first, long last)
    {
        std::vector<long> entries;
        for (long e = first; e < last; ++e)
            entries.push_back(e);
        return entries;
    }

    std::vector<long> filled;
};
}

TEST_F(LongScrollHelperTest, BuildsRowsOnlyForTheEntriesInViewAndAMargin)
{
    helper->CreateFor(10000);
    EXPECT_EQ(helper->GetElementsCount(), 10000);
    // The container is as high as all the entries would be, 10000 * 20, although it holds five
    // rows. Scrolling therefore works with the same offsets as in a short list.
    EXPECT_EQ(RectText(helper->GetItemsContainer()->GetGloBounds()), "0,0,80,200000");
    EXPECT_EQ(vertical->attributes["max_"], 200000 - 60);
    // Three rows fill the view; two more below it.
    EXPECT_EQ(ShownNames(), Range(0, 5));
    EXPECT_EQ(filled, Range(0, 5));

    // The rows built are those the view touches plus two on either side, cut at the list's ends.
    // At offset 30 the view spans 30 to 90 and touches entries 1 to 4, so 0 to 6 are built. At the
    // end it touches 9997 to 9999 and the rows start at 9995. The entries newly filled depend on
    // the step before, so the order of the cases matters.
    struct Case
    {
        const char* name;
        long offset;
        long first, last; // rows built
        std::vector<long> newlyFilled;
    } cases[] = {
        {"one row down reuses the rows still near", 20, 0, 6, {5}},
        {"within the margin", 30, 0, 7, {6}},
        {"far down", 100000, 4998, 5005, Range(4998, 5005)},
        {"the end", 200000 - 60, 9995, 10000, Range(9995, 10000)},
        {"back up a row", 200000 - 80, 9994, 10000, {9994}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        filled.clear();
        ScrollTo(c.offset);
        EXPECT_EQ(helper->GetItemsContainer()->GetPosition().v, -c.offset);
        EXPECT_EQ(ShownNames(), Range(c.first, c.last));
        // The order in which rows are filled is left open, so the journal is sorted before it is
        // compared.
        std::vector<long> sortedFilled = filled;
        std::sort(sortedFilled.begin(), sortedFilled.end());
        EXPECT_EQ(sortedFilled, c.newlyFilled);
        for (long e = c.first; e < c.last; ++e)
        {
            kivUbo* row = helper->GetContItemIndex(e);
            EXPECT_EQ(helper->EntryOf(row), e);
            EXPECT_EQ(row->GetPosition().v, e * 20);
            // The mark follows the entry's number and not the row's place in the container, so a
            // reused row may need the other background.
            EXPECT_EQ(row->GetItemNameValue(kivCode("alte")), e % 2);
        }
        // Entries just outside the built range have no row. They answer with the dummy, which
        // belongs to no entry and so gives -1.
        EXPECT_EQ(helper->GetContItemIndex(c.first - 1), helper->GetItemsContainer()->GetDummy());
        EXPECT_EQ(helper->EntryOf(helper->GetContItemIndex(c.last)), -1);
    }
}

TEST_F(LongScrollHelperTest, ARefillFillsEveryShownRowAgainAndFewerEntriesBringTheViewBack)
{
    helper->CreateFor(10000);
    ScrollTo(100000);
    filled.clear();
    // Even an unchanged count has to fill the shown rows again, because the data behind the
    // entries may differ.
    helper->CreateFor(10000); // the same count, other data
    EXPECT_EQ(filled, Range(4998, 5005));
    EXPECT_EQ(helper->GetItemsContainer()->GetPosition().v, -100000) << "the view stays where it was";

    filled.clear();
    // Four entries are 80 high, so the offset falls from 100000 to 80 - 60 = 20, and with the
    // margin all four get rows.
    helper->CreateFor(4);
    EXPECT_EQ(ShownNames(), Range(0, 4));
    EXPECT_EQ(filled, Range(0, 4));
    EXPECT_EQ(vertical->value, 20);
    EXPECT_EQ(helper->GetItemsContainer()->GetPosition().v, -20);
    EXPECT_EQ(helper->GetItemsContainer()->GetCount(), 4);
}

TEST_F(LongScrollHelperTest, SelectionHitsAndKeysFollowTheEntriesNotTheRows)
{
    helper->CreateFor(10000);
    SelectionAtHit owner(*helper);
    list->NotificationAdd(kivCode("iHit"), &owner, 0);
    ScrollTo(100000);       // entry 5000 at the view's top
    Click(35, 10 + 20 + 5); // the button of the second row in view
    EXPECT_EQ(owner.seen, (std::vector<long>{5001}));
    EXPECT_EQ(helper->GetContItemIndex(5001)->GetItemNameValue(kSelector), 1);
    list->NotificationRemove(kivCode("iHit"), &owner);

    // Scrolled away and back, the selected entry's row is marked again, and only it.
    ScrollTo(0);
    for (long e = 0; e < 5; ++e)
        EXPECT_EQ(helper->GetContItemIndex(e)->GetItemNameValue(kSelector), 0) << e;
    // At offset 100040 the view starts with entry 5002, so 5001 has its row in the margin above.
    // The mark must be put back from the remembered selection, since that row was given up or
    // reused at the top of the list.
    ScrollTo(100000 + 40);
    EXPECT_EQ(helper->GetContItemIndex(5001)->GetItemNameValue(kSelector), 1);
    EXPECT_EQ(helper->GetContItemIndex(5002)->GetItemNameValue(kSelector), 0);

    // Selecting an entry far away and showing it builds its row.
    helper->SelectElement(9000, false);
    helper->DisplaySelected();
    EXPECT_EQ(vertical->value, 9000 * 20 + 20 - 60);
    EXPECT_EQ(helper->GetContItemIndex(9000)->GetItemNameValue(kSelector), 1);
    EXPECT_EQ(helper->EntryOf(helper->GetContItemIndex(9000)), 9000);
}

TEST_F(LongScrollHelperTest, ShownRowsCanBeVisitedWithTheirEntries)
{
    helper->CreateFor(10000);
    // Offset 40 shows entries 2 to 4, and two more on either side make 0 to 6.
    ScrollTo(40);
    std::vector<long> visited;
    helper->ForEachShownRow([&](kivUbo& row, long entry) {
        EXPECT_EQ(helper->EntryOf(&row), entry);
        visited.push_back(entry);
    });
    EXPECT_EQ(visited, Range(0, 7));
    // The question is also allowed for an object that is no row and for a null pointer; both give
    // -1, the same answer as the dummy's.
    EXPECT_EQ(helper->EntryOf(list), -1) << "no row of the list";
    EXPECT_EQ(helper->EntryOf(nullptr), -1);
}

TEST_F(LongScrollHelperTest, TheWheelOverTheListScrollsItByRowsWithinItsRange)
{
    helper->CreateFor(10); // 200 high in a 60-high view: a range of 140
    // One wheel step moves three rows, 3 * 20 = 60, and a negative delta moves down the list. From
    // 120 a delta of -2 would reach 240 and stops at the range of 140; from 80 a delta of 5 would
    // reach -220 and stops at 0. The point (5, 5) lies outside the list, which starts at (10, 10).
    struct Step
    {
        const char* name;
        long x, y, delta;
        long offset;
    } steps[] = {
        {"towards the user: down three rows", 40, 40, -1, 60},
        {"over a row's button too", 35, 15, -1, 120},
        {"not past the end", 40, 40, -2, 140},
        {"away from the user: up", 40, 40, 1, 80},
        {"beside the list: nothing", 5, 5, 1, 80},
        {"not past the top", 40, 40, 5, 0},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        surface->OnMouseWheel(kivPoint(step.x, step.y), step.delta);
        EXPECT_EQ(vertical->value, step.offset);
        EXPECT_EQ(helper->GetItemsContainer()->GetPosition().v, -step.offset);
        // The entry at the view's top must have its row straight after the wheel: offset 140 asks
        // for entry 7.
        EXPECT_EQ(helper->EntryOf(helper->GetContItemIndex(step.offset / 20)), step.offset / 20) << "its row is built";
    }

    helper->CreateFor(2); // nothing to scroll
    surface->OnMouseWheel(kivPoint(40, 40), -1);
    EXPECT_EQ(helper->GetItemsContainer()->GetPosition().v, 0);
}
