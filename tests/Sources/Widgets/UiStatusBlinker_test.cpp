/*
 * Sets the state of two lamps built from a layout and reads one pixel of each to tell which face,
 * dark or lit, is showing. The plain lamp follows its state at once; the flashing one is darkened
 * by a timer. That timer runs on the fixture's clock, which moves only when a test advances it, so
 * no test has to wait.
 */
#include "Widgets/UiStatusBlinker.h"

#include "Widgets/ClientWidgetsFixture.h"
#include "Widgets/UiStatusBlinkerAutoOff.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace
{
// These are the solid fill colours below written in decimal: 0x3C is 60 and 0x28 is 40. Change an
// image and its text together.
const char* const kDark = "60,0,0,255";
const char* const kLit = "255,40,40,255";

// A lamp 'noSV' and a flashing lamp 'erSE', 8 x 8, their faces larger than they are.
class LampTest : public ClientWidgetsFixture
{
protected:
    void SetUp() override
    {
        ClientWidgetsFixture::SetUp();
        const std::string faces = Attribute("irOf", "dark.png") + Attribute("ipOf", "lit.png");
        BuildPanel({{"images/dark.png", bitmaptest::Solid(16, 16, 0x3C0000FF)},
                    {"images/lit.png", bitmaptest::Solid(16, 16, 0xFF2828FF)},
                    {"layouts/panel.xml",
                     Layout(Item("iBbt", "noSV", "0,0", "8,8", faces) + Item("iBbt", "erSE", "20,0", "8,8", faces))}},
                   40, 20);
        lamp = Named<UiStatusBlinker>("noSV");
        flash = Named<UiStatusBlinkerAutoOff>("erSE");
        ASSERT_TRUE(lamp && flash);
    }

    // Samples the middle of an 8 x 8 lamp whose left edge is at x: 0 for the plain lamp, 20 for
    // the flashing one.
    std::string Shown(long x) { return widgettest::Pixel(Picture(), x + 4, 4); }

    UiStatusBlinker* lamp = nullptr;
    UiStatusBlinkerAutoOff* flash = nullptr;
};
}

TEST_F(LampTest, ALampFollowsItsStateAndStaysEnabledAndUnclickable)
{
    EXPECT_EQ(Shown(0), kDark);
    lamp->SetActive(true);
    EXPECT_EQ(Shown(0), kLit);
    EXPECT_TRUE(lamp->IsEnabled()) << "the image's own enabled state is left alone";
    lamp->SetActive(false);
    EXPECT_EQ(Shown(0), kDark);
    EXPECT_FALSE(lamp->CanClick());
    // Column 8 is the first one right of the lamp; the 16 wide face would colour it if it were not
    // cut.
    EXPECT_EQ(widgettest::Pixel(Picture(), 8, 4), "0,0,0,255") << "the face is cut to the lamp's size";
}

TEST_F(LampTest, AFlashingLampGoesDarkOneSecondAfterTheLastReport)
{
    // The second report, at 0.6 s, starts the second anew: 0.9 s later, 1.5 s after the first, the
    // lamp is still lit, and another 0.11 s puts it out.
    const struct
    {
        const char* step;
        bool report; // else wait
        double seconds;
        bool lit;
    } steps[] = {
        {"reported", true, 0, true},
        {"0.6 s later", false, 0.6, true},
        {"reported again", true, 0, true},
        {"0.9 s after the second", false, 0.9, true},
        {"1.0 s after the second", false, 0.11, false},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        if (s.report)
            flash->SetActive(true);
        else
            app.clock.Advance(s.seconds);
        EXPECT_EQ(flash->IsLit(), s.lit);
        EXPECT_EQ(Shown(20), s.lit ? kLit : kDark);
    }
}

TEST_F(LampTest, DarkeningAFlashingLampWaitsForItsTimer)
{
    flash->SetActive(true);
    // Switching off does not darken the lamp; it stays lit until the second begun by the report
    // has passed.
    flash->SetActive(false);
    EXPECT_TRUE(flash->IsLit());
    app.clock.Advance(1.0);
    EXPECT_FALSE(flash->IsLit());
}
