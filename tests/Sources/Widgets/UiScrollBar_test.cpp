/*
 * Builds four scroll bars from a small layout, calls their mouse, wheel and value methods
 * directly, and compares the value, the thumb position and the hits the panel recorded. The thumb
 * images have known sizes, so each bar's travel in pixels is known in advance and every expected
 * position can be worked out by hand. Most tests use the tall bar that SetUp looks up; the cramped
 * bars are found by name in their own test. Pixel checks on a picture of the panel confirm what is
 * drawn.
 */
#include "Widgets/UiScrollBar.h"

#include "Widgets/ClientWidgetsFixture.h"

#include <gtest/gtest.h>

using namespace clienttest;
using VokeriApplication::UiScrollBar;

namespace
{
// Gives null for an item that is missing or of another class, so callers assert the result before
// using it.
UiScrollBar* AsBar(kivUbo* ubo)
{
    return dynamic_cast<UiScrollBar*>(ubo);
}

// Bars 10 wide whose 10 x 20 thumb leaves a travel of their height minus 20: 'scro'
// 121 high (travel 101), 'shor' 21 high (travel 1), 'full' 20 high (travel 0).
class ScrollBarTest : public ClientWidgetsFixture
{
protected:
    void SetUp() override
    {
        ClientWidgetsFixture::SetUp();
        const std::string thumb = Attribute("irOf", "thumb.png");
        BuildPanel(
            {{"images/thumb.png", bitmaptest::Solid(10, 20, 0xFFFFFFFF)},
             {"images/tall.png", bitmaptest::Solid(10, 30, 0xFFFFFFFF)},
             {"layouts/panel.xml",
              Layout(Item("tscr", "scro", "0,0", "10,121", thumb) + Item("tscr", "shor", "20,0", "10,21", thumb) +
                     Item("tscr", "full", "40,0", "10,20", thumb) +
                     Item("tscr", "tall", "60,0", "10,20", Attribute("irOf", "tall.png")))}},
            80, 130);
        scroll = AsBar(panel->FindItemNamed(kivCode("scro")));
        ASSERT_NE(scroll, nullptr);
    }

    // A drag of the thumb from its top by dy pixels.
    static void DragBy(UiScrollBar* bar, long dy)
    {
        // Only the distance between the two points matters to the expected results: with the thumb
        // at 50, a dy of 50 must bring it to 100. A dy of 500 or -500 ends far outside the bar and
        // so exercises the limits.
        bar->OnMouseDown(kivPoint(5, 5));
        bar->OnMouseDragged(kivPoint(5, static_cast<int32_t>(5 + dy)));
        bar->OnMouseUp(kivPoint(5, static_cast<int32_t>(5 + dy)));
    }

    UiScrollBar* scroll = nullptr;
};
}

TEST_F(ScrollBarTest, PositionsMapOneToOneOntoValuesWhenTheTravelMatchesTheRange)
{
    // 121 rows less a thumb of 20 leave 101 positions, 0 to 100, one for each value, so value and
    // thumb agree. The cases 150 and -5 are held at the ends of the range.
    EXPECT_EQ(scroll->GetTravel(), 101);
    const struct
    {
        long set, value, thumb;
    } cases[] = {{0, 0, 0}, {37, 37, 37}, {99, 99, 99}, {100, 100, 100}, {150, 100, 100}, {-5, 0, 0}};
    for (const auto& c : cases)
    {
        scroll->SetValue(c.set);
        EXPECT_EQ(scroll->GetValue(), c.value) << c.set;
        EXPECT_EQ(scroll->GetThumbPosition(), c.thumb) << c.set;
    }
    EXPECT_TRUE(panel->hits.empty()) << "SetValue reports nothing";
}

TEST_F(ScrollBarTest, DraggingAndTheWheelMoveTheThumbAndReportNewValues)
{
    // The steps build on each other: 30 dragged, one wheel unit down gives 31, three up give 28.
    // The hits are a running total, so a step that cannot change the value, such as dragging down
    // at 100, repeats the count before it.
    const struct
    {
        const char* what;
        long delta; // pixels dragged down, or wheel units up
        bool wheel;
        long value;
        size_t hits;
    } steps[] = {
        {"drag down 30", 30, false, 30, 1},       {"wheel down 1", -1, true, 31, 2},
        {"wheel up 3", 3, true, 28, 3},           {"drag far down", 500, false, 100, 4},
        {"drag further down", 50, false, 100, 4}, {"drag far up", -500, false, 0, 5},
        {"wheel up at the top", 1, true, 0, 5},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.what);
        if (s.wheel)
            scroll->OnMouseWheel(kivPoint(5, 5), s.delta);
        else
            DragBy(scroll, s.delta);
        EXPECT_EQ(scroll->GetValue(), s.value);
        EXPECT_EQ(panel->hits.size(), s.hits);
        EXPECT_EQ(panel->GetFocus(), nullptr);
    }
}

TEST_F(ScrollBarTest, ARangeChangeKeepsTheValueAndAPressOnTheTrackMovesNothing)
{
    scroll->SetValue(50);
    // A wider range leaves the thumb where it was, at 50, although 50 of 1000 would in proportion
    // lie near 5. The drag then moves it from 50 to 100, the last position, which now stands for
    // 1000.
    scroll->SetAttribute(kivCode("max_"), 1000);
    EXPECT_EQ(scroll->GetValue(), 50);
    scroll->OnMouseDown(kivPoint(5, 110));
    scroll->OnMouseUp(kivPoint(5, 110));
    EXPECT_EQ(scroll->GetThumbPosition(), 50);
    DragBy(scroll, 50);
    EXPECT_EQ(scroll->GetValue(), 1000);
    scroll->SetAttribute(kivCode("min_"), 1000);
    EXPECT_EQ(scroll->GetTravel(), 0) << "no range: nothing to travel";
}

TEST_F(ScrollBarTest, BarsWithoutRoomForTheThumbNeverReport)
{
    const struct
    {
        const char* name;
        long travel;
    } bars[] = {{"shor", 1}, {"full", 0}, {"tall", 0}};
    // With a travel of 1 or 0 the thumb can only stand at 0, so drags and the wheel yield no new
    // value. SetValue still stores 60, though the thumb cannot show it.
    for (const auto& b : bars)
    {
        SCOPED_TRACE(b.name);
        UiScrollBar* bar = AsBar(panel->FindItemNamed(widgettest::Code(b.name)));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetTravel(), b.travel) << "a thumb taller than the bar has no travel";
        DragBy(bar, 40);
        bar->OnMouseWheel(kivPoint(5, 5), -3);
        bar->SetValue(60);
        EXPECT_EQ(bar->GetThumbPosition(), 0);
        EXPECT_EQ(bar->GetValue(), 60);
    }
    EXPECT_TRUE(panel->hits.empty());
}

TEST_F(ScrollBarTest, AnInactiveBarDrawsNothingAndIgnoresTheMouse)
{
    scroll->SetValue(40);
    kivBitmap* picture = Picture();
    // At value 40 the 20 high thumb covers row 49, while row 10 lies above it and shows the black
    // background.
    EXPECT_EQ(widgettest::Pixel(picture, 5, 39 + 10), "255,255,255,255") << "the thumb hangs at its position";
    EXPECT_EQ(widgettest::Pixel(picture, 5, 10), "0,0,0,255");
    scroll->SetActive(false);
    EXPECT_EQ(widgettest::Pixel(Picture(), 5, 49), "0,0,0,255");
    DragBy(scroll, 20);
    scroll->OnMouseWheel(kivPoint(5, 5), 5);
    EXPECT_EQ(scroll->GetValue(), 40);
    EXPECT_TRUE(panel->hits.empty());
}
