/*
 * Tests the wrappers around native GTK controls, from buttons and scroll bars to static texts and
 * group boxes. The tests add controls to a host, drive them with real clicks and keys, GTK signals
 * or direct calls, and compare the control's own value, the state of its GTK widget and the hits
 * in the host's journal. Tests with real input need the window opened first, and because input is
 * handled in the main loop they wait with Until or RunUntil before checking the outcome. The
 * journal outlives a control, so loops that reuse a control name clear it or count hits from a
 * starting number.
 */
#include "kivUiSystemButton.h"

#include "SystemControlHost.h"
#include "kivUiSystemContainer.h"
#include "kivUiSystemProgressBar.h"
#include "kivUiSystemScroll.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

using controltest::SystemControlTest;
using windowtest::RunUntil;

namespace
{
const kivRect kButtonPlace(20, 20, 140, 50);
const kivRect kScrollPlace(300, 20, 320, 220); // vertical: higher than wide

kivText Text(const char* text)
{
    return kivText(text);
}

std::string Attribute(kivUbo* control, const char* code)
{
    // The value is read back in its text form, so numeric attributes compare as strings such as
    // "95".
    kivText out;
    control->GetAttribute(kivText(code).ToSignature(), out);
    return out.c_text();
}
}

TEST_F(SystemControlTest, AClickOnEachControlGivesItsHitAndValue)
{
    const struct
    {
        const char* kind;
        // A push button has no lasting state and reads 0 after its click, while a check box is
        // left on.
        long valueAfter;
    } cases[] = {
        {"iSbt", 0},
        {"iSck", 1},
    };
    // A fatal failure inside a helper ends only the helper, so this wrapper is needed to stop the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Both kinds are named "ctrl": an old "hit ctrl" left in the journal would satisfy the
        // wait below before the new control had answered.
        host->journal.clear();
        kivUbo* control = Add(c.kind, "ctrl", kButtonPlace, "Press");
        ASSERT_TRUE(Click(control));
        ASSERT_TRUE(Until("hit ctrl"));
        EXPECT_EQ(control->GetValue(), c.valueAfter);
        // The next control takes the same place, so this one has to be gone before it is added.
        control->Exit();
    }
}

TEST_F(SystemControlTest, ACheckBoxTogglesOnEachClickWithOneHitEach)
{
    kivUbo* box = Add("iSck", "chek", kButtonPlace, "Loud");
    ASSERT_NO_FATAL_FAILURE(Open());
    for (long expected : {1, 0, 1})
    {
        SCOPED_TRACE(expected);
        // The wait asks for one hit more than before this click, so hits from earlier rounds
        // cannot end it early.
        const size_t hits = host->Count("hit chek");
        ASSERT_TRUE(Click(box));
        ASSERT_TRUE(Until("hit chek", hits + 1));
        EXPECT_EQ(box->GetValue(), expected);
        EXPECT_EQ(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Native(box))), expected != 0);
    }
    // The waits ask only for enough hits; the exact total here would also show a surplus one.
    EXPECT_EQ(host->Count("hit chek"), 3u);
}

TEST_F(SystemControlTest, AClickedRadioTurnsItsFamilyOverAndTheFamilyHitComesFromItsLowestMember)
{
    kivUbo* first = Add("iSrd", "rad1", kivRect(20, 20, 140, 45), "One");
    kivUbo* second = Add("iSrd", "rad2", kivRect(20, 60, 140, 85), "Two");
    kivUbo* other = Add("iSrd", "oth1", kivRect(20, 100, 140, 125), "Elsewhere");
    // The first number is the family and the second the member's place in it. rad1 and rad2 share
    // family 1, so turning one on turns the other off; oth1 is alone in family 2.
    first->SetupFamily(1, 1);
    second->SetupFamily(1, 2);
    other->SetupFamily(2, 1);
    first->SetValue(1);
    other->SetValue(1);
    ASSERT_NO_FATAL_FAILURE(Open());

    ASSERT_TRUE(Click(second));
    // rad2 was clicked, yet the hit carries the name of rad1, the lowest member. Code that handles
    // the hit must read the members' values to learn which one is on.
    ASSERT_TRUE(Until("hit rad1"));
    EXPECT_EQ(first->GetValue(), 0);
    EXPECT_EQ(second->GetValue(), 1);
    EXPECT_EQ(other->GetValue(), 1) << "another family is left alone";
    EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Native(first))));
    EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Native(second))));

    // A click on the member that is on already keeps it on.
    ASSERT_TRUE(Click(second));
    ASSERT_TRUE(Until("hit rad1", 2));
    EXPECT_EQ(second->GetValue(), 1);
    EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Native(second))));
}

TEST_F(SystemControlTest, DefaultAndCancelButtonsAnswerTheirKeysWhileActive)
{
    const struct
    {
        const char* name;
        const char* defa;
        // Key codes as the host passes them: 13 is Return, 3 is Enter and 27 is Escape. A "defa"
        // of "1" answers the first two, "2" answers Escape and "0" answers none of these keys.
        unsigned long key;
        bool active;
        size_t hits;
    } cases[] = {
        {"Return on the default", "1", 13, true, 1},          {"Enter on the default", "1", 3, true, 1},
        {"Escape on the cancel", "2", 27, true, 1},           {"Escape on the default", "1", 27, true, 0},
        {"Return on the cancel", "2", 13, true, 0},           {"Return on a plain button", "0", 13, true, 0},
        {"Return on an inactive default", "1", 13, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        host->journal.clear();
        // Set before the control exists: kept and used at creation.
        kivUbo* button = host->CreateSubItemNamed(kivCode("iSbt"), kivCode("okay"));
        ASSERT_NE(button, nullptr);
        button->SetAttribute(kivCode("defa"), Text(c.defa));
        Run(button);
        EXPECT_EQ(Attribute(button, "defa"), c.defa == std::string("0") ? "0" : c.defa);
        button->SetActive(c.active);
        // The key goes straight into the host's handling, so this test needs neither an open
        // window nor keyboard focus.
        host->PassKeyDown(c.key);
        EXPECT_EQ(host->Count("hit okay"), c.hits);
        button->Exit();
        // An exited button hears no more keys.
        host->PassKeyDown(c.key);
        EXPECT_EQ(host->Count("hit okay"), c.hits);
    }
}

TEST_F(SystemControlTest, ActivityVisibilityAndPlaceReachTheNativeControl)
{
    const char* kinds[] = {"iSbt", "iSrd", "iSck", "iSsc", "iSpb", "iSst", "iSrt", "iSet", "iSco"};
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const char* kind : kinds)
    {
        SCOPED_TRACE(kind);
        kivUbo* control = Add(kind, "ctrl", kButtonPlace, "Text");
        // The group container is checked through GetNativeControlRef, its outer widget, because
        // its native container reference is the widget that holds the children.
        GtkWidget* widget = kind == std::string("iSco") ? static_cast<kivUiEventsBase*>(control)->GetNativeControlRef()
                                                        : Native(control);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(gtk_widget_get_visible(widget));
        EXPECT_TRUE(gtk_widget_get_sensitive(widget));
        control->SetActive(false);
        EXPECT_FALSE(gtk_widget_get_sensitive(widget));
        control->SetActive(true);
        EXPECT_TRUE(gtk_widget_get_sensitive(widget));
        control->Hide();
        EXPECT_FALSE(gtk_widget_get_visible(widget));
        control->Show();
        EXPECT_TRUE(gtk_widget_get_visible(widget));
        control->SetBounds(30, 40, 150, 70);
        // GTK assigns the allocation while the main loop runs, not within SetBounds, so the place
        // has to be waited for. Only the origin is compared, not the size.
        ASSERT_TRUE(RunUntil([&] {
            GtkAllocation place;
            gtk_widget_get_allocation(widget, &place);
            return place.x == 30 && place.y == 40;
        }));
        control->Exit();
    }
}

namespace
{
// Counts the key notifications it gets.
class KeyListener : public kivApplicationObject
{
public:
    void OnNotification(unsigned long code, kivApplicationObject*, unsigned long value) override
    {
        // Other notification codes are ignored, and the value is kept so that the test can check
        // what was sent as well as that something was.
        if (code == kivCode("kedo"))
            keys.push_back(value);
    }
    std::vector<unsigned long> keys;
};
}

// A key pressed on a native control is one OnKeyDown(0), as its subscribers hear.
TEST_F(SystemControlTest, AKeyPressedOnANativeControlIsAKeyDownOfZero)
{
    for (const char* kind : {"iSbt", "iSck", "iSsc"})
    {
        SCOPED_TRACE(kind);
        kivUbo* control = Add(kind, "ctrl", kind == std::string("iSsc") ? kScrollPlace : kButtonPlace, "Text");
        KeyListener listener;
        control->NotificationAdd(kivCode("kedo"), &listener, 0);
        ASSERT_NO_FATAL_FAILURE(Open());
        // GTK gives the keyboard focus only to widgets that can take it, so this must come before
        // the grab. The key press below goes to whatever has the focus, hence the wait for it.
        gtk_widget_set_can_focus(Native(control), TRUE);
        gtk_widget_grab_focus(Native(control));
        ASSERT_TRUE(RunUntil([&] { return gtk_widget_has_focus(Native(control)); }));
        ASSERT_TRUE(windowtest::RunProgram({"xdotool", "key", "x"}));
        EXPECT_TRUE(RunUntil([&] { return !listener.keys.empty(); }));
        // Compares against as many zeros as there were notifications: each value must be 0, while
        // the number of notifications is left open. The line above already requires at least one.
        EXPECT_EQ(listener.keys, std::vector<unsigned long>(listener.keys.size(), 0UL));
        // The listener is local to this round of the loop, so it must be unsubscribed before it
        // goes out of scope.
        control->NotificationRemove(kivCode("kedo"), &listener);
        control->Exit();
    }
}

TEST_F(SystemControlTest, AnInactiveButtonTakesNoClickAndEnabIsItsActivity)
{
    kivUbo* button = Add("iSbt", "push", kButtonPlace, "Press");
    button->SetAttribute(kivCode("enab"), 0L);
    EXPECT_FALSE(button->IsActive());
    EXPECT_EQ(Attribute(button, "enab"), "0");
    ASSERT_NO_FATAL_FAILURE(Open());
    // No hit is expected, so there is nothing to wait for here. The second click comes later in
    // the same event stream, and once its hit has arrived, a total of 1 shows that this one gave
    // none.
    ASSERT_TRUE(Click(button));
    button->SetAttribute(kivCode("enab"), 1L);
    ASSERT_TRUE(Click(button));
    ASSERT_TRUE(Until("hit push"));
    EXPECT_EQ(host->Count("hit push"), 1u) << "only the click while active";
}

TEST_F(SystemControlTest, AControlWithoutNativeControlDoesNothingAndReadsZero)
{
    kivUbo* box = host->CreateSubItemNamed(kivCode("iSck"), kivCode("chek"));
    ASSERT_NE(box, nullptr);
    // Without a native control the value has nowhere to go: it is dropped, not kept for later.
    // Activity differs, since the control stores it itself and applies it in Create.
    box->SetValue(1);
    EXPECT_EQ(box->GetValue(), 0);
    EXPECT_EQ(box->GetNativeContainerRef(), nullptr);
    box->SetActive(false);
    EXPECT_FALSE(box->IsActive());
    box->Create();
    EXPECT_FALSE(gtk_widget_get_sensitive(Native(box))) << "the stored activity is applied at creation";
    box->Destroy();
    // The value lives in the native control, so after Destroy it reads 0 again.
    EXPECT_EQ(box->GetValue(), 0);
}

TEST_F(SystemControlTest, AScrollBarStepsPagesAndStopsAtItsEnds)
{
    const struct
    {
        const char* name;
        long start;
        GtkScrollType scroll;
        long expected;
        size_t hits;
    } cases[] = {
        {"step down", 50, GTK_SCROLL_STEP_FORWARD, 51, 1},
        {"step up", 50, GTK_SCROLL_STEP_BACKWARD, 49, 1},
        {"page down: a tenth of 0..95", 50, GTK_SCROLL_PAGE_FORWARD, 59, 1},
        {"page up", 50, GTK_SCROLL_PAGE_BACKWARD, 41, 1},
        {"page up near the top stops at the minimum", 4, GTK_SCROLL_PAGE_BACKWARD, 0, 1},
        {"step down at the maximum", 95, GTK_SCROLL_STEP_FORWARD, 95, 0},
        {"step up at the minimum", 0, GTK_SCROLL_STEP_BACKWARD, 0, 0},
    };
    kivUbo* bar = Add("iSsc", "scro", kScrollPlace);
    bar->SetAttribute(kivCode("max_"), 95L);
    EXPECT_EQ(Attribute(bar, "max_"), "95");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        host->journal.clear();
        // The journal was cleared before this call, and the rows that expect 0 hits show that
        // setting a value from code does not count as a hit.
        bar->SetValue(c.start);
        // The key bindings' way into the bar: GTK asks it to move by a part.
        g_signal_emit_by_name(Native(bar), "move-slider", c.scroll);
        EXPECT_EQ(bar->GetValue(), c.expected);
        EXPECT_EQ(host->Count("hit scro"), c.hits);
        EXPECT_EQ(gtk_range_get_value(GTK_RANGE(Native(bar))), c.expected);
    }
}

// Scroll bars take 32-bit ranges: a long list scrolls past 32767.
TEST_F(SystemControlTest, AScrollBarRangeGoesBeyondSixteenBits)
{
    kivUbo* bar = Add("iSsc", "scro", kScrollPlace);
    bar->SetAttribute(kivCode("min_"), -100000L);
    bar->SetAttribute(kivCode("max_"), 200000L);
    bar->SetValue(150000);
    EXPECT_EQ(bar->GetValue(), 150000);
    EXPECT_EQ(gtk_range_get_value(GTK_RANGE(Native(bar))), 150000);
    bar->SetValue(-99999);
    EXPECT_EQ(bar->GetValue(), -99999);
    g_signal_emit_by_name(Native(bar), "move-slider", GTK_SCROLL_PAGE_FORWARD);
    // The range from -100000 to 200000 is 300000 wide, so a page is 30000 and the bar lands on
    // -69999.
    EXPECT_EQ(bar->GetValue(), -99999 + 30000) << "a tenth of the range";
    // A value beyond the maximum is held at the maximum, not refused.
    bar->SetValue(900000);
    EXPECT_EQ(bar->GetValue(), 200000);
}

TEST_F(SystemControlTest, TheWheelMovesAScrollBarByTenAStepAndAClickInTheTroughMovesTheThumb)
{
    kivUbo* bar = Add("iSsc", "scro", kScrollPlace);
    bar->SetAttribute(kivCode("min_"), 0L);
    bar->SetAttribute(kivCode("max_"), 100L);
    bar->SetValue(50);
    ASSERT_NO_FATAL_FAILURE(Open());
    // Under X11 the wheel arrives as mouse buttons: 5 is a step down, 4 a step up. Down raises the
    // value by 10, up lowers it by 10.
    ASSERT_TRUE(Click(bar, "5"));
    ASSERT_TRUE(Until("hit scro"));
    EXPECT_EQ(bar->GetValue(), 60) << "a step toward the user";
    ASSERT_TRUE(Click(bar, "4"));
    ASSERT_TRUE(Until("hit scro", 2));
    EXPECT_EQ(bar->GetValue(), 50);

    bar->OnMouseWheel(kivPoint(0, 0), 2);
    // The sign is opposite to the value's direction: 50 - 2 * 10 = 30.
    EXPECT_EQ(bar->GetValue(), 30) << "a delta of 2 moves up by 20";

    const size_t hits = host->Count("hit scro");
    // Ten pixels above the bar's lower end lies well below a thumb at 30 of 100. How far the thumb
    // moves is left open, so only the direction is checked.
    ASSERT_TRUE(ClickAt(bar, bar->GetWidth() / 2, bar->GetHeight() - 10));
    ASSERT_TRUE(Until("hit scro", hits + 1));
    EXPECT_GT(bar->GetValue(), 30);
}

TEST_F(SystemControlTest, AProgressBarShowsItsValueWithinZeroToAHundred)
{
    kivUbo* bar = Add("iSpb", "prog", kButtonPlace);
    const struct
    {
        long set;
        long value;
        // GTK takes a fraction from 0 to 1, which is the held value over 100: 150 is cut to 100
        // and gives 1.0, -5 is raised to 0 and gives 0.0.
        double fraction;
    } cases[] = {{40, 40, 0.4}, {150, 100, 1.0}, {-5, 0, 0.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.set);
        bar->SetValue(c.set);
        EXPECT_EQ(bar->GetValue(), c.value);
        EXPECT_DOUBLE_EQ(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(Native(bar))), c.fraction);
    }
    auto* progress = static_cast<kivUiSystemProgressBar*>(bar);
    EXPECT_TRUE(progress->IsAnimated());
    // The attribute is inverted: setting it to 1 turns off the animation, which is on by default.
    bar->SetAttribute(kivCode("Nani"), Text("1"));
    EXPECT_FALSE(progress->IsAnimated());
}

TEST_F(SystemControlTest, StaticTextsShowTheirTextAlignedAndStyled)
{
    const struct
    {
        const char* kind;
        long alignment;
        float xalign;
    } cases[] = {
        {"iSst", 0, 0.0f}, {"iSst", 1, 0.5f}, {"iSst", 2, 1.0f}, {"iSst", 7, 1.0f}, {"iSrt", 1, 0.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.alignment));
        kivUbo* text = Add(c.kind, "text", kButtonPlace, "Volume");
        text->SetAttribute(kivCode("txAl"), c.alignment);
        text->SetAttribute(kivCode("teBo"), 1L);
        EXPECT_EQ(Attribute(text, "txAl"), std::to_string(c.alignment));
        GtkWidget* label = Native(text);
        // This kind puts its label inside a scrolled window. The first child is the viewport and
        // the label is the child of that, so two steps lead to it.
        if (GTK_IS_SCROLLED_WINDOW(label))
            label = gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(label))));
        ASSERT_TRUE(GTK_IS_LABEL(label));
        EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "Volume");
        EXPECT_FLOAT_EQ(gtk_label_get_xalign(GTK_LABEL(label)), c.xalign);
        EXPECT_NE(gtk_label_get_attributes(GTK_LABEL(label)), nullptr) << "bold";
        // The bytes 0xFF and 0xFE cannot occur in UTF-8, which GTK labels require. Such a text
        // shows as empty, and the next valid one must show normally again.
        text->SetText("\xff\xfe not UTF-8");
        EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "");
        text->SetText("Gain");
        EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "Gain");
        text->Exit();
    }
}

TEST_F(SystemControlTest, AGroupBoxIsTitledAndItsControlsHitThroughIt)
{
    kivUbo* group = host->CreateSubItemNamed(kivCode("iSco"), kivCode("grup"));
    ASSERT_NE(group, nullptr);
    // Set before Run creates the native control, which then comes out as a titled frame.
    group->SetAttribute(kivCode("Grup"), 1L);
    group->SetPositionAndSize(10, 10, 250, 150);
    group->SetText("Sound");
    group->SetVisible(true, false);
    Run(group);
    EXPECT_EQ(Attribute(group, "Grup"), "1");
    GtkWidget* frame = static_cast<kivUiEventsBase*>(group)->GetNativeControlRef();
    ASSERT_TRUE(GTK_IS_FRAME(frame));
    EXPECT_STREQ(gtk_frame_get_label(GTK_FRAME(frame)), "Sound");

    kivUbo* button = group->CreateAndAdd(kivCode("iSbt"), kivCode("push"), 20, 30, 100, 30, 0, 0, "Test", true);
    ASSERT_NE(button, group->GetDummy());
    // The button's GTK parent is the group's inner container, not the frame that carries the
    // title.
    EXPECT_EQ(gtk_widget_get_parent(Native(button)), static_cast<GtkWidget*>(group->GetNativeContainerRef()));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Click(button));
    // The button is named "push", but its hit reaches the host under the name of the group that
    // holds it.
    ASSERT_TRUE(Until("hit grup"));
}

TEST_F(SystemControlTest, SystemControlsLiveInWindowsAndNativeContainersOnly)
{
    const char* kinds[] = {"iSbt", "iSrd", "iSck", "iSsc", "iSpb", "iSst", "iSrt", "iSet"};
    for (const char* kind : kinds)
    {
        SCOPED_TRACE(kind);
        // The parent rule is asked of the object alone, so no native control is created for it.
        kivUbo* control = host->CreateSubItemNamed(kivText(kind).ToSignature(), kivCode("ctrl"));
        ASSERT_NE(control, nullptr);
        for (const char* parent : {"iWin", "iSco", "iSde"})
            EXPECT_TRUE(control->IsGoodParent(kivText(parent).ToSignature())) << parent;
        // A plain container is refused for these kinds, while the group container below accepts it
        // and can therefore be nested in one.
        EXPECT_FALSE(control->IsGoodParent(kivCode("iCon")));
        control->Exit();
    }
    kivUbo* group = host->CreateSubItemNamed(kivCode("iSco"), kivCode("grup"));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsGoodParent(kivCode("iCon"))) << "the container keeps the plain rule";
}
