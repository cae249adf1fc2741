/*
 * Presses, drags and releases a talk button and checks its value, its face, the panel's hits and
 * whether the button holds the mouse. The state can change in two ways: by the mouse, which
 * reports to the panel and works only while the button is active, and by SetValue, which mirrors a
 * state without reporting. The tests mix the two to fix which one ends a press.
 */
#include "Widgets/vokeUiTalkButton.h"

#include "Widgets/ClientWidgetsFixture.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace
{
// The image fills below in decimal: 0x28 is 40, 0xC8 is 200 and 0x1E is 30.
const char* const kReleasedColour = "40,40,40,255";
const char* const kPressedColour = "200,30,30,255";

class TalkButtonTest : public ClientWidgetsFixture
{
protected:
    void SetUp() override
    {
        ClientWidgetsFixture::SetUp();
        BuildPanel(
            {{"images/talk.png", bitmaptest::Solid(40, 20, 0x282828FF)},
             {"images/talk_down.png", bitmaptest::Solid(40, 20, 0xC81E1EFF)},
             {"layouts/panel.xml", Layout(Item("iBim", "talk", "10,10", "40,20",
                                               Attribute("irOf", "talk.png") + Attribute("ipOf", "talk_down.png")))}},
            100, 50);
        talk = Named<vokeUiTalkButton>("talk");
        ASSERT_NE(talk, nullptr);
    }

    // The centre of the button in panel coordinates: 10 + 40 / 2 and 10 + 20 / 2.
    std::string Shown() { return widgettest::Pixel(Picture(), 30, 20); }
    bool Captured() { return panel->GetFocus() == talk; }

    vokeUiTalkButton* talk = nullptr;
    // Mouse points are relative to the button, so this is its centre, the spot Shown samples at
    // (30, 20) of the panel.
    const kivPoint inside{20, 10};
    const kivPoint outside{300, 300};
};
}

TEST_F(TalkButtonTest, PressAndReleaseEachReportWhileTalkIsEnabledWhereverTheReleaseIs)
{
    talk->SetActive(true);
    EXPECT_EQ(Shown(), kReleasedColour);
    talk->OnMouseDown(inside);
    EXPECT_EQ(talk->GetValue(), 1);
    EXPECT_EQ(Shown(), kPressedColour);
    EXPECT_TRUE(Captured()) << "the release must come back to the button";
    EXPECT_EQ(panel->hits, (std::vector<std::string>{"talk"}));
    talk->OnMouseDragged(outside);
    EXPECT_EQ(talk->GetValue(), 1) << "leaving the button does not cancel";
    talk->OnMouseUp(outside);
    EXPECT_EQ(talk->GetValue(), 0);
    EXPECT_EQ(Shown(), kReleasedColour);
    EXPECT_FALSE(Captured());
    // Press and release send the same code; only the button's value tells them apart.
    EXPECT_EQ(panel->hits, (std::vector<std::string>{"talk", "talk"}));
}

TEST_F(TalkButtonTest, WhileTalkIsDisabledTheMouseDoesNothingButTheMirroredStateShows)
{
    talk->OnMouseDown(inside);
    EXPECT_EQ(talk->GetValue(), 0) << "created disabled";
    talk->SetValue(1);
    EXPECT_EQ(Shown(), kPressedColour);
    EXPECT_FALSE(Captured()) << "a mirrored press does not take the mouse";
    talk->OnMouseUp(inside);
    EXPECT_EQ(talk->GetValue(), 1) << "stays pressed until the panel releases it";
    talk->SetValue(1);
    talk->SetValue(0);
    EXPECT_EQ(Shown(), kReleasedColour);
    EXPECT_TRUE(panel->hits.empty()) << "SetValue never reports";
}

TEST_F(TalkButtonTest, AMirroredPressIsEndedByTheNextRelease)
{
    talk->SetActive(true);
    talk->SetValue(1);
    talk->OnMouseDown(inside);
    EXPECT_TRUE(panel->hits.empty()) << "already pressed: the press does nothing";
    // The mouse did not begin this press, yet its release ends it and makes the one report.
    talk->OnMouseUp(inside);
    EXPECT_EQ(talk->GetValue(), 0);
    EXPECT_EQ(panel->hits, (std::vector<std::string>{"talk"}));
}

TEST_F(TalkButtonTest, DisablingWhilePressedKeepsThePressUntilThePanelEndsIt)
{
    talk->SetActive(true);
    talk->OnMouseDown(inside);
    // Once inactive, the button ignores the release too, so it stays pressed and keeps the mouse.
    // SetValue(0) ends both without a report, which leaves the single hit of the press.
    talk->SetActive(false);
    talk->OnMouseUp(inside);
    EXPECT_EQ(talk->GetValue(), 1);
    talk->SetValue(0);
    EXPECT_FALSE(Captured()) << "the panel's release lets the mouse go";
    EXPECT_EQ(panel->hits.size(), 1u);
}
