/*
 * Checks which people stand on the wheel's centre, outer and inner rings, how the split setting
 * and late details move them, and how talk commands mark, turn and enlarge them. The fixture fills
 * a fake engine, opens the window and finds the wheel inside it. Tests then send commands or keys
 * and read the rings back as text. The engine has to be filled before the window opens, and the
 * details awaited before the inner ring is read.
 */
#include "Windows/People/PeopleWheelDisplay.h"

#include "Windows/People/PeopleWheelWindow.h"
#include "Windows/WindowFixture.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::PeopleWheelDisplay;
using VokeriApplication::PeopleWheelWindow;

namespace
{
class PeopleWheelDisplayTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<PeopleWheelWindow>("peWi");
        WindowFixture::SetUp();
        Person(1, "ann", false);
        // The only person with do-not-disturb set, so he alone moves between the inner and outer
        // ring.
        Person(2, "bob", true);
        Person(3, "cid", false);
        Person(4, "dee", false);
        // Puts ann in the centre; she keeps her place on the outer ring as well.
        engine().channel.adminid = 1;
        engine().groups.push_back({1, "channel", {1, 2, 3, 4}});
    }
    void Person(int id, const char* name, bool dnd)
    {
        Vokeri::UserInfo info;
        info.id = id;
        info.name = name;
        info.dnd = dnd;
        engine().people[id] = info;
    }
    PeopleWheelDisplay* OpenWheel()
    {
        window = Open<PeopleWheelWindow>("peWi");
        auto* wheel =
            window ? dynamic_cast<PeopleWheelDisplay*>(window->GetItemNamed(Code("pane"), Code("disp"))) : nullptr;
        // The check lets a missing item come back as null, so the caller's assertion fails instead
        // of the helper crashing.
        if (wheel)
            AwaitTask(wheel->Details());
        return wheel;
    }
    // The panel's reload ('refr' or 'chan'), with the details come.
    void Reload(PeopleWheelDisplay* wheel, const char* code)
    {
        wheel->OnCommand(Code(code), 0, nullptr);
        AwaitTask(wheel->Details());
    }
    // A ring as "label" or "label*" for a talker, space separated.
    static std::string Labels(const PeopleWheelDisplay::Ring& ring)
    {
        // An empty ring gives an empty string, so "" in a test means nobody is there.
        std::string shown;
        for (const PeopleWheelDisplay::Element* element : ring)
            shown += std::string(shown.empty() ? "" : " ") + element->label.c_text() + (element->talking ? "*" : "");
        return shown;
    }

    Headless<PeopleWheelWindow>* window = nullptr;
};
}

TEST_F(PeopleWheelDisplayTest, RingsWithAndWithoutTheSplit)
{
    PeopleWheelDisplay* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(Labels(wheel->CentreRing()), "ann");
    EXPECT_EQ(Labels(wheel->OuterRing()), "ann cid dee");
    EXPECT_EQ(Labels(wheel->InnerRing()), "(bob)");
    ASSERT_NE(wheel->InnerRing()[0]->picture, nullptr) << "without a picture of its own, the default one";
    window->OnKeyDown('d');
    EXPECT_EQ(Labels(wheel->InnerRing()), "(bob)") << "until the next reload";
    Reload(wheel, "refr");
    EXPECT_EQ(Labels(wheel->OuterRing()), "ann (bob) cid dee");
    EXPECT_EQ(Labels(wheel->InnerRing()), "");
    // Sent to show that other keys leave the split alone: if 'x' switched it too, the 'D' after it
    // would undo that and bob would stay outside.
    window->OnKeyDown('x');
    window->OnKeyDown('D');
    Reload(wheel, "chan");
    EXPECT_EQ(Labels(wheel->InnerRing()), "(bob)");
}

// A service that does not answer: the wheel shows the names the engine holds at once,
// all on the outer ring, and takes the do-not-disturb marks when the details come.
TEST_F(PeopleWheelDisplayTest, ShowsTheNamesWhileTheDetailsAreLate)
{
    // Closed before the window opens, so that the details request is already held up when the
    // wheel first fills its rings.
    engine().stall.Close();
    window = Open<PeopleWheelWindow>("peWi");
    ASSERT_NE(window, nullptr);
    auto* wheel = dynamic_cast<PeopleWheelDisplay*>(window->GetItemNamed(Code("pane"), Code("disp")));
    ASSERT_NE(wheel, nullptr);
    app.clock.Advance(1);
    EXPECT_EQ(Labels(wheel->CentreRing()), "ann");
    EXPECT_EQ(Labels(wheel->OuterRing()), "ann bob cid dee");
    EXPECT_TRUE(wheel->InnerRing().empty());
    // Has to come before the wait below, which needs the held request to finish.
    engine().stall.Open();
    AwaitTask(wheel->Details());
    EXPECT_EQ(Labels(wheel->OuterRing()), "ann cid dee");
    EXPECT_EQ(Labels(wheel->InnerRing()), "(bob)");
}

TEST_F(PeopleWheelDisplayTest, ChannelWithoutAdministratorOrPeople)
{
    // No person has the id 0, so the centre finds nobody.
    engine().channel.adminid = 0;
    engine().groups.clear();
    PeopleWheelDisplay* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->CentreRing().empty());
    EXPECT_TRUE(wheel->OuterRing().empty());
    EXPECT_TRUE(wheel->InnerRing().empty());
}

TEST_F(PeopleWheelDisplayTest, TalkersOnTheOuterRingAreMarkedAndTurnedToTheTop)
{
    PeopleWheelDisplay* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    wheel->OnCommand(Code("star"), 4, nullptr); // the third of three on the outer ring
    EXPECT_EQ(Labels(wheel->OuterRing()), "ann cid dee*");
    // Three people stand 120 degrees apart. dee has index 2, so the wheel must turn to 360 - 240 =
    // 120.
    EXPECT_FLOAT_EQ(wheel->Rotation().Target(), 360 - 2 * 120);
    wheel->OnCommand(Code("ends"), 3, nullptr);
    EXPECT_EQ(Labels(wheel->OuterRing()), "ann cid dee") << "an end clears every mark";
    wheel->OnCommand(Code("star"), 2, nullptr);
    EXPECT_EQ(Labels(wheel->InnerRing()), "(bob)") << "the inner ring never shows talking";
    wheel->OnCommand(Code("yeld"), 3, nullptr);
    // cid at index 1 would need 360 - 120 = 240, so an unchanged 120 shows that neither this
    // command nor bob's start turned the wheel.
    EXPECT_FLOAT_EQ(wheel->Rotation().Target(), 120);
    for (int tick = 0; tick < 200; ++tick)
        app.clock.Advance(0.04);
    EXPECT_GE(wheel->Rotation().Angle(), 120.f) << "the timer turns it";
}

TEST_F(PeopleWheelDisplayTest, TheTalkersPictureGrowsOverTenFramesAndShrinksBack)
{
    PeopleWheelDisplay* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    const kivRect all = wheel->GetLocBounds();
    wheel->OnCommand(Code("star"), 3, nullptr);
    // Index 1 is cid, the id 3 just sent. The reference is kept across the later "ends" command,
    // so the ring must not be reloaded in between.
    const PeopleWheelDisplay::Element& talker = *wheel->OuterRing()[1];
    std::vector<float> grows;
    for (int frame = 0; frame < 12; ++frame)
    {
        // Each call counts as one frame and changes the size by a tenth, so no clock is needed
        // here.
        wheel->OnUpdate(all);
        grows.push_back(talker.grow);
    }
    EXPECT_NEAR(grows[0], 0.1, 1e-4);
    EXPECT_NEAR(grows[9], 1.0, 1e-4);
    EXPECT_NEAR(grows[11], grows[9], 1e-4) << "it stops at full size";
    wheel->OnCommand(Code("ends"), 3, nullptr);
    for (int frame = 0; frame < 10; ++frame)
        wheel->OnUpdate(all);
    // Ten frames down from 1.0 end at 0, within the tolerance for summed float tenths.
    EXPECT_NEAR(talker.grow, 0.0, 1e-4);
}
