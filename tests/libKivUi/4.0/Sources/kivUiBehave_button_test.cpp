/*
 * Presses buttons and check boxes by code rather than by mouse and compares what they redraw,
 * report and store. The fixture's app keeps one log of redraws and hits in the order they happen;
 * in a redraw line c is the pressed look and v the value. The tests advance the timers by hand, so
 * how long the pressed look lasts is checked without waiting.
 */
#include "BehaviourTestObjects.h"

#include <gtest/gtest.h>

namespace
{
using namespace behavetest;

class kivUiBehave_buttonTest : public BehaviourFixture
{
protected:
    BehaveWidget* Add(const char* kind)
    {
        BehaveWidget* widget = app.AddWidget(root, kind, "wdgt", 0, 0, 10, 10);
        widget->NotificationAdd(kivCode("iHit"), &listener, 0);
        // Lines logged while the widget was added are dropped, so a test's log starts with its own
        // first action.
        app.log.clear();
        return widget;
    }
};

// The hit comes at once, whatever the active flag; only the pressed look lasts 0.2 s.
TEST_F(kivUiBehave_buttonTest, SimulatedPressHitsAtOnceAndLooksPressedForAFifthOfASecond)
{
    struct Case
    {
        const char* kind;
        bool active;
        Log atOnce;
    };
    const Case cases[] = {
        {"butn", true, {"wdgt state c1 v0", "wdgt iHit", "root hitName wdgt"}},
        {"butn", false, {"wdgt state c1 v0", "wdgt iHit", "root hitName wdgt"}},
        {"chkb", true, {"wdgt state c1 v0", "wdgt state c1 v1", "wdgt state c1 v1", "wdgt iHit", "root hitName wdgt"}},
        // An inactive check box leaves its value: the owner's plain hit is all there is.
        {"chkb", false, {"wdgt state c1 v0", "wdgt iHit", "root hitName wdgt"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + (c.active ? " active" : " inactive"));
        BehaveWidget* widget = Add(c.kind);
        widget->SetActive(c.active);
        const long value = widget->GetValue();

        widget->SimulateHit();
        EXPECT_EQ(app.log, c.atOnce);
        EXPECT_TRUE(widget->GetBehaviour()->GetClicked());

        app.log.clear();
        // 0.19 s is still inside the 0.2 s; the next 0.02 s brings the total to 0.21 s and past
        // it, so one redraw is due.
        app.timers.Advance(0.19);
        EXPECT_TRUE(app.log.empty());
        app.timers.Advance(0.02);
        EXPECT_EQ(app.log, (Log{"wdgt state c0 v" + std::to_string(widget->GetValue())}));
        EXPECT_FALSE(widget->GetBehaviour()->GetClicked());
        app.log.clear();
        app.timers.Advance(1.0);
        EXPECT_TRUE(app.log.empty()) << "one shot";
        // Only an active check box flips, here from 0 to 1 - 0 = 1; the other three cases end with
        // the value they had.
        EXPECT_EQ(widget->GetValue(), c.kind[0] == 'c' && c.active ? 1 - value : value);
        widget->Exit();
    }
}

// A hit that takes the widget away (a close button) must not leave the pressed-look
// timer to call an owner that is gone.
TEST_F(kivUiBehave_buttonTest, SimulatedPressWhoseHitRemovesTheWidgetLeavesNoTimer)
{
    BehaveWidget* widget = Add("butn");
    listener.exitOnHit = true;
    widget->SimulateHit();
    EXPECT_EQ(root->GetCount(), 0);
    app.log.clear();
    app.timers.Advance(1.0);
    EXPECT_TRUE(app.log.empty());
    EXPECT_EQ(app.timers.Installed(), 0u);
}

TEST_F(kivUiBehave_buttonTest, StatusAndPressedLookRedrawOnlyWhenTheyChange)
{
    BehaveWidget* widget = Add("butn");
    kivUiBehaviour* button = widget->GetBehaviour();

    button->SetStatus(true);
    button->SetStatus(true);
    widget->SetValue(5); // any non-zero value is on
    button->SetClicked(true);
    button->SetClicked(true);
    button->SetClicked(false);
    widget->SetValue(0);
    // Seven calls give four lines: the repeated status, the 5 on a value already on and the
    // repeated press change nothing and so log nothing.
    EXPECT_EQ(app.log, (Log{"wdgt state c0 v1", "wdgt state c1 v1", "wdgt state c0 v1", "wdgt state c0 v0"}));
    EXPECT_EQ(button->GetStatus(), 0);
}

TEST_F(kivUiBehave_buttonTest, WithoutAnOwnerNothingIsCalled)
{
    kivUiBehave_checkBox loose;
    loose.SetStatus(true);
    loose.SimulateHit();
    EXPECT_FALSE(loose.OnHit());
    EXPECT_TRUE(loose.OnMouseClickUpLastIn(kivPoint(0, 0)));
    // The status is stored without an owner too, and it is still on after the calls that follow.
    EXPECT_EQ(loose.GetStatus(), 1);
}
}
