/*
 * Level meters draw a share of their image that follows the value, and the tests measure it by
 * counting red pixels in the view's bitmap. A new peak shows at once and then falls by a fixed
 * step with every timer tick until the meter is at rest. The tests call TimerCallback themselves
 * instead of waiting, so each fall is exact. Because a value below the one shown is ignored, a
 * meter has to be run down to 0 before a smaller value can be tested.
 */
#include "kivUiBitmapLevMeter.h"

#include "WidgetTestObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace widgettest;

namespace
{
const char* const kRed = "255,0,0,255";

// Meters of a red image in a 100 x 60 view: 'wide' 100 x 10 at (0, 0), 'boxd' the same
// with 8-pixel boxes at (0, 10), 'tall' 10 x 40 at (0, 20) and 'flat' with an empty
// range at (20, 20).
class LevMeterTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        const std::string red = Attribute("irOf", "red.png");
        // The images have the size of their meters, so with the range of 0 to 100 one unit is one
        // pixel across the wide meters and 0.4 pixels up the tall one.
        LoadResources(
            {{"images/red.png", bitmaptest::Solid(100, 10, 0xFF0000FF)},
             {"images/redtall.png", bitmaptest::Solid(10, 40, 0xFF0000FF)},
             {"layouts/meters.xml",
              Layout(Item("iBlm", "wide", "0,0", "100,10", red) +
                     Item("iBlm", "boxd", "0,10", "100,10", red + Attribute("lmBx", "8")) +
                     Item("iBlm", "tall", "0,20", "10,40", Attribute("irOf", "redtall.png")) +
                     Item("iBlm", "flat", "20,20", "10,10", red + Attribute("min_", "5") + Attribute("max_", "5")))}});
        view = AddView(0, 0, 100, 60);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->SetupChildsFromFile("meters.xml"));
        view->DoUpdate();
    }

    kivUiBitmapLevMeter* Meter(const char* name)
    {
        // Null when the widget found is not a level meter.
        return dynamic_cast<kivUiBitmapLevMeter*>(view->GetItemNamed(Code(name)));
    }
    // Red pixels along row y from the left, or up column x from the bottom of the tall one.
    long RedAlongRow(long y)
    {
        // Counts red anywhere in the row, so it gives the amount revealed and not where it starts.
        long n = 0;
        for (long x = 0; x < 100; ++x)
            n += Pixel(view->getViewBitmap(), x, y) == kRed;
        return n;
    }
    long RedUpColumn()
    {
        long n = 0;
        // The tall meter covers rows 20 to 59, and x 5 is its middle.
        for (long y = 20; y < 60; ++y)
            n += Pixel(view->getViewBitmap(), 5, y) == kRed;
        return n;
    }

    kivUiBitmapViewContainer* view = nullptr;
};
}

TEST_F(LevMeterTest, TheMeterRevealsItsShareOfTheImageFromTheLeftOrTheBottom)
{
    // The plain meters show value * length / 100, so 25 gives 25 of 100 and 10 of 40 pixels. With
    // boxes the length is a multiple of 8 plus 1: 50 gives 6 * 8 + 1 = 49, and 25 gives 3 * 8 + 1
    // = 25. 101 is cut to 100.
    const struct
    {
        long value;
        long wide, boxed, tall;
    } cases[] = {
        {50, 50, 49, 20},
        {100, 100, 97, 40},
        {101, 100, 97, 40}, // 96 + 1 in boxes of 8
        {25, 25, 25, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        for (const char* name : {"wide", "boxd", "tall"})
        {
            // Without this the 50 and 25 that follow a higher peak would be ignored. The loop ends
            // because a tick lowers the level by at least 1.
            while (Meter(name)->GetShown() > 0)
                Meter(name)->TimerCallback();
            Meter(name)->SetValue(c.value);
        }
        EXPECT_EQ(RedAlongRow(5), c.wide);
        EXPECT_EQ(RedAlongRow(15), c.boxed);
        EXPECT_EQ(RedUpColumn(), c.tall);
        EXPECT_EQ(Pixel(view->getViewBitmap(), 5, 59), c.tall ? kRed : "0,0,0,255") << "grows from the bottom";
    }
    // Minimum and maximum are both 5 here, so there is no range to take a share of.
    Meter("flat")->SetValue(50);
    EXPECT_EQ(Pixel(view->getViewBitmap(), 25, 25), "0,0,0,255") << "an empty range shows nothing";
}

TEST_F(LevMeterTest, APeakFallsBackTickByTickAndTheTimerRunsOnlyMeanwhile)
{
    kivUiBitmapLevMeter* meter = Meter("wide");
    EXPECT_EQ(meter->GetTimerReference(), nullptr);
    // Raised to the minimum of 0, which is the resting level, so there is nothing to fall from and
    // no timer starts.
    meter->SetValue(-5);
    EXPECT_EQ(meter->GetShown(), 0);
    EXPECT_EQ(meter->GetTimerReference(), nullptr) << "nothing above the rest";
    meter->SetValue(250);
    EXPECT_EQ(meter->GetShown(), 100) << "limited to the maximum";
    EXPECT_NE(meter->GetTimerReference(), nullptr);
    std::vector<long> fall;
    for (int tick = 0; tick < 3; ++tick)
    {
        // Stands for one timer tick; the step without an lmSp attribute is 10.
        meter->TimerCallback();
        fall.push_back(meter->GetShown());
    }
    EXPECT_EQ(fall, (std::vector<long>{90, 80, 70}));
    EXPECT_EQ(RedAlongRow(5), 70);
    meter->SetValue(40);
    EXPECT_EQ(meter->GetShown(), 70) << "a lower value is ignored";
    // Seven steps of 10 take the level from 70 to exactly 0.
    for (int tick = 0; tick < 7; ++tick)
        meter->TimerCallback();
    EXPECT_EQ(meter->GetShown(), 0);
    EXPECT_EQ(meter->GetTimerReference(), nullptr) << "at rest the timer stops";
    EXPECT_EQ(RedAlongRow(5), 0);

    // 50 falls to 20, and the next step would reach -10.
    meter->SetAttribute(kivCode("lmSp"), 30L);
    meter->SetValue(50);
    meter->TimerCallback();
    meter->TimerCallback();
    EXPECT_EQ(meter->GetShown(), 0) << "a fall past the minimum stops on it";
    // Starts the timer again, so that Destroy has a running one to stop.
    meter->SetValue(20);
    meter->Destroy();
    EXPECT_EQ(meter->GetTimerReference(), nullptr);
}

TEST_F(LevMeterTest, AttributesAnswerAsDecimalTextAndAStepBelowOneIsOne)
{
    kivUiBitmapLevMeter* meter = Meter("boxd");
    // Accepted, but kept as 1: a step of 0 would never bring the meter to rest.
    ASSERT_TRUE(meter->SetAttributeCStr(kivCode("lmSp"), "0"));
    const struct
    {
        // The layout gives this meter no min_ or max_, so 0 and 100 are what a meter starts with.
        const char* code;
        const char* value;
    } values[] = {{"min_", "0"}, {"max_", "100"}, {"lmBx", "8"}, {"lmSp", "1"}, {"irOf", "red.png"}};
    for (const auto& v : values)
    {
        SCOPED_TRACE(v.code);
        kivText out;
        ASSERT_TRUE(meter->GetAttribute(Code(v.code), out));
        EXPECT_STREQ(out.c_text(), v.value);
    }
    kivText names;
    meter->EnumerateAttributeNames(names);
    EXPECT_STREQ(names.c_text(), "visi,irOf,min_,max_,lmBx,lmSp");
}
