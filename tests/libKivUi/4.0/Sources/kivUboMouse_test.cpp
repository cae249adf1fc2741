/*
 * Sends mouse events to trees of logging boxes and compares the log with the expected route.
 * Without a captured child, presses, releases and wheel turns go to the topmost child that can be
 * found at the point, and moves and drags stay with the window. A child that takes the mouse focus
 * captures the events through a chain in which each parent points to the next child. The later
 * tests follow a hit upwards from child to parent by item name, and the notifications sent on the
 * way.
 */
#include "InputTestObjects.h"

#include <gtest/gtest.h>

namespace
{
const unsigned long kHit = kivCode("iHit");
const unsigned long kSetFocus = kivCode("sFoc");
const unsigned long kReleaseFocus = kivCode("rFoc");

// Bounds are in the parent's coordinates, and a child added later lies above earlier ones. The
// ASSERT leaves only this helper when it fails, so the calling test goes on.
void Place(kivUbo& parent, kivUbo& child, long left, long top, long right, long bottom, bool visible = true)
{
    ASSERT_TRUE(parent.ChildsAdd(&child));
    child.SetBounds(left, top, right, bottom);
    child.SetVisible(visible, false);
}

// A window 200 x 100: a backdrop, a button with a second one overlapping it from above,
// a hidden child and one that cannot be clicked.
class PointerTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.SetBounds(0, 0, 200, 100);
        Place(window, back, 0, 0, 200, 100);
        Place(window, button, 10, 10, 60, 40);
        Place(window, over, 40, 20, 90, 60);
        Place(window, hidden, 100, 10, 150, 40, false);
        Place(window, mute, 150, 10, 190, 40);
        // Set on the test box itself: "mute" is visible and lies under the pointer in one case,
        // yet it must be passed over.
        mute.clickable = false;
    }

    // Declared before the boxes that write to it, so it is built first and destroyed last.
    InputLog log;
    LoggingBox window{log, "wind"};
    LoggingBox back{log, "back"};
    LoggingBox button{log, "butn"};
    LoggingBox over{log, "over"};
    LoggingBox hidden{log, "hide"};
    LoggingBox mute{log, "mute"};
};
}

TEST_F(PointerTree, PressReachesTheTopmostFindableChildInItsOwnCoordinates)
{
    struct Case
    {
        const char* name;
        kivPoint at;
        // The point is given in the child's own coordinates: 20,15 in the window is 10,5 for the
        // button at 10,10.
        const char* reached; // null: no child
    };
    const Case cases[] = {
        {"inside one child", {20, 15}, "butn down 10,5"},
        {"top-left edge", {10, 10}, "butn down 0,0"},
        {"right edge", {60, 15}, "butn down 50,5"},
        {"bottom-right corner", {60, 40}, "over down 20,20"},
        {"overlap goes to the later child", {50, 30}, "over down 10,10"},
        {"hidden child is passed over", {120, 20}, "back down 120,20"},
        {"unclickable child is passed over", {160, 20}, "back down 160,20"},
        {"outside every child", {250, 20}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        window.OnMouseDown(c.at);
        InputLog expected{"wind down " + std::to_string(c.at.h) + "," + std::to_string(c.at.v)};
        if (c.reached)
            expected.push_back(c.reached);
        // The right and bottom edges count as inside. At 60,40 the button is still hit, but "over"
        // lies above it and gets 60 - 40, 40 - 20. A point outside the window is still logged by
        // the window itself.
        EXPECT_EQ(log, expected);
    }
}

TEST_F(PointerTree, ReleaseAndWheelGoUnderThePointerButMovesDoNot)
{
    window.OnMouseUp(kivPoint(20, 15));
    window.OnMouseWheel(kivPoint(50, 30), -3);
    // No child holds the focus here, so the move and the drag end at the window even though the
    // button lies under the pointer.
    window.OnMouseMoved(kivPoint(20, 15));
    window.OnMouseDragged(kivPoint(20, 15));
    EXPECT_EQ(log, (InputLog{"wind up 20,15", "butn up 10,5", "wind wheel -3 50,30", "over wheel -3 10,10",
                             "wind moved 20,15", "wind dragged 20,15"}));
}

TEST_F(PointerTree, EveryHitFlagPressesEachChildUnderThePointerTopmostFirst)
{
    // With this attribute a press does not stop at the first child found. It goes on to each child
    // under the point, from the last added down to the backdrop.
    window.SetAttribute(kivCode("exhm"), 1L);
    window.OnMouseDown(kivPoint(50, 30));
    EXPECT_EQ(log, (InputLog{"wind down 50,30", "over down 10,10", "butn down 40,20", "back down 50,30"}));
}

TEST(kivUboMouse, EveryHitStopsAtTheChildThatTakesTheMouseFocus)
{
    InputLog log;
    LoggingBox window(log, "wind");
    LoggingBox below(log, "belo");
    // The third argument makes the box take the mouse focus when it is pressed.
    LoggingBox grabber(log, "grab", true);
    TreeApplication scope(window);
    Place(window, below, 0, 0, 100, 100);
    Place(window, grabber, 0, 0, 100, 100);
    window.SetAttribute(kivCode("exhm"), 1L);
    window.OnMouseDown(kivPoint(5, 5));
    // Both children cover the point, but the upper one takes the focus and "belo" is not asked any
    // more.
    EXPECT_EQ(log, (InputLog{"wind down 5,5", "grab down 5,5"}));
    EXPECT_TRUE(window.HasFocus(&grabber));
}

// A capturing button inside a panel inside a window, as a push button sits in a pane.
class CaptureTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.SetBounds(0, 0, 300, 300);
        Place(window, pane, 50, 50, 150, 150);
        // Offsets add up along the tree: the button starts at 60,60 in window coordinates, and
        // "plai" at 110,110.
        Place(pane, button, 10, 10, 40, 40);
        Place(pane, plain, 60, 60, 90, 90);
    }

    InputLog log;
    LoggingBox window{log, "wind"};
    LoggingBox pane{log, "pane"};
    LoggingBox button{log, "butn", true};
    LoggingBox plain{log, "plai"};
    // Declared last, so it is destroyed first and takes the tree down while the boxes and the log
    // still exist.
    TreeApplication scope{window};
};

TEST_F(CaptureTree, DragsAndTheReleaseFollowTheCaptureOutsideTheButton)
{
    NotificationLogger heard(log);
    button.NotificationAdd(kSetFocus, &heard, 1);
    pane.NotificationAdd(kSetFocus, &heard, 2);
    button.NotificationAdd(kReleaseFocus, &heard, 3);

    // The point is 15,15 in the pane and 5,5 in the button. The press makes the button take the
    // focus, and that sets one link in the pane and one in the window.
    window.OnMouseDown(kivPoint(65, 65));
    EXPECT_EQ(window.GetFocus(), &pane);
    EXPECT_EQ(pane.GetFocus(), &button);
    log.clear();

    window.OnMouseDragged(kivPoint(0, 0));
    window.OnMouseMoved(kivPoint(290, 290));
    window.OnMouseUp(kivPoint(0, 0));
    // Captured events keep their offsets outside the button: 0,0 becomes -50,-50 in the pane and
    // -60,-60 in the button. The release is delivered first, and only then is the focus given up.
    EXPECT_EQ(log, (InputLog{"wind dragged 0,0", "pane dragged -50,-50", "butn dragged -60,-60", "wind moved 290,290",
                             "pane moved 240,240", "butn moved 230,230", "wind up 0,0", "pane up -50,-50",
                             "butn up -60,-60", "butn rFoc 3"}));
    // The release clears each link of the chain. A link left behind would keep sending later drags
    // to the button.
    EXPECT_EQ(window.GetFocus(), nullptr);
    EXPECT_EQ(pane.GetFocus(), nullptr);

    // Released: the next drag reaches no child.
    log.clear();
    window.OnMouseDragged(kivPoint(65, 65));
    EXPECT_EQ(log, (InputLog{"wind dragged 65,65"}));
}

TEST_F(CaptureTree, FocusNotificationsComeFromTheTopDownAfterTheAncestorsTookIt)
{
    NotificationLogger heard(log);
    button.NotificationAdd(kSetFocus, &heard, 1);
    pane.NotificationAdd(kSetFocus, &heard, 2);
    // The call starts at the button, yet the pane's subscriber hears it first, as the ancestors
    // take the focus before the child does.
    button.SetFocus();
    EXPECT_EQ(log, (InputLog{"pane sFoc 2", "butn sFoc 1"}));
}

TEST_F(CaptureTree, SetFocusOfAStrangerOnlyAsksTheAncestors)
{
    pane.SetFocus(&window); // not a child of the pane
    // The pane does not record an object that is not its child, but the window still takes the
    // pane as its focus.
    EXPECT_EQ(pane.GetFocus(), nullptr);
    EXPECT_EQ(window.GetFocus(), &pane);
    pane.SetFocus(nullptr); // null lets the chain go
    EXPECT_EQ(window.GetFocus(), nullptr);
}

TEST_F(CaptureTree, ACapturedChildThatCannotBeClickedStillGetsItsDrags)
{
    // Being unclickable only matters in the search for a child under the pointer. The chain of
    // focus does not ask for it, so the press further down reaches the box too.
    plain.clickable = false;
    plain.SetFocus();
    window.OnMouseDragged(kivPoint(120, 120));
    // 120,120 less the pane's 50,50 and the box's 60,60 gives 10,10.
    EXPECT_EQ(log.back(), "plai dragged 10,10");
    log.clear();
    window.OnMouseDown(kivPoint(120, 120));
    EXPECT_EQ(log.back(), "plai down 10,10");
}

TEST_F(CaptureTree, AFocusChildTakenOutOfItsParentNoLongerCapturesTheWindow)
{
    button.SetFocus();
    // With false the pane is taken out of the list but not ended. The window must drop its focus
    // link here, or the drag below would still follow it.
    window.ChildsRemove(&pane, false);
    window.OnMouseDragged(kivPoint(65, 65));
    EXPECT_EQ(log, (InputLog{"wind dragged 65,65"}));
    EXPECT_EQ(window.GetFocus(), nullptr);
    pane.Exit(); // out of the tree that the scope takes down
}

TEST_F(CaptureTree, UnfocusedListenersHearEventsThatWereNotRoutedToThem)
{
    window.OnMouseMoved(kivPoint(120, 120));
    EXPECT_EQ(log, (InputLog{"wind moved 120,120"}));

    plain.UnfocusedEventsActivate();
    // Activation is counted in the ancestors as well, so the window knows that a listener sits
    // somewhere below without searching the tree.
    EXPECT_EQ(window.GetUnfocusedListeners(), 1);
    log.clear();
    window.OnMouseMoved(kivPoint(120, 120));
    // Once the count is above zero the event is offered to every box in the tree, not just to the
    // one that asked for it.
    EXPECT_EQ(log, (InputLog{"wind moved 120,120", "pane unfocusedMoved 70,70", "butn unfocusedMoved 60,60",
                             "plai unfocusedMoved 10,10"}));

    // A press is routed as usual and then offered to every child as well.
    log.clear();
    window.OnMouseDown(kivPoint(0, 0));
    EXPECT_EQ(log, (InputLog{"wind down 0,0", "pane unfocusedDown -50,-50", "butn unfocusedDown -60,-60",
                             "plai unfocusedDown -110,-110"}));

    plain.UnfocusedEventsDeactivate();
    plain.UnfocusedEventsDeactivate(); // unmatched: the counts stay at 0
    EXPECT_EQ(window.GetUnfocusedListeners(), 0);
    button.UnfocusedEventsActivate();
    // A count of 1 shows that the extra deactivation did not go below zero. At -1, this activation
    // would only have brought it back to 0.
    EXPECT_EQ(window.GetUnfocusedListeners(), 1);
}

TEST_F(CaptureTree, HitClimbsByItemNameAndReachesSubscribersFirst)
{
    NotificationLogger heard(log);
    button.NotificationAdd(kHit, &heard, 7);
    pane.NotificationAdd(kHit, &heard, 8);

    window.OnMouseDown(kivPoint(65, 65));
    log.clear();
    window.OnMouseUp(kivPoint(70, 70));
    // Each level tells its subscribers before its parent looks up the name. The pane therefore
    // handles "butn" first, and then counts as hit itself and is passed to the window.
    EXPECT_EQ(log, (InputLog{"wind up 70,70", "pane up 20,20", "butn up 10,10", "butn iHit 7",
                             "pane hitName butn from butn", "pane iHit 8", "wind hitName pane from pane"}));
    // The current item is valid only while the hit is being handled. Afterwards the index is -1
    // and the reference is the dummy.
    EXPECT_EQ(pane.GetCurrentItemHit(), -1);
    EXPECT_EQ(pane.GetCurrentItemHitRef(), pane.GetDummy());
}

TEST(kivUboMouse, UnnamedChildHitSkipsItsParentsHandlerButClimbsOn)
{
    InputLog log;
    LoggingBox window(log, "wind");
    LoggingBox pane(log, "pane");
    LoggingBox unnamed(log, "");
    Place(window, pane, 0, 0, 100, 100);
    Place(pane, unnamed, 0, 0, 10, 10);
    unnamed.OnHit();
    // The pane has no entry because its child has no name to pass on, but the pane's own hit still
    // reaches the window.
    EXPECT_EQ(log, (InputLog{"wind hitName pane from pane"}));
}

TEST(kivUboMouse, HitWithoutParentOrFromARemovedChildGoesNowhere)
{
    InputLog log;
    NotificationLogger heard(log);
    LoggingBox window(log, "wind");
    LoggingBox button(log, "butn");
    button.NotificationAdd(kHit, &heard, 1);
    button.OnHit();
    // Without a parent not even the button's own subscriber is told.
    EXPECT_TRUE(log.empty());

    Place(window, button, 0, 0, 10, 10);
    window.ChildsRemove(&button, false); // keeps its parent pointer, not its place
    button.OnHit();
    // After removal the button still has a parent pointer, so its subscriber is told. The parent
    // no longer lists the button, so no name handler runs.
    EXPECT_EQ(log, (InputLog{"butn iHit 1"}));
}

TEST(kivUboMouse, BadIndexSkipsTheNameButPassesTheHitOn)
{
    InputLog log;
    LoggingBox window(log, "wind");
    LoggingBox pane(log, "pane");
    Place(window, pane, 0, 0, 10, 10);
    // The pane has no children, so both 5 and -1 lie outside its list. The pane's name handler is
    // skipped, and the window hears of the pane each time.
    pane.OnHit(5);
    pane.OnHit(-1);
    EXPECT_EQ(log, (InputLog{"wind hitName pane from pane", "wind hitName pane from pane"}));
}

TEST(kivUboMouse, CloseDestroysTheObjectWhoseChildWasHit)
{
    InputLog log;
    LoggingBox window(log, "wind");
    LoggingBox pane(log, "pane");
    LoggingBox close(log, "clos");
    Place(window, pane, 0, 0, 100, 100);
    Place(pane, close, 0, 0, 10, 10);
    close.OnHit();
    // The name "clos" is what triggers the destroy. The hit still climbs on afterwards, so the
    // pane must remain usable until the call has returned.
    EXPECT_EQ(log, (InputLog{"pane hitName clos from clos", "pane destroy", "wind hitName pane from pane"}));
}

TEST(kivUboMouse, QuitEndsTheEventLoopThroughTheWindowManager)
{
    InputTestApplication app;
    ASSERT_TRUE(app.Init());
    InputLog log;
    // Made with new and marked Dynamic, as the application's tree takes these objects over; no
    // delete follows in this test.
    auto* window = new LoggingBox(log, "wind");
    auto* quit = new LoggingBox(log, "quit", true);
    window->Dynamic();
    quit->Dynamic();
    ASSERT_TRUE(app.Manager()->ChildsAdd(window));
    Place(*window, *quit, 10, 10, 50, 30);

    // The press gives "quit" the focus. The release then becomes a hit, and its name leads to one
    // shutdown request at the window manager.
    window->OnMouseDown(kivPoint(20, 20));
    window->OnMouseUp(kivPoint(20, 20));
    EXPECT_EQ(app.Manager()->shutdowns, 1);
    EXPECT_EQ(log.back(), "wind hitName quit from quit");
    app.Exit();
}

TEST(kivUboMouse, BehaviourThatTakesTheHitStopsTheChain)
{
    class TakingBehaviour : public kivUiBehaviour
    {
    public:
        // Answering true means that the behaviour has dealt with the hit, so nothing is passed to
        // the parent.
        bool OnHit() override { return true; }
    };
    class TakingBox : public LoggingBox
    {
    public:
        using LoggingBox::LoggingBox;
        kivUiBehaviour* NewBehaviour() override { return new TakingBehaviour; }
    };
    InputLog log;
    LoggingBox window(log, "wind");
    TakingBox taking(log, "take");
    LoggingBox plain(log, "plai");
    TreeApplication scope(window);
    Place(window, taking, 0, 0, 10, 10);
    Place(window, plain, 20, 0, 30, 10);
    taking.OnBehaveHit();
    plain.OnBehaveHit();
    // The box with the behaviour leaves no trace. The plain box has no behaviour to ask, so its
    // hit climbs as usual.
    EXPECT_EQ(log, (InputLog{"wind hitName plai from plai"}));
}
