/*
 * Checks the people window's three panes, which lie side by side on one strip: how it slides
 * between them, which panes and marks show, where keys and commands go, and what the lists hold. A
 * slide is started by the "anim" command and then driven by a timer, so the tests advance the
 * clock tick by tick and read the strip's position. The strip's timer reference is null when it
 * rests, and the tests use that to know a slide is over.
 */
#include "Windows/People/PeopleWindowFixture.h"

#include "Windows/People/PeoplePane_groups.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::PeoplePane;
using VokeriApplication::PeoplePane_groups;

namespace
{
class PeopleWindowTest : public PeopleWindowFixture
{
protected:
    // Ticks of the slide until the strip rests, with its place after each.
    std::vector<long> SlideTo(long pane)
    {
        strip->OnCommand(kivCode("anim"), static_cast<unsigned long>(pane), nullptr);
        std::vector<long> places;
        // The limit of 50 ends a slide that never rests. A strip that does not need to move has no
        // timer, and the result is empty.
        while (strip->GetTimerReference() && places.size() < 50)
        {
            Pass(PeoplePane::kTickSeconds);
            places.push_back(StripX());
        }
        return places;
    }
    // In strip order: groups, people, profile.
    std::vector<bool> PanesShown() { return {Shown(strip, "grps"), Shown(strip, "peop"), Shown(strip, "prof")}; }
};
}

TEST_F(PeopleWindowTest, OpensOnThePeopleOfTheChannel)
{
    OpenWindow();
    EXPECT_EQ(StripX(), -330);
    EXPECT_EQ(strip->CurrentPane(), PeoplePane::kPeople);
    EXPECT_EQ(PanesShown(), (std::vector<bool>{false, true, false}));
    // "gogr" belongs to the people pane and "goba" to the profile pane; the groups pane shows
    // neither.
    EXPECT_TRUE(Shown(window, "gogr"));
    EXPECT_FALSE(Shown(window, "goba"));
    EXPECT_EQ(strip->GetWidth(), PeoplePane::kStripWidth);
    // The names keep the order of the group's user list and are not sorted.
    EXPECT_EQ(Names("peop"), (std::vector<std::string>{"Me", "Anna", "JOANNE", "Bob", "hannah"}));
}

TEST_F(PeopleWindowTest, SlidesSixtySixPixelsATickAndLandsExactly)
{
    OpenWindow();
    // Panes are 330 apart, so 330 / 66 makes exactly five ticks, the first from -330 to -264.
    EXPECT_EQ(SlideTo(PeoplePane::kGroups), (std::vector<long>{-264, -198, -132, -66, 0}));
    EXPECT_EQ(PanesShown(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(Shown(window, "gogr"));
    EXPECT_EQ(SlideTo(PeoplePane::kPeople), (std::vector<long>{-66, -132, -198, -264, -330})) << "five ticks, 0.2 s";
    EXPECT_EQ(SlideTo(PeoplePane::kProfile).size(), 5u);
    EXPECT_TRUE(Shown(window, "goba"));
    EXPECT_FALSE(Shown(window, "gogr"));
    const std::vector<long> back = SlideTo(PeoplePane::kGroups);
    // Two panes are 660 pixels, ten ticks, so the speed stays the same and the time doubles.
    EXPECT_EQ(back.size(), 10u) << "profile to groups";
    EXPECT_EQ(back.back(), 0);
}

TEST_F(PeopleWindowTest, ShowsBothPanesWhileSlidingAndMarksOnlyAtTheEnd)
{
    OpenWindow();
    strip->OnCommand(kivCode("anim"), PeoplePane::kProfile, nullptr);
    Pass(PeoplePane::kTickSeconds * 2);
    // Two ticks from -330: -330 - 2 * 66 = -462, between the people at -330 and the profile at
    // -660.
    EXPECT_EQ(StripX(), -462);
    EXPECT_EQ(PanesShown(), (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(Shown(window, "gogr")) << "the marks change when the slide ends";
    EXPECT_FALSE(Shown(window, "goba"));
}

TEST_F(PeopleWindowTest, ARetargetMidSlideLandsExactlyOnTheNewPane)
{
    OpenWindow();
    strip->OnCommand(kivCode("anim"), PeoplePane::kProfile, nullptr);
    Pass(PeoplePane::kTickSeconds * 3);
    // Stopped at -330 - 3 * 66 = -528, between two panes. The way back to 0 then takes 528 / 66 =
    // 8 ticks.
    EXPECT_EQ(StripX(), -528);
    EXPECT_EQ(SlideTo(PeoplePane::kGroups), (std::vector<long>{-462, -396, -330, -264, -198, -132, -66, 0}));
    EXPECT_EQ(strip->CurrentPane(), PeoplePane::kGroups);
    EXPECT_EQ(PanesShown(), (std::vector<bool>{true, false, false}));
}

TEST_F(PeopleWindowTest, ASlideToTheShownPaneStartsNoTimer)
{
    OpenWindow();
    strip->OnCommand(kivCode("anim"), PeoplePane::kPeople, nullptr);
    EXPECT_EQ(strip->GetTimerReference(), nullptr);
    EXPECT_EQ(StripX(), -330);
    strip->OnCommand(kivCode("anim"), 7, nullptr);
    EXPECT_EQ(strip->GetTimerReference(), nullptr) << "no pane 7";
}

TEST_F(PeopleWindowTest, KeysReachOnlyThePeoplePane)
{
    OpenWindow();
    Type("an");
    EXPECT_EQ(people->Search(), "an");
    SlideTo(PeoplePane::kGroups);
    // Typed while the groups are shown, then again on the profile; neither letter may reach the
    // search text.
    Type("x");
    SlideTo(PeoplePane::kProfile);
    Type("y");
    EXPECT_EQ(people->Search(), "an");
}

TEST_F(PeopleWindowTest, AResizeKeepsThePaneAndStretchesTheStrip)
{
    OpenWindow();
    window->SetSize(330, 520);
    // Called by hand so that the strip lays itself out for the size just set.
    window->OnSizeChanged();
    EXPECT_EQ(StripX(), -330);
    EXPECT_EQ(strip->GetWidth(), PeoplePane::kStripWidth);
    EXPECT_EQ(strip->GetHeight(), 520);
    EXPECT_EQ(Pane("peop")->GetHeight(), 520);
    // The profile is the third pane, so it starts at 2 * 330 within the strip whatever the height.
    EXPECT_EQ(Pane("prof")->GetPosition().h, 660);
}

TEST_F(PeopleWindowTest, AChannelChangeHidesTheQuickAdministrationAnywhere)
{
    OpenWindow();
    kivUbo* quick = profile->GetItemNamed(kivCode("quik"));
    // Shown by hand while the people pane is in view, so the command must reach the profile pane
    // even when it is out of sight.
    quick->SetVisible(true, true);
    strip->OnCommand(kivCode("chan"), 0, nullptr);
    EXPECT_FALSE(quick->IsVisible());
}

TEST_F(PeopleWindowTest, ThePanelsRefreshReloadsThePeopleOfTheChannel)
{
    OpenWindow();
    // Index 1 is the Channel group. Changing it after opening proves that the names come from a
    // new load.
    engine().groups[1].users = {13};
    strip->OnCommand(kivCode("refr"), 1234, nullptr);
    EXPECT_EQ(Names("peop"), (std::vector<std::string>{"Bob"}));
}

TEST_F(PeopleWindowTest, ListsEveryGroupWithItsPicture)
{
    OpenWindow();
    EXPECT_EQ(Names("grps"), (std::vector<std::string>{"All", "Channel", "Friends", "Blocked", "Group A", "Group B",
                                                       "Group C", "Group D", "Group E"}));
    kivUbo* friends = Row("grps", 2);
    for (const char* hidden : {"onli", "bell", "mesg", "acch"})
        EXPECT_FALSE(Shown(friends, hidden)) << hidden;
    EXPECT_TRUE(Shown(friends, "usic"));
    // The id is padded to three digits: 2 gives 002, while 103 already fills them.
    EXPECT_EQ(PeoplePane_groups::PictureName(2), "ic_groups/group_002.png");
    EXPECT_EQ(PeoplePane_groups::PictureName(103), "ic_groups/group_103.png");
}

TEST_F(PeopleWindowTest, AGroupWithoutAPictureOfItsOwnGetsTheOneForOtherGroups)
{
    // Told apart by their widths.
    const std::filesystem::path pictures = std::filesystem::path(folder / "Test.frs") / "images" / "ic_groups";
    // The pictures have to be in place before OpenWindow, which fills the groups' rows.
    std::filesystem::create_directories(pictures);
    TempFolder::WriteFile((pictures / "group_002.png").string(), bitmaptest::Solid(4, 4, 0x808080FF));
    TempFolder::WriteFile((pictures / "group_other.png").string(), bitmaptest::Solid(5, 4, 0x808080FF));
    OpenWindow();
    const auto width = [&](long row) {
        kivBitmap* face = Row("grps", row)->GetItemNamed(kivCode("usic"))->GetAttributeImage(kivCode("irOf"));
        // Width 0 stands for no picture, so a missing one fails the comparison instead of
        // crashing.
        return face ? face->GetSize().h : 0;
    };
    EXPECT_EQ(width(2), 4) << "Friends";
    // Row 8 has the id 104, for which no picture was written, so the 5 pixel wide one must appear.
    EXPECT_EQ(width(8), 5) << "Group E";
}

TEST_F(PeopleWindowTest, ChoosingAGroupShowsItsPeopleAfterTheSelectionShows)
{
    OpenWindow();
    SlideTo(PeoplePane::kGroups);
    // Row 4 is Group A, whose only member is 12, JOANNE.
    Choose("grps", 4);
    EXPECT_EQ(Row("grps", 4)->GetItemNameValue(kivCode("sele")), 1);
    // The list still holds the channel's five people, because the choice takes effect only after
    // the delay.
    EXPECT_EQ(Names("peop").size(), 5u) << "nothing yet";
    Pass(PeoplePane_groups::kChoiceDelaySeconds);
    EXPECT_EQ(Names("peop"), (std::vector<std::string>{"JOANNE"}));
    EXPECT_EQ(Text(people->GetItemNamed(kivCode("titl"))), "Group A");
    // Checked before the slide is run to its end: CurrentPane already names the pane the strip is
    // heading for.
    EXPECT_EQ(strip->CurrentPane(), PeoplePane::kPeople);
    while (strip->GetTimerReference())
        Pass(PeoplePane::kTickSeconds);
    EXPECT_EQ(StripX(), -330);
}

TEST_F(PeopleWindowTest, ItsPlaceAndSizeAreKept)
{
    OpenWindow();
    window->SetPositionAndSize(30, 50, 330, 480);
    window->OnClose();
    // Stored as left, top, right and bottom, not as a size: 30 + 330 = 360 and 50 + 480 = 530.
    EXPECT_EQ(engine().settings[VokeriApplication::PeopleWindow::kPlaceSetting], "30,50,360,530");
}
