/*
 * Checks a division meter and a turning knob by the pixels they draw and the values they keep. The
 * fixture loads a wide meter, a narrow meter and a knob from a layout into a bitmap view. The
 * tests then set values and attributes or send mouse events through the surface, and compare
 * points, rows or columns with colours worked out by hand. Pixels are read right after SetValue,
 * with no DoUpdate in between, so the new picture has to be there by then.
 */
#include "kivUiDynamicLevelMeter.h"

#include "WidgetTestObjects.h"
#include "kivUiDynamicKnob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace widgettest;

namespace
{
const char* const kFrame = "0,0,255,255";
const char* const kLight = "0,255,0,255";
const char* const kDark = "255,0,0,255";
const char* const kBackground = "0,0,0,255";
const char* const kGrey = "100,100,100,255";
const char* const kWhite = "255,255,255,255";

// The colours are given with three components, while the pixels read back carry an alpha of 255 as
// a fourth.
std::string MeterColours()
{
    return Attribute("divi", "10") + Attribute("fram", "0,0,255") + Attribute("ligh", "0,255,0") +
           Attribute("dark", "255,0,0");
}

// A horizontal meter 100 x 20 at (0, 0), a vertical one 20 x 100 at (100, 0) and a
// knob 41 x 41 at (130, 0), in a 180 x 100 view.
class DynamicMeterTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        LoadResources({{"layouts/meters.xml", Layout(Item("iDlv", "hlev", "0,0", "100,20", MeterColours()) +
                                                     Item("iDlv", "vlev", "100,0", "20,100", MeterColours()) +
                                                     Item("iDkn", "knob", "130,0", "41,41"))}});
        view = AddView(0, 0, 180, 100);
        ASSERT_TRUE(view->SetupChildsFromFile("meters.xml"));
        horizontal = view->GetItemNamed(kivCode("hlev"));
        vertical = view->GetItemNamed(kivCode("vlev"));
        knob = view->GetItemNamed(kivCode("knob"));
        // The first drawing. The layout gives the knob no value and no maximum, so the tests start
        // from its defaults.
        view->DoUpdate();
    }

    std::string At(long x, long y) { return Pixel(view->getViewBitmap(), x, y); }

    // The pixels of one row from x to x + count - 1, or of one column.
    std::vector<std::string> Row(long x, long y, long count)
    {
        std::vector<std::string> row;
        for (long i = 0; i < count; ++i)
            row.push_back(At(x + i, y));
        return row;
    }
    std::vector<std::string> Column(long x, long y, long count)
    {
        std::vector<std::string> column;
        for (long i = 0; i < count; ++i)
            column.push_back(At(x, y + i));
        return column;
    }

    kivUiBitmapViewContainer* view = nullptr;
    kivUbo* horizontal = nullptr;
    kivUbo* vertical = nullptr;
    kivUbo* knob = nullptr;
};

// Step 9 over 10 divisions of the 98 pixels inside: a 92-pixel meter with its frame.
std::vector<std::string> ExpectedRow(long lit)
{
    // With lit = 3, columns 1 to 27 are light except for the dividers at 10 and 19; the divider at
    // 28 follows and dark runs on to 90. Column 91 closes the frame, and column 92 must stay
    // background because the 8 pixels left over from 98 are not used.
    std::vector<std::string> row(93, kBackground);
    for (long x = 0; x < 92; ++x)
        row[static_cast<size_t>(x)] =
            x == 0 || x == 91 || (x > 1 && (x - 1) % 9 == 0) ? kFrame : (x <= 9 * lit ? kLight : kDark);
    return row;
}
}

TEST_F(DynamicMeterTest, AWideMeterLightsFromTheLeftInWholeSteps)
{
    // Values outside the scale are drawn as its nearest end: 50 lights all ten divisions, -5 none.
    const struct
    {
        long value;
        long lit; // divisions shown lit
    } cases[] = {{3, 3}, {0, 0}, {10, 10}, {50, 10}, {-5, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        horizontal->SetValue(c.value);
        EXPECT_EQ(Row(0, 10, 93), ExpectedRow(c.lit));
    }
}

TEST_F(DynamicMeterTest, ANarrowMeterLightsFromTheBottom)
{
    vertical->SetValue(3);
    // Inside 1 .. 98, step 9: the meter's top moves to 9, the lit part starts at 72.
    std::vector<std::string> column(100, kBackground);
    // Here the 8 unused pixels lie at the top, in rows 0 to 7. Three divisions of 9 rows fill 72
    // to 98, and row 72 itself is a divider since 99 - 72 = 27.
    for (long y = 8; y < 100; ++y)
        column[static_cast<size_t>(y)] =
            y == 8 || y == 99 || (y > 9 && (99 - y) % 9 == 0) ? kFrame : (y >= 72 ? kLight : kDark);
    EXPECT_EQ(Column(110, 0, 100), column);
}

TEST_F(DynamicMeterTest, RefusesADivisionCountBelowOne)
{
    for (const char* bad : {"0", "-3", "none"})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(horizontal->SetAttributeCStr(kivCode("divi"), bad));
    }
    horizontal->SetValue(3);
    EXPECT_EQ(Row(0, 10, 93), ExpectedRow(3)) << "still ten divisions";

    // More divisions than pixels: no step, nothing lit, only the frame.
    EXPECT_TRUE(horizontal->SetAttributeCStr(kivCode("divi"), "2000000000"));
    // 98 / 2000000000 is a step of 0, so the two ends of the frame fall on the neighbouring
    // columns 0 and 1.
    horizontal->Invalidate();
    EXPECT_EQ(At(0, 10), kFrame);
    EXPECT_EQ(At(1, 10), kFrame);
    EXPECT_EQ(At(2, 10), kBackground);
}

TEST_F(DynamicMeterTest, AKnobPointsAtItsValue)
{
    // The knob's centre is 20,20: both ends of the range point 6 pixels sideways and 6 down from
    // it. A value out of range is stored as the nearest end, not merely drawn there.
    const struct
    {
        long value;
        long shown;
        long x, y; // a point of the pointer, in the knob
    } cases[] = {
        {500, 500, 20, 5},    // straight up
        {0, 0, 14, 26},       // down-left
        {1000, 1000, 26, 26}, // down-right
        {1500, 1000, 26, 26}, {-20, 0, 14, 26},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        knob->SetValue(c.value);
        EXPECT_EQ(knob->GetValue(), c.shown);
        EXPECT_EQ(At(130 + c.x, c.y), kWhite);
        EXPECT_EQ(At(130, 0), kBackground) << "outside the disc";
    }
    // 144,26 was white while the knob stood at 0, so grey shows that the old pointer is painted
    // over. 150,35 lies opposite the new pointer, which must not run on past the centre.
    knob->SetValue(500);
    EXPECT_EQ(At(150, 35), kGrey);
    EXPECT_EQ(At(144, 26), kGrey);
}

TEST_F(DynamicMeterTest, DraggingAKnobUpTurnsItTwoUnitsAPixel)
{
    // The value counts from the press at y = 20 and the default 500, not from the previous drag: y
    // = 10 gives 500 + 2 * 10 = 520, y = 30 gives 480. The hits are a running total that grows
    // with each change of value, so staying in place or pulling beyond an end adds none.
    const struct
    {
        const char* step;
        long y; // of the drag
        long value;
        size_t hits;
    } steps[] = {
        {"10 pixels up", 10, 520, 1}, {"same place", 10, 520, 1},     {"back down past the start", 30, 480, 2},
        {"far up", -1000, 1000, 3},   {"further up", -2000, 1000, 3}, {"far down", 2000, 0, 4},
    };
    surface->OnMouseDown(kivPoint(150, 20));
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        surface->OnMouseDragged(kivPoint(150, s.y));
        EXPECT_EQ(knob->GetValue(), s.value);
        EXPECT_EQ(surface->hits.size(), s.hits);
    }
    surface->OnMouseUp(kivPoint(150, 2000));
    EXPECT_EQ(view->GetFocus(), nullptr);
    // A drag that was still alive would bring the value back to 520 here.
    surface->OnMouseDragged(kivPoint(150, 10));
    EXPECT_EQ(knob->GetValue(), 0) << "no drag after the release";
}

TEST_F(DynamicMeterTest, AKnobRefusesAMaximumBelowOneAndKeepsItsValueInRange)
{
    for (const char* bad : {"0", "-1", ""})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(knob->SetAttributeCStr(kivCode("max_"), bad));
    }
    knob->SetValue(800);
    EXPECT_EQ(knob->GetValue(), 800);
    // Lowering the maximum pulls the stored 800 down to 100 at once, without a new SetValue.
    EXPECT_TRUE(knob->SetAttributeCStr(kivCode("max_"), "100"));
    EXPECT_EQ(knob->GetValue(), 100);
    knob->SetValue(50);
    EXPECT_EQ(At(150, 5), kWhite) << "half of 100 points up";
}
