/*
 * Follows timer requests from a timed object to the window manager of its application, which
 * records them in a list the tests read back. An object tree shows start, restart and stop
 * arriving with their arguments and exiting objects being taken out. Objects without a manager
 * show that a start is then refused, and a counting subclass watches the tick callbacks.
 */
#include "UiTestApplication.h"
#include "kivUiTimered.h"

#include <gtest/gtest.h>

namespace
{
using namespace uitest;

TEST(kivUiTimered, RegistrationGoesToTheApplicationsWindowManager)
{
    UiTestApplication app;
    ASSERT_TRUE(app.Init());
    RegistryWindowManager* manager = app.WindowManager();
    ASSERT_NE(manager, nullptr);
    kivUbo* root = app.NewRoot();

    EXPECT_TRUE(root->TimerUiStart(0.5f, true));
    root->TimerUiRestart();
    root->TimerUiStop();
    ASSERT_EQ(manager->calls.size(), 3u);
    EXPECT_EQ(manager->calls[0].what, "start");
    EXPECT_EQ(manager->calls[0].object, root);
    EXPECT_FLOAT_EQ(manager->calls[0].seconds, 0.5f);
    EXPECT_TRUE(manager->calls[0].restart);
    EXPECT_EQ(manager->calls[1].what, "restart");
    EXPECT_EQ(manager->calls[2].what, "stop");

    // The registry keeps a plain pointer: an object that exits is taken out, and so is
    // the behaviour it owns.
    kivUbo* button = root->CreateAndAdd(kivCode("behv"), kivCode("butn"), 0, 0, 1, 1, 0, 0, "", true);
    kivUiBehaviour* behaviour = button->GetBehaviour();
    // Emptied so that the indexes below count just the calls the exits make: the behaviour goes
    // first, then its button, then the root.
    manager->calls.clear();
    button->Exit();
    root->Exit();
    ASSERT_EQ(manager->calls.size(), 3u);
    EXPECT_EQ(manager->calls[0].what, "stop");
    EXPECT_EQ(manager->calls[0].object, behaviour);
    EXPECT_EQ(manager->calls[1].object, button);
    EXPECT_EQ(manager->calls[2].object, root);
    app.Exit();
}

TEST(kivUiTimered, WithoutAWindowManagerThatKeepsTimersNothingStarts)
{
    // No application is set yet, so restart and stop have nothing to reach and just have to
    // return.
    kivUiTimered loose;
    EXPECT_FALSE(loose.TimerUiStart(0.04f, false));
    loose.TimerUiRestart();
    loose.TimerUiStop();

    UiTestApplication app; // not initialised: no window manager
    loose.SetApplication(&app);
    EXPECT_FALSE(loose.TimerUiStart(0.04f, false));
}

// The base tick form hands on to the plain one.
class CountingTimered : public kivUiTimered
{
public:
    // Overriding this form hides the base's two-argument one by name; the using declaration brings
    // it back for the calls below.
    void OnTimerUiCallback() override { ++calls; }
    using kivUiTimered::OnTimerUiCallback;
    int calls = 0;
};

TEST(kivUiTimered, TheTickFormCallsThePlainForm)
{
    CountingTimered timed;
    timed.OnTimerUiCallback(0.04f, 1);
    timed.OnTimerUiCallback(0.08f, 2);
    EXPECT_EQ(timed.calls, 2);
}
}
