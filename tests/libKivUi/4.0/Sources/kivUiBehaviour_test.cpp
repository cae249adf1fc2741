/*
 * Sends mouse events to buttons, check boxes and radios and checks the looks, hits and values that
 * follow. In the table test the events enter at the root, which passes them to the widget under
 * the point and, while a press lasts, to the widget that holds the mouse. An owner that can hilite
 * looks pressed while the drag is inside, loses that look when it leaves, and hits on a release
 * that was not cancelled. Other tests look at the capture itself, at what each step answers when
 * called directly, and at user ranges set through the owner.
 */
#include "BehaviourTestObjects.h"

#include <gtest/gtest.h>

namespace
{
using namespace behavetest;

// The widget sits at (10,10)-(50,30) in the root; points are in the root's coordinates.
const kivPoint kInside(20, 20);
const kivPoint kOtherInside(45, 12);
const kivPoint kCorner(50, 30); // edges count as inside
// One past the right edge at 10 + 40 = 50, so a drag to here is the smallest whole step that
// leaves the widget sideways.
const kivPoint kJustOut(51, 30);
const kivPoint kOutside(100, 100);

enum class Mouse
{
    down,
    drag,
    up
};

struct MouseEvent
{
    Mouse what;
    kivPoint where;
};

// One sequence on a fresh widget. The flags and the start value are set before the log is cleared,
// so expected holds only what the events cause.
struct MouseCase
{
    const char* name;
    const char* kind;
    // When false, an active widget acts on the press itself, and the drags and the release after
    // it change nothing.
    bool canHilite;
    bool active;
    long startValue;
    std::vector<MouseEvent> events;
    Log expected; // redraws, hits and named hits, in order
    long endValue;
};

// In the log c is the pressed look and v the value. The order matters: on a release the pressed
// look goes before the hit is sent, and a check box or a newly selected radio has already been
// redrawn with its new value, as in c0 v1 followed by iHit.
const std::vector<MouseCase> kMouseCases = {
    {"button: press and release inside hits once",
     "butn",
     true,
     true,
     0,
     {{Mouse::down, kInside}, {Mouse::up, kInside}},
     {"wdgt state c1 v0", "wdgt state c0 v0", "wdgt iHit", "root hitName wdgt"},
     0},
    {"button: drags that stay inside change nothing",
     "butn",
     true,
     true,
     0,
     {{Mouse::down, kInside}, {Mouse::drag, kOtherInside}, {Mouse::drag, kCorner}, {Mouse::up, kCorner}},
     {"wdgt state c1 v0", "wdgt state c0 v0", "wdgt iHit", "root hitName wdgt"},
     0},
    {"button: dragged out and released outside cancels",
     "butn",
     true,
     true,
     0,
     {{Mouse::down, kInside}, {Mouse::drag, kJustOut}, {Mouse::drag, kOutside}, {Mouse::up, kOutside}},
     {"wdgt state c1 v0", "wdgt state c0 v0"},
     0},
    {"button: dragged out and back in before release hits",
     "butn",
     true,
     true,
     0,
     {{Mouse::down, kInside}, {Mouse::drag, kOutside}, {Mouse::drag, kInside}, {Mouse::up, kInside}},
     {"wdgt state c1 v0", "wdgt state c0 v0", "wdgt state c1 v0", "wdgt state c0 v0", "wdgt iHit", "root hitName wdgt"},
     0},
    {"button: released outside without a drag still follows the capture, and hits",
     "butn",
     true,
     true,
     0,
     {{Mouse::down, kInside}, {Mouse::up, kOutside}},
     {"wdgt state c1 v0", "wdgt state c0 v0", "wdgt iHit", "root hitName wdgt"},
     0},
    {"button that cannot hilite hits on the press, never on the release",
     "butn",
     false,
     true,
     0,
     {{Mouse::down, kInside}, {Mouse::drag, kOutside}, {Mouse::drag, kInside}, {Mouse::up, kInside}},
     {"wdgt iHit", "root hitName wdgt"},
     0},
    {"inactive button takes nothing",
     "butn",
     true,
     false,
     0,
     {{Mouse::down, kInside}, {Mouse::drag, kOutside}, {Mouse::drag, kInside}, {Mouse::up, kInside}},
     {},
     0},
    {"check box: a click turns it on and hits",
     "chkb",
     true,
     true,
     0,
     {{Mouse::down, kInside}, {Mouse::up, kInside}},
     {"wdgt state c1 v0", "wdgt state c0 v1", "wdgt state c0 v1", "wdgt iHit", "root hitName wdgt"},
     1},
    {"check box: any non-zero value counts as on and becomes 0",
     "chkb",
     true,
     true,
     7,
     {{Mouse::down, kInside}, {Mouse::up, kInside}},
     {"wdgt state c1 v1", "wdgt state c0 v0", "wdgt state c0 v0", "wdgt iHit", "root hitName wdgt"},
     0},
    {"check box: dragged out and released outside keeps its value",
     "chkb",
     true,
     true,
     0,
     {{Mouse::down, kInside}, {Mouse::drag, kOutside}, {Mouse::up, kOutside}},
     {"wdgt state c1 v0", "wdgt state c0 v0"},
     0},
    {"check box that cannot hilite toggles on the press",
     "chkb",
     false,
     true,
     1,
     {{Mouse::down, kInside}, {Mouse::up, kInside}},
     {"wdgt state c0 v0", "wdgt state c0 v0", "wdgt iHit", "root hitName wdgt"},
     0},
    {"inactive check box neither toggles nor hits",
     "chkb",
     true,
     false,
     1,
     {{Mouse::down, kInside}, {Mouse::up, kInside}},
     {},
     1},
    {"radio alone in its family: a click selects it and the family hits",
     "radi",
     true,
     true,
     0,
     {{Mouse::down, kInside}, {Mouse::drag, kOutside}, {Mouse::drag, kCorner}, {Mouse::up, kCorner}},
     {"wdgt state c1 v0", "wdgt state c0 v0", "wdgt state c1 v0", "wdgt state c0 v1", "wdgt iHit", "root hitName wdgt"},
     1},
    {"radio: a selected radio clicked again stays selected",
     "radi",
     true,
     true,
     1,
     {{Mouse::down, kInside}, {Mouse::up, kInside}},
     {"wdgt state c1 v1", "wdgt iHit", "root hitName wdgt"},
     1},
    {"inactive radio neither selects nor hits",
     "radi",
     true,
     false,
     0,
     {{Mouse::down, kInside}, {Mouse::up, kInside}},
     {},
     0},
};

class kivUiBehaviourMouse : public BehaviourFixture
{
protected:
    // Goes through the root rather than the widget, so that finding the widget and holding the
    // mouse are tested too.
    void Send(const MouseEvent& event)
    {
        switch (event.what)
        {
        case Mouse::down:
            root->OnMouseDown(event.where);
            break;
        case Mouse::drag:
            root->OnMouseDragged(event.where);
            break;
        case Mouse::up:
            root->OnMouseUp(event.where);
            break;
        }
    }
};

TEST_F(kivUiBehaviourMouse, SequencesGiveTheirLooksHitsAndValues)
{
    for (const MouseCase& c : kMouseCases)
    {
        SCOPED_TRACE(c.name);
        // Only a radio gets a family, number 1; in family 0 it would take the click without being
        // selected or reported. The place and size here give the edges that the points at the top
        // rely on.
        BehaveWidget* widget = app.AddWidget(root, c.kind, "wdgt", 10, 10, 40, 20, c.kind[0] == 'r' ? 1 : 0);
        ASSERT_NE(widget, nullptr);
        widget->canHilite = c.canHilite;
        widget->SetActive(c.active);
        // Has to come before the log is cleared, since turning the status on redraws. Only on or
        // off is passed, so a start value of 7 shows as v1.
        widget->GetBehaviour()->SetStatus(c.startValue != 0);
        widget->NotificationAdd(kivCode("iHit"), &listener, 0);
        app.log.clear();

        for (const MouseEvent& event : c.events)
            Send(event);

        EXPECT_EQ(app.log, c.expected);
        EXPECT_EQ(widget->GetValue(), c.endValue);
        // The log alone would not show this for a selected radio clicked again, which logs c1 v1
        // and no c0 line.
        EXPECT_FALSE(widget->GetBehaviour()->GetClicked());
        // An owner that cannot hilite ends the press before the inside flag is looked at.
        EXPECT_EQ(widget->GetBehaviour()->IsInside(), !c.canHilite);
        EXPECT_EQ(root->GetFocus(), nullptr) << "the release lets the mouse go";
        // The next case puts its widget in the same place under the same name, so this one has to
        // go first.
        widget->Exit();
    }
}

// While the press lasts the widget holds the mouse: drags reach it wherever they are.
TEST_F(kivUiBehaviourMouse, APressCapturesTheMouseUntilTheRelease)
{
    BehaveWidget* button = app.AddWidget(root, "butn", "wdgt", 10, 10, 40, 20);
    BehaveWidget* neighbour = app.AddWidget(root, "butn", "nbor", 60, 10, 40, 20);
    app.log.clear();

    root->OnMouseDown(kInside);
    EXPECT_EQ(root->GetFocus(), button);
    EXPECT_TRUE(button->GetBehaviour()->IsInside());
    root->OnMouseDragged(kivPoint(70, 20)); // over the neighbour
    // The point lies inside the neighbour, which spans 60 to 100 across, yet the neighbour logs
    // nothing; the button has taken the drag as leaving it, so this release is cancelled.
    root->OnMouseUp(kivPoint(70, 20));
    EXPECT_EQ(app.log, (Log{"wdgt state c1 v0", "wdgt state c0 v0"}));
    EXPECT_FALSE(neighbour->GetBehaviour()->GetClicked());
    EXPECT_EQ(root->GetFocus(), nullptr);
}

using kivUiBehaviourFixture = BehaviourFixture;

// What each step answers decides whether the owner goes on with the event itself.
TEST_F(kivUiBehaviourFixture, TakenOrNotAtEachStep)
{
    BehaveWidget* widget = app.AddWidget(root, "butn", "wdgt", 10, 10, 40, 20);
    kivUiBehaviour* button = widget->GetBehaviour();
    // The behaviour is called directly here, so no root shifts the points: 5, 5 is 15, 15 in the
    // root's coordinates.
    const kivPoint in(5, 5); // the widget's own coordinates
    const kivPoint out(-1, 5);

    EXPECT_TRUE(button->OnMouseClickDown(in));
    EXPECT_FALSE(button->OnMouseClickMove(in)) << "no crossing";
    EXPECT_TRUE(button->OnMouseClickMove(out));
    EXPECT_FALSE(button->OnMouseClickUp(out)) << "a release outside is not taken";

    widget->SetActive(false);
    EXPECT_FALSE(button->OnMouseClickDown(in)) << "an inactive button does not take the press";
    // Being inactive refuses only the press; the release is still answered as taken.
    EXPECT_TRUE(button->OnMouseClickUp(in));

    widget->SetActive(true);
    widget->canHilite = false;
    EXPECT_TRUE(button->OnMouseClickDown(in));
    EXPECT_TRUE(button->OnMouseClickMove(out)) << "without a pressed look every drag is taken";
    EXPECT_TRUE(button->OnMouseClickUp(out));

    // Without an owner nothing is taken.
    kivUiBehave_button loose;
    EXPECT_FALSE(loose.OnMouseClickDown(in));
    EXPECT_FALSE(loose.OnMouseClickMove(in));
    EXPECT_FALSE(loose.OnMouseClickUp(in));
}

TEST_F(kivUiBehaviourFixture, UserRangeComesInHundredthsThroughTheOwner)
{
    BehaveWidget* widget = app.AddWidget(root, "drag", "wdgt", 0, 0, 10, 10);
    // -150 and 250 are hundredths and give a user range of -1.5 to 2.5, to which 9 and -9 are
    // clamped below.
    widget->SetAttribute(kivCode("uMin"), -150L);
    widget->SetAttribute(kivCode("uMax"), 250L);
    kivUiBehaviour* dragger = widget->GetBehaviour();

    dragger->SetUserValue(9.0f);
    EXPECT_FLOAT_EQ(dragger->GetUserValue(), 2.5f);
    dragger->SetUserValue(-9.0f);
    EXPECT_FLOAT_EQ(dragger->GetUserValue(), -1.5f);
    EXPECT_EQ(dragger->GetUserValueAsLong(), -1) << "truncated toward zero";
    // The whole number is in user units, not hundredths: 2 sets 2.0, not 0.02.
    dragger->SetUserValueAsLong(2);
    EXPECT_FLOAT_EQ(dragger->GetUserValue(), 2.0f);
}
}
