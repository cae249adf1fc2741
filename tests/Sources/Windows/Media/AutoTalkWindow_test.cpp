// The voice activation window headless: the engine's settings on the sliders at 1000
// a unit, every hit applied back, the sliders active only while voice activation is on,
// and the measured level on the level bar.
#include "Windows/Media/AutoTalkWindow.h"

#include "Windows/Media/MediaWindowFixture.h"
#include "kivUiBitmapLevMeter.h"

#include <gtest/gtest.h>

using namespace mediatest;
using VokeriApplication::AutoTalkWindow;

namespace
{
// The items whose active state SlidersActive reads, in this order; the expected vectors of 5 in
// the tests have to keep the same length. The last, lvin, is the level bar.
const char* const kSliders[] = {"actr", "acti", "detr", "deti", "lvin"};

class AutoTalkWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The settings go into the engine before the window opens, so that opening can show them,
        // and Clear afterwards drops the calls that opening made. The four numbers differ, so two
        // swapped sliders would be noticed.
        engine().autoTalk = {true, 0.4f, 0.1f, 0.2f, 0.75f};
        window = Open<AutoTalkWindow>("autk");
        engine().Clear();
    }

    std::vector<bool> SlidersActive()
    {
        std::vector<bool> active;
        for (const char* slider : kSliders)
            active.push_back(Active(window, slider));
        return active;
    }

    AutoTalkWindow* window = nullptr;
};
}

TEST_F(AutoTalkWindowTest, TheEngineSettingsShowOnTheSliders)
{
    EXPECT_EQ(Value(window, "ison"), 1);
    EXPECT_EQ(Value(window, "actr"), 400);
    EXPECT_EQ(Value(window, "acti"), 100);
    EXPECT_EQ(Value(window, "detr"), 200);
    EXPECT_EQ(Value(window, "deti"), 750);
}

TEST_F(AutoTalkWindowTest, EverySliderHitIsAppliedInSeconds)
{
    const struct
    {
        const char* slider;
        long value;
        // A pointer to member lets one loop check a different field for each slider.
        float Vokeri::AutoTalkInfo::*field;
        float expected;
    } cases[] = {
        {"actr", 550, &Vokeri::AutoTalkInfo::activationLevel, 0.55f},
        {"acti", 250, &Vokeri::AutoTalkInfo::activationTime, 0.25f},
        {"detr", 50, &Vokeri::AutoTalkInfo::deactivationLevel, 0.05f},
        {"deti", 1000, &Vokeri::AutoTalkInfo::deactivationTime, 1.0f},
    };
    for (const auto& test : cases)
    {
        engine().Clear();
        Hit(window, test.slider, test.value);
        // Compares the whole list of calls, so a hit applied twice fails too. For actr, 550 has to
        // arrive as 550 / 1000 = 0.55.
        EXPECT_EQ(engine().calls, (std::vector<std::string>{"ApplyAutoTalk(true)"})) << test.slider;
        EXPECT_FLOAT_EQ(engine().autoTalk.*test.field, test.expected) << test.slider;
    }
}

TEST_F(AutoTalkWindowTest, UntickingTurnsVoiceActivationOffAndTheSlidersInactive)
{
    Hit(window, "ison", 0);
    EXPECT_TRUE(engine().Called("ApplyAutoTalk(false)"));
    EXPECT_EQ(SlidersActive(), std::vector<bool>(5, false));
    Hit(window, "ison", 1);
    EXPECT_EQ(SlidersActive(), std::vector<bool>(5, true));
}

TEST_F(AutoTalkWindowTest, ThePanelsSwitchChangesTheSettingsButNotTheBox)
{
    // The command's value is the state asked for: 0 makes the sliders inactive while ison still
    // shows 1, so they follow the applied setting and not the box.
    window->OnCommand(kivCode("atko"), 0, nullptr);
    EXPECT_TRUE(engine().Called("ApplyAutoTalk(false)"));
    EXPECT_EQ(SlidersActive(), std::vector<bool>(5, false));
    EXPECT_EQ(Value(window, "ison"), 1);
    window->OnCommand(kivCode("atko"), 1, nullptr);
    EXPECT_TRUE(engine().Called("ApplyAutoTalk(true)"));
    EXPECT_EQ(SlidersActive(), std::vector<bool>(5, true));
}

TEST_F(AutoTalkWindowTest, TheMeasuredLevelShowsOnTheLevelBarIn99ths)
{
    // 0.5 of 99 is 49.5 and the bar is expected at 49, so the fraction is dropped. The level has
    // to be set before the tick that brings it to the bar.
    engine().autoTalkLevel = 0.5f;
    Tick(AutoTalkWindow::kTimerPeriod);
    auto* bar = dynamic_cast<kivUiBitmapLevMeter*>(window->FindItemNamed(Code("lvin")));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetShown(), 49);
}
