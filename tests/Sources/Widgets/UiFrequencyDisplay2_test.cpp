/*
 * Drives the frequency dial with mouse calls and a hand-driven clock, and checks where it comes to
 * rest and what it tells the panel. A position counts channels from the start of the scale, so
 * 16.00 on a scale from 15.00 is position 100. Movement happens in timer ticks: a test calls the
 * dial, advances the clock and then reads position, value and hits. An installed timer means the
 * dial is still moving. Glides the panel asks for report no hit, while those the user causes
 * report one when they end.
 */
#include "Widgets/UiFrequencyDisplay2.h"

#include "Widgets/ClientWidgetsFixture.h"
#include "kivUiBitmapFilmImage.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace clienttest;
using VokeriApplication::UiFrequencyDisplay2;

namespace
{
constexpr double kTick = 1.0 / 30;

// The dial, 300 x 60 at the panel's top-left (1 pixel per channel, a tick every 10),
// beside the number 'infc' and the strip 'fsli' that it turns.
class DialTest : public ClientWidgetsFixture
{
protected:
    void SetUp() override
    {
        ClientWidgetsFixture::SetUp();
        BuildPanel(
            {{"images/strip.png", bitmaptest::Solid(4, 56, 0xFFFFFFFF)},
             {"layouts/panel.xml",
              Layout(Item("iCon", "disp", "0,0", "300,60") + Item("iBst", "infc", "0,60", "60,14") +
                     Item("iBfi", "fsli", "300,0", "4,4", Attribute("irOf", "strip.png") + Attribute("frms", "14")))}},
            320, 80);
        // The fixture's panel owns the lookup by name, so the dial can be fetched only after
        // BuildPanel.
        dial = Named<UiFrequencyDisplay2>("disp");
        ASSERT_NE(dial, nullptr);
    }

    // The dial rests on the channel, reached by a glide the panel asked for.
    void RestOn(long channel)
    {
        dial->SetValue(channel);
        // A panel glide takes 15 ticks, half a second, so one second is enough from any distance.
        app.clock.Advance(1.0);
        ASSERT_EQ(app.clock.Installed(), 0u) << "the glide has ended";
        panel->hits.clear();
    }

    // Presses, waits and moves once, but leaves the button down: the release is up to the caller.
    // The wait gives the movement a duration from which a speed can be worked out.
    void Drag(long fromX, long toX, double seconds)
    {
        dial->OnMouseDown(kivPoint(static_cast<int32_t>(fromX), 30));
        app.clock.Advance(seconds);
        dial->OnMouseDragged(kivPoint(static_cast<int32_t>(toX), 30));
    }

    std::string Number()
    {
        kivText shown;
        panel->GetItemNameText(kivCode("infc"), shown);
        return shown.c_text();
    }

    UiFrequencyDisplay2* dial = nullptr;
};
}

TEST_F(DialTest, APanelGlideCoversTheDistanceInFifteenTicksWithoutAHit)
{
    dial->SetValue(1600);
    // 100 channels in 15 ticks are 6.67 a tick. The sign is negative because a positive speed
    // lowers the position.
    EXPECT_FLOAT_EQ(dial->GetSpeed(), -100.0f * 2 / 30);
    app.clock.Advance(14 * kTick);
    EXPECT_LT(dial->GetPosition(), 100.0f);
    // 16 ticks in all, one more than the glide needs.
    app.clock.Advance(2 * kTick);
    EXPECT_FLOAT_EQ(dial->GetPosition(), 100.0f);
    EXPECT_EQ(app.clock.Installed(), 0u);
    EXPECT_EQ(Number(), "16.00");
    EXPECT_EQ(dial->GetValue(), 1600);
    EXPECT_TRUE(panel->hits.empty());
}

TEST_F(DialTest, TheFirstValueAlwaysGlidesEvenWhenItIsUnderTheLineAndTheGlideEnds)
{
    // 15.00 is position 0, where the dial already stands, so the distance is zero and yet a timer
    // is installed.
    dial->SetValue(1500);
    EXPECT_EQ(app.clock.Installed(), 1u);
    app.clock.Advance(kTick);
    EXPECT_EQ(app.clock.Installed(), 0u) << "a glide that is already there must stop its timer";
    EXPECT_EQ(Number(), "15.00");
    EXPECT_TRUE(panel->hits.empty());
}

TEST_F(DialTest, AValueBelowTheScaleRestsAtItsStartWithoutMoving)
{
    RestOn(1500);
    dial->SetValue(1000);
    // The value is kept as given although it lies off the scale; just the position is held at the
    // start.
    EXPECT_EQ(dial->GetValue(), 1000);
    EXPECT_FLOAT_EQ(dial->GetPosition(), 0.0f);
    EXPECT_EQ(dial->GetTarget(), -1);
    EXPECT_EQ(app.clock.Installed(), 0u);
}

TEST_F(DialTest, DraggingMovesTheScaleAndTheReadoutsAndAReleaseWithoutFlickSnaps)
{
    RestOn(1600);
    Drag(150, 152, 0.1); // to the right: lower numbers
    EXPECT_FLOAT_EQ(dial->GetPosition(), 98.0f);
    EXPECT_EQ(Number(), "15.98");
    // The strip has 14 frames and runs backwards: 98 is 7 times 14, the remainder is 0, and so
    // frame 13, the last one, shows.
    EXPECT_EQ(panel->GetItemNameValue(kivCode("fsli")), 13 - 98 % 14);
    EXPECT_TRUE(panel->hits.empty()) << "a drag reports nothing";
    app.clock.Advance(0.25);
    dial->OnMouseUp(kivPoint(152, 30));
    EXPECT_FLOAT_EQ(dial->GetSpeed(), 0.0f) << "released 0.25 s after the last drag: no inertia";
    app.clock.Advance(kTick);
    EXPECT_EQ(panel->hits, (std::vector<std::string>{"disp"}));
    EXPECT_EQ(dial->GetValue(), 1598);
    EXPECT_EQ(panel->GetFocus(), nullptr);
}

TEST_F(DialTest, AFlickCoastsSlowingByTheFrictionAndRestsOnAWholeChannel)
{
    RestOn(2700);
    // Moves by nothing: it only sets the place and time from which the flick's speed is measured.
    Drag(150, 150, 0.02);
    app.clock.Advance(0.025);
    dial->OnMouseDragged(kivPoint(158, 30));
    app.clock.Advance(0.025);
    dial->OnMouseUp(kivPoint(166, 30)); // 16 pixels since the drag before, in 0.05 s
    // 16 pixels in 0.05 s are 320 channels a second, or about 10.67 a tick.
    const float speed = 16.0f / 0.05f / 30.0f;
    EXPECT_NEAR(dial->GetSpeed(), speed, 1e-2);
    const float start = dial->GetPosition();
    app.clock.Advance(kTick);
    // The friction of 0.05 comes off before the step, so the first tick moves about 10.62
    // channels.
    EXPECT_NEAR(dial->GetPosition(), start - (speed - 0.05f), 1e-2);
    // 300 ticks. If each takes off the same 0.05, the dial stops after about 213 of them and some
    // 1130 channels, which is why the test starts as high as 27.00: from much lower it would hit
    // the end of the scale.
    app.clock.Advance(10.0);
    EXPECT_EQ(app.clock.Installed(), 0u);
    EXPECT_EQ(dial->GetPosition(), std::round(dial->GetPosition()));
    EXPECT_EQ(panel->hits, (std::vector<std::string>{"disp"}));
    EXPECT_EQ(dial->GetValue(), 1500 + static_cast<long>(dial->GetPosition()));
    EXPECT_LT(dial->GetValue(), 2700);
    EXPECT_GT(dial->GetValue(), 1500) << "it comes to rest on the scale, not at its end";
}

// Fine-tuning: the pointer creeps a pixel at a time and is let go just after its last
// step; the dial rests on the channel under the line, where the pointer left it.
TEST_F(DialTest, ASlowDragRestsWhereThePointerLeftIt)
{
    const struct
    {
        const char* name;
        double stepSeconds;  // between two one-pixel steps
        double releaseAfter; // the last step to the release
    } cases[] = {
        {"released at once", 0.05, 0.0},
        {"released 5 ms after", 0.05, 0.005},
        {"a quicker creep", 0.02, 0.001},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RestOn(2000);
        dial->OnMouseDown(kivPoint(150, 30));
        for (int x = 151; x <= 155; ++x)
        {
            app.clock.Advance(c.stepSeconds);
            dial->OnMouseDragged(kivPoint(x, 30));
        }
        app.clock.Advance(c.releaseAfter);
        dial->OnMouseUp(kivPoint(155, 30));
        // Even the quickest creep, a pixel in 0.02 s or about 1.7 channels a tick, must not count
        // as a flick, or the dial would drift off the chosen channel.
        EXPECT_FLOAT_EQ(dial->GetSpeed(), 0.0f);
        app.clock.Advance(1.0);
        EXPECT_EQ(dial->GetValue(), 1995) << "five pixels to the right: five channels down";
        EXPECT_EQ(panel->hits, (std::vector<std::string>{"disp"}));
        dial->SetValue(2000);
        app.clock.Advance(1.0);
    }
}

TEST_F(DialTest, AFastFlickStopsAtTheEndOfTheScaleAndReportsTheEndChannel)
{
    RestOn(1520);
    Drag(100, 100, 0.02);
    app.clock.Advance(0.01);
    dial->OnMouseDragged(kivPoint(110, 30));
    dial->OnMouseUp(kivPoint(130, 30)); // in the same instant as the last drag
    // No time has passed since the last drag, so dividing the distance by it would give an
    // infinite speed.
    EXPECT_TRUE(std::isfinite(dial->GetSpeed()));
    // The limit is ten lengths of the scale a second: 13000 channels over 30 ticks, cut to 433 a
    // tick.
    EXPECT_LE(dial->GetSpeed(), std::trunc(10.0f * 1300 / 30));
    app.clock.Advance(1.0);
    EXPECT_FLOAT_EQ(dial->GetPosition(), 0.0f);
    EXPECT_EQ(panel->hits, (std::vector<std::string>{"disp"}));
    EXPECT_EQ(dial->GetValue(), 1500);
}

TEST_F(DialTest, TheWheelSpeedsUpAndReportsOnceWhenItsGlideEnds)
{
    RestOn(1600);
    // The steps are 1, 1, 1, 3 and 4 channels. The clock stands still between the turns, so all
    // five belong to one run.
    const long targets[] = {1601, 1602, 1603, 1606, 1610};
    for (long expected : targets)
    {
        dial->OnMouseWheel(kivPoint(150, 30), 1);
        // The value jumps to the goal at once, while the position follows in the glide; the target
        // is that goal as a position, such as 110 for 16.10.
        EXPECT_EQ(dial->GetValue(), expected);
        EXPECT_EQ(dial->GetTarget(), expected - 1500);
    }
    EXPECT_TRUE(panel->hits.empty());
    app.clock.Advance(1.0);
    EXPECT_EQ(panel->hits, (std::vector<std::string>{"disp"}));
    EXPECT_EQ(dial->GetValue(), 1610);
    dial->OnMouseWheel(kivPoint(150, 30), -1);
    EXPECT_EQ(dial->GetValue(), 1609) << "the count starts again after the glide";
}

TEST_F(DialTest, AWheelStepPastTheEndOfTheScaleMovesNothingButChangesTheValue)
{
    RestOn(2800);
    dial->OnMouseWheel(kivPoint(150, 30), 1);
    // 28.00 is the end of the scale. The value goes one past it, but there is no place to glide
    // to, so no timer starts and no hit follows.
    EXPECT_EQ(dial->GetValue(), 2801);
    EXPECT_EQ(app.clock.Installed(), 0u);
    EXPECT_TRUE(panel->hits.empty());
}

TEST_F(DialTest, TheRangeSetsTheScale)
{
    // The dial is 300 pixels wide: 100 units get 3 pixels each, 300 units get 1. The last two
    // ranges are empty and reversed, with a span of 0 and -1, and must fall back to 1 pixel and a
    // tick every 10.
    const struct
    {
        long min, max, pixelsPerUnit, tickStep;
    } ranges[] = {{1000, 1100, 3, 1}, {1000, 1300, 1, 10}, {1000, 1000, 1, 10}, {1000, 999, 1, 10}};
    for (const auto& r : ranges)
    {
        SCOPED_TRACE(std::to_string(r.min) + ".." + std::to_string(r.max));
        dial->SetAttribute(kivCode("min_"), r.min);
        dial->SetAttribute(kivCode("max_"), r.max);
        EXPECT_EQ(dial->GetPixelsPerUnit(), r.pixelsPerUnit);
        EXPECT_EQ(dial->GetTickStep(), r.tickStep);
        // Nothing is compared here; the call makes the dial paint with this range, the empty and
        // reversed ones included.
        Picture();
    }
}

TEST_F(DialTest, TheScaleHasMinorAndMajorTicksUnderARedCentreLine)
{
    kivBitmap* picture = Picture(); // position 0: 15.00 under the line at x 150
    const std::string scale = "53,82,105,255", background = "0,0,0,255";
    EXPECT_EQ(widgettest::Pixel(picture, 150, 20), "255,0,0,255");
    // 10 pixels right of the line are 10 channels up from 15.00.
    EXPECT_EQ(widgettest::Pixel(picture, 160, 30), scale) << "minor tick 15.10";
    EXPECT_EQ(widgettest::Pixel(picture, 160, 24), background) << "minor ticks are 5 high";
    // The same height that is empty at the minor tick is filled here, which tells the two kinds
    // apart; x 250 is 100 channels up.
    EXPECT_EQ(widgettest::Pixel(picture, 250, 24), scale) << "major tick 16.00";
    // This would be 14.90, where a tick would fall if the scale went on.
    EXPECT_EQ(widgettest::Pixel(picture, 140, 30), background) << "nothing below the scale's start";
}
