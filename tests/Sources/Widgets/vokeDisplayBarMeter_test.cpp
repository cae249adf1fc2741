/*
 * Feeds values to bar meters and checks both the value they keep and the rows they paint. The
 * plain bar takes a value at once and the slow bar approaches it over several calls, so the number
 * of SetValue calls matters there. A last test uses a bar without a panel and counts its redraw
 * requests.
 */
#include "Widgets/vokeDisplayBarMeter.h"

#include "Widgets/ClientWidgetsFixture.h"
#include "Widgets/vokeDisplayBarMeter2.h"
#include "Widgets/vokeDisplayBarMeter3.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace
{
const char* const kBar = "55,77,94,255";

// The three bars, 4 x 40 each, side by side.
class BarMeterTest : public ClientWidgetsFixture
{
protected:
    void SetUp() override
    {
        ClientWidgetsFixture::SetUp();
        BuildPanel(
            {{"layouts/panel.xml", Layout(Item("iBim", "meti", "0,0", "4,40") + Item("iBim", "metb", "10,0", "4,40") +
                                          Item("iBim", "sign", "20,0", "4,40"))}},
            30, 40);
    }

    // Rows of the bar at x painted in the bar's colour, and whether they are the lowest.
    long LitRows(long x)
    {
        // One picture serves both loops: the first counts the coloured rows, the second checks
        // that the lowest rows, as many as were counted, are the coloured ones. Together they
        // prove there is no gap.
        kivBitmap* picture = Picture();
        long lit = 0;
        for (long y = 0; y < 40; ++y)
            lit += widgettest::Pixel(picture, x + 1, y) == kBar;
        for (long y = 39; y >= 40 - lit; --y)
            EXPECT_EQ(widgettest::Pixel(picture, x + 1, y), kBar) << "the bar grows from the bottom row";
        return lit;
    }
};
}

TEST_F(BarMeterTest, TheBarFillsThousandthsOfItsHeightFromTheBottom)
{
    auto* bar = Named<vokeDisplayBarMeter>("meti");
    EXPECT_NE(Named<vokeDisplayBarMeter3>("sign"), nullptr);
    // The rows are value * 40 / 1000 rounded down: 24 gives 0.96, so none, and 25 gives exactly 1.
    // Values outside 0 to 1000 are limited only in the drawing; GetValue returns them unchanged.
    const struct
    {
        long value, rows;
    } cases[] = {{0, 0}, {1, 0}, {24, 0}, {25, 1}, {500, 20}, {1000, 40}, {1500, 40}, {-300, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        bar->SetValue(c.value);
        EXPECT_EQ(bar->GetValue(), c.value);
        EXPECT_EQ(LitRows(0), c.rows);
    }
}

TEST_F(BarMeterTest, TheSlowBarStepsByAHundredTowardTheValueRoundedDown)
{
    auto* bar = Named<vokeDisplayBarMeter2>("metb");
    // State carries over between steps. 850 aims at 800, reached on the eighth call, and five more
    // calls change nothing; three calls with 0 then come down to 500. For -250 the aim is -200, so
    // the rounding goes toward zero.
    const struct
    {
        long given;
        int calls;
        long shown;
    } steps[] = {{850, 1, 100}, {850, 7, 800}, {850, 5, 800}, {0, 3, 500}, {0, 10, 0}, {-250, 2, -200}};
    for (const auto& s : steps)
    {
        for (int i = 0; i < s.calls; ++i)
            bar->SetValue(s.given);
        EXPECT_EQ(bar->GetValue(), s.shown) << s.given << " x " << s.calls;
    }
    // The bar stands at -200, so two calls with 0 bring it back to 0 by way of -100. Five calls
    // with 500 then reach 500, half of the 40 rows.
    bar->SetValue(-200);
    bar->SetValue(0);
    bar->SetValue(0);
    EXPECT_EQ(LitRows(10), 0);
    for (int i = 0; i < 5; ++i)
        bar->SetValue(500);
    EXPECT_EQ(LitRows(10), 20);
}

namespace
{
// A bar alone, 4 x 40, that counts the redraws it asks for.
class CountedBar : public vokeDisplayBarMeter
{
public:
    // Counts the request and passes it on, so the bar behaves as it would without the counter.
    void Invalidate(const kivRect& area) override
    {
        ++redraws;
        vokeDisplayBarMeter::Invalidate(area);
    }
    int redraws = 0;
};
}

// The panel sets the bars 30 times a second; a redraw repaints the whole window.
TEST(BarMeterRedrawTest, OnlyAValueThatLightsOtherRowsRedrawsTheBar)
{
    CountedBar bar;
    bar.SetBounds(kivRect(0, 0, 4, 40));
    // Each case is judged against the rows lit by the one before: 49 still lights one row like 25,
    // 50 lights a second, and 2000 lights the same 40 as 1000. Reordering the cases changes which
    // of them redraw.
    const struct
    {
        long value;
        bool redraws;
    } cases[] = {{10, false},   {24, false}, {25, true}, {49, false},   {50, true}, {1000, true},
                 {2000, false}, {975, true}, {-5, true}, {-300, false}, {0, false}, {1, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        bar.redraws = 0;
        bar.SetValue(c.value);
        EXPECT_EQ(bar.GetValue(), c.value) << "the value is kept exactly";
        EXPECT_EQ(bar.redraws, c.redraws ? 1 : 0);
    }
}
