/*
 * Draws labels with tiny made-up fonts and compares rows of pixels written as text, '#' for red
 * ink. Each test describes its labels as layout items; Build loads them with the fonts, creates
 * the view and composes it once, after which Row reads the result from the view's bitmap. The
 * second fixture adds a rolling text, whose value is the number of the content line shown and
 * which drags step through. Hits noted by the surface tell a user's action from a value set in
 * code.
 */
#include "kivUiBitmapText.h"

#include "FontTestResources.h"
#include "WidgetTestObjects.h"
#include "kivUiBitmapTextRolling.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace widgettest;

namespace
{
const char* const kBlack = "0,0,0,255";
const char* const kRed = "255,0,0,255";

// Fonts 'gen9' and 'wide': glyphs 3 pixels wide, 'A' inked in its first 2 columns
// and 'B' in its first one ('wide' inks 'A' in all 3), 8 rows high.
std::map<std::string, std::string> Fonts()
{
    // The inked widths differ so that a row of pixels tells the letters and the fonts apart. A
    // letter takes 3 columns whatever its ink, so \"AB\" in 'gen9' reads \"##.#..\".
    fonttest::Strip gen9(3), wide(3);
    gen9.ink['A'] = 2;
    gen9.ink['B'] = 1;
    wide.ink['A'] = 3;
    return {{"fonts/fontstrip_gen9.png", gen9.Png()}, {"fonts/fontstrip_wide.png", wide.Png()}};
}

// Labels in a 60 x 20 view at (0, 0) of the surface.
class BitmapTextTest : public WidgetFixture
{
protected:
    // Runs once per test, from the test body or a derived SetUp, because the layout differs from
    // test to test.
    void Build(const std::string& items)
    {
        std::map<std::string, std::string> files = Fonts();
        files["layouts/texts.xml"] = Layout(items);
        LoadResources(files);
        view = AddView(0, 0, 60, 20);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->SetupChildsFromFile("texts.xml"));
        view->DoUpdate();
    }

    // The view's row y from x, n pixels: '#' red, '.' anything else.
    std::string Row(long x, long y, long n)
    {
        std::string row;
        for (long i = 0; i < n; ++i)
            row += Pixel(view->getViewBitmap(), x + i, y) == kRed ? '#' : '.';
        return row;
    }

    // Hides the layout helper of the same name inside the fixture, which is why the tests write
    // widgettest::Item for that one.
    kivUbo* Item(const char* name) { return view->GetItemNamed(Code(name)); }

    kivUiBitmapViewContainer* view = nullptr;
};
}

TEST_F(BitmapTextTest, ALabelDrawsItsTextInItsFontColourAndAlignment)
{
    Build(widgettest::Item("iBst", "left", "0,0", "12,10", Attribute("text", "AB") + Attribute("teCl", "255,0,0")) +
          widgettest::Item("iBst", "rght", "20,0", "12,10",
                           Attribute("text", "A") + Attribute("teCl", "255,0,0") + Attribute("txAl", "2")) +
          widgettest::Item("iBst", "font", "40,0", "12,10",
                           Attribute("text", "A") + Attribute("teCl", "255,0,0") + Attribute("teFo", "widest")) +
          widgettest::Item("iBst", "none", "0,10", "12,10", Attribute("text", "A") + Attribute("teFo", "miss")));
    EXPECT_EQ(Row(0, 0, 12), "##.#........");
    EXPECT_EQ(Row(0, 7, 12), "##.#........");
    EXPECT_EQ(Row(0, 8, 12), "............") << "glyphs are 8 rows high";
    // The letter's cell fills columns 9 to 11 of 12. Its third column has no ink, so the row still
    // ends in a '.'.
    EXPECT_EQ(Row(20, 3, 12), ".........##.") << "right-aligned";
    EXPECT_EQ(Row(40, 3, 12), "###.........") << "'widest' names the font 'wide'";
    for (long x = 0; x < 12; ++x)
        EXPECT_EQ(Pixel(view->getViewBitmap(), x, 13), kBlack) << "a missing font draws nothing";

    kivText out;
    // Attributes read back as text. The font name comes back as four characters, \"wide\" for
    // \"widest\", and a font that was not found keeps its name.
    const struct
    {
        const char* item;
        const char* code;
        const char* value;
    } attributes[] = {
        {"font", "teFo", "wide"},  {"rght", "txAl", "2"},    {"left", "teCl", "255,0,0"},
        {"none", "teCl", "0,0,0"}, {"none", "teFo", "miss"}, {"left", "text", "AB"},
    };
    for (const auto& a : attributes)
    {
        SCOPED_TRACE(std::string(a.item) + " " + a.code);
        ASSERT_TRUE(Item(a.item)->GetAttribute(Code(a.code), out));
        EXPECT_STREQ(out.c_text(), a.value);
    }
    Item("left")->EnumerateAttributeNames(out);
    EXPECT_STREQ(out.c_text(), "visi,teCl,teFo,txAl,text");
}

TEST_F(BitmapTextTest, ANewTextRedrawsTheLabel)
{
    Build(widgettest::Item("iBst", "left", "0,0", "12,10", Attribute("text", "A") + Attribute("teCl", "255,0,0")));
    EXPECT_EQ(Row(0, 0, 12), "##..........");
    Item("left")->SetText("BA");
    // 'B' inks column 0 and 'A' starts at column 3. No update is called here: the new text alone
    // brings the redraw.
    EXPECT_EQ(Row(0, 0, 12), "#..##.......");
}

TEST_F(BitmapTextTest, OnlyAClickableLabelTakesTheMouseAndItHitsOnThePress)
{
    Build(widgettest::Item("iBst", "deaf", "0,0", "12,10", Attribute("text", "A")) +
          widgettest::Item("iBst", "clik", "20,0", "12,10", Attribute("text", "A") + Attribute("Clik", "1")));
    EXPECT_FALSE(Item("deaf")->CanClick());
    surface->OnMouseDown(kivPoint(5, 5));
    surface->OnMouseUp(kivPoint(5, 5));
    EXPECT_TRUE(surface->hits.empty());
    // No release follows, so the hit can only come from the press. It carries the view's name, not
    // the label's.
    surface->OnMouseDown(kivPoint(25, 5));
    EXPECT_EQ(surface->hits, (std::vector<std::string>{"view"}));
    EXPECT_EQ(view->GetCurrentItemHit(), -1);
    Item("clik")->SetAttribute(kivCode("Clik"), 0L);
    EXPECT_FALSE(Item("clik")->CanClick());
}

namespace
{
// A clickable rolling text of three lines at (0, 0) of the view.
class RollingTextTest : public BitmapTextTest
{
protected:
    void SetUp() override
    {
        BitmapTextTest::SetUp();
        Build(widgettest::Item("iBtr", "roll", "0,0", "12,10",
                               Attribute("Clik", "1") + Attribute("teCl", "255,0,0") + Attribute("cont", "A\nB\nAB")));
        roll = Item("roll");
        // Selects the first line, the state from which the tests start.
        roll->SetValue(0);
    }

    kivUbo* roll = nullptr;
};
}

TEST_F(RollingTextTest, SetValueShowsALineTheContentHas)
{
    EXPECT_EQ(Row(0, 0, 12), "##..........");
    roll->SetValue(2);
    EXPECT_EQ(roll->GetValue(), 2);
    EXPECT_EQ(Row(0, 0, 12), "##.#........");
    for (long bad : {3L, -1L})
    {
        SCOPED_TRACE(bad);
        roll->SetValue(bad);
        EXPECT_EQ(roll->GetValue(), 2);
        EXPECT_EQ(Row(0, 0, 12), "##.#........");
    }
    EXPECT_TRUE(surface->hits.empty()) << "values set in code send no hit";
}

TEST_F(RollingTextTest, DraggingUpRollsToLaterLinesOneLinePerTwoPixels)
{
    const struct
    {
        const char* step;
        long y; // dragged to, from a press at y 8
        long line;
        size_t hits;
    } steps[] = {
        {"1 pixel up: nothing yet", 7, 0, 0},
        {"2 pixels from the press: one line", 6, 1, 1},
        {"1 more: nothing", 5, 1, 1},
        {"5 up from the last step: clamped to the last line, still a hit", 1, 2, 2},
        {"far down: the first line", 30, 0, 3},
    };
    surface->OnMouseDown(kivPoint(5, 8));
    EXPECT_TRUE(surface->hits.empty()) << "a press alone does not hit";
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        surface->OnMouseDragged(kivPoint(5, s.y));
        EXPECT_EQ(roll->GetValue(), s.line);
        EXPECT_EQ(surface->hits.size(), s.hits);
    }
    surface->OnMouseUp(kivPoint(5, 30));
    EXPECT_EQ(view->GetFocus(), nullptr) << "the release lets the mouse go";
    EXPECT_EQ(Row(0, 0, 12), "##..........");
}

TEST_F(RollingTextTest, AFiveLineDragFromTheFirstLineShowsTheThird)
{
    surface->OnMouseDown(kivPoint(5, 8));
    surface->OnMouseDragged(kivPoint(5, 3));
    EXPECT_EQ(roll->GetValue(), 2);
    EXPECT_EQ(Row(0, 0, 12), "##.#........");
}

TEST_F(BitmapTextTest, ARollingTextWithoutContentIgnoresDrags)
{
    // Has a text but no content lines, so there is nothing to roll to. Eight pixels of drag would
    // otherwise be four lines.
    Build(widgettest::Item("iBtr", "roll", "0,0", "12,10", Attribute("Clik", "1") + Attribute("text", "A")));
    kivUbo* roll = Item("roll");
    surface->OnMouseDown(kivPoint(5, 8));
    surface->OnMouseDragged(kivPoint(5, 0));
    surface->OnMouseUp(kivPoint(5, 0));
    EXPECT_EQ(roll->GetValue(), 0);
    EXPECT_TRUE(surface->hits.empty());
    // With no lines even 0 is not a valid line, and the plain text has to survive the call.
    roll->SetValue(0);
    kivText shown;
    roll->GetText(shown);
    EXPECT_STREQ(shown.c_text(), "A");
}
