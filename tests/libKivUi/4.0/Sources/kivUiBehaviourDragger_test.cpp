/*
 * Checks how a dragger turns a value it is given into a user value and a drawn display value. A
 * user value is held within the user range and the limits, then mapped linearly onto the display
 * range and truncated; a display value is mapped back to a user value and held in the same way.
 * One table runs these rules on a widget in the tree, and a second test uses a dragger without an
 * owner to show when new ranges take effect.
 */
#include "BehaviourTestObjects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace behavetest;

struct Attribute
{
    const char* code;
    // User range and limit codes count in hundredths, so 8000 for lMax is 80; display range codes
    // are in whole units.
    long value;
};

enum class Set
{
    user,
    display
};

struct DraggerCase
{
    const char* name;
    std::vector<Attribute> attributes;
    std::vector<float> before; // user values set first
    Set what;
    float value;
    bool changed;
    float user;
    float display;
    // The before values count too: setting 40 twice gives one redraw, made by the first.
    size_t redraws; // over the whole case
};

const float kNaN = std::nanf("");

// Worked case: uMin -100 and uMax 100 give a user range of -1 to 1. With a display range of 0 to
// 40, a display value of 30 is 30 / 40 = 0.75 of the way, so the user value is -1 + 0.75 * 2 =
// 0.5.
const std::vector<DraggerCase> kDraggerCases = {
    {"display truncates", {}, {}, Set::user, 50.7f, true, 50.7f, 50, 1},
    {"clamped to the user range", {}, {}, Set::user, 150, true, 100, 100, 1},
    {"the value it has: no change, no redraw", {}, {40}, Set::user, 40, false, 40, 40, 1},
    {"below the range ends at the start it is at", {}, {}, Set::user, -5, false, 0, 0, 0},
    {"a change within one display step redraws nothing", {}, {40.2f}, Set::user, 40.7f, true, 40.7f, 40, 1},
    {"upper limit narrows the range", {{"lMax", 8000}}, {}, Set::user, 95, true, 80, 80, 1},
    {"lower limit narrows the range", {{"lMin", 2000}}, {}, Set::user, 5, true, 20, 20, 1},
    {"limits apply after the range", {{"lMax", 15000}}, {}, Set::user, 120, true, 100, 100, 1},
    {"user and display ranges map linearly",
     {{"uMin", 1000}, {"uMax", 2000}, {"dMin", 0}, {"dMax", 200}},
     {},
     Set::user,
     15,
     true,
     15,
     100,
     1},
    {"a reversed display range maps the other way", {{"dMin", 100}, {"dMax", 0}}, {}, Set::user, 25, true, 25, 75, 1},
    {"an empty user range draws at the display minimum",
     {{"uMin", 5000}, {"uMax", 5000}, {"dMin", 10}},
     {},
     Set::user,
     60,
     true,
     50,
     10,
     1},
    {"not a number ends at a bound", {}, {}, Set::user, kNaN, true, 100, 100, 1},
    {"display value sets the user value", {}, {}, Set::display, 30, true, 30, 30, 1},
    {"display value maps through both ranges",
     {{"uMin", -100}, {"uMax", 100}, {"dMin", 0}, {"dMax", 40}},
     {},
     Set::display,
     30,
     true,
     0.5f,
     30,
     1},
    {"display value beyond the range is clamped as a user value", {}, {}, Set::display, 250, true, 100, 100, 1},
    {"display value past a limit is held by it", {{"lMax", 6000}}, {}, Set::display, 90, true, 60, 60, 1},
    {"an empty display range sets the user minimum",
     {{"dMin", 10}, {"dMax", 10}},
     {50},
     Set::display,
     99,
     true,
     0,
     10,
     1},
};

using kivUiBehaviourDraggerFixture = BehaviourFixture;

TEST_F(kivUiBehaviourDraggerFixture, ValuesStayWithinRangesAndLimits)
{
    for (const DraggerCase& c : kDraggerCases)
    {
        SCOPED_TRACE(c.name);
        BehaveWidget* widget = app.AddWidget(root, "drag", "drag", 0, 0, 10, 10);
        for (const Attribute& attribute : c.attributes)
            widget->SetAttribute(kivText(attribute.code).ToSignature(), attribute.value);
        kivUiBehaviour* dragger = widget->GetBehaviour();
        app.log.clear();
        for (float value : c.before)
            dragger->SetUserValue(value);

        const bool changed = c.what == Set::user ? dragger->SetUserValue(c.value) : dragger->SetDisplayValue(c.value);
        EXPECT_EQ(changed, c.changed);
        EXPECT_FLOAT_EQ(dragger->GetUserValue(), c.user);
        EXPECT_FLOAT_EQ(dragger->GetDisplayValue(), c.display);
        EXPECT_EQ(app.log.size(), c.redraws);
        widget->Exit();
    }
}

// The range setters store only: the values already set stay until the next change.
TEST(kivUiBehaviourDragger, NewRangesApplyFromTheNextValue)
{
    kivUiBehaviourDragger dragger;
    dragger.SetUserValue(50);
    dragger.SetDisplayMax(200);
    dragger.SetUserMax(10);
    EXPECT_FLOAT_EQ(dragger.GetUserValue(), 50);
    EXPECT_FLOAT_EQ(dragger.GetDisplayValue(), 50);
    // 5 is half way through the new user range of 0 to 10, so it is drawn half way through 0 to
    // 200, at 100.
    EXPECT_TRUE(dragger.SetUserValue(5));
    EXPECT_FLOAT_EQ(dragger.GetDisplayValue(), 100);
}
}
